// The key state by side as of the messages retrieved, mouse messages in client coordinates of the
// window under the pointer, double clicks, and clicks on a disabled child.
#include "InputFixture.h"

#include <windowsx.h>

namespace coretest {
namespace {

using testhost::ProcessPending;

TEST_F(Input, KeyStateTellsLeftControlFromRightAsOfRetrievedMessages)
{
    if (testhost::UnderWine())
        GTEST_SKIP() << "GetKeyState (learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getkeystate): VK_LCONTROL and VK_RCONTROL tell the two Ctrl keys apart; Wine on X at times drops the state of a Ctrl held through SendInput";
    testhost::KeyDown(VK_RCONTROL);
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0) << "not before the message is retrieved";
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_RCONTROL) < 0);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0) << "right Ctrl must never read as left Ctrl";
    const std::vector<Seen> downs = Of(top, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_CONTROL)) << "key messages carry the generic code";

    testhost::KeyDown(VK_LCONTROL);
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_LCONTROL) < 0);
    testhost::KeyUp(VK_RCONTROL);
    ProcessPending();
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0);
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
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 6);
    EXPECT_TRUE(Of(top, WM_LBUTTONDOWN).empty());
    EXPECT_MESSAGES(Messages(child, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
                    (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR,
                                       WM_LBUTTONUP}));
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndOnlyInTime)
{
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
        testhost::Advance(1000);
        Log().clear();
        testhost::Click(c.hwnd, 10, 10);
        ProcessPending();
        testhost::Advance(c.gap);
        testhost::Click(c.hwnd, 11, 10);
        ProcessPending();
        EXPECT_MESSAGES(Messages(c.hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected) << c.name;
    }
    // A third quick click starts a new pair.
    testhost::Advance(1000);
    Log().clear();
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
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
}

} // namespace
} // namespace coretest
