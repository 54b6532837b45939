/*
 * Draws the title banner on a black canvas. Two alien sprites are pasted so the green one overlaps
 * the white one, and the name is drawn in a shadowed pixel font at three times size. When asked, a
 * three-stripe flag is drawn in the extra strip on the right.
 */
#include "PixelFont.h"
#include "Pictures.h"
#include "Sprites.h"

namespace resgen {
namespace {

constexpr Colour kLetterShadow = Rgb(176, 96, 0);
constexpr Colour kFlagGreen = Rgb(0, 146, 70);
constexpr Colour kFlagWhite = Rgb(244, 245, 240);
constexpr Colour kFlagRed = Rgb(206, 43, 55);

void Flag(Canvas& canvas, int x, int y)
{
    // Each stripe is 6 pixels wide, so the flag measures 18 x 12.
    constexpr int stripe = 6;
    constexpr int height = 12;
    canvas.FillRect(x, y, stripe, height, kFlagGreen);
    canvas.FillRect(x + stripe, y, stripe, height, kFlagWhite);
    canvas.FillRect(x + 2 * stripe, y, stripe, height, kFlagRed);
}

} // namespace

Canvas Banner(bool withFlag)
{
    Canvas banner(withFlag ? kBannerWithFlagWidth : kBannerWidth, kBannerHeight, kBlack);
    // The white alien stands behind: the green one is pasted over it.
    banner.Paste(Alien(kWhite), 1, 4);
    banner.Paste(Alien(kGreen), 10, 21);
    const int scale = 3;
    const int textX = 42;
    // This centres the capitals vertically, then lifts them 2 pixels: (50 - 7 * 3) / 2 - 2 = 12,
    // so the capitals fill rows 12 to 32.
    const int textY = (kBannerHeight - PixelFont::kAscent * scale) / 2 - 2;
    PixelFont::DrawShadowed(banner, textX, textY, "Varnocle", kYellow, kLetterShadow, scale);
    if (withFlag)
        Flag(banner, kBannerWithFlagWidth - 24, kBannerHeight - 17);
    return banner;
}

} // namespace resgen
