// .bmp and .ico decoding with bounds checks on every read.
#include "platform/gdi/ImageDecoding.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

namespace {

// Per-side and total-pixel limits, checked before the pixel buffer is allocated, so a header with
// huge sizes is refused instead of allocated.
constexpr int kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Little-endian reads over a byte span. U16 and U32 do no bounds checks of their own, so callers
// check Has first.
struct Reader {
    const uint8_t* data;
    size_t size;
    // Tested as count <= size - offset only after offset <= size holds, so no sum is formed that
    // could overflow.
    bool Has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    uint16_t U16(size_t o) const { return uint16_t(data[o] | (data[o + 1] << 8)); }
    uint32_t U32(size_t o) const
    {
        return uint32_t(data[o]) | (uint32_t(data[o + 1]) << 8) | (uint32_t(data[o + 2]) << 16)
            | (uint32_t(data[o + 3]) << 24);
    }
};

// Counts the trailing zero bits, so 0x03E0 gives 5. A zero mask gives 0.
int MaskShift(uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales a masked channel to 0..255.
uint32_t Channel(uint32_t value, uint32_t mask)
{
    // The zero-mask guard prevents a division by zero below. With the 5-bit mask 0x03E0, a field
    // of 31 gives 31*255/31 = 255 and a field of 16 gives 4080/31 = 131.
    if (!mask)
        return 0;
    const int shift = MaskShift(mask);
    const uint32_t max = mask >> shift;
    return ((value & mask) >> shift) * 255 / max;
}

// Decodes the DIB whose information header starts at `header`. `bitsOffset` 0 means the pixel
// bits follow the header, masks and palette. With `iconLayout`, the height counts the XOR image
// and the AND mask that follows it.
bool DecodeDib(const Reader& in, size_t header, size_t bitsOffset, bool iconLayout, DecodedImage& out)
{
    if (!in.Has(header, 4))
        return false;
    const uint32_t headerSize = in.U32(header);
    int64_t width = 0, height = 0;
    unsigned bpp = 0;
    uint32_t compression = 0, colorsUsed = 0;
    size_t paletteEntrySize = 4;
    // A 12-byte core header stores an unsigned 16-bit width, a signed 16-bit height and 3-byte
    // palette entries. Headers of 40 to 1024 bytes store 32-bit fields and 4-byte palette entries.
    if (headerSize == 12) {
        if (!in.Has(header, 12))
            return false;
        width = in.U16(header + 4);
        height = int16_t(in.U16(header + 6));
        bpp = in.U16(header + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        if (!in.Has(header, headerSize))
            return false;
        width = int32_t(in.U32(header + 4));
        height = int32_t(in.U32(header + 8));
        bpp = in.U16(header + 14);
        compression = in.U32(header + 16);
        colorsUsed = in.U32(header + 32);
    } else {
        return false;
    }
    // A negative height means rows are stored top to bottom, except in icons, which are always
    // read bottom up. An icon's height also counts its AND mask, so a 32x32 image stores 64 and is
    // halved here.
    const bool topDown = height < 0 && !iconLayout;
    height = std::llabs(height);
    if (iconLayout)
        height /= 2;
    // Each side is capped at 16384 before the product is formed in 64 bits, so it cannot overflow.
    // Two full sides give 2^28 pixels, which is more than kMaxPixels (2^26), so the total test
    // still applies.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || uint64_t(width * height) > kMaxPixels)
        return false;

    size_t cursor = header + headerSize;
    uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    if (compression == 3 /* BI_BITFIELDS */) {
        if (bpp != 16 && bpp != 32)
            return false;
        // A header of 52 bytes or more carries the three masks inside itself. A shorter one is
        // followed by three 32-bit masks, and the cursor moves past them.
        if (headerSize >= 52) {
            masks[0] = in.U32(header + 40);
            masks[1] = in.U32(header + 44);
            masks[2] = in.U32(header + 48);
        } else {
            if (!in.Has(cursor, 12))
                return false;
            masks[0] = in.U32(cursor);
            masks[1] = in.U32(cursor + 4);
            masks[2] = in.U32(cursor + 8);
            cursor += 12;
        }
    } else if (compression != 0 /* BI_RGB */) {
        return false; // run-length and embedded formats are not used by our pictures
    } else if (bpp == 16) {
        // Plain 16-bit pixels are 5-5-5, with the top bit unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // A colorsUsed of 0 means the full 2^bpp palette, and a larger count is clamped, so 300 at
        // 8 bpp reads 256 entries. Entries are stored blue, green, red and become opaque
        // 0xFFRRGGBB.
        size_t count = colorsUsed ? colorsUsed : (size_t(1) << bpp);
        count = std::min<size_t>(count, size_t(1) << bpp);
        if (!in.Has(cursor, count * paletteEntrySize))
            return false;
        for (size_t i = 0; i < count; ++i) {
            const size_t o = cursor + i * paletteEntrySize;
            palette.push_back(0xFF000000u | (uint32_t(in.data[o + 2]) << 16) | (uint32_t(in.data[o + 1]) << 8) | in.data[o]);
        }
        cursor += count * paletteEntrySize;
    }
    // With no explicit offset, as in icon images and bare DIBs, the bits start right after the
    // palette or masks.
    if (bitsOffset == 0)
        bitsOffset = cursor;

    const size_t w = size_t(width), h = size_t(height);
    // Rows are padded to 32 bits. For example, 10 pixels at 24 bpp need 30 bytes, and (240 + 31) /
    // 32 * 4 gives a stride of 32.
    const size_t stride = ((w * bpp + 31) / 32) * 4;
    if (!in.Has(bitsOffset, stride * h))
        return false;
    const size_t maskStride = ((w + 31) / 32) * 4;
    const size_t maskOffset = bitsOffset + stride * h;
    // The mask is checked separately and is not required. Without it, haveMask is false, and the
    // fold below makes every pixel opaque instead of failing.
    const bool haveMask = iconLayout && in.Has(maskOffset, maskStride * h);

    out.width = int(w);
    out.height = int(h);
    out.bitsPerPixel = int(bpp);
    out.pixels.assign(w * h, 0);
    bool anyAlpha = false;
    for (size_t row = 0; row < h; ++row) {
        // `row` counts in storage order. Bottom-up storage puts the first stored row at y = h - 1.
        const size_t y = topDown ? row : h - 1 - row;
        const uint8_t* src = in.data + bitsOffset + row * stride;
        uint32_t* dst = out.pixels.data() + y * w;
        for (size_t x = 0; x < w; ++x) {
            uint32_t p = 0xFF000000u;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                const size_t bit = x * bpp;
                // Packed indices start at the high bits. At 4 bpp, x = 0 shifts by 4 and takes the
                // high nibble, while x = 1 shifts by 0 and takes the low nibble. An index past the
                // palette becomes opaque black.
                const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                p = index < palette.size() ? palette[index] : 0xFF000000u;
                break;
            }
            case 16: {
                const uint32_t v = uint32_t(src[x * 2]) | (uint32_t(src[x * 2 + 1]) << 8);
                p = 0xFF000000u | (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]);
                break;
            }
            case 24:
                p = 0xFF000000u | (uint32_t(src[x * 3 + 2]) << 16) | (uint32_t(src[x * 3 + 1]) << 8) | src[x * 3];
                break;
            case 32: {
                const uint32_t v = uint32_t(src[x * 4]) | (uint32_t(src[x * 4 + 1]) << 8)
                    | (uint32_t(src[x * 4 + 2]) << 16) | (uint32_t(src[x * 4 + 3]) << 24);
                const uint32_t alpha = v >> 24;
                // Any nonzero alpha byte in a 32-bit icon makes the stored alpha the opacity. If
                // no pixel has alpha, the AND mask is used instead.
                anyAlpha = anyAlpha || alpha != 0;
                // Bit-field pixels drop the alpha byte. Plain 32-bit pixels keep their stored
                // alpha only in icons; bitmaps are always made opaque.
                p = (compression == 3)
                    ? (0xFF000000u | (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]))
                    : ((iconLayout ? alpha << 24 : 0xFF000000u) | (v & 0xFFFFFF));
                break;
            }
            }
            dst[x] = p;
        }
    }
    if (iconLayout && !(bpp == 32 && anyAlpha)) {
        // Opacity comes from the AND mask: a set bit is see-through.
        for (size_t row = 0; row < h; ++row) {
            // Mask rows are always stored bottom up, like icon colour rows.
            const size_t y = h - 1 - row;
            const uint8_t* m = haveMask ? in.data + maskOffset + row * maskStride : nullptr;
            for (size_t x = 0; x < w; ++x) {
                // With no mask, `m` is null, so `clear` is false and the pixel becomes opaque.
                const bool clear = m && ((m[x / 8] >> (7 - x % 8)) & 1);
                uint32_t& p = out.pixels[y * w + x];
                p = (p & 0xFFFFFF) | (clear ? 0u : 0xFF000000u);
            }
        }
    }
    return true;
}

} // namespace

bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedImage& out)
{
    if (!data)
        return false;
    const Reader in{data, size};
    // A file header is 14 bytes, with the pixel offset at byte 10 counted from the file start. An
    // offset below 14 would point into that header.
    if (in.Has(0, 14) && data[0] == 'B' && data[1] == 'M') {
        const uint32_t bitsOffset = in.U32(10);
        return bitsOffset >= 14 && DecodeDib(in, 14, bitsOffset, false, out);
    }
    // Anything without the "BM" signature is decoded as a bare DIB starting at byte 0.
    return DecodeDib(in, 0, 0, false, out);
}

bool DecodeIconFile(const uint8_t* data, size_t size, int want, DecodedImage& out)
{
    if (!data)
        return false;
    const Reader in{data, size};
    // Reserved must be 0 and type must be 1, so files with any other type are refused. Then come
    // `count` directory entries of 16 bytes each.
    if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1)
        return false;
    const size_t count = in.U16(4);
    // count is at most 65535, so count * 16 cannot overflow.
    if (!in.Has(6, count * 16))
        return false;
    struct Entry {
        int size;
        unsigned bits;
        size_t offset, length;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t e = 6 + i * 16;
        // A width byte of 0 stands for 256. When the bit count at offset 6 is 0, it is estimated
        // from the colour-count byte: up to 2 gives 1 bpp, up to 16 gives 4, and more gives 8.
        const int w = data[e] ? data[e] : 256;
        unsigned bits = in.U16(e + 6);
        if (!bits && data[e + 2])
            bits = data[e + 2] <= 2 ? 1 : data[e + 2] <= 16 ? 4 : 8;
        // The entry's length is read from offset 8 and its image offset from offset 12.
        entries.push_back(Entry{w, bits, in.U32(e + 12), in.U32(e + 8)});
    }
    // Exact size first (most colours), then the smallest larger, then the largest.
    std::sort(entries.begin(), entries.end(), [want](const Entry& a, const Entry& b) {
        // For want = 32 and entries of 16, 32, 48 and 64, the order is 32, 48, 64, 16. Entries of
        // equal size are ordered by the most bits first.
        auto rank = [want](const Entry& e) { return e.size == want ? 0 : e.size > want ? 1 : 2; };
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (a.size != b.size)
            return rank(a) == 2 ? a.size > b.size : a.size < b.size;
        return a.bits > b.bits;
    });
    for (const Entry& e : entries) {
        // An entry whose range falls outside the file is skipped. Each image is decoded through a
        // Reader limited to its own bytes, with offsets relative to that image.
        if (!in.Has(e.offset, e.length))
            continue;
        const Reader image{data + e.offset, e.length};
        if (DecodeDib(image, 0, 0, true, out))
            return true; // entries in other formats (PNG) are passed over
    }
    return false;
}

DecodedImage Resized(const DecodedImage& in, int width, int height)
{
    // Equal sizes return a copy of the input unchanged.
    if (width == in.width && height == in.height)
        return in;
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.bitsPerPixel = in.bitsPerPixel;
    out.pixels.resize(size_t(width) * size_t(height));
    // Source coordinates come from integer scaling, so shrinking 64 to 32 takes every other pixel
    // (x * 64 / 32 = 2x), and enlarging repeats pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels[size_t(y) * size_t(width) + size_t(x)] =
                in.pixels[size_t(y * in.height / height) * size_t(in.width) + size_t(x * in.width / width)];
    return out;
}

} // namespace platform::gdi
