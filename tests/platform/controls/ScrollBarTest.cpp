/*
 * Checks a top-level window's own scroll bars against the platform's behaviour: how the position
 * is clamped to the last full page, how much width the bar takes from the client area, which
 * WM_VSCROLL and WM_HSCROLL codes clicks, held presses and thumb drags produce, and how the wheel
 * and ScrollWindow behave. SetUp adds WS_VSCROLL to the shared parent, gives it range 0..100 with
 * a page of 10, drains pending messages and clears the log. Each test therefore starts at position
 * 0 with an empty log. ScrollCodes reads the logged WM_VSCROLL messages back as codes, and OnBar
 * turns a distance down the bar into the point the simulated mouse uses.
 */
#include "ControlsTestSupport.h"

namespace controls_test {
namespace {

class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_VSCROLL);
        // The style change reaches the frame only when SWP_FRAMECHANGED makes the window recompute
        // its non-client area; without it the client rectangle would still cover the bar's strip.
        SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        // Range 0..100 with a page of 10 makes the largest reachable position 100 - 10 + 1 = 91,
        // which the clamping and drag tests rely on.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
        SetScrollInfo(parent, SB_VERT, &info, TRUE);
        // Draining the messages caused by the frame change before ClearLog means tests see only
        // what they trigger.
        testhost::ProcessPending();
        ClearLog();
    }

    std::vector<WORD> ScrollCodes()
    {
        std::vector<WORD> codes;
        // Only the low word, the scroll code, is kept for comparison.
        for (const Logged& l : Received(WM_VSCROLL)) {
            EXPECT_EQ(l.lParam, 0) << "a window's own bar sends no control handle";
            codes.push_back(LOWORD(l.wParam));
        }
        return codes;
    }

    // Client coordinates of a point on the bar, `along` pixels from its top.
    POINT OnBar(int along)
    {
        RECT client;
        GetClientRect(parent, &client);
        // The bar lies just right of the client area, so x is the middle of its SM_CXVSCROLL
        // width; y is used as given because the bar runs alongside the client's height.
        return POINT{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, along};
    }
};

TEST_F(ScrollBarTest, PositionIsClampedToTheLastFullPage)
{
    struct Case {
        int requested;
        int expected;
    };
    // Worked cases: 95 is above 91 and is cut to 91, 91 is kept, -5 is raised to nMin 0, and 40
    // lies inside the range and stays.
    for (const Case c : {Case{95, 91}, Case{91, 91}, Case{-5, 0}, Case{40, 40}}) {
        SCROLLINFO set{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, c.requested, 0};
        // SetScrollInfo returns the position after clamping, so both the returned value and the
        // stored value are checked.
        EXPECT_EQ(SetScrollInfo(parent, SB_VERT, &set, TRUE), c.expected);
        SCROLLINFO get{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(parent, SB_VERT, &get));
        EXPECT_EQ(get.nPos, c.expected);
        EXPECT_EQ(get.nTrackPos, c.expected);
        // Setting only SIF_POS must leave the range and page as SetUp made them.
        EXPECT_EQ(get.nMin, 0);
        EXPECT_EQ(get.nMax, 100);
        EXPECT_EQ(get.nPage, 10u);
    }
}

TEST_F(ScrollBarTest, TheBarTakesItsWidthFromTheClientArea)
{
    RECT withBar;
    GetClientRect(parent, &withBar);
    // Removing the bar and reframing the window gives the width the client has without it.
    SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) & ~WS_VSCROLL);
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RECT without;
    GetClientRect(parent, &without);
    // The bar's whole SM_CXVSCROLL width comes off the client's right side; the height is
    // unchanged because there is no horizontal bar.
    EXPECT_EQ(withBar.right, without.right - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(withBar.bottom, without.bottom);
}

TEST_F(ScrollBarTest, ArrowsAndTrackSendLineAndPageCodes)
{
    RECT client;
    GetClientRect(parent, &client);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        int along;
        WORD code;
    };
    // The points are the middle of the top arrow, the middle of the bottom arrow, and 5 pixels
    // above the bottom arrow, which is in the track below the thumb because position 0 keeps the
    // thumb at the top.
    const Case cases[] = {
        {arrow / 2, SB_LINEUP},
        {client.bottom - arrow / 2, SB_LINEDOWN},
        {client.bottom - arrow - 5, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearLog();
        const POINT pt = OnBar(c.along);
        testhost::Click(parent, pt.x, pt.y);
        testhost::ProcessPending();
        // A single click yields its code, followed by SB_ENDSCROLL on release.
        EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{c.code, SB_ENDSCROLL}));
        testhost::Advance(1000);
    }
}

TEST_F(ScrollBarTest, AHorizontalBarSendsHorizontalCodes)
{
    SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_HSCROLL);
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // Horizontal range 0..50, page 10, position 20.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 20, 0};
    SetScrollInfo(parent, SB_HORZ, &info, TRUE);
    RECT client;
    GetClientRect(parent, &client);
    const int arrow = GetSystemMetrics(SM_CYHSCROLL);
    // The horizontal bar lies just below the client area, so y is client.bottom plus half the
    // bar's height, and x is the middle of the left arrow.
    testhost::Click(parent, arrow / 2, client.bottom + arrow / 2);
    testhost::ProcessPending();
    std::vector<WORD> codes;
    for (const Logged& l : Received(WM_HSCROLL))
        codes.push_back(LOWORD(l.wParam));
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINELEFT, SB_ENDSCROLL}));
    EXPECT_TRUE(Received(WM_VSCROLL).empty());
    // The bar only reports SB_LINELEFT; nothing in the window's procedure moves the position, so
    // it stays 20.
    EXPECT_EQ(GetScrollPos(parent, SB_HORZ), 20);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats)
{
    const POINT pt = OnBar(GetSystemMetrics(SM_CXVSCROLL) / 2);
    testhost::MouseDown(parent, pt.x, pt.y);
    // The button stays down while the repeat timer runs; it is released after a while.
    SetTimer(parent, 42, 1000, nullptr);
    CurrentHook() = [pt](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg == WM_TIMER && wParam == 42) {
            KillTimer(hwnd, 42);
            testhost::MouseUp(hwnd, pt.x, pt.y);
        }
        return false;
    };
    testhost::ProcessPending();
    const auto codes = ScrollCodes();
    // Five or more codes show that the arrow repeated while held: SB_LINEUP first and SB_ENDSCROLL
    // on release.
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes.front(), SB_LINEUP);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    // The window receives timer 42's WM_TIMER once while the bar holds the press, and the hook
    // kills the timer on that first tick.
    EXPECT_EQ(Received(WM_TIMER).size(), 1u) << "the program's own timer was dispatched during the press";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    std::vector<int> trackPositions;
    CurrentHook() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(hwnd, SB_VERT, &info);
            trackPositions.push_back(info.nTrackPos);
            // For SB_THUMBTRACK, the high word of wParam carries the same track position that
            // GetScrollInfo reports.
            EXPECT_EQ(int(HIWORD(wParam)), info.nTrackPos);
        }
        return false;
    };
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // The grab point is 3 pixels below the top arrow, inside the thumb, because position 0 keeps
    // the thumb at the top.
    const POINT grab = OnBar(arrow + 3); // the thumb sits at the top of the track
    const POINT drop = OnBar(arrow + 3 + 60);
    testhost::MouseDown(parent, grab.x, grab.y);
    testhost::MouseMove(parent, drop.x, drop.y);
    testhost::MouseUp(parent, drop.x, drop.y);
    testhost::ProcessPending();

    const auto codes = ScrollCodes();
    ASSERT_GE(codes.size(), 3u);
    // The last three codes are the final track, SB_THUMBPOSITION on release, then SB_ENDSCROLL.
    EXPECT_EQ(codes[codes.size() - 3], SB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    ASSERT_FALSE(trackPositions.empty());
    // After a 60-pixel drag the tracked position is past 0 and no higher than the maximum of 91.
    EXPECT_GT(trackPositions.back(), 0);
    EXPECT_LE(trackPositions.back(), 91);
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0) << "the program sets the position itself";
}

// The wheel is the window procedure's to handle: a window's own bar does not turn it into scroll
// codes (DefWindowProcW hands it to the parent, and a top-level window has none).
TEST_F(ScrollBarTest, TheWheelIsLeftToTheWindowProcedure)
{
    // Focus makes the window the target of the wheel message.
    SetFocus(parent);
    testhost::Wheel(parent, 50, 50, -WHEEL_DELTA);
    testhost::ProcessPending();
    EXPECT_TRUE(ScrollCodes().empty());
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0);
}

TEST_F(ScrollBarTest, ScrollWindowMovesChildrenAndRepaints)
{
    HWND child = Child(WIDE("static"), WIDE("x"), 0, 10, 50, 40, 20, 5);
    testhost::ProcessPending();
    // ScrollWindow with no rectangles also moves child windows, so scrolling up by 20 takes the
    // child from y 50 to 30 and leaves x at 10.
    EXPECT_TRUE(ScrollWindow(parent, 0, -20, nullptr, nullptr));
    RECT r;
    GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(parent, &topLeft);
    EXPECT_EQ(topLeft.x, 10);
    EXPECT_EQ(topLeft.y, 30);
    EXPECT_GT(testhost::ProcessPending(), 0) << "the strip the scroll uncovered is painted";
}

} // namespace
} // namespace controls_test
