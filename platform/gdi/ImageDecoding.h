#pragma once
// Decoding of the picture formats the program ships: .bmp files (device-independent bitmaps) and
// .ico files. Input is untrusted bytes: every size and offset is checked against the buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;         // the stored depth
    std::vector<uint32_t> pixels; // rows top to bottom; 0xAARRGGBB (alpha 0xFF for opaque formats)
};

// A whole .bmp file, or a bare DIB (information header first) as resources store them.
bool DecodeBitmapFile(const uint8_t* data, size_t size, DecodedImage& out);

// The best image of a .ico file for a `want` x `want` icon: the exact size with the most colours,
// else the nearest larger, else the largest; AND-mask transparency folded into alpha.
bool DecodeIconFile(const uint8_t* data, size_t size, int want, DecodedImage& out);

// Nearest-neighbour resize.
DecodedImage Resized(const DecodedImage& in, int width, int height);

} // namespace platform::gdi
