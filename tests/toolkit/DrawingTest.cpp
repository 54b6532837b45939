// Drawing: the fill and frame extents, plain, colour-keyed and stretched bitmap copies, text boxes
// and measuring, on memory contexts.
#include "ToolkitTestSupport.h"

#include "toolkit/FontSpec.h"
#include "toolkit/Label.h"
#include "toolkit/drawing/Drawing.h"

#include <algorithm>

namespace {

using namespace VornUtility;
using toolkit_test::MakeBitmap;
using toolkit_test::MemoryCanvas;

// Each fixture test draws through a Drawing attached to a 12 x 12 white memory canvas and reads
// single pixels back with canvas.At, so every expectation names the exact pixels a call may or may
// not touch. SetUp attaches the canvas's context before each test body runs, and End detaches it,
// after which drawing calls leave the canvas alone. The colour-keyed copy treats black (0) as
// see-through, and the stretched copy keeps that rule per stretched pixel. The text tests give
// each Drawing its own canvas and locate ink with LeftmostInk.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF green = RGB(0, 200, 0);

// Members are built in declaration order, so the owner label and the canvas exist before the
// Drawing that refers to the owner and draws on the canvas.
struct DrawingFixture : ::testing::Test {
    Label owner{nullptr, "owner"};
    MemoryCanvas canvas{12, 12, white};
    Drawing drawing{&owner};
    void SetUp() override { drawing.AttachDC(canvas.dc); }
};

TEST_F(DrawingFixture, FillLeavesTheLastRowAndColumnAndFrameStaysInside)
{
    // A fill covers width - 1 by height - 1 pixels: x 2 to 5 and y 2 to 4 here, which is why (6,
    // 4) and (5, 5) stay white.
    drawing.FillRectangle(2, 2, 5, 4, red);
    EXPECT_EQ(canvas.At(2, 2), red);
    EXPECT_EQ(canvas.At(5, 4), red);
    EXPECT_EQ(canvas.At(6, 4), white) << "width - 1 pixels";
    EXPECT_EQ(canvas.At(5, 5), white) << "height - 1 pixels";

    // A frame, unlike a fill, reaches the full extent: 0 and 11 are both set on a 12-pixel canvas,
    // and only the outline is drawn.
    drawing.FrameRectangle(0, 0, 12, 12, blue);
    EXPECT_EQ(canvas.At(0, 0), blue);
    EXPECT_EQ(canvas.At(11, 11), blue);
    EXPECT_EQ(canvas.At(1, 1), white) << "no fill inside a frame";
}

TEST_F(DrawingFixture, BlackIsTransparentInTheColourKeyedCopy)
{
    // 13 x 13 is passed so that, with the width - 1 rule, every pixel of the 12 x 12 canvas turns
    // red.
    drawing.FillRectangle(0, 0, 13, 13, red);
    // 4 x 2 tiles of 2 x 2: the left tile black and green, the right tile all black.
    HBITMAP sheet = MakeBitmap(4, 2, {0, green, 0, 0, green, 0, 0, 0});
    // Source origin (0, 0) takes the left tile, whose black pixels at (0, 0) and (1, 1) leave the
    // red below showing at (3, 3) and (4, 4).
    drawing.PaintBitmapTransparent(3, 3, 2, 2, sheet, 0, 0);
    EXPECT_EQ(canvas.At(3, 3), red);
    EXPECT_EQ(canvas.At(4, 3), green);
    EXPECT_EQ(canvas.At(3, 4), green);
    EXPECT_EQ(canvas.At(4, 4), red);
    // Source x 2 takes the right tile, which is all black, so nothing in the 2 x 2 target changes.
    drawing.PaintBitmapTransparent(6, 6, 2, 2, sheet, 2, 0);
    for (int py = 6; py < 8; ++py)
        for (int px = 6; px < 8; ++px)
            EXPECT_EQ(canvas.At(px, py), red) << "an all-black tile leaves the target";
    DeleteObject(sheet);
}

TEST_F(DrawingFixture, AnImageWithoutBlackCoversTheTargetAndPlainCopiesKeepBlack)
{
    HBITMAP solid = MakeBitmap(2, 2, std::vector<COLORREF>(4, green));
    // With no black in the image, the colour-keyed copy writes every target pixel.
    drawing.PaintBitmapTransparent(0, 0, 2, 2, solid, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), green);
    EXPECT_EQ(canvas.At(1, 1), green);
    HBITMAP dark = MakeBitmap(2, 2, {0, green, green, 0});
    // The plain copy has no colour key, so the black pixel at the tile's (0, 0) lands as black at
    // (4, 4).
    drawing.PaintBitmap(4, 4, 2, 2, dark, 0, 0);
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 4), green);
    DeleteObject(solid);
    DeleteObject(dark);
}

TEST_F(DrawingFixture, StretchedCopyKeepsTransparentPixelsAligned)
{
    drawing.FillRectangle(0, 0, 13, 13, red);
    HBITMAP picture = MakeBitmap(2, 2, {green, 0, 0, green});
    // Each source pixel becomes a 2 x 2 block: green (0, 0) fills x 2..3 and y 2..3, black (1, 0)
    // leaves x 4..5 and y 2..3 red, black (0, 1) leaves x 2..3 and y 4..5 red, and green (1, 1)
    // fills x 4..5 and y 4..5.
    drawing.PaintBitmapStretched(2, 2, 4, 4, picture);
    EXPECT_EQ(canvas.At(2, 2), green);
    EXPECT_EQ(canvas.At(3, 3), green);
    EXPECT_EQ(canvas.At(4, 2), red);
    EXPECT_EQ(canvas.At(5, 3), red);
    EXPECT_EQ(canvas.At(2, 4), red);
    EXPECT_EQ(canvas.At(5, 5), green);
    // A 0 x 0 target falls back to the bitmap's own 2 x 2, so (8, 8) is green, (9, 8) keeps red as
    // a black source pixel, and (10, 10) lies outside the copy.
    drawing.PaintBitmapStretched(8, 8, 0, 0, picture);
    EXPECT_EQ(canvas.At(8, 8), green) << "own size when a size is 0";
    EXPECT_EQ(canvas.At(9, 8), red);
    EXPECT_EQ(canvas.At(10, 10), red);
    DeleteObject(picture);
}

TEST_F(DrawingFixture, TextHeightNeedsAFontAndAContext)
{
    FontSpec font("Arial", 16);
    // Without a font there is nothing to measure, and -1 is the failure value.
    EXPECT_EQ(drawing.TextHeight(nullptr), -1);
    EXPECT_GT(drawing.TextHeight(&font), 0);
    // A second End on an already ended Drawing must be harmless; after it dc is null, measuring
    // fails with -1 and fills draw nothing.
    drawing.End();
    drawing.End();
    EXPECT_EQ(drawing.dc, nullptr);
    EXPECT_EQ(drawing.TextHeight(&font), -1);
    drawing.FillRectangle(0, 0, 5, 5, red);
    EXPECT_EQ(canvas.At(0, 0), white) << "nothing is drawn without a context";
}

// Scans the row-major pixel vector for the smallest x of any pixel unlike the background,
// returning c.width when the canvas holds no ink.
int LeftmostInk(const MemoryCanvas& c, COLORREF background)
{
    auto pixels = c.Pixels();
    int left = c.width;
    for (int py = 0; py < c.height; ++py)
        for (int px = 0; px < c.width; ++px)
            if (pixels[size_t(py) * size_t(c.width) + size_t(px)] != background)
                left = std::min(left, px);
    return left;
}

TEST(DrawingText, WidthZeroDrawsUnclippedFromTheGivenPointIgnoringAlignment)
{
    Label owner(nullptr, "owner");
    FontSpec font("Arial", 14);
    MemoryCanvas unclipped(120, 30, white);
    Drawing first(&owner);
    first.AttachDC(unclipped.dc);
    // Width 0 draws from x 30 without a box, so alignment 1 has no effect; the 30 to 33 window
    // allows for the blank space before the first glyph.
    first.PaintTextNarrow(30, 5, 0, 20, "HHH", 1, blue, &font);
    int left = LeftmostInk(unclipped, white);
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 33);

    MemoryCanvas right(120, 30, white);
    Drawing second(&owner);
    second.AttachDC(right.dc);
    // The same alignment 1 in a 120-wide box pushes the ink into the right half, past x 60.
    second.PaintTextNarrow(0, 5, 120, 20, "HHH", 1, blue, &font);
    EXPECT_GT(LeftmostInk(right, white), 60) << "right-aligned in its box";
    // PaintTextNarrow draws in blue but must put the context's previous text colour, black by
    // default, back afterwards.
    EXPECT_EQ(GetTextColor(right.dc), RGB(0, 0, 0)) << "the context's colour comes back";
}

} // namespace
