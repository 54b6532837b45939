// Update regions: nothing is drawn synchronously, one WM_PAINT per window, the erase request
// kept until BeginPaint, the default processing validating, and the frame repainted on request.
#include "PaintingFixture.h"

namespace coretest {
namespace {

using testhost::ProcessPending;

// Both calls invalidate the whole client area without an erase and merge into one update region,
// so one WM_PAINT follows and no WM_ERASEBKGND.
TEST_F(Painting, InvalidationPaintsOnceAtTheNextPaintMessage)
{
    const HWND w = PaintedWindow();
    InvalidateRect(w, nullptr, FALSE);
    InvalidateRect(w, nullptr, FALSE);
    EXPECT_TRUE(Log().empty()) << "nothing is drawn synchronously";
    ProcessPending();
    EXPECT_MESSAGES(Messages(w, {WM_PAINT, WM_ERASEBKGND}), std::vector<UINT>{WM_PAINT});
}

// The erase flag from the first rectangle survives the non-erasing second one, and WM_ERASEBKGND
// is sent from inside BeginPaint, so it is logged after WM_PAINT.
TEST_F(Painting, EraseRequestStaysUntilBeginPaint)
{
    const HWND w = PaintedWindow();
    RECT first{0, 0, 10, 10};
    RECT second{20, 5, 30, 40};
    InvalidateRect(w, &first, TRUE);
    InvalidateRect(w, &second, FALSE);
    RECT paint{};
    // Captures paint by reference; it only runs inside ProcessPending below, while that local is
    // alive.
    Answers()[w] = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        paint = ps.rcPaint;
        EndPaint(hwnd, &ps);
        return 0;
    };
    ProcessPending();
    EXPECT_MESSAGES(Messages(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    // The bounding box of both rectangles: left and top from the first, right 30 and bottom 40
    // from the second.
    const RECT expected{0, 0, 30, 40};
    EXPECT_TRUE(EqualRect(&paint, &expected)) << paint.left << "," << paint.top << "," << paint.right << "," << paint.bottom;
}

// With no answer set, the default processing validates the window; a window that stayed invalid
// would keep yielding WM_PAINT, and PM_NOREMOVE would find it.
TEST_F(Painting, DefaultProcessingValidatesSoTheQueueGoesIdle)
{
    const HWND w = PaintedWindow();
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(ProcessPending(), 1);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndOnlyWhenSomethingIsInvalid)
{
    const HWND w = PaintedWindow();
    // PaintedWindow already processed the pending paint, so nothing is invalid and nothing is
    // sent.
    UpdateWindow(w);
    EXPECT_TRUE(Log().empty());
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
    EXPECT_MESSAGES(Messages(w, {WM_PAINT}), std::vector<UINT>{WM_PAINT});
}

TEST_F(Painting, ParentPaintsBeforeItsChildrenAndChildrenAreInvalidatedWithIt)
{
    const HWND w = PaintedWindow();
    // This child lies inside the {0, 0, 60, 60} invalidated below; the next one, from x 120, lies
    // outside it.
    const HWND child = Child(w, 1, {10, 10, 50, 50});
    const HWND outside = Child(w, 2, {120, 10, 150, 50});
    // Drains the children's creation paints, so the log holds only what the invalidation causes.
    ProcessPending();
    Log().clear();
    RECT area{0, 0, 60, 60};
    InvalidateRect(w, &area, TRUE);
    ProcessPending();
    std::vector<HWND> painted;
    for (const Seen& s : Log())
        if (s.message == WM_PAINT)
            painted.push_back(s.hwnd);
    EXPECT_EQ(painted, (std::vector<HWND>{w, child})) << "the child outside the area is left alone";
    (void)outside;
}

TEST_F(Painting, EraseFillsWithTheClassBrushAndThePaintDcShowsOnlyTheUpdateRegion)
{
    // The blue fill covers the whole client area, but the paint DC shows only the update region,
    // so only pixels inside it turn blue.
    const HWND w = RedWindowErasedBlueAt40x20To60x30();
    EXPECT_EQ(testhost::PresentedPixel(w, 50, 25), 0xFF0000u) << "nothing is drawn before the paint";
    ProcessPending();
    EXPECT_EQ(testhost::PresentedPixel(w, 5, 5), 0xFF0000u);
    EXPECT_EQ(testhost::PresentedPixel(w, 50, 25), 0x0000FFu);
    // Right and bottom are exclusive: x 39 is left of the region and y 30 is its bottom edge, so
    // both stay red.
    EXPECT_EQ(testhost::PresentedPixel(w, 39, 25), 0xFF0000u) << "outside the update region";
    EXPECT_EQ(testhost::PresentedPixel(w, 50, 30), 0xFF0000u);
}

TEST_F(Painting, HiddenWindowsKeepNoUpdateAndAShowPaintsThem)
{
    // Invalidated while hidden, the window has nothing to repaint: a show through ShowWindow or
    // SetWindowPos paints it; WS_VISIBLE set through the style shows it unpainted until the next
    // invalidation.
    const struct {
        const char* name;
        void (*show)(HWND);
        bool paints;
    } ways[] = {
        {"ShowWindow", [](HWND child) { ShowWindow(child, SW_SHOWNA); }, true},
        {"SetWindowPos",
         [](HWND child) {
             SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
         },
         true},
        {"style",
         [](HWND child) { SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | WS_VISIBLE); },
         false},
    };
    const HWND w = PaintedWindow();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Style 0 leaves each new child hidden; Messages counts per handle, so each pass starts
        // from zero.
        const HWND child = Child(w, 1, {0, 0, 20, 20}, 0);
        InvalidateRect(child, nullptr, TRUE);
        ProcessPending();
        EXPECT_TRUE(Messages(child, {WM_PAINT}).empty());
        way.show(child);
        EXPECT_TRUE(IsWindowVisible(child));
        ProcessPending();
        // A show that paints gives one WM_PAINT now and a second after the next invalidation; the
        // style path gives none, then one.
        EXPECT_EQ(Messages(child, {WM_PAINT}).size(), way.paints ? 1u : 0u);
        InvalidateRect(child, nullptr, TRUE);
        ProcessPending();
        EXPECT_EQ(Messages(child, {WM_PAINT}).size(), way.paints ? 2u : 1u);
    }
}

} // namespace
} // namespace coretest

namespace coretest {
namespace {

TEST_F(Painting, RedrawWithFrameRepaintsBorderAndClientWithoutErasing)
{
    const HWND w = PaintedWindow();
    const HWND child = Child(w, 1, {10, 10, 60, 40}, WS_VISIBLE | WS_BORDER);
    testhost::ProcessPending();
    Log().clear();
    // Without RDW_ERASE no WM_ERASEBKGND is expected, though the frame and the client are both
    // invalidated.
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    testhost::ProcessPending();
    // BeginPaint (here in the default processing of WM_PAINT) paints the frame first.
    EXPECT_MESSAGES(Messages(child, {WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_NCPAINT}));
    EXPECT_TRUE(Messages(w, {WM_PAINT}).empty()) << "the parent is not involved";
}

} // namespace
} // namespace coretest
