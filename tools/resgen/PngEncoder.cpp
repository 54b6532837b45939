/*
 * Writes an RGBA PNG by hand. The rows are wrapped in a zlib stream of stored deflate blocks with
 * an Adler-32 checksum. Each chunk is written by PutChunk with its CRC-32. EncodePng emits the
 * signature, the IHDR, IDAT and IEND chunks in that order.
 */
#include "Encoders.h"

#include <algorithm>
#include <array>

namespace resgen {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, size_t size)
{
    // The table is built once, on the first call, by static initialisation.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        // Both sums are reduced every byte, so the values stay far below 32-bit overflow for any
        // input length.
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body)
{
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    // The CRC covers the chunk type and body but not the length, so it starts after the length
    // field.
    size_t crcStart = out.size();
    PutText(out, type);
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, Crc32(out.data() + crcStart, out.size() - crcStart));
}

// A zlib stream of stored deflate blocks, at most 65535 bytes each.
Bytes StoredZlib(const Bytes& raw)
{
    Bytes out;
    PutU8(out, 0x78); // deflate, 32 KiB window
    PutU8(out, 0x01); // no dictionary, fastest; 0x7801 is a multiple of 31
    size_t pos = 0;
    // Because the loop runs at least once, empty input still yields one final empty block. 100000
    // bytes give blocks of 65535 and 34465.
    do {
        const size_t length = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + length == raw.size();
        // Stored blocks are byte-aligned, so this byte holds only the final flag, with block type
        // zero.
        PutU8(out, last ? 1 : 0);
        PutLe16(out, static_cast<unsigned>(length));
        // The one's complement of the length, which readers check against it.
        PutLe16(out, static_cast<unsigned>(~length & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    } while (pos < raw.size());
    // The checksum covers the uncompressed bytes and is written big-endian.
    PutBe32(out, Adler32(raw));
    return out;
}

} // namespace

Bytes EncodePng(const Canvas& picture)
{
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(picture.Width()));
    PutBe32(header, static_cast<std::uint32_t>(picture.Height()));
    PutU8(header, 8); // bits per channel
    PutU8(header, 6); // RGBA
    PutU8(header, 0);
    PutU8(header, 0);
    // Compression, filter and interlace methods are all zero.
    PutU8(header, 0);
    PutChunk(out, "IHDR", header);

    Bytes raw;
    for (int y = 0; y < picture.Height(); ++y) {
        // Unlike the bitmaps, the rows go top-down, each preceded by its filter byte. A 32 x 32
        // picture gives 32 * 129 = 4128 raw bytes.
        PutU8(raw, 0); // no filter
        for (int x = 0; x < picture.Width(); ++x) {
            Colour c = picture.At(x, y);
            PutU8(raw, RedOf(c));
            PutU8(raw, GreenOf(c));
            PutU8(raw, BlueOf(c));
            PutU8(raw, AlphaOf(c));
        }
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace resgen
