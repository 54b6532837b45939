/*
 * Lays out the controls help picture. A one-pixel frame is inset by one on each side, a header row
 * and a rule sit above three rows of key, joystick and effect, and a closing rule and a two-line
 * footnote follow. Text refuses any string that would pass the right margin. ControlsHelpPalette
 * supplies the 256 colours this picture is stored with.
 */
#include "PixelFont.h"
#include "Pictures.h"
#include "Sprites.h"

#include <stdexcept>
#include <string>

namespace resgen {
namespace {

constexpr int kWidth = 183;
constexpr int kHeight = 172;
constexpr Colour kRule = Rgb(128, 128, 0);

struct Row {
    const char* key;
    const char* joystick;
    const char* effect;
};

constexpr Row kRows[] = {
    {"->", "Right", "Muove a destra"},
    {"<-", "Left", "Muove a sinistra"},
    {"Ctrl Sx", "Fire", "Spara"},
};

constexpr int kKeyX = 5;
constexpr int kJoystickX = 50;
constexpr int kEffectX = 96;

void Text(Canvas& canvas, int x, int y, const std::string& text, int right = kWidth - 3)
{
    // This throws instead of clipping, so a label that is too long stops generation. The default
    // limit is column 180.
    if (x + PixelFont::Measure(text) > right)
        throw std::logic_error("help text does not fit: " + text);
    PixelFont::Draw(canvas, x, y, text, kYellow);
}

} // namespace

Canvas ControlsHelp()
{
    Canvas help(kWidth, kHeight, kBlack);
    help.FillRect(1, 1, kWidth - 2, 1, kRule);
    help.FillRect(1, kHeight - 2, kWidth - 2, 1, kRule);
    help.FillRect(1, 1, 1, kHeight - 2, kRule);
    help.FillRect(kWidth - 2, 1, 1, kHeight - 2, kRule);

    int y = 12;
    Text(help, kKeyX, y, "Tastiera");
    Text(help, kJoystickX, y, "Joystick*");
    y += 16;
    // The header rule is at y = 28. The rows then fall at 41, 69 and 97, and the loop leaves y at
    // 125.
    help.FillRect(4, y, kWidth - 8, 1, kRule);
    y += 13;
    for (const Row& row : kRows) {
        Text(help, kKeyX, y, row.key);
        Text(help, kJoystickX, y, row.joystick);
        Text(help, kEffectX, y, row.effect);
        y += 28;
    }
    // This puts the closing rule at 117, which is 20 pixels below the last row's top.
    help.FillRect(4, y - 8, kWidth - 8, 1, kRule);

    Text(help, kKeyX, 142, "* abilitare il joystick");
    Text(help, kKeyX, 155, "dal men\xF9 Opzioni");
    return help;
}

std::vector<Colour> ControlsHelpPalette()
{
    // The colours the picture uses come first; the rest is a 6 x 6 x 6 colour cube and a grey ramp,
    // so that the picture is an ordinary 256-colour bitmap.
    std::vector<Colour> palette{kBlack, kYellow, kRule};
    for (unsigned r = 0; r < 6; ++r)
        for (unsigned g = 0; g < 6; ++g)
            for (unsigned b = 0; b < 6; ++b)
                palette.push_back(Rgb(r * 51, g * 51, b * 51));
    // The 3 picture colours plus 216 cube colours make 219, so 37 greys fill the palette to
    // exactly 256. They run from 10 to 226 in steps of 6. Black also appears in the cube, but
    // EncodeBmp8 takes its first index, 0.
    for (unsigned i = 0; palette.size() < 256; ++i)
        palette.push_back(Rgb(10 + i * 6, 10 + i * 6, 10 + i * 6));
    return palette;
}

} // namespace resgen
