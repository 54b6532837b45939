// Typed characters as the headless host reports them, disabled windows and the desktop, the menu
// bar's Alt, and keys while another program has the keyboard.
#include "InputFixture.h"

#include "platform/backends/headless/HeadlessControl.h"

#include <windowsx.h>

namespace coretest {
namespace {

namespace hl = platform::headless;
using hl::ProcessPending;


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

// Alt+F4 on a dialog as a desktop may handle it: the dialog sees Alt go down and is closed, and the
// release reaches no window of the program. The window that takes the keyboard next gets its keys
// as the keyboard has them, without Alt: Escape and Enter as plain keys, not as Alt+Escape.
TEST_F(Input, AModifierReleasedWhereTheProgramCannotHearItIsUpForTheNextWindow)
{
    struct Case {
        const char* name;
        bool dialogNext; // the program opens a dialog, else the desktop gives the main window its focus
    };
    for (const Case& c : {Case{"the next dialog the program opens", true}, Case{"the main window refocused", false}}) {
        SCOPED_TRACE(c.name);
        const HWND closing = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, top, {150, 150, 300, 250});
        hl::FocusWindow(closing);
        ProcessPending();
        hl::KeyDown(VK_LMENU);
        hl::RequestClose(closing);
        ProcessPending();
        ASSERT_FALSE(IsWindow(closing));
        hl::KeyUpUnseen(VK_LMENU);
        HWND next = top;
        if (c.dialogNext) {
            next = TopLevel(WS_CAPTION | WS_SYSMENU, top, {150, 150, 300, 250});
            ShowWindow(next, SW_SHOW);
        } else {
            hl::FocusWindow(top);
        }
        ProcessPending();
        ASSERT_EQ(GetForegroundWindow(), next);
        Log().clear();
        hl::Key(VK_ESCAPE);
        hl::Key(VK_RETURN);
        ProcessPending();
        EXPECT_MESSAGES(Messages(next, {WM_KEYDOWN, WM_SYSKEYDOWN}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
        EXPECT_EQ(Of(next, WM_CHAR).size(), 2u) << "Escape and Enter type 27 and 13";
        EXPECT_FALSE(GetKeyState(VK_MENU) < 0);
        EXPECT_FALSE(GetKeyState(VK_LMENU) < 0);
        if (next != top)
            DestroyWindow(next);
    }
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
