#pragma once
// The file formats the program and the desktop read: Windows .bmp, .ico and .wav, and PNG for the
// desktop's icon theme. Each returns the complete file.

#include "Bytes.h"
#include "Canvas.h"

#include <cstdint>
#include <vector>

namespace resgen {

// 24 bits per pixel, bottom-up rows padded to 4 bytes.
Bytes EncodeBmp24(const Canvas& picture);
// 8 bits per pixel with a palette of exactly 256 entries; every pixel colour must be in the palette.
Bytes EncodeBmp8(const Canvas& picture, const std::vector<Colour>& palette);
// One 32-bit image with alpha (and its AND mask) per canvas, in the order given.
Bytes EncodeIco(const std::vector<Canvas>& images);
// 8-bit RGBA, deflate in stored blocks: no compressor needed, and the bytes never depend on one.
Bytes EncodePng(const Canvas& picture);
// RIFF WAVE, PCM, one channel, 16 bits, 44100 samples per second.
Bytes EncodeWave(const std::vector<std::int16_t>& samples);

constexpr unsigned kSampleRate = 44100;

} // namespace resgen
