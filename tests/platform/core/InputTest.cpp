// Keys and typed characters, the key state by side, the mouse with client coordinates and double
// clicks, disabled windows, hover and leave tracking, and the cursor.
#include "CoreTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"

#include <windowsx.h>

namespace coretest {
namespace {

namespace hl = platform::headless;
using hl::ProcessPending;

class Input : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        top = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {100, 100, 400, 300});
        SetFocus(top);
        ProcessPending();
        Log().clear();
    }

    std::vector<Seen> Of(HWND hwnd, UINT message)
    {
        std::vector<Seen> out;
        for (const Seen& s : Log())
            if (s.hwnd == hwnd && s.message == message)
                out.push_back(s);
        return out;
    }

    HWND top = nullptr;
};

TEST_F(Input, TypedCharactersFollowTheirKeyDown)
{
    struct Case {
        const char* name;
        UINT vk;
        std::u16string text;
        WPARAM expected;
    };
    const Case cases[] = {
        {"letter", 'A', u"a", u'a'},          {"accented letter", VK_OEM_7, u"\u00E0", 0xE0},
        {"Enter", VK_RETURN, u"", 13},        {"Escape", VK_ESCAPE, u"", 27},
        {"Tab", VK_TAB, u"", 9},              {"Backspace", VK_BACK, u"", 8},
        {"beyond Latin-1", 'E', u"\u20AC", 0x20AC},
    };
    for (const Case& c : cases) {
        Log().clear();
        hl::Key(c.vk, c.text);
        ProcessPending();
        EXPECT_MESSAGES(Messages(top, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
                        (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
            << c.name;
        const std::vector<Seen> chars = Of(top, WM_CHAR);
        ASSERT_EQ(chars.size(), 1u) << c.name;
        EXPECT_EQ(chars[0].wParam, c.expected) << c.name;
    }
}

TEST_F(Input, CharactersOfTwoKeysStayWithTheirOwnKey)
{
    hl::KeyDown('A');
    hl::Type(u"a");
    hl::KeyDown('B');
    hl::Type(u"b");
    hl::KeyUp('A');
    hl::KeyUp('B');
    ProcessPending();
    std::vector<WPARAM> seq;
    for (const Seen& s : Log())
        if (s.message == WM_KEYDOWN || s.message == WM_CHAR)
            seq.push_back(s.message == WM_CHAR ? s.wParam : s.wParam + 0x1000);
    EXPECT_EQ(seq, (std::vector<WPARAM>{'A' + 0x1000, u'a', 'B' + 0x1000, u'b'}));
}

TEST_F(Input, ComposedTextWithoutAKeyStillArrives)
{
    hl::Type(u"\u00E8");
    ProcessPending();
    const std::vector<Seen> chars = Of(top, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, WPARAM(0xE8));
}

TEST_F(Input, KeyStateTellsLeftControlFromRightAsOfRetrievedMessages)
{
    hl::KeyDown(VK_RCONTROL);
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0) << "not before the message is retrieved";
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_RCONTROL) < 0);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0) << "right Ctrl must never read as left Ctrl";
    const std::vector<Seen> downs = Of(top, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_CONTROL)) << "key messages carry the generic code";

    hl::KeyDown(VK_LCONTROL);
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_LCONTROL) < 0);
    hl::KeyUp(VK_RCONTROL);
    ProcessPending();
    EXPECT_FALSE(GetKeyState(VK_RCONTROL) < 0);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0) << "left still held";
    hl::KeyUp(VK_LCONTROL);
    ProcessPending();
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0);
}

TEST_F(Input, MouseMessagesCarryClientCoordinatesOfTheWindowUnderThePointer)
{
    const HWND child = Child(top, 1, {10, 20, 110, 80});
    ProcessPending();
    Log().clear();
    hl::Click(child, 5, 6);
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
        hl::Advance(1000);
        Log().clear();
        hl::Click(c.hwnd, 10, 10);
        ProcessPending();
        hl::Advance(c.gap);
        hl::Click(c.hwnd, 11, 10);
        ProcessPending();
        EXPECT_MESSAGES(Messages(c.hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected) << c.name;
    }
    // A third quick click starts a new pair.
    hl::Advance(1000);
    Log().clear();
    for (int i = 0; i < 3; ++i)
        hl::Click(dbl, 10, 10);
    ProcessPending();
    EXPECT_MESSAGES(Messages(dbl, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                    (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, DisabledWindowGetsNoInputButItsDialogComesForward)
{
    const HWND dialog = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, top, {150, 150, 300, 250});
    EnableWindow(top, FALSE);
    SetTimer(top, 1, 30, nullptr);
    hl::FocusWindow(top); // the desktop tries to give the disabled window the keyboard
    ProcessPending();
    EXPECT_EQ(GetForegroundWindow(), dialog);
    Log().clear();
    const int raisedBefore = hl::RaiseCount(dialog);

    hl::Click(top, 20, 20);
    hl::RequestClose(top);
    hl::Key('A', u"a");
    hl::Wheel(top, 20, 20, WHEEL_DELTA);
    hl::RunFor(60);
    EXPECT_MESSAGES(Messages(top, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SYSCOMMAND, WM_CLOSE, WM_KEYDOWN, WM_CHAR,
                                   WM_MOUSEWHEEL, WM_TIMER}),
                    (std::vector<UINT>{WM_TIMER, WM_TIMER}));
    EXPECT_TRUE(IsWindow(top));
    EXPECT_EQ(GetForegroundWindow(), dialog);
    EXPECT_GT(hl::RaiseCount(dialog), raisedBefore) << "the click and the close request raise the dialog";
    EXPECT_EQ(Of(dialog, WM_KEYDOWN).size(), 1u) << "the keys go to the dialog";

    // Re-enabled before the dialog goes, the owner gets the activation back.
    EnableWindow(top, TRUE);
    DestroyWindow(dialog);
    EXPECT_EQ(GetForegroundWindow(), top);
    KillTimer(top, 1);
}

// Alt+F4 on a dialog as a desktop handles it: the dialog sees Alt go down, the desktop keeps F4 and
// closes the dialog, and the release reaches the window active then (the host reports Alt held
// again as that window gets the keyboard). That window saw no lone Alt: no menu bar.
TEST_F(Input, AltEntersTheMenuBarOnlyWhenReleasedInTheWindowThatSawItGoDown)
{
    auto menuEntries = [&] {
        size_t n = 0;
        for (const Seen& s : Of(top, WM_SYSCOMMAND))
            n += (s.wParam & 0xFFF0) == SC_KEYMENU;
        return n;
    };
    const HWND dialog = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {150, 150, 300, 250});
    SetFocus(dialog);
    ProcessPending();
    Log().clear();
    hl::KeyDown(VK_LMENU);
    hl::RequestClose(dialog);
    ProcessPending();
    ASSERT_FALSE(IsWindow(dialog));
    ASSERT_EQ(GetForegroundWindow(), top);
    hl::FocusWindow(top);
    hl::KeyDown(VK_LMENU);
    hl::KeyUp(VK_LMENU);
    ProcessPending();
    EXPECT_EQ(menuEntries(), 0u);

    hl::Key(VK_LMENU);
    ProcessPending();
    EXPECT_EQ(menuEntries(), 1u) << "pressed and released in one window, Alt still enters the menu bar";
}

TEST_F(Input, ClickOnADisabledChildGoesToItsParent)
{
    const HWND child = Child(top, 1, {0, 0, 50, 50});
    EnableWindow(child, FALSE);
    ProcessPending();
    Log().clear();
    hl::Click(child, 10, 10);
    ProcessPending();
    EXPECT_TRUE(Of(child, WM_LBUTTONDOWN).empty());
    const std::vector<Seen> downs = Of(top, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
}

TEST_F(Input, HoverOnceAndLeaveAlwaysFollowTracking)
{
    const HWND a = Child(top, 1, {0, 0, 50, 50});
    const HWND b = Child(top, 2, {60, 0, 110, 50});
    Answers()[a] = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT};
            EXPECT_TRUE(TrackMouseEvent(&tme));
        }
        return std::nullopt;
    };
    ProcessPending();
    Log().clear();
    hl::MouseMove(a, 10, 10);
    hl::RunFor(1000);
    EXPECT_MESSAGES(Messages(a, {WM_MOUSEHOVER, WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSEHOVER});
    hl::MouseMove(b, 10, 10);
    ProcessPending();
    EXPECT_MESSAGES(Messages(a, {WM_MOUSEHOVER, WM_MOUSELEAVE}), (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));

    // Leaving the program's window ends tracking too.
    Log().clear();
    hl::MouseMove(a, 12, 12);
    ProcessPending();
    hl::MouseLeave(top);
    ProcessPending();
    EXPECT_MESSAGES(Messages(a, {WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});

    TRACKMOUSEEVENT wrongSize{8, TME_LEAVE, a, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
}

TEST_F(Input, ClassCursorIsSetByDefaultAndAWindowMayOverrideIt)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    wc.lpszClassName = u"CursorWaitClass";
    RegisterClassW(&wc);
    const HWND waiting = Child(top, 1, {0, 0, 50, 50}, WS_VISIBLE, u"CursorWaitClass");
    const HWND hand = Child(top, 2, {60, 0, 110, 50});
    Answers()[hand] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR)
            return std::nullopt;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    };
    hl::MouseMove(waiting, 5, 5);
    ProcessPending();
    EXPECT_EQ(hl::Cursor(), platform::StockCursor::Wait);
    hl::MouseMove(hand, 5, 5);
    ProcessPending();
    EXPECT_EQ(hl::Cursor(), platform::StockCursor::Hand);
    hl::MouseMove(top, 200, 150);
    ProcessPending();
    EXPECT_EQ(hl::Cursor(), platform::StockCursor::Arrow);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(Input, KeyReleasedWhileNoWindowTakesKeysDoesNotStayDown)
{
    hl::KeyDown(VK_LEFT);
    ProcessPending();
    EXPECT_TRUE(GetKeyState(VK_LEFT) < 0);
    EnableWindow(top, FALSE); // nothing enabled takes the keyboard now
    hl::KeyUp(VK_LEFT);
    ProcessPending();
    EXPECT_TRUE(Of(top, WM_KEYUP).empty());
    EXPECT_FALSE(GetKeyState(VK_LEFT) < 0);
    EnableWindow(top, TRUE);
}

TEST_F(Input, KeysGoNowhereWhileAnotherProgramHasTheKeyboard)
{
    hl::FocusOtherProgram();
    ProcessPending();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    Log().clear();
    hl::Key(VK_LCONTROL);
    ProcessPending();
    EXPECT_TRUE(Of(top, WM_KEYDOWN).empty());
    EXPECT_FALSE(GetKeyState(VK_LCONTROL) < 0);
    hl::FocusWindow(top);
    ProcessPending();
    EXPECT_EQ(GetForegroundWindow(), top);
}

} // namespace
} // namespace coretest
