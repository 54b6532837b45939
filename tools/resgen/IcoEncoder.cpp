/*
 * Builds a .ico file. Each canvas becomes a 32-bit DIB followed by a one-bit AND mask. EncodeIco
 * encodes every body first, so that their sizes can fill the directory entries, then writes the
 * header, the directory and the bodies in order.
 */
#include "Encoders.h"

namespace resgen {
namespace {

// The image inside an .ico is a DIB whose header counts the colour bitmap and the AND mask together,
// hence the doubled height.
Bytes IconImage(const Canvas& image)
{
    const auto w = static_cast<std::uint32_t>(image.Width());
    const auto h = static_cast<std::uint32_t>(image.Height());
    // Mask rows are padded to 32 bits. Widths 16 and 32 both give 4 bytes.
    const std::uint32_t maskStride = ((w + 31) / 32) * 4;
    Bytes out;
    PutLe32(out, 40);
    PutLe32(out, w);
    PutLe32(out, h * 2);
    PutLe16(out, 1);
    PutLe16(out, 32);
    PutLe32(out, 0);
    // The size covers the colour pixels, which need no row padding at 4 bytes each, plus the mask.
    // For 32 x 32 that is 4096 + 128 = 4224.
    PutLe32(out, w * h * 4 + maskStride * h);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y)
        for (int x = 0; x < image.Width(); ++x) {
            Colour c = image.At(x, y);
            PutU8(out, BlueOf(c));
            PutU8(out, GreenOf(c));
            PutU8(out, RedOf(c));
            PutU8(out, AlphaOf(c));
        }
    for (int y = image.Height() - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        // A mask bit is set only where alpha is zero. The leftmost pixel of each byte is its top
        // bit.
        for (int x = 0; x < image.Width(); ++x)
            if (AlphaOf(image.At(x, y)) == 0)
                row[static_cast<size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

Bytes EncodeIco(const std::vector<Canvas>& images)
{
    std::vector<Bytes> bodies;
    for (const Canvas& image : images)
        bodies.push_back(IconImage(image));
    Bytes out;
    PutLe16(out, 0);
    PutLe16(out, 1); // icon, not cursor
    PutLe16(out, static_cast<unsigned>(images.size()));
    // The 6-byte header is followed by 16 bytes per entry. With two images, the first body starts
    // at 38 and the second at 38 plus the first body's size.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        PutU8(out, static_cast<unsigned>(images[i].Width()) & 0xFF); // 256 is written as 0
        PutU8(out, static_cast<unsigned>(images[i].Height()) & 0xFF);
        PutU8(out, 0);
        PutU8(out, 0);
        PutLe16(out, 1);
        PutLe16(out, 32);
        PutLe32(out, static_cast<std::uint32_t>(bodies[i].size()));
        PutLe32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const Bytes& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace resgen
