/*
 * Checks the test parent's menu bar and its drop-downs through the test host: the layout and
 * drawing of the bar band, check and grey states, mouse and keyboard navigation, and what reaches
 * the parent. MenuTest::SetUp removes the window menu, builds a bar of three drop-downs and
 * attaches it, after saving the window and client rectangles. Opening a menu starts a modal loop,
 * so each case queues its choices with WhenIdle or KeysWhenIdle before the click or key that opens
 * it. Once the loop has ended, the case reads the logged WM_COMMAND and WM_ENTERIDLE messages.
 */
#include "ControlsTestSupport.h"

#ifndef _WIN32
#include "platform/backends/headless/HeadlessControl.h"
#endif

namespace controls_test {
namespace {

// Command ids: 1xx for the first drop-down, 2xx for the second, 3xx for the third.
constexpr UINT kNew = 101;
constexpr UINT kExit = 102;
constexpr UINT kLives = 201;
constexpr UINT kSpeed = 202;
constexpr UINT kAbout = 301;

class MenuTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Without a window menu: the system's keyboard interface cycles through it too.
        SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) & ~WS_SYSMENU);
        // SWP_FRAMECHANGED makes the style change reach the frame without moving or sizing the
        // window.
        SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        file = CreateMenu();
        AppendMenuW(file, MF_STRING, kNew, WIDE("&Nuova partita"));
        AppendMenuW(file, MF_STRING, kExit, WIDE("&Esci"));
        options = CreateMenu();
        AppendMenuW(options, MF_STRING, kLives, WIDE("&Vite infinite"));
        AppendMenuW(options, MF_STRING, kSpeed, WIDE("&Rapido"));
        help = CreateMenu();
        AppendMenuW(help, MF_STRING, kAbout, WIDE("&Informazioni"));
        bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), WIDE("&File"));
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), WIDE("&Opzioni"));
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), WIDE("&?"));
        // Saved before SetMenu so that the bar's effect on the client area can be measured.
        GetClientRect(parent, &clientBefore);
        GetWindowRect(parent, &windowBefore);
        ASSERT_TRUE(SetMenu(parent, bar));
        testhost::ProcessPending();
        // Cleared so cases see only their own messages, not those of attaching the bar.
        ClearLog();
    }

    std::vector<WORD> Commands()
    {
        std::vector<WORD> ids;
        for (const Logged& l : Received(WM_COMMAND)) {
            // A menu command carries 0 in HIWORD of wParam and no control handle in lParam; its id
            // is the LOWORD.
            EXPECT_EQ(HIWORD(l.wParam), 0);
            EXPECT_EQ(l.lParam, 0);
            ids.push_back(LOWORD(l.wParam));
        }
        return ids;
    }

    // Client coordinates of the parent for a point on the bar's n-th entry (entries are laid out
    // from the left; the first is at least 20 pixels wide).
    POINT OnBarEntry(int n)
    {
        const int band = GetSystemMetrics(SM_CYMENU);
        int x = 8;
        for (int i = 0; i < n; ++i)
            x += EntryWidth(i);
        // The bar lies above the client area, so the middle of its band is minus half the band in
        // client coordinates; x starts 8 pixels in, so entry 1 is at 8 plus the width of the first
        // entry.
        return POINT{x, -band / 2};
    }

    // Entries are their text (without the `&`) in the menu font plus seven pixels each side.
    int EntryWidth(int n)
    {
        static const WCHAR* texts[] = {WIDE("File"), WIDE("Opzioni"), WIDE("?")};
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        // Measured with DEFAULT_GUI_FONT on a memory DC; the 14 added are the seven pixels on each
        // side.
        GetTextExtentPoint32W(dc, texts[n], int(std::char_traits<WCHAR>::length(texts[n])), &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        return size.cx + 14;
    }

    // The open drop-down's window (a top-level window in front of the parent), if any.
    HWND OpenDropDown()
    {
        // Walks the top-level z-order from the front and takes the first visible window owned by
        // the parent.
        for (HWND w = GetWindow(parent, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w != parent && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == parent)
                return w;
        return nullptr;
    }

    // Client point of the n-th item of the open drop-down.
    void ClickItem(int n)
    {
        HWND dropDown = OpenDropDown();
        ASSERT_NE(dropDown, nullptr);
        // Item height is SM_CYMENU minus one, but at least 18; the click lands 30 pixels in, at
        // the middle of item n below a 3-pixel frame. With SM_CYMENU 20, for example, item 1 is
        // clicked at y 3+19+9 = 31.
        const int itemHeight = std::max(18, GetSystemMetrics(SM_CYMENU) - 1);
        testhost::Click(dropDown, 30, 3 + itemHeight * n + itemHeight / 2);
    }

    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU options = nullptr;
    HMENU help = nullptr;
    RECT clientBefore{};
    RECT windowBefore{};
};

TEST_F(MenuTest, TheBarTakesItsBandFromTheClientArea)
{
    RECT client;
    RECT window;
    GetClientRect(parent, &client);
    GetWindowRect(parent, &window);
    // The window keeps its rectangle, so the client area loses exactly one menu band.
    EXPECT_TRUE(EqualRect(&window, &windowBefore));
    EXPECT_EQ(client.bottom, clientBefore.bottom - GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(parent), bar);
    EXPECT_EQ(testhost::MenuItemCount(bar), 3);
    EXPECT_EQ(testhost::MenuDropDown(bar, 1), options);

    // The band above the client area shows the entries' text on the menu colour.
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const uint32_t background = uint32_t(GetRValue(menu)) << 16 | uint32_t(GetGValue(menu)) << 8 | GetBValue(menu);
    const int band = GetSystemMetrics(SM_CYMENU);
    // Near the right end of the bar, past the last entry, only the menu colour shows.
    EXPECT_EQ(testhost::PresentedPixel(parent, client.right - 2, -band / 2), background);
    bool ink = false;
    // Looks for any pixel other than the background across the first entry's width, in the band
    // rows above the client area.
    for (int x = 0; x < EntryWidth(0) && !ink; ++x)
        for (int y = -band + 1; y < 0 && !ink; ++y)
            ink = testhost::PresentedPixel(parent, x, y) != background;
    EXPECT_TRUE(ink) << "the first entry's text is drawn";
}

TEST_F(MenuTest, CheckAndGreyStatesReadBackExactly)
{
    EXPECT_EQ(GetMenuState(options, kLives, MF_BYCOMMAND), 0u);
    // CheckMenuItem returns the previous check state, so the first call reports MF_UNCHECKED and
    // the second MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(options, kLives, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(options, kLives, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(options, kLives, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(GetMenuState(options, kLives, MF_BYCOMMAND), 0u);

    // EnableMenuItem likewise returns the previous state.
    EXPECT_EQ(EnableMenuItem(options, kSpeed, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(options, kSpeed, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(options, kSpeed, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);

    // Found through the bar too, and by position; a drop-down entry reports its item count.
    EXPECT_EQ(GetMenuState(bar, kExit, MF_BYCOMMAND), 0u);
    // Position 1 of the bar is the second drop-down: MF_POPUP, with its item count, 2, in the high
    // byte.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), UINT(MF_POPUP | (2 << 8)));
    // An unknown command id gives -1 from both calls.
    EXPECT_EQ(GetMenuState(options, 999, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(CheckMenuItem(options, 999, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
}

TEST_F(MenuTest, MouseOpensADropDownAndChoosingPostsTheCommandAfterItCloses)
{
    CheckMenuItem(options, kLives, MF_BYCOMMAND | MF_CHECKED);
    const POINT entry = OnBarEntry(1);
    bool commandDuringLoop = false;
    std::vector<Logged> idle;
    // Runs inside the menu loop once the drop-down is up: it records whether any command has come
    // yet and the idle messages so far, then clicks the first item.
    WhenIdle({
        [&] {
            EXPECT_NE(OpenDropDown(), nullptr);
            commandDuringLoop = !Received(WM_COMMAND).empty();
            idle = Received(WM_ENTERIDLE);
            ClickItem(0);
        },
    });
    // The click starts the modal menu loop, which returns only after the queued step has chosen an
    // item.
    testhost::Click(parent, entry.x, entry.y);
    testhost::ProcessPending();
    // No WM_COMMAND came while the loop ran; the command arrives after it closes.
    EXPECT_FALSE(commandDuringLoop);
    ASSERT_FALSE(idle.empty()) << "the waiting menu loop told its owner it was idle";
    EXPECT_EQ(idle.back().hwnd, parent);
    // WM_ENTERIDLE goes to the parent as the menu's owner, with MSGF_MENU in wParam for idling in
    // a menu.
    EXPECT_EQ(idle.back().wParam, WPARAM(MSGF_MENU));
    EXPECT_EQ(Commands(), (std::vector<WORD>{WORD(kLives)}));
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_EQ(GetMenuState(options, kLives, MF_BYCOMMAND), UINT(MF_CHECKED)) << "no highlight bit left behind";
}

TEST_F(MenuTest, DropDownShowsCheckMarksAndGreyedItems)
{
    CheckMenuItem(file, kNew, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(file, kExit, MF_BYCOMMAND | MF_GRAYED);
    // Left as a COLORREF; toRgb converts it at each comparison.
    const uint32_t background = GetSysColor(COLOR_MENU);
    auto toRgb = [](COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); };
    // Darkest pixel (sum of the channels) in columns [left, right) of one item's half of the
    // two-item drop-down (its frame left out), and whether any differs from the background.
    auto darkest = [&](HWND dropDown, int left, int right, int item, bool& marked) {
        RECT client{};
        GetClientRect(dropDown, &client);
        // The client area splits into one half for each item, and the 3-pixel frame at top and
        // bottom is skipped.
        const int half = client.bottom / 2;
        int best = 3 * 255;
        marked = false;
        for (int y = item == 0 ? 3 : half; y < (item == 0 ? half : client.bottom - 3); ++y)
            for (int x = left; x < right; ++x) {
                const uint32_t p = testhost::PresentedPixel(dropDown, x, y);
                marked = marked || p != toRgb(background);
                // Darkness is the sum of the three channels, from 0 for black to 765 for white, so
                // lower is darker.
                best = std::min(best, int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF));
            }
        return best;
    };
    bool checkedMarked = false;
    bool uncheckedMarked = false;
    int enabledInk = 0;
    int greyedInk = 0;
    WhenIdle({
        [&] {
            HWND dropDown = OpenDropDown();
            ASSERT_NE(dropDown, nullptr);
            // Columns 3..12 are read for the check mark, 24..60 for the item text.
            darkest(dropDown, 3, 12, 0, checkedMarked);
            darkest(dropDown, 3, 12, 1, uncheckedMarked);
            bool unused = false;
            enabledInk = darkest(dropDown, 24, 60, 0, unused);
            greyedInk = darkest(dropDown, 24, 60, 1, unused);
            // This Escape closes the drop-down and leaves the bar in keyboard mode; the next
            // step's Escape leaves the bar, so the loop ends.
            testhost::Key(VK_ESCAPE);
        },
        [] { testhost::Key(VK_ESCAPE); },
    });
    const POINT entry = OnBarEntry(0);
    testhost::Click(parent, entry.x, entry.y);
    testhost::ProcessPending();
    EXPECT_TRUE(checkedMarked) << "the checked item shows its mark";
    EXPECT_FALSE(uncheckedMarked);
    // Enabled text must reach a sum under 100, and greyed text must stay more than 150 above that.
    EXPECT_LT(enabledInk, 100);
    EXPECT_GT(greyedInk, enabledInk + 150) << "greyed text is lighter";
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, AGreyedItemCannotBeChosen)
{
    EnableMenuItem(options, kLives, MF_BYCOMMAND | MF_GRAYED);
    const POINT entry = OnBarEntry(1);
    // Clicking the greyed item chooses nothing and leaves the menu open, so two Escapes follow to
    // close the drop-down and then the bar.
    WhenIdle({
        [&] { ClickItem(0); },
        [&] { testhost::Key(VK_ESCAPE); },
        [&] { testhost::Key(VK_ESCAPE); },
    });
    testhost::Click(parent, entry.x, entry.y);
    testhost::ProcessPending();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(OpenDropDown(), nullptr);
}

TEST_F(MenuTest, KeyboardOpensTheBarWithAltOrF10AndMovesWithTheArrows)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys; // after the bar is entered
        UINT enterWith;
        WORD expected;
    };
    // Down opens the highlighted entry on its first item, so a second Down reaches kExit. Enter on
    // a bar entry opens it and a second Enter chooses. Left from the first entry wraps to the
    // third, whose only item is kAbout. O opens the second drop-down and R chooses kSpeed.
    const Case cases[] = {
        {"Alt, Down, Down, Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, VK_LMENU, WORD(kExit)},
        {"F10, Right, Enter", {VK_RIGHT, VK_RETURN, VK_RETURN}, VK_F10, WORD(kLives)},
        {"Alt, Left wraps to the last entry", {VK_LEFT, VK_DOWN, VK_RETURN}, VK_LMENU,
         WORD(kAbout)},
        {"Alt, mnemonics O then R", {'O', 'R'}, VK_LMENU, WORD(kSpeed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        // Queued before the key, since the menu loop starts inside that press and steps run only
        // while it waits.
        KeysWhenIdle(c.keys);
        if (c.enterWith == VK_F10)
            testhost::Key(VK_F10);
        else
            testhost::Key(VK_LMENU);
        testhost::ProcessPending();
        EXPECT_EQ(Commands(), (std::vector<WORD>{c.expected}));
    }
}

TEST_F(MenuTest, AltAndAMnemonicOpenTheDropDownAtOnce)
{
    // Alt+F opens the first drop-down at once, and the queued E then chooses kExit by its
    // mnemonic.
    WhenIdle({[] { testhost::Key('E'); }});
    testhost::KeyDown(VK_LMENU);
    testhost::Key('F');
    testhost::KeyUp(VK_LMENU);
    testhost::ProcessPending();
    EXPECT_EQ(Commands(), (std::vector<WORD>{WORD(kExit)}));
}

// A drop-down opened from the keyboard highlights its first enabled item, so Enter chooses it.
TEST_F(MenuTest, DropDownsOpenedFromTheKeyboardHighlightTheirFirstItem)
{
    struct Case {
        const char* name;
        std::function<void()> open; // leaves the menu loop waiting with a drop-down open
        std::vector<UINT> keys;     // then, once idle
        WORD expected;
    };
    const POINT fileEntry = OnBarEntry(0);
    // Both ways leave the second drop-down open with its first item highlighted, so a single Enter
    // chooses kLives.
    const Case cases[] = {
        {"Alt+O", [] { testhost::KeyDown(VK_LMENU); testhost::Key('O'); testhost::KeyUp(VK_LMENU); }, {VK_RETURN}, WORD(kLives)},
        {"a click on File, then Right", [&] { testhost::Click(parent, fileEntry.x, fileEntry.y); }, {VK_RIGHT, VK_RETURN},
         WORD(kLives)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        std::vector<std::function<void()>> steps;
        for (UINT key : c.keys)
            steps.push_back([key] { testhost::Key(key); });
        WhenIdle(std::move(steps));
        // The steps are queued before open() because the modal loop starts inside it.
        c.open();
        testhost::ProcessPending();
        EXPECT_EQ(Commands(), (std::vector<WORD>{c.expected}));
    }
}

// After Escape the drop-down closes and the bar stays in keyboard mode with its entry highlighted;
// a click outside the bar then ends that mode and reaches what it was aimed at.
TEST_F(MenuTest, AfterEscapeAClickOutsideTheBarReachesItsWindow)
{
    HWND button = Child(WIDE("Button"), WIDE("OK"), BS_PUSHBUTTON, 100, 60, 80, 24, kButtonId);
    ClearLog();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t marked = uint32_t(GetRValue(highlight)) << 16 | uint32_t(GetGValue(highlight)) << 8 | GetBValue(highlight);
    const POINT fileEntry = OnBarEntry(0);
    bool entryHighlighted = false;
    WhenIdle({
        [] { testhost::Key(VK_ESCAPE); },
        [&] {
            EXPECT_EQ(OpenDropDown(), nullptr);
            // Read 2 pixels into the bar, on the first entry's row, for the highlight colour.
            entryHighlighted = testhost::PresentedPixel(parent, 2, fileEntry.y) == marked;
            // The click hits the button at its client point 10,10 while the bar is still in
            // keyboard mode.
            testhost::Click(button, 10, 10);
        },
    });
    testhost::Click(parent, fileEntry.x, fileEntry.y);
    testhost::ProcessPending();
    EXPECT_TRUE(entryHighlighted);
    const std::vector<Logged> commands = Received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << "the click reached the button";
    EXPECT_EQ(LOWORD(commands[0].wParam), kButtonId);
    // The button's notification carries its id and its own handle in lParam.
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));
    // The parent no longer holds the capture once that mode has ended.
    EXPECT_NE(GetCapture(), parent);
}

TEST_F(MenuTest, AltReleasedAfterAnotherKeyOpensNothing)
{
    // A menu loop may look for the mnemonic, but none stays open waiting for input.
    bool waitedInAMenu = false;
    WhenIdle({[&] {
        // More WM_ENTERMENULOOP than WM_EXITMENULOOP means a menu loop is still waiting when the
        // step runs; Escape then ends it so the test can finish.
        waitedInAMenu = Received(WM_ENTERMENULOOP).size() > Received(WM_EXITMENULOOP).size();
        if (waitedInAMenu)
            testhost::Key(VK_ESCAPE);
    }});
    testhost::KeyDown(VK_LMENU);
    testhost::Key('Z'); // no entry has Z as its mnemonic
    testhost::KeyUp(VK_LMENU);
    testhost::ProcessPending();
    EXPECT_FALSE(waitedInAMenu);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, TimersKeepFiringWhileADropDownIsOpen)
{
    // A 30 ms timer on the parent, whose WM_TIMER reaches the hook even while the menu loop runs.
    SetTimer(parent, 1, 30, nullptr);
    int ticks = 0;
    CurrentHook() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        // At the fifth tick two Escapes close the drop-down and then the bar; the hook returns
        // false so default handling still runs.
        if (msg == WM_TIMER && ++ticks == 5) {
            testhost::Key(VK_ESCAPE);
            testhost::Key(VK_ESCAPE);
        }
        return false;
    };
    const POINT entry = OnBarEntry(0);
    testhost::Click(parent, entry.x, entry.y);
    testhost::ProcessPending();
    KillTimer(parent, 1);
    // At least five, since ticks may still come between the Escapes and KillTimer.
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(OpenDropDown(), nullptr);
}

TEST_F(MenuTest, DestroyingAMenuReleasesItsDropDowns)
{
    // The menu comes off the window first. Destroying the bar also destroys its drop-downs, so
    // options no longer exists and a second DestroyMenu of the bar fails.
    SetMenu(parent, nullptr);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(testhost::MenuItemCount(options), -1);
    EXPECT_FALSE(DestroyMenu(bar));
}

#ifndef _WIN32
// What only the headless backend can show: the host's clipboard and primary selection as it
// holds them, another program taking the keyboard, and times on the virtual clock.
TEST_F(MenuTest, AnOpenMenuClosesWhenTheProgramLosesTheKeyboard)
{
    // The keyboard moves to another program while the drop-down waits; the loop must end with no
    // command and no capture left.
    WhenIdle({[] { platform::headless::FocusOtherProgram(); }});
    const POINT entry = OnBarEntry(0);
    testhost::Click(parent, entry.x, entry.y);
    testhost::ProcessPending();
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_NE(GetCapture(), parent);
    EXPECT_TRUE(Commands().empty());
}
#endif

} // namespace
} // namespace controls_test
