// The sprite sheet the playfield is drawn from: fifteen 27 x 27 cells with the boxes and colours
// the tiles rely on.

#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace resourcetest;

namespace {

// Packed colour values as Rgb builds them, compared directly with what Pixel reads from the sheet.
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
constexpr std::uint32_t kLightGreen = Rgb(64, 255, 64);
constexpr std::uint32_t kDarkRed = Rgb(192, 0, 0);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);

// One expected cell: its index k, whether it holds no non-black pixel, the bounding box of its
// non-black pixels in cell coordinates 0 to 26, and the exact set of colours it uses.
struct Cell {
    int k;
    bool empty;
    int left, right, top, bottom; // inclusive
    std::set<std::uint32_t> colours;
};

// Cells 0, 6 and 8 are wholly black, and their box fields are never checked. Cell 13's box is a
// single column at x 13, from row 5 to row 16.
const Cell kCells[] = {
    {0, true, 0, 0, 0, 0, {}},
    {1, false, 0, 26, 0, 23, {kWhite}},
    {2, false, 0, 26, 0, 23, {kGreen}},
    {3, false, 0, 26, 0, 23, {kYellow}},
    {4, false, 19, 26, 19, 26, {kLightGreen, kDarkRed}},
    {5, false, 0, 7, 19, 26, {kLightGreen, kDarkRed}},
    {6, true, 0, 0, 0, 0, {}},
    {7, false, 19, 26, 0, 26, {kLightGreen, kDarkRed}},
    {8, true, 0, 0, 0, 0, {}},
    {9, false, 0, 7, 0, 26, {kLightGreen, kDarkRed}},
    {10, false, 19, 26, 0, 7, {kLightGreen, kDarkRed}},
    {11, false, 0, 7, 0, 7, {kLightGreen, kDarkRed}},
    {12, false, 2, 24, 13, 26, {kLightGreen, kYellow}},
    {13, false, 13, 13, 5, 16, {kLightGreen}},
    {14, false, 0, 26, 0, 23, {kRed}},
};

class SpriteSheet : public testing::Test {
protected:
    // The sheet is read once for the whole suite into the static sheet, so every test shares one
    // decoded picture.
    static void SetUpTestSuite() { sheet = ReadBmp(ReadFile(std::string(VARNOCLE_RESOURCE_DIR) + "/sprites.bmp")); }
    // Cells lie side by side along x, 27 pixels each. Pixel (3, 5) of cell 4 is sheet pixel (111,
    // 5), and fifteen cells make the 405-pixel width.
    static std::uint32_t Pixel(int k, int x, int y) { return sheet.At(27 * k + x, y); }
    // The cell's shape in row order, 729 entries, true where a pixel is not black. Two cells with
    // the same shape compare equal whatever their colours.
    static std::vector<bool> Mask(int k)
    {
        std::vector<bool> mask;
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 27; ++x)
                mask.push_back(Pixel(k, x, y) != kBlack);
        return mask;
    }
    static Picture sheet;
};

Picture SpriteSheet::sheet;

} // namespace

TEST_F(SpriteSheet, Is405By27At24Bits)
{
    EXPECT_EQ(sheet.width, 405);
    EXPECT_EQ(sheet.height, 27);
    EXPECT_EQ(sheet.bitsPerPixel, 24);
}

TEST_F(SpriteSheet, EachCellFillsExactlyItsBoxInItsOwnColours)
{
    // This is an assert so that a narrower sheet stops the test here, before Pixel reads cells
    // that the sheet lacks.
    ASSERT_EQ(sheet.width, 405);
    for (const Cell& cell : kCells) {
        SCOPED_TRACE("cell " + std::to_string(cell.k));
        // The box starts inverted (left 27, right -1), so the first non-black pixel sets all four
        // bounds. An all-black cell keeps these values, which is why empty cells are checked only
        // through seen.
        int left = 27, right = -1, top = 27, bottom = -1;
        std::set<std::uint32_t> seen;
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 27; ++x) {
                const std::uint32_t c = Pixel(cell.k, x, y);
                if (c == kBlack)
                    continue;
                seen.insert(c);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (cell.empty) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        EXPECT_EQ(left, cell.left);
        EXPECT_EQ(right, cell.right);
        EXPECT_EQ(top, cell.top);
        EXPECT_EQ(bottom, cell.bottom);
        EXPECT_EQ(seen, cell.colours) << "every colour of the table is used and no other";
    }
}

TEST_F(SpriteSheet, RepresentativePixels)
{
    // Column 13 of cell 13 must be lit on every row of its box, 5 through 16.
    for (int y = 5; y <= 16; ++y)
        EXPECT_EQ(Pixel(13, 13, y), kLightGreen) << "the shot is an unbroken line, y " << y;
    // The walls are solid 8-pixel strips at the inner edge of the border tiles.
    EXPECT_NE(Pixel(7, 19, 13), kBlack);
    EXPECT_EQ(Pixel(7, 18, 13), kBlack);
    EXPECT_NE(Pixel(9, 7, 13), kBlack);
    EXPECT_EQ(Pixel(9, 8, 13), kBlack);
    // The cannon's muzzle is on the centre column, straight under the shot's line.
    EXPECT_NE(Pixel(12, 13, 13), kBlack);
    EXPECT_EQ(Pixel(12, 12, 13), kBlack);
    EXPECT_EQ(Pixel(12, 14, 13), kBlack);
}

TEST_F(SpriteSheet, TheThreeAliensShareOneShapeAndTheBigAlienHasItsOwn)
{
    // Shapes are compared, not colours, so aliens 1, 2 and 3 may differ only in colour.
    EXPECT_EQ(Mask(1), Mask(2));
    EXPECT_EQ(Mask(1), Mask(3));
    EXPECT_NE(Mask(1), Mask(14));
}

TEST_F(SpriteSheet, WallsJoinSeamlesslyWhenTilesAreStacked)
{
    // A wall tile's last row continues into the next tile's first row, and the corner pieces sit
    // flush against the wall's strip.
    for (int x = 0; x < 27; ++x) {
        // This stacks wall 7 on itself: a pixel in its top row must be lit exactly when the pixel
        // in the same column of its bottom row is.
        EXPECT_EQ(Pixel(7, x, 0) != kBlack, Pixel(7, x, 26) != kBlack) << x;
        EXPECT_EQ(Pixel(4, x, 26) != kBlack, Pixel(7, x, 0) != kBlack) << x;
        EXPECT_EQ(Pixel(10, x, 0) != kBlack, Pixel(7, x, 26) != kBlack) << x;
        // These are the same joins on the other side: corner 5 sits above wall 9 and corner 11
        // below it.
        EXPECT_EQ(Pixel(5, x, 26) != kBlack, Pixel(9, x, 0) != kBlack) << x;
        EXPECT_EQ(Pixel(11, x, 0) != kBlack, Pixel(9, x, 26) != kBlack) << x;
    }
}
