#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace resourcetest {

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le16(const Bytes& b, size_t at)
{
    return at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0;
}

std::uint32_t Le32(const Bytes& b, size_t at)
{
    return at + 4 <= b.size() ? Le16(b, at) | (Le16(b, at + 2) << 16) : 0;
}

std::uint32_t Be32(const Bytes& b, size_t at)
{
    if (at + 4 > b.size())
        return 0;
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

namespace {

// A BITMAPINFOHEADER and its pixels starting at `dib`; `height` is the picture's own height (an
// icon's header counts the mask too). Bottom-up rows, padded to 4 bytes.
Picture ReadDib(const Bytes& b, size_t dib, size_t pixelOffset, int height)
{
    Picture p;
    EXPECT_EQ(Le32(b, dib), 40u) << "BITMAPINFOHEADER size";
    p.width = static_cast<int>(Le32(b, dib + 4));
    p.height = height;
    EXPECT_EQ(Le16(b, dib + 12), 1u) << "planes";
    p.bitsPerPixel = static_cast<int>(Le16(b, dib + 14));
    EXPECT_EQ(Le32(b, dib + 16), 0u) << "uncompressed";
    p.paletteEntries = Le32(b, dib + 32);
    if (p.bitsPerPixel <= 8 && p.paletteEntries == 0)
        p.paletteEntries = 1u << p.bitsPerPixel;
    const size_t palette = dib + 40;
    const size_t stride = (static_cast<size_t>(p.width) * static_cast<size_t>(p.bitsPerPixel) + 31) / 32 * 4;
    if (pixelOffset + stride * static_cast<size_t>(height) > b.size()) {
        ADD_FAILURE() << "pixel data runs past the end of the file";
        return {};
    }
    for (int y = 0; y < height; ++y) {
        const size_t row = pixelOffset + stride * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            const auto ux = static_cast<size_t>(x);
            std::uint32_t c = 0;
            if (p.bitsPerPixel == 24)
                c = Rgb(b[row + ux * 3 + 2], b[row + ux * 3 + 1], b[row + ux * 3]);
            else if (p.bitsPerPixel == 32)
                c = (std::uint32_t{b[row + ux * 4 + 3]} << 24) | Rgb(b[row + ux * 4 + 2], b[row + ux * 4 + 1], b[row + ux * 4]);
            else if (p.bitsPerPixel == 8) {
                const size_t entry = palette + size_t{b[row + ux]} * 4;
                EXPECT_LT(b[row + ux], p.paletteEntries);
                c = Rgb(b[entry + 2], b[entry + 1], b[entry]);
            } else {
                ADD_FAILURE() << "unexpected depth " << p.bitsPerPixel;
                return {};
            }
            p.pixels.push_back(c);
        }
    }
    return p;
}

} // namespace

Picture ReadBmp(const Bytes& b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << "not a BMP file";
        return {};
    }
    EXPECT_EQ(Le32(b, 2), b.size()) << "file size field";
    const auto height = static_cast<std::int32_t>(Le32(b, 22));
    EXPECT_GT(height, 0) << "rows are stored bottom-up";
    Picture p = ReadDib(b, 14, Le32(b, 10), height);
    const size_t stride = (static_cast<size_t>(p.width) * static_cast<size_t>(p.bitsPerPixel) + 31) / 32 * 4;
    EXPECT_EQ(Le32(b, 10), 54 + (p.bitsPerPixel <= 8 ? p.paletteEntries * 4 : 0)) << "pixel offset";
    EXPECT_EQ(Le32(b, 10) + stride * static_cast<size_t>(height), b.size()) << "no bytes after the pixels";
    return p;
}

std::vector<Picture> ReadIco(const Bytes& b)
{
    std::vector<Picture> images;
    if (b.size() < 6 || Le16(b, 0) != 0 || Le16(b, 2) != 1) {
        ADD_FAILURE() << "not an icon file";
        return images;
    }
    const unsigned count = Le16(b, 4);
    for (unsigned i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * size_t{i};
        const unsigned side = b[entry] == 0 ? 256 : b[entry];
        const std::uint32_t size = Le32(b, entry + 8);
        const std::uint32_t offset = Le32(b, entry + 12);
        if (size_t{offset} + size > b.size()) {
            ADD_FAILURE() << "icon image " << i << " runs past the end";
            return images;
        }
        EXPECT_EQ(b[entry + 1] == 0 ? 256u : b[entry + 1], side) << "square images";
        EXPECT_EQ(Le16(b, entry + 6), 32u) << "bit count in the directory";
        EXPECT_EQ(Le32(b, offset + 8), 2 * side) << "DIB height counts the AND mask";
        const size_t maskStride = (side + 31) / 32 * 4;
        EXPECT_EQ(size, 40 + side * side * 4 + maskStride * side) << "image size";
        Picture p = ReadDib(b, offset, offset + 40, static_cast<int>(side));
        EXPECT_EQ(p.width, static_cast<int>(side));
        images.push_back(p);
    }
    return images;
}

namespace {

std::uint32_t Crc32(const std::uint8_t* data, size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

} // namespace

Picture ReadPng(const Bytes& b)
{
    const Bytes signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 8 || !std::equal(signature.begin(), signature.end(), b.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return {};
    }
    Picture p;
    Bytes zlib;
    bool ended = false;
    for (size_t at = 8; at + 12 <= b.size() && !ended;) {
        const std::uint32_t length = Be32(b, at);
        if (at + 12 + length > b.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            return {};
        }
        const std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4), b.begin() + static_cast<std::ptrdiff_t>(at + 8));
        EXPECT_EQ(Crc32(b.data() + at + 4, length + 4), Be32(b, at + 8 + length)) << type << " CRC";
        if (type == "IHDR") {
            p.width = static_cast<int>(Be32(b, at + 8));
            p.height = static_cast<int>(Be32(b, at + 12));
            EXPECT_EQ(b[at + 16], 8) << "bit depth";
            EXPECT_EQ(b[at + 17], 6) << "RGBA";
            p.bitsPerPixel = 32;
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        b.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        } else if (type == "IEND") {
            ended = true;
            EXPECT_EQ(at + 12, b.size()) << "IEND is last";
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended) << "IEND";
    if (zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) {
        ADD_FAILURE() << "bad zlib header";
        return {};
    }
    Bytes raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size() || (zlib[at] & 0x06) != 0) {
            ADD_FAILURE() << "only stored deflate blocks are expected";
            return {};
        }
        last = zlib[at] & 1;
        const std::uint32_t len = Le16(zlib, at + 1);
        EXPECT_EQ(len ^ 0xFFFF, Le16(zlib, at + 3)) << "NLEN";
        at += 5;
        if (at + len > zlib.size()) {
            ADD_FAILURE() << "stored block runs past the end";
            return {};
        }
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at), zlib.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    std::uint32_t a = 1;
    std::uint32_t s = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        s = (s + a) % 65521;
    }
    EXPECT_EQ(Be32(zlib, at), (s << 16) | a) << "Adler-32";
    EXPECT_EQ(at + 4, zlib.size());
    const size_t stride = 1 + static_cast<size_t>(p.width) * 4;
    if (raw.size() != stride * static_cast<size_t>(p.height)) {
        ADD_FAILURE() << "image data has the wrong size";
        return {};
    }
    for (int y = 0; y < p.height; ++y) {
        const size_t row = stride * static_cast<size_t>(y);
        EXPECT_EQ(raw[row], 0) << "filter type";
        for (int x = 0; x < p.width; ++x) {
            const size_t px = row + 1 + static_cast<size_t>(x) * 4;
            p.pixels.push_back((std::uint32_t{raw[px + 3]} << 24) | Rgb(raw[px], raw[px + 1], raw[px + 2]));
        }
    }
    return p;
}

} // namespace resourcetest
