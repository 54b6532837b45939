#pragma once
// A small proportional bitmap font: capitals and digits are 7 pixels tall, small letters have a
// 5-pixel body with 2-pixel ascenders and descenders. Glyphs are 1 to 5 pixels wide, with one
// blank column between them. "->" and "<-" are drawn as single arrows.

#include "Canvas.h"

#include <string>

namespace resgen {

class PixelFont {
public:
    static constexpr int kAscent = 7;  // rows from the top of a capital to the baseline, inclusive
    static constexpr int kHeight = 9;  // with the descenders

    // Width in pixels of `text` at `scale`, without a trailing gap.
    static int Measure(const std::string& text, int scale = 1);
    // Draws `text` with the top of its capitals at (x, y); returns the x just past the text.
    static int Draw(Canvas& canvas, int x, int y, const std::string& text, Colour colour, int scale = 1);
    // As Draw, with every lit pixel repeated one pixel lower right in `shadow` first.
    static int DrawShadowed(Canvas& canvas, int x, int y, const std::string& text, Colour colour,
                            Colour shadow, int scale = 1);
};

} // namespace resgen
