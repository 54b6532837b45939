/*
 * Writes uncompressed Windows bitmaps. PutHeaders writes the file header and the 40-byte info
 * header, with sizes derived from RowStride. The pixel rows follow from the bottom row up, each
 * padded by PadRow to that stride. The 8-bit form writes its 256-entry palette between the headers
 * and the rows, and maps each pixel to a palette index.
 */
#include "Encoders.h"

#include <stdexcept>

namespace resgen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots per inch

// Rounds the bits in a row up to whole 32-bit words. At width 163 and 24 bits, 3912 bits become
// 123 words, so the stride is 492 bytes: 489 bytes of pixels and 3 of padding.
std::uint32_t RowStride(int width, int bitsPerPixel)
{
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32) * 4;
}

void PutHeaders(Bytes& out, const Canvas& picture, int bitsPerPixel, std::uint32_t paletteEntries)
{
    const std::uint32_t imageSize = RowStride(picture.Width(), bitsPerPixel) * static_cast<std::uint32_t>(picture.Height());
    // The pixels start after both headers and the palette, at 4 bytes per entry. That is 54 for
    // 24-bit files and 1078 with 256 entries.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, offset + imageSize);
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, kInfoHeaderSize);
    PutLe32(out, static_cast<std::uint32_t>(picture.Width()));
    PutLe32(out, static_cast<std::uint32_t>(picture.Height())); // positive: bottom-up
    PutLe16(out, 1);
    PutLe16(out, static_cast<unsigned>(bitsPerPixel));
    PutLe32(out, 0); // BI_RGB
    PutLe32(out, imageSize);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, paletteEntries);
    // Zero important colours means all palette entries count.
    PutLe32(out, 0);
}

void PadRow(Bytes& out, size_t rowStart, std::uint32_t stride)
{
    // Appends zero bytes until the row reaches the stride, counted from `rowStart`. A row already
    // at the stride gets none.
    while (out.size() - rowStart < stride)
        out.push_back(0);
}

} // namespace

Bytes EncodeBmp24(const Canvas& picture)
{
    Bytes out;
    PutHeaders(out, picture, 24, 0);
    const std::uint32_t stride = RowStride(picture.Width(), 24);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int x = 0; x < picture.Width(); ++x) {
            Colour c = picture.At(x, y);
            // Pixels are stored blue, green, red; alpha is dropped.
            PutU8(out, BlueOf(c));
            PutU8(out, GreenOf(c));
            PutU8(out, RedOf(c));
        }
        PadRow(out, rowStart, stride);
    }
    return out;
}

Bytes EncodeBmp8(const Canvas& picture, const std::vector<Colour>& palette)
{
    if (palette.size() != 256)
        throw std::invalid_argument("an 8-bit picture needs a palette of 256 colours");
    Bytes out;
    PutHeaders(out, picture, 8, 256);
    for (Colour c : palette) {
        PutU8(out, BlueOf(c));
        PutU8(out, GreenOf(c));
        PutU8(out, RedOf(c));
        // Each palette entry ends with a reserved zero byte.
        PutU8(out, 0);
    }
    const std::uint32_t stride = RowStride(picture.Width(), 8);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int x = 0; x < picture.Width(); ++x) {
            // Alpha is forced on both here and in the palette comparison, so a transparent pixel
            // matches the entry with the same RGB. The search is linear, so if a colour appears
            // twice in the palette, its first index is used.
            Colour c = picture.At(x, y) | 0xFF000000u;
            size_t index = 0;
            while (index < palette.size() && (palette[index] | 0xFF000000u) != c)
                ++index;
            if (index == palette.size())
                throw std::invalid_argument("a pixel colour is missing from the palette");
            PutU8(out, static_cast<unsigned>(index));
        }
        PadRow(out, rowStart, stride);
    }
    return out;
}

} // namespace resgen
