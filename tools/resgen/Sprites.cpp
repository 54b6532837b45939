/*
 * Turns text pictures into the sprite sheet the playfield tiles are cut from. Mirrored widens each
 * 14-character half row into a full 27-pixel row, and the alien pictures are stored this way.
 * AlienRows, BigAlienRows and CannonRows build their rows once, on first call, into function-local
 * statics. SpriteSheet starts from a black sheet of fifteen 27-pixel cells. It pastes the alien
 * into cells 1–3, draws frame plates and bars into cells 4, 5, 7, 9, 10 and 11, then the cannon, a
 * thin line and the big alien into cells 12–14, and leaves cells 0, 6 and 8 black.
 */
#include "Sprites.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace resgen {
namespace {

// The pictures are symmetric: each row gives columns 0..13 and the right half mirrors them.
std::vector<std::string> Mirrored(const std::vector<std::string>& halves)
{
    std::vector<std::string> rows;
    for (const std::string& half : halves) {
        // Any other width throws. Because this runs inside a static initializer, the exception
        // leaves the first call to AlienRows or BigAlienRows.
        if (half.size() != 14)
            throw std::logic_error("a half row must be 14 pixels wide");
        // The reversed copy skips the last character, so column 13 appears once as the centre. For
        // example, 14 characters plus 13 gives 27, which is exactly kCell.
        rows.push_back(half + std::string(half.rbegin() + 1, half.rend()));
    }
    return rows;
}

const std::vector<std::string>& AlienRows()
{
    // 24 half rows become 24 rows of 27 pixels, matching the 27 x 24 canvas that Alien draws into.
    static const std::vector<std::string> rows = Mirrored({
        "...##.........",
        "...##.........",
        "....##........",
        ".....##.......",
        "......##..####",
        ".......#######",
        ".....#########",
        "....##########",
        "...###########",
        "...####...####",
        "..#####...####",
        "..#####...####",
        "..############",
        ".#############",
        "##############",
        "##.###########",
        "##.###########",
        "##..##########",
        "...##....##...",
        "...##....##...",
        "..##.....##...",
        "..##.....##...",
        ".##......###..",
        "##........##..",
    });
    return rows;
}

const std::vector<std::string>& BigAlienRows()
{
    static const std::vector<std::string> rows = Mirrored({
        "#.............",
        "##............",
        "###...........",
        ".###....######",
        "..###.########",
        "...###########",
        "..############",
        ".#############",
        ".####...######",
        "#####....#####",
        "######...#####",
        "##############",
        "##############",
        "###.#.#.#.#.#.",
        "###...........",
        "###.#.#.#.#.#.",
        "##############",
        ".############.",
        "..##..##..##..",
        "..##..##..##..",
        ".##...##...##.",
        ".##..##.....##",
        "##...##.....##",
        "#....#.......#",
    });
    return rows;
}

// 'G' light green, 'Y' yellow, 23 x 14 placed at x 2, y 13.
const std::vector<std::string>& CannonRows()
{
    // Not mirrored, since each row is already 23 wide. Placed at x 2 and y 13, it leaves 2 columns
    // on each side (2 + 23 + 2 = 27) and ends on the cell's last row (13 + 14 = 27).
    static const std::vector<std::string> rows = {
        "...........Y...........",
        "..........GGG..........",
        "..........GGG..........",
        "..........GGG..........",
        ".......GGGGGGGGG.......",
        "......GGGGYYYGGGG......",
        "......GGGGGGGGGGG......",
        "..GGGGGGGGGGGGGGGGGGG..",
        ".GGGGGGGGGGGGGGGGGGGGG.",
        "GGGGGGGGGGGGGGGGGGGGGGG",
        "GGYYGYYGYYGYGYYGYYGYYGG",
        "GGGGGGGGGGGGGGGGGGGGGGG",
        ".GGGGGGGGGGGGGGGGGGGGG.",
        "..GGGGGGGGGGGGGGGGGGG..",
    };
    return rows;
}

// Frame pieces are light green plates with dark red rivets; the bars repeat every 9 rows so
// that stacked tiles join seamlessly.
void FramePiece(Canvas& sheet, int cellX, int x, int y)
{
    // An 8 x 8 plate with a 2 x 2 rivet at offsets 3–4 and a rivet pixel in each corner. With x or
    // y at 19, the plate ends exactly at the cell edge, because 19 + 8 = 27.
    sheet.FillRect(cellX + x, y, 8, 8, kLightGreen);
    sheet.FillRect(cellX + x + 3, y + 3, 2, 2, kDarkRed);
    sheet.Set(cellX + x, y, kDarkRed);
    sheet.Set(cellX + x + 7, y, kDarkRed);
    sheet.Set(cellX + x, y + 7, kDarkRed);
    sheet.Set(cellX + x + 7, y + 7, kDarkRed);
}

void FrameBar(Canvas& sheet, int cellX, int x)
{
    sheet.FillRect(cellX + x, 0, 8, kCell, kLightGreen);
    // y takes the values 0, 9 and 18, giving rivets at rows 3, 12 and 21 and dark lines at rows 8,
    // 17 and 26. Since 27 = 3 × 9, a bar placed under another continues the 9-row pattern without
    // a break.
    for (int y = 0; y < kCell; y += 9) {
        sheet.FillRect(cellX + x + 3, y + 3, 2, 2, kDarkRed);
        sheet.FillRect(cellX + x, y + 8, 8, 1, kDarkRed);
    }
}

} // namespace

Canvas Alien(Colour colour)
{
    Canvas alien(kCell, 24, kTransparent);
    alien.Pattern(0, 0, AlienRows(), "#", {colour});
    return alien;
}

Canvas SpriteSheet()
{
    Canvas sheet(kCell * kSpriteCount, kCell, kBlack);
    auto cell = [](int k) { return k * kCell; };

    sheet.Paste(Alien(kWhite), cell(1), 0);
    sheet.Paste(Alien(kGreen), cell(2), 0);
    sheet.Paste(Alien(kYellow), cell(3), 0);
    // Cells 4, 5, 10 and 11 hold a plate in the bottom-right, bottom-left, top-right and top-left
    // corner. Cells 7 and 9 hold a bar against the right and the left edge.
    FramePiece(sheet, cell(4), 19, 19);
    FramePiece(sheet, cell(5), 0, 19);
    FrameBar(sheet, cell(7), 19);
    FrameBar(sheet, cell(9), 0);
    FramePiece(sheet, cell(10), 19, 0);
    FramePiece(sheet, cell(11), 0, 0);
    sheet.Pattern(cell(12) + 2, 13, CannonRows(), "GY", {kLightGreen, kYellow});
    // A 1-pixel line in the centre column (x 13 of 27), covering rows 5 to 16.
    sheet.FillRect(cell(13) + 13, 5, 1, 12, kLightGreen);
    sheet.Pattern(cell(14), 0, BigAlienRows(), "#", {kRed});
    return sheet;
}

} // namespace resgen
