// Window DCs on the draw target the window manager hands GDI: drawing lands at the target's origin
// within its clip, every call reports the rectangle it changed, and a window DC knows its window.
#include "FakeWindowManager.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace gdi_test;

namespace {

struct WindowDcTest : ::testing::Test {
    // The fake window manager is reset before every test, so windows, targets and change records
    // from an earlier test do not carry over.
    void SetUp() override { gdi_fake::Reset(); }

    // A window DC on a new window of `width` x `height` whose draw target lies at `origin` within
    // `clip`; null when the window manager gives no target.
    static HDC OpenWindowDC(HWND& window, int width, int height, POINT origin, RECT clip, bool clientArea)
    {
        window = gdi_fake::MakeWindow(width, height);
        gdi_fake::SetTarget(window, origin, clip);
        platform::DrawTarget target;
        // clientArea is passed on to the target lookup. A false return means there is no target,
        // and the caller gets null.
        if (!gdi_fake::WindowDrawTarget(window, clientArea, target))
            return nullptr;
        return platform::CreateWindowDC(window, target);
    }
};

TEST_F(WindowDcTest, WindowFromDCAnswersTheWindowOfAWindowDCOnly)
{
    HWND window = nullptr;
    HDC dc = OpenWindowDC(window, 10, 10, POINT{0, 0}, RECT{0, 0, 10, 10}, true);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), window);
    // A memory DC made from the window DC belongs to no window.
    HDC memory = CreateCompatibleDC(dc);
    EXPECT_EQ(WindowFromDC(memory), nullptr);
    DeleteDC(memory);
    platform::ReleaseWindowDC(dc);
    // After release the handle is no longer a window DC, so the lookup returns null.
    EXPECT_EQ(WindowFromDC(dc), nullptr);
}

TEST_F(WindowDcTest, WindowDCDrawsAtItsOriginWithinItsClipAndReportsTheChange)
{
    HWND window = nullptr;
    HDC dc = OpenWindowDC(window, 40, 30, POINT{10, 5}, RECT{12, 7, 20, 15}, true);
    ASSERT_NE(dc, nullptr);
    platform::Surface& surface = gdi_fake::SurfaceOf(window);

    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // The rectangle reaches far past the window on every side, so what is painted and reported is
    // exactly the clip: 8 by 8 pixels at (12, 7).
    const RECT everything{-100, -100, 100, 100};
    ASSERT_TRUE(FillRect(dc, &everything, brush));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inClip = x >= 12 && x < 20 && y >= 7 && y < 15;
            // Surface pixels are 0x00RRGGBB, so green is 0x00FF00, and pixels outside the clip
            // keep their initial 0.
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
    // A single call may report several rectangles, so they are joined into one bounding rectangle
    // before comparing.
    RECT total = gdi_fake::Changes()[0].rect;
    for (const auto& change : gdi_fake::Changes()) {
        total.left = std::min(total.left, change.rect.left);
        total.top = std::min(total.top, change.rect.top);
        total.right = std::max(total.right, change.rect.right);
        total.bottom = std::max(total.bottom, change.rect.bottom);
    }
    // Logical (0, 0)-(4, 4) shifted by the origin (10, 5) is (10, 5)-(14, 9). Cutting it to the
    // clip's left 12 and top 7 leaves (12, 7)-(14, 9).
    EXPECT_EQ((std::array<LONG, 4>{total.left, total.top, total.right, total.bottom}),
        (std::array<LONG, 4>{12, 7, 14, 9}));

    // Fully clipped drawing changes nothing and reports nothing.
    gdi_fake::Changes().clear();
    // Logical (20, 20)-(25, 25) lands at (30, 25)-(35, 30) on the surface, wholly outside the
    // clip.
    const RECT outside{20, 20, 25, 25};
    FillRect(dc, &outside, brush);
    EXPECT_TRUE(gdi_fake::Changes().empty());

    // The brush is swapped out of the DC before it is deleted, since a GDI object should not be
    // deleted while selected.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    platform::ReleaseWindowDC(dc);
}

TEST_F(WindowDcTest, EveryDrawingCallReportsTheRectangleItChanged)
{
    HWND window = nullptr;
    // This window uses origin (4, 3) and clip (6, 5)-(70, 50), and passes false for clientArea.
    HDC dc = OpenWindowDC(window, 80, 60, POINT{4, 3}, RECT{6, 5, 70, 50}, false);
    ASSERT_NE(dc, nullptr);
    platform::Surface& surface = gdi_fake::SurfaceOf(window);

    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, WIDE("Arial"));
    // The DC's original objects are kept so they can be restored before the new ones are deleted.
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldFont = SelectObject(dc, font);
    MemorySurface picture(8, 8, RGB(10, 20, 250));
    const RECT box{10, 8, 40, 30};

    // Each operation is a lambda over the shared DC and objects, so one loop applies the same
    // checks to all of them.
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
        // The pixels are snapshotted before each operation to find exactly which ones it changed.
        const std::vector<uint32_t> before = surface.pixels;
        gdi_fake::Changes().clear();
        op.draw();
        RECT reported{0, 0, 0, 0};
        bool any = false;
        for (const auto& change : gdi_fake::Changes()) {
            EXPECT_EQ(change.window, window) << op.name;
            // Every rectangle the operation reported is joined into one bounding rectangle.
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
                // The reported area may be larger than the change but may not miss any changed
                // pixel.
                ASSERT_TRUE(any && x >= reported.left && x < reported.right && y >= reported.top && y < reported.bottom)
                    << op.name << " changed (" << x << ", " << y << ") without reporting it";
            }
        // Each operation must reach into the clip; an operation that changes nothing fails here.
        EXPECT_TRUE(changed) << op.name << " drew nothing";
        // No reported rectangle may reach past the clip.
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
