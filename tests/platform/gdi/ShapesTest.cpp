// Exact extents of filled and framed shapes.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gdi_test;

namespace {

constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kPen = RGB(250, 10, 10);
constexpr COLORREF kBrush = RGB(10, 10, 250);

struct ShapesTest : ::testing::Test {
    // Compares every pixel with `expected`, reporting the first difference.
    static void ExpectPixels(const MemorySurface& s, const std::function<COLORREF(int, int)>& expected, const char* what)
    {
        const auto all = s.All();
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const COLORREF got = all[size_t(y) * size_t(s.width) + size_t(x)];
                if (got != expected(x, y)) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") expected " << Hex(expected(x, y))
                                  << " got " << Hex(got);
                    // Stops at the first mismatch, so a wrong shape gives one failure line instead
                    // of one per pixel.
                    return;
                }
            }
    }
};

struct RectangleCase {
    const char* name;
    bool pen;   // PS_SOLID, else PS_NULL
    bool brush; // solid brush, else NULL_BRUSH
    bool swapped;
};

TEST_F(ShapesTest, RectangleCoversExactlyItsDocumentedPixelsWithEachPen)
{
    // Rectangle(5, 7, 11, 11): a 6 x 4 figure; right and bottom edges excluded.
    const RectangleCase cases[] = {
        {"frame only", true, false, false},
        {"fill only (null pen)", false, true, false},
        {"frame and fill", true, true, false},
        {"frame and fill, corners given swapped", true, true, true},
        {"fill only, corners given swapped", false, true, true},
    };
    const int l = 5, t = 7, r = 11, b = 11;
    for (const auto& c : cases) {
        MemorySurface s(20, 16, kUntouched);
        // A PS_NULL pen draws nothing, so its colour is never used.
        HPEN pen = CreatePen(c.pen ? PS_SOLID : PS_NULL, 1, c.pen ? kPen : 0);
        HBRUSH brush = c.brush ? CreateSolidBrush(kBrush) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HGDIOBJ oldPen = SelectObject(s.dc, pen);
        HGDIOBJ oldBrush = SelectObject(s.dc, brush);
        // The swapped cases expect the same pixels, so Rectangle must order the corners itself.
        ASSERT_TRUE(c.swapped ? Rectangle(s.dc, r, b, l, t) : Rectangle(s.dc, l, t, r, b)) << c.name;
        SelectObject(s.dc, oldPen);
        SelectObject(s.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);

        ExpectPixels(s, [&](int x, int y) {
            if (c.pen) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                // With l = 5, r = 11, t = 7 and b = 11, the pen covers columns 5 and 10 and rows 7
                // and 10.
                const bool edge = inside && (x == l || x == r - 1 || y == t || y == b - 1);
                if (edge)
                    return kPen;
                // With a pen, the brush fills only the interior inside the frame, here columns 6
                // to 9 and rows 8 and 9.
                return inside && c.brush ? kBrush : kUntouched;
            }
            // Without a pen the fill is one pixel narrower and shorter.
            return (x >= l && x < r - 1 && y >= t && y < b - 1) ? kBrush : kUntouched;
        }, c.name);
    }
}

TEST_F(ShapesTest, FillRectAndFrameRectStayInsideTheRectangle)
{
    const RECT box{3, 2, 9, 6};
    MemorySurface s(12, 10, kUntouched);
    HBRUSH brush = CreateSolidBrush(kBrush);
    ASSERT_TRUE(FillRect(s.dc, &box, brush));
    ExpectPixels(s, [&](int x, int y) { return x >= 3 && x < 9 && y >= 2 && y < 6 ? kBrush : kUntouched; }, "FillRect");

    s.Fill(kUntouched);
    ASSERT_TRUE(FrameRect(s.dc, &box, brush));
    ExpectPixels(s, [&](int x, int y) {
        const bool inside = x >= 3 && x < 9 && y >= 2 && y < 6;
        // FrameRect draws a one-pixel border on the rectangle's last included column and row, 9 -
        // 1 = 8 and 6 - 1 = 5, never outside it.
        return inside && (x == 3 || x == 8 || y == 2 || y == 5) ? kBrush : kUntouched;
    }, "FrameRect");
    DeleteObject(brush);

    // A class background may name a system colour as its index + 1.
    s.Fill(kUntouched);
    // The handle value COLOR_BTNFACE + 1 is accepted in place of a real brush and fills with that
    // system colour.
    ASSERT_TRUE(FillRect(s.dc, &box, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1))));
    EXPECT_EQ(s.At(3, 2), GetSysColor(COLOR_BTNFACE));
    // Column 9 is the rectangle's excluded right edge, so it stays untouched.
    EXPECT_EQ(s.At(9, 2), kUntouched);
}

TEST_F(ShapesTest, DrawFocusRectInvertsEveryOtherOutlinePixelAndUndoesItself)
{
    const RECT box{2, 2, 9, 7};
    const COLORREF white = RGB(255, 255, 255);
    MemorySurface s(12, 10, white);
    ASSERT_TRUE(DrawFocusRect(s.dc, &box));
    ExpectPixels(s, [&](int x, int y) {
        const bool inside = x >= 2 && x < 9 && y >= 2 && y < 7;
        const bool edge = inside && (x == 2 || x == 8 || y == 2 || y == 6);
        // On white, the pixels where x + y is even are inverted to black: (2, 2) turns black and
        // (3, 2) stays white. Drawing again with the same inversion restores them.
        return edge && (x + y) % 2 == 0 ? RGB(0, 0, 0) : white;
    }, "dotted outline");
    ASSERT_TRUE(DrawFocusRect(s.dc, &box));
    ExpectPixels(s, [&](int, int) { return white; }, "second call restores");
}

} // namespace
