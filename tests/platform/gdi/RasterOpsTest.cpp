// Raster operations: the truth tables, the colour <-> monochrome conversions, the colour-keyed copy
// the toolkit builds from SRCCOPY, SRCAND and SRCPAINT, and stretching.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

// One ROP under test: its name for failure messages, the code passed to BitBlt, and the bitwise
// formula over pattern, source and destination that the result must match.
struct RopCase {
    const char* name;
    DWORD rop;
    DWORD (*expected)(DWORD p, DWORD s, DWORD d);
};

TEST(RasterOpsTest, EveryNamedRopFollowsItsTruthTable)
{
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
        {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
        {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
        {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
        {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD(0); }},
        {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return DWORD(0xFFFFFF); }},
    };
    const COLORREF p = RGB(0xAA, 0x5A, 0xC3), s = RGB(0x00, 0xFF, 0x3C), d = RGB(0x0F, 0x33, 0x55);
    for (const auto& c : cases) {
        MemorySurface src(1, 1, s);
        MemorySurface dst(1, 1, d);
        HBRUSH brush = CreateSolidBrush(p);
        // The pattern operand comes from the brush selected into the destination DC, so the brush
        // goes there rather than into the source DC.
        HGDIOBJ old = SelectObject(dst.dc, brush);
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << c.name;
        SelectObject(dst.dc, old);
        DeleteObject(brush);
        // The formulas work on whole COLORREFs, so ~ also sets the top byte, and the mask drops
        // it. For example, with NOTSRCCOPY, ~0x003CFF00 & 0xFFFFFF = 0xC300FF.
        EXPECT_EQ(Hex(dst.At(0, 0)), Hex(c.expected(p, s, d) & 0xFFFFFF)) << c.name;
    }
}

TEST(RasterOpsTest, ColourToMonochromeMarksTheSourceBackgroundColourWhite)
{
    const COLORREF key = RGB(10, 20, 30);
    MemorySurface src(4, 1, 0);
    SetBitmapColors(src.bitmap, {key, RGB(255, 255, 255), key, RGB(10, 20, 31)});
    // Only pixels exactly equal to the source DC's background colour become white in the mask.
    // RGB(10, 20, 31) differs by one in blue and comes out black.
    SetBkColor(src.dc, key);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY));
    int w = 0, h = 0;
    const auto bits = BitmapColors(mask, w, h);
    const std::vector<COLORREF> expected{RGB(255, 255, 255), 0, RGB(255, 255, 255), 0};
    EXPECT_EQ(bits, expected);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

TEST(RasterOpsTest, MonochromeToColourUsesTheDestinationTextAndBackgroundColours)
{
    HDC maskDc = CreateCompatibleDC(nullptr);
    // Rows padded to 16 bits: 0101 in the first byte's high bits.
    const uint8_t bits[2] = {0x50, 0x00};
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
    HGDIOBJ old = SelectObject(maskDc, mask);
    SetTextColor(maskDc, RGB(1, 1, 1)); // the source DC's colours play no part
    SetBkColor(maskDc, RGB(2, 2, 2));

    MemorySurface dst(4, 1, RGB(9, 9, 9));
    const COLORREF text = RGB(200, 0, 0), back = RGB(0, 0, 200);
    SetTextColor(dst.dc, text);
    SetBkColor(dst.dc, back);
    // Each 0 bit becomes the destination's text colour and each 1 bit its background colour. So
    // bits 0101 give text, back, text, back.
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY));
    const std::vector<COLORREF> expected{text, back, text, back};
    EXPECT_EQ(dst.All(), expected);
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

// The toolkit's colour-keyed copy: black pixels of `bitmap` are transparent.
void ColourKeyedCopy(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, bool stretch)
{
    // Both helper DCs are compatible with the target, so the image and the mask can be blitted
    // straight onto it.
    HDC image = CreateCompatibleDC(dc);
    HDC maskDc = CreateCompatibleDC(dc);
    BITMAP bm{};
    GetObjectW(bitmap, sizeof bm, &bm);
    // The mask matches the bitmap's own size. The stretch below scales both from the same source
    // rectangle, so they land on the same pixels.
    HBITMAP mask = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    HGDIOBJ oldImage = SelectObject(image, bitmap);
    // With a black background, the colour-to-monochrome copy below marks the key pixels white (1)
    // in the mask and all others black (0).
    SetBkColor(image, RGB(0, 0, 0));
    BitBlt(maskDc, 0, 0, bm.bmWidth, bm.bmHeight, image, 0, 0, SRCCOPY);
    if (stretch) {
        // SRCAND expands the mask through dc's text and background colours. This relies on those
        // being black and white, the defaults of a fresh DC: white keeps the destination and black
        // clears it. SRCPAINT then ORs the image in, where black pixels change nothing and the
        // others fill the cleared area.
        StretchBlt(dc, x, y, width, height, maskDc, 0, 0, bm.bmWidth, bm.bmHeight, SRCAND);
        StretchBlt(dc, x, y, width, height, image, 0, 0, bm.bmWidth, bm.bmHeight, SRCPAINT);
    } else {
        // Unstretched, width and height are applied to the bitmap-sized source as they are, so the
        // caller passes the bitmap's own size.
        BitBlt(dc, x, y, width, height, maskDc, 0, 0, SRCAND);
        BitBlt(dc, x, y, width, height, image, 0, 0, SRCPAINT);
    }
    // Both bitmaps are deselected before deletion, since a bitmap still selected into a DC cannot
    // be deleted.
    SelectObject(maskDc, oldMask);
    SelectObject(image, oldImage);
    DeleteObject(mask);
    DeleteDC(maskDc);
    DeleteDC(image);
}

// With x up to 11 and y up to 7, red stays within 40 to 117 and green within 90 to 125. No
// backdrop pixel therefore equals any fixture colour.
COLORREF Backdrop(int x, int y) { return RGB(40 + x * 7, 90 + y * 5, 150); } // never black

TEST(RasterOpsTest, ColourKeyedCopyLeavesBlackPixelsTransparentAtOwnSizeAndStretched)
{
    // c is one step from black. It must be copied as opaque, which proves the key is matched
    // exactly.
    const COLORREF k = 0, a = RGB(255, 0, 0), b = RGB(0, 128, 255), c = RGB(1, 1, 1);
    struct Fixture {
        const char* name;
        std::vector<COLORREF> pixels; // 3 x 2
    } fixtures[] = {
        {"mixed", {k, a, b, c, k, a}},
        {"all black", {k, k, k, k, k, k}},
        {"no black", {a, b, c, a, b, c}},
    };
    struct Placement {
        const char* name;
        bool stretch;
        int scale;
    } placements[] = {{"own size", false, 1}, {"stretched twice", true, 2}};

    for (const auto& f : fixtures)
        for (const auto& p : placements) {
            MemorySurface dst(12, 8, 0);
            std::vector<COLORREF> back;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x)
                    back.push_back(Backdrop(x, y));
            SetBitmapColors(dst.bitmap, back);
            HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
            SetBitmapColors(bitmap, f.pixels);
            const int ox = 2, oy = 1;
            ColourKeyedCopy(dst.dc, ox, oy, 3 * p.scale, 2 * p.scale, bitmap, p.stretch);
            DeleteObject(bitmap);

            const auto got = dst.All();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x) {
                    COLORREF want = Backdrop(x, y);
                    // For example, at scale 2 destination x = 5 reads source column (5 - 2) / 2 =
                    // 1. Division truncates towards zero, so x = 1 also gives 0, which is why x >=
                    // ox is checked separately.
                    const int sx = (x - ox) / p.scale, sy = (y - oy) / p.scale;
                    if (x >= ox && y >= oy && sx < 3 && sy < 2 && f.pixels[size_t(sy * 3 + sx)] != 0)
                        want = f.pixels[size_t(sy * 3 + sx)];
                    ASSERT_EQ(Hex(got[size_t(y * 12 + x)]), Hex(want))
                        << f.name << ", " << p.name << ", pixel (" << x << ", " << y << ")";
                }
        }
}

TEST(RasterOpsTest, StretchedMaskAndImageStayAlignedAtAnOddScale)
{
    // 3 -> 7 columns and 2 -> 5 rows: a misaligned mask would leave pixels cleared to black.
    MemorySurface dst(7, 5, RGB(90, 90, 90));
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    SetBitmapColors(bitmap, {0, RGB(255, 0, 0), 0, RGB(0, 255, 0), 0, RGB(0, 0, 255)});
    ColourKeyedCopy(dst.dc, 0, 0, 7, 5, bitmap, true);
    DeleteObject(bitmap);
    int shown = 0;
    for (COLORREF c : dst.All()) {
        // Backdrop and colours are all non-black, so any black pixel means the mask cleared a spot
        // where the image added nothing. The count below rules out a copy that left everything
        // transparent.
        EXPECT_NE(c, RGB(0, 0, 0));
        shown += c != RGB(90, 90, 90);
    }
    EXPECT_GT(shown, 0);
}

TEST(RasterOpsTest, StretchBltScalesByNearestPixel)
{
    MemorySurface src(2, 2, 0);
    const COLORREF a = RGB(255, 0, 0), b = RGB(0, 255, 0), c = RGB(0, 0, 255), d = RGB(255, 255, 0);
    SetBitmapColors(src.bitmap, {a, b, c, d});
    MemorySurface big(4, 4, 0);
    ASSERT_TRUE(StretchBlt(big.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
    // Doubling turns each source pixel into a 2x2 block.
    const std::vector<COLORREF> enlarged{a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d};
    EXPECT_EQ(big.All(), enlarged);

    MemorySurface small(2, 2, 0);
    // Halving keeps one pixel of each 2x2 block. Every block is a single colour, so the original
    // four come back whichever pixel is kept.
    ASSERT_TRUE(StretchBlt(small.dc, 0, 0, 2, 2, big.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(small.All(), (std::vector<COLORREF>{a, b, c, d}));

    // Part of a source into part of a destination.
    MemorySurface part(3, 1, RGB(7, 7, 7));
    // The source pixel at (1, 1) is d. It is stretched over destination columns 1 and 2, and
    // column 0 keeps its fill.
    ASSERT_TRUE(StretchBlt(part.dc, 1, 0, 2, 1, src.dc, 1, 1, 1, 1, SRCCOPY));
    EXPECT_EQ(part.All(), (std::vector<COLORREF>{RGB(7, 7, 7), d, d}));
}

TEST(RasterOpsTest, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels)
{
    MemorySurface s(4, 1, 0);
    const COLORREF a = RGB(1, 0, 0), b = RGB(2, 0, 0), c = RGB(3, 0, 0), d = RGB(4, 0, 0);
    SetBitmapColors(s.bitmap, {a, b, c, d});
    // Copying right by one within the same bitmap must read the pixels as they were before the
    // copy. Reading pixels already written would give a, a, a, a.
    ASSERT_TRUE(BitBlt(s.dc, 1, 0, 3, 1, s.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(s.All(), (std::vector<COLORREF>{a, a, b, c}));
}

TEST(RasterOpsTest, MonochromeBitmapInitialBitsUseWordAlignedRows)
{
    // 10 x 2: each row takes 2 bytes; row 0 = 1000000001, row 1 = 0100000010.
    const uint8_t bits[4] = {0x80, 0x40, 0x40, 0x80};
    HBITMAP mono = CreateBitmap(10, 2, 1, 1, bits);
    int w = 0, h = 0;
    const auto px = BitmapColors(mono, w, h);
    ASSERT_EQ(w, 10);
    // Set bits read back as white and clear bits as black.
    const COLORREF W = RGB(255, 255, 255), B = 0;
    const std::vector<COLORREF> expected{W, B, B, B, B, B, B, B, B, W, B, W, B, B, B, B, B, B, W, B};
    EXPECT_EQ(px, expected);
    DeleteObject(mono);
}

} // namespace
