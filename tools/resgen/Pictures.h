#pragma once
// The pictures of the main window and the about box, and the program icon.

#include "Canvas.h"

#include <vector>

namespace resgen {

// The title banner: two aliens and the name; `withFlag` adds the flag in a strip on the right.
Canvas Banner(bool withFlag);
constexpr int kBannerWidth = 163;
constexpr int kBannerWithFlagWidth = 200;
constexpr int kBannerHeight = 50;

// The controls help picture, 183 x 172, and the 256 colours it is stored with.
Canvas ControlsHelp();
std::vector<Colour> ControlsHelpPalette();

// The icon drawn at 16 x 16; larger sizes are whole multiples of it.
Canvas Icon(int size);

} // namespace resgen
