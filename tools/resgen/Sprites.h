#pragma once
// The sprite sheet the playfield tiles are cut from, and the alien it shares with the banners and
// the icon.

#include "Canvas.h"

namespace resgen {

constexpr int kCell = 27;
constexpr int kSpriteCount = 15;

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kLightGreen = Rgb(64, 255, 64);
constexpr Colour kDarkRed = Rgb(192, 0, 0);
constexpr Colour kRed = Rgb(255, 0, 0);

// The alien, 27 x 24, in one colour on a transparent background.
Canvas Alien(Colour colour);
// 405 x 27 on black: cell k at x = 27 k.
Canvas SpriteSheet();

} // namespace resgen
