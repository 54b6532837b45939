/*
 * Keeps a row-major pixel vector in which pixel (x, y) is at y * width + x. Set clips, and every
 * drawing method writes through it. At returns transparent outside the canvas, so Paste and Scaled
 * can read freely.
 */
#include "Canvas.h"

namespace resgen {

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
{
}

Colour Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kTransparent;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::Set(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Canvas::FillRect(int x, int y, int w, int h, Colour c)
{
    // Width or height of zero or less draws nothing; the parts off the canvas are clipped by Set.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

void Canvas::Paste(const Canvas& source, int x, int y)
{
    for (int j = 0; j < source.Height(); ++j)
        for (int i = 0; i < source.Width(); ++i) {
            Colour c = source.At(i, j);
            // Only fully transparent pixels are skipped; any other alpha overwrites the
            // destination.
            if (AlphaOf(c) != 0)
                Set(x + i, y + j, c);
        }
}

void Canvas::Pattern(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
                     const std::vector<Colour>& colours, int scale)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            // A repeated key uses its first position. A key whose index has no colour is skipped,
            // like an unknown character.
            size_t k = keys.find(rows[j][i]);
            if (k == std::string::npos || k >= colours.size())
                continue;
            // Each character covers a `scale` x `scale` block: at scale 3, character (2, 1) fills
            // x + 6 to x + 8 and y + 3 to y + 5.
            FillRect(x + static_cast<int>(i) * scale, y + static_cast<int>(j) * scale, scale, scale, colours[k]);
        }
}

Canvas Canvas::Scaled(int factor) const
{
    Canvas out(width_ * factor, height_ * factor, kTransparent);
    for (int j = 0; j < out.Height(); ++j)
        for (int i = 0; i < out.Width(); ++i)
            out.Set(i, j, At(i / factor, j / factor));
    return out;
}

} // namespace resgen
