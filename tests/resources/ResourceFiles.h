#pragma once
// Readers for the committed resource files, written from the formats' documented layouts and
// independent of the generator's encoders, so that a fault in one is not mirrored by the other; the
// PNG files are decoded by ImageMagick.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resourcetest {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path);
std::uint32_t Le16(const Bytes& b, size_t at);
std::uint32_t Le32(const Bytes& b, size_t at);

// A decoded .bmp or icon image: pixels top-down as 0xRRGGBB (icons: 0xAARRGGBB).
struct Picture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    unsigned paletteEntries = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Reads a whole .bmp file; fails the current test (and returns an empty picture) when malformed.
Picture ReadBmp(const Bytes& file);
// The images of an .ico file, in directory order.
std::vector<Picture> ReadIco(const Bytes& file);
// A PNG file decoded by ImageMagick, a reader that shares nothing with the generator's encoder:
// pixels as 0xAARRGGBB. Fails the current test (and returns an empty picture) when it is no PNG.
Picture ReadPng(const std::filesystem::path& path);

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }
// The colours more than one test looks for.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kYellow = Rgb(255, 255, 0);

} // namespace resourcetest
