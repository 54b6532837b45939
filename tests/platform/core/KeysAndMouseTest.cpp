// The key state by side as of the messages retrieved, mouse messages in client coordinates of the
// window under the pointer, double clicks, clicks on a disabled child, hover and leave tracking, and
// the cursor.
#include "InputFixture.h"

#include <windowsx.h>

namespace coretest {
namespace {

using testhost::ProcessPending;

TEST_F(Input, KeyStateTellsLeftControlFromRightAsOfRetrievedMessages)
{
    testhost::KeyDown(VK_RCONTROL);
    // Key state follows the messages the program has retrieved, not the keyboard itself. So right
    // after the press, before any retrieval, the key still reads as up.
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0) << "not before the message is retrieved";
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_RCONTROL) < 0);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0) << "right Ctrl must never read as left Ctrl";
    const std::vector<Seen> downs = Of(top, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The side shows only in GetKeyState of VK_LCONTROL and VK_RCONTROL. The WM_KEYDOWN itself
    // carries VK_CONTROL for either side.
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_CONTROL)) << "key messages carry the generic code";

    testhost::KeyDown(VK_LCONTROL);
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_LCONTROL) < 0);
    testhost::KeyUp(VK_RCONTROL);
    ProcessPending();
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0);
    // VK_CONTROL reads as down while either side is held. Here right Ctrl is up but left Ctrl is
    // still down.
    EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0) << "left still held";
    testhost::KeyUp(VK_LCONTROL);
    ProcessPending();
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0);
}

TEST_F(Input, MouseMessagesCarryClientCoordinatesOfTheWindowUnderThePointer)
{
    const HWND child = Child(top, 1, {10, 20, 110, 80});
    ProcessPending();
    Log().clear();
    testhost::Click(child, 5, 6);
    ProcessPending();
    const std::vector<Seen> downs = Of(child, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The child starts at (10, 20) in `top`, and the click is at (5, 6) in the child. The message
    // carries (5, 6), not (15, 26) in `top`'s coordinates.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 6);
    EXPECT_TRUE(Of(top, WM_LBUTTONDOWN).empty());
    // A WM_SETCURSOR comes before every mouse message, including the move that brings the pointer
    // over the child.
    EXPECT_MESSAGES(Messages(child, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
                    (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR,
                                       WM_LBUTTONUP}));
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndOnlyInTime)
{
    // Both children use the recording procedure. They differ only in whether their class has
    // CS_DBLCLKS.
    const HWND plain = Child(top, 1, {0, 0, 50, 50}, WS_VISIBLE, RecordingClass(0));
    const HWND dbl = Child(top, 2, {60, 0, 110, 50}, WS_VISIBLE, RecordingClass(CS_DBLCLKS));
    struct Case {
        const char* name;
        HWND hwnd;
        uint64_t gap;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"CS_DBLCLKS, quick", dbl, 100, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"CS_DBLCLKS, slow", dbl, 600, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"no CS_DBLCLKS", plain, 100, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        // Moving the clock a full second ahead first keeps the previous case's last click from
        // pairing with this case's first click.
        testhost::Advance(1000);
        Log().clear();
        testhost::Click(c.hwnd, 10, 10);
        ProcessPending();
        testhost::Advance(c.gap);
        // The second click is one pixel off the first. It is still close enough to make a double
        // click when the gap allows one.
        testhost::Click(c.hwnd, 11, 10);
        ProcessPending();
        EXPECT_MESSAGES(Messages(c.hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected) << c.name;
    }
    // A third quick click starts a new pair.
    testhost::Advance(1000);
    Log().clear();
    // Three clicks with no time between them. The second pairs with the first as WM_LBUTTONDBLCLK,
    // and the third is counted as a fresh first click.
    for (int i = 0; i < 3; ++i)
        testhost::Click(dbl, 10, 10);
    ProcessPending();
    EXPECT_MESSAGES(Messages(dbl, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                    (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, ClickOnADisabledChildGoesToItsParent)
{
    const HWND child = Child(top, 1, {0, 0, 50, 50});
    EnableWindow(child, FALSE);
    ProcessPending();
    Log().clear();
    testhost::Click(child, 10, 10);
    ProcessPending();
    EXPECT_TRUE(Of(child, WM_LBUTTONDOWN).empty());
    const std::vector<Seen> downs = Of(top, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The child sits at (0, 0) in `top`, so (10, 10) in the child is also (10, 10) in the parent's
    // client area.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
}


TEST_F(Input, HoverOnceAndLeaveAlwaysFollowTracking)
{
    const HWND a = Child(top, 1, {0, 0, 50, 50});
    const HWND b = Child(top, 2, {60, 0, 110, 50});
    // Child `a` asks again for hover and leave tracking on every mouse move. Child `b` asks for
    // nothing, so only `a` can get these notifications.
    Answers()[a] = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT};
            EXPECT_TRUE(TrackMouseEvent(&tme));
        }
        return std::nullopt;
    };
    ProcessPending();
    Log().clear();
    testhost::MouseMove(a, 10, 10);
    testhost::RunFor(1000);
    // One hover after a second of resting. A hover notice ends that tracking request, and the
    // pointer does not move again to ask for another.
    EXPECT_MESSAGES(Messages(a, {WM_MOUSEHOVER, WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSEHOVER});
    testhost::MouseMove(b, 10, 10);
    testhost::RunFor(500); // the system may notice the leave in its own time
    EXPECT_MESSAGES(Messages(a, {WM_MOUSEHOVER, WM_MOUSELEAVE}), (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));

    // Leaving the program's window ends tracking too.
    Log().clear();
    testhost::MouseMove(a, 12, 12);
    ProcessPending();
    // The pointer leaves the program's window entirely, not just moves onto a sibling. `a` must
    // still get its WM_MOUSELEAVE.
    testhost::MouseLeave(top);
    testhost::RunFor(500);
    EXPECT_MESSAGES(Messages(a, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});

    // A `cbSize` of 8 matches no TRACKMOUSEEVENT layout, so the call is refused.
    TRACKMOUSEEVENT wrongSize{8, TME_LEAVE, a, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
}

TEST_F(Input, ClassCursorIsSetByDefaultAndAWindowMayOverrideIt)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    wc.lpszClassName = WIDE("CursorWaitClass");
    RegisterClassW(&wc);
    const HWND waiting = Child(top, 1, {0, 0, 50, 50}, WS_VISIBLE, WIDE("CursorWaitClass"));
    const HWND hand = Child(top, 2, {60, 0, 110, 50});
    // Returning TRUE from WM_SETCURSOR skips default processing. Default processing would
    // otherwise set the class cursor again, undoing the hand cursor.
    Answers()[hand] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR)
            return std::nullopt;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    };
    testhost::MouseMove(waiting, 5, 5);
    ProcessPending();
    EXPECT_TRUE(testhost::ShowsCursor(IDC_WAIT));
    testhost::MouseMove(hand, 5, 5);
    ProcessPending();
    EXPECT_TRUE(testhost::ShowsCursor(IDC_HAND));
    // (200, 150) lies outside both children, which cover x 0 to 110 and y 0 to 50. The pointer is
    // therefore over `top` itself.
    testhost::MouseMove(top, 200, 150);
    ProcessPending();
    EXPECT_TRUE(testhost::ShowsCursor(IDC_ARROW));
    // Loading a system cursor twice gives the same handle, so cursors can be compared by handle.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_HAND));
}

} // namespace
} // namespace coretest
