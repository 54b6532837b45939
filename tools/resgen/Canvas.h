#pragma once
// An RGB picture the generator draws into; every encoder reads from it. Colours are 0xRRGGBB plus an
// alpha byte on top (0xAARRGGBB) so that the icon can have transparent corners; the bitmaps ignore it.

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

using Colour = std::uint32_t;

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

constexpr Colour kTransparent = 0x00000000u;
constexpr Colour kBlack = Rgb(0, 0, 0);

constexpr unsigned RedOf(Colour c) { return (c >> 16) & 0xFF; }
constexpr unsigned GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(Colour c) { return c & 0xFF; }
constexpr unsigned AlphaOf(Colour c) { return c >> 24; }

class Canvas {
public:
    Canvas(int width, int height, Colour fill = kBlack);

    int Width() const { return width_; }
    int Height() const { return height_; }

    Colour At(int x, int y) const;
    // Drawing outside the canvas is clipped silently: shapes may hang over an edge.
    void Set(int x, int y, Colour c);
    void FillRect(int x, int y, int w, int h, Colour c);
    // Copies every pixel of `source` that is not transparent, so pictures can overlap.
    void Paste(const Canvas& source, int x, int y);
    // Draws a pattern of rows; each character found in `keys` paints the colour at the same index of
    // `colours`, any other character leaves the pixel alone.
    void Pattern(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
                 const std::vector<Colour>& colours, int scale = 1);
    // Nearest-neighbour enlargement by a whole factor; pixel art stays crisp.
    Canvas Scaled(int factor) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

} // namespace resgen
