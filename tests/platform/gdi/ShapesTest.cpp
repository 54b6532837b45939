// Exact extents of filled and framed shapes, and what a window DC reports as changed.
#include "FakeWindowManager.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace gdi_test;

namespace {

constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kPen = RGB(250, 10, 10);
constexpr COLORREF kBrush = RGB(10, 10, 250);

struct ShapesTest : ::testing::Test {
    void SetUp() override { gdi_fake::Reset(); }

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
        HPEN pen = CreatePen(c.pen ? PS_SOLID : PS_NULL, 1, c.pen ? kPen : 0);
        HBRUSH brush = c.brush ? CreateSolidBrush(kBrush) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HGDIOBJ oldPen = SelectObject(s.dc, pen);
        HGDIOBJ oldBrush = SelectObject(s.dc, brush);
        ASSERT_TRUE(c.swapped ? Rectangle(s.dc, r, b, l, t) : Rectangle(s.dc, l, t, r, b)) << c.name;
        SelectObject(s.dc, oldPen);
        SelectObject(s.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);

        ExpectPixels(s, [&](int x, int y) {
            if (c.pen) {
                const bool inside = x >= l && x < r && y >= t && y < b;
                const bool edge = inside && (x == l || x == r - 1 || y == t || y == b - 1);
                if (edge)
                    return kPen;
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
        return inside && (x == 3 || x == 8 || y == 2 || y == 5) ? kBrush : kUntouched;
    }, "FrameRect");
    DeleteObject(brush);

    // A class background may name a system colour as its index + 1.
    s.Fill(kUntouched);
    ASSERT_TRUE(FillRect(s.dc, &box, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1))));
    EXPECT_EQ(s.At(3, 2), GetSysColor(COLOR_BTNFACE));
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
        return edge && (x + y) % 2 == 0 ? RGB(0, 0, 0) : white;
    }, "dotted outline");
    ASSERT_TRUE(DrawFocusRect(s.dc, &box));
    ExpectPixels(s, [&](int, int) { return white; }, "second call restores");
}

TEST_F(ShapesTest, WindowDCDrawsAtItsOriginWithinItsClipAndReportsTheChange)
{
    HWND window = gdi_fake::MakeWindow(40, 30);
    gdi_fake::SetTarget(window, POINT{10, 5}, RECT{12, 7, 20, 15});
    platform::DrawTarget target;
    ASSERT_TRUE(gdi_fake::WindowDrawTarget(window, true, target));
    HDC dc = platform::CreateWindowDC(window, target);
    platform::Surface& surface = gdi_fake::SurfaceOf(window);

    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    const RECT everything{-100, -100, 100, 100};
    ASSERT_TRUE(FillRect(dc, &everything, brush));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inClip = x >= 12 && x < 20 && y >= 7 && y < 15;
            ASSERT_EQ(surface.Row(y)[x], inClip ? 0x00FF00u : 0u) << "(" << x << ", " << y << ")";
        }
    ASSERT_EQ(gdi_fake::Changes().size(), 1u);
    EXPECT_EQ(gdi_fake::Changes()[0].window, window);
    const RECT reported = gdi_fake::Changes()[0].rect;
    EXPECT_EQ((std::array<LONG, 4>{reported.left, reported.top, reported.right, reported.bottom}),
        (std::array<LONG, 4>{12, 7, 20, 15}));

    // Logical (0, 0)-(4, 4) lies at (10, 5)-(14, 9) on the surface; only its clipped part changes.
    gdi_fake::Changes().clear();
    SelectObject(dc, brush);
    ASSERT_TRUE(Rectangle(dc, 0, 0, 4, 4));
    ASSERT_FALSE(gdi_fake::Changes().empty());
    RECT total = gdi_fake::Changes()[0].rect;
    for (const auto& change : gdi_fake::Changes()) {
        total.left = std::min(total.left, change.rect.left);
        total.top = std::min(total.top, change.rect.top);
        total.right = std::max(total.right, change.rect.right);
        total.bottom = std::max(total.bottom, change.rect.bottom);
    }
    EXPECT_EQ((std::array<LONG, 4>{total.left, total.top, total.right, total.bottom}),
        (std::array<LONG, 4>{12, 7, 14, 9}));

    // Fully clipped drawing changes nothing and reports nothing.
    gdi_fake::Changes().clear();
    const RECT outside{20, 20, 25, 25};
    FillRect(dc, &outside, brush);
    EXPECT_TRUE(gdi_fake::Changes().empty());

    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    platform::ReleaseWindowDC(dc);
}

TEST_F(ShapesTest, EveryDrawingCallReportsTheRectangleItChanged)
{
    HWND window = gdi_fake::MakeWindow(80, 60);
    gdi_fake::SetTarget(window, POINT{4, 3}, RECT{6, 5, 70, 50});
    platform::DrawTarget target;
    ASSERT_TRUE(gdi_fake::WindowDrawTarget(window, false, target));
    HDC dc = platform::CreateWindowDC(window, target);
    platform::Surface& surface = gdi_fake::SurfaceOf(window);

    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, WIDE("Arial"));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldFont = SelectObject(dc, font);
    MemorySurface picture(8, 8, RGB(10, 20, 250));
    const RECT box{10, 8, 40, 30};

    const struct {
        const char* name;
        std::function<void()> draw;
    } operations[] = {
        {"FillRect", [&] { FillRect(dc, &box, brush); }},
        {"FrameRect", [&] { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }},
        {"Rectangle", [&] { Rectangle(dc, 0, 0, 30, 20); }},
        {"DrawFocusRect", [&] { DrawFocusRect(dc, &box); }},
        {"BitBlt", [&] { BitBlt(dc, 1, 1, 8, 8, picture.dc, 0, 0, SRCCOPY); }},
        {"StretchBlt", [&] { StretchBlt(dc, 50, 30, 30, 30, picture.dc, 0, 0, 8, 8, SRCCOPY); }},
        {"ExtTextOutW", [&] { ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, WIDE(""), 0, nullptr); }},
        {"TextOutW", [&] { TextOutW(dc, 50, 2, WIDE("Wide text"), 9); }},
        {"DrawTextW", [&] { RECT r{20, 20, 90, 60}; DrawTextW(dc, WIDE("Some &text"), -1, &r, DT_CENTER); }},
        {"DrawIconEx", [&] { DrawIconEx(dc, 40, 30, LoadIconW(nullptr, IDI_QUESTION), 32, 32, 0, nullptr, DI_NORMAL); }},
    };
    for (const auto& op : operations) {
        const std::vector<uint32_t> before = surface.pixels;
        gdi_fake::Changes().clear();
        op.draw();
        RECT reported{0, 0, 0, 0};
        bool any = false;
        for (const auto& change : gdi_fake::Changes()) {
            EXPECT_EQ(change.window, window) << op.name;
            reported = any ? RECT{std::min(reported.left, change.rect.left), std::min(reported.top, change.rect.top),
                                 std::max(reported.right, change.rect.right), std::max(reported.bottom, change.rect.bottom)}
                           : change.rect;
            any = true;
        }
        bool changed = false;
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x) {
                if (surface.Row(y)[x] == before[size_t(y) * size_t(surface.width) + size_t(x)])
                    continue;
                changed = true;
                ASSERT_TRUE(x >= 6 && x < 70 && y >= 5 && y < 50) << op.name << " drew outside the clip at " << x << ", " << y;
                ASSERT_TRUE(any && x >= reported.left && x < reported.right && y >= reported.top && y < reported.bottom)
                    << op.name << " changed (" << x << ", " << y << ") without reporting it";
            }
        EXPECT_TRUE(changed) << op.name << " drew nothing";
        EXPECT_TRUE(!any || (reported.left >= 6 && reported.top >= 5 && reported.right <= 70 && reported.bottom <= 50))
            << op.name << " reported beyond the clip";
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
    platform::ReleaseWindowDC(dc);
}

} // namespace
