/*
 * Test-side decoders for BMP, ICO and PNG files, plus little-endian field readers. ReadBmp and
 * ReadIco check header fields with gtest expectations and pass the pixel block to ReadDib, which
 * turns bottom-up padded rows into a top-down Picture. ReadPng runs ImageMagick's identify and
 * convert through CommandOutput, with paths shell-quoted by Quoted. Malformed input adds a test
 * failure and returns an empty result instead of reading out of range.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace resourcetest {

Bytes ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps every byte as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le16(const Bytes& b, size_t at)
{
    // A field that would run past the end reads as 0, so a truncated file fails the field checks
    // instead of reading out of bounds. Example: bytes 34 12 give 0x1234.
    return at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0;
}

std::uint32_t Le32(const Bytes& b, size_t at)
{
    // Combines two 16-bit halves, low half first; the same bounds rule applies.
    return at + 4 <= b.size() ? Le16(b, at) | (Le16(b, at + 2) << 16) : 0;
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
    // The colours-used field; for 8 bits and below, 0 means a full palette, e.g. 1 << 8 = 256
    // entries.
    p.paletteEntries = Le32(b, dib + 32);
    if (p.bitsPerPixel <= 8 && p.paletteEntries == 0)
        p.paletteEntries = 1u << p.bitsPerPixel;
    // The palette follows the 40-byte header directly.
    const size_t palette = dib + 40;
    // Row bits are rounded up to a multiple of 32. Example: width 163 at 24 bits is 3912 bits,
    // giving (3912+31)/32*4 = 492 bytes, which is 489 pixel bytes plus 3 padding.
    const size_t stride = (static_cast<size_t>(p.width) * static_cast<size_t>(p.bitsPerPixel) + 31) / 32 * 4;
    // Checked before the loops so that every pixel read below stays inside the file.
    if (pixelOffset + stride * static_cast<size_t>(height) > b.size()) {
        ADD_FAILURE() << "pixel data runs past the end of the file";
        return {};
    }
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so picture row 0 comes from the last stored row.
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
    // 54 bytes are the 14-byte file header plus the 40-byte info header.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << "not a BMP file";
        return {};
    }
    EXPECT_EQ(Le32(b, 2), b.size()) << "file size field";
    // Read as signed because a negative height would mean top-down rows, which ReadDib does not
    // handle.
    const auto height = static_cast<std::int32_t>(Le32(b, 22));
    EXPECT_GT(height, 0) << "rows are stored bottom-up";
    Picture p = ReadDib(b, 14, Le32(b, 10), height);
    const size_t stride = (static_cast<size_t>(p.width) * static_cast<size_t>(p.bitsPerPixel) + 31) / 32 * 4;
    // The pixel offset must sit right after the headers and palette, e.g. 54 + 256 * 4 = 1078 for
    // a full 8-bit palette.
    EXPECT_EQ(Le32(b, 10), 54 + (p.bitsPerPixel <= 8 ? p.paletteEntries * 4 : 0)) << "pixel offset";
    EXPECT_EQ(Le32(b, 10) + stride * static_cast<size_t>(height), b.size()) << "no bytes after the pixels";
    return p;
}

std::vector<Picture> ReadIco(const Bytes& b)
{
    std::vector<Picture> images;
    // The icon directory starts with reserved 0 and type 1.
    if (b.size() < 6 || Le16(b, 0) != 0 || Le16(b, 2) != 1) {
        ADD_FAILURE() << "not an icon file";
        return images;
    }
    const unsigned count = Le16(b, 4);
    for (unsigned i = 0; i < count; ++i) {
        // Each directory entry is 16 bytes, following the 6-byte header.
        const size_t entry = 6 + 16 * size_t{i};
        // A stored side of 0 stands for 256.
        const unsigned side = b[entry] == 0 ? 256 : b[entry];
        const std::uint32_t size = Le32(b, entry + 8);
        const std::uint32_t offset = Le32(b, entry + 12);
        // Widening offset to size_t keeps offset + size from wrapping in 32 bits.
        if (size_t{offset} + size > b.size()) {
            ADD_FAILURE() << "icon image " << i << " runs past the end";
            return images;
        }
        EXPECT_EQ(b[entry + 1] == 0 ? 256u : b[entry + 1], side) << "square images";
        EXPECT_EQ(Le16(b, entry + 6), 32u) << "bit count in the directory";
        // The DIB height covers both the colour rows and the AND-mask rows, e.g. 32 for a 16-pixel
        // icon.
        EXPECT_EQ(Le32(b, offset + 8), 2 * side) << "DIB height counts the AND mask";
        const size_t maskStride = (side + 31) / 32 * 4;
        // The mask uses one bit per pixel, padded to 4 bytes. For side 48: the mask stride is 8,
        // so size = 40 + 9216 + 384 = 9640.
        EXPECT_EQ(size, 40 + side * side * 4 + maskStride * side) << "image size";
        // Passing side as the height decodes only the colour rows and skips the mask. Pixels start
        // right after the header because 32-bit images have no palette.
        Picture p = ReadDib(b, offset, offset + 40, static_cast<int>(side));
        EXPECT_EQ(p.width, static_cast<int>(side));
        images.push_back(p);
    }
    return images;
}

namespace {

// The standard output of a shell command, or nothing when it fails.
std::string CommandOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // Output from a command that exits non-zero is dropped, so callers see empty text for any
    // failure.
    return pclose(pipe) == 0 ? out : std::string();
}

std::string Quoted(const std::filesystem::path& path)
{
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

Picture ReadPng(const std::filesystem::path& path)
{
    Picture p;
    // The fields printed are format, width, height and bit depth, in that order.
    std::istringstream size(CommandOutput("identify -format '%m %w %h %z' " + Quoted(path)));
    std::string format;
    int depth = 0;
    if (!(size >> format >> p.width >> p.height >> depth) || format != "PNG") {
        ADD_FAILURE() << path << " is not a PNG file ImageMagick can read";
        return {};
    }
    EXPECT_EQ(depth, 8) << "bit depth";
    // Raw 8-bit RGBA written to stdout, four bytes per pixel with no header.
    const std::string raw = CommandOutput("convert " + Quoted(path) + " -depth 8 RGBA:-");
    // Example: a 16x16 PNG must give exactly 1024 bytes.
    if (raw.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
        ADD_FAILURE() << "ImageMagick gave " << raw.size() << " bytes for " << p.width << "x" << p.height;
        return {};
    }
    p.bitsPerPixel = 32;
    for (size_t at = 0; at < raw.size(); at += 4) {
        // Going through unsigned char keeps bytes of 0x80 and above from sign-extending.
        const auto byte = [&](size_t k) { return std::uint32_t{static_cast<unsigned char>(raw[at + k])}; };
        // RGBA is repacked as 0xAARRGGBB, the layout ReadDib produces for 32-bit icons, so the two
        // pixel vectors compare directly.
        p.pixels.push_back((byte(3) << 24) | Rgb(byte(0), byte(1), byte(2)));
    }
    return p;
}

} // namespace resourcetest
