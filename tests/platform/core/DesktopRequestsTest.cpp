// What the desktop does to the program's top-level windows: minimising and restoring them, the
// frame controls it is told of, its focus reports, and its requests to a window a dialog disables.
#include "CoreTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"

namespace coretest {
namespace {

namespace hl = platform::headless;
using hl::ProcessPending;

class DesktopRequests : public CoreTest {};

constexpr DWORD kMainStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kDialogStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

TEST_F(DesktopRequests, MinimisingGivesTheActivationAwayAndRestoringTakesItBack)
{
    const HWND first = TopLevel(kMainStyle);
    const HWND second = TopLevel(kMainStyle);
    SetFocus(second);
    Log().clear();

    ShowWindow(second, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(second));
    EXPECT_TRUE(IsWindowVisible(second)) << "a minimised window is still a shown one";
    EXPECT_TRUE(hl::IsMinimized(second));
    EXPECT_EQ(GetForegroundWindow(), first);
    std::vector<Seen> sizes;
    for (const Seen& s : Log())
        if (s.hwnd == second && s.message == WM_SIZE)
            sizes.push_back(s);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM(SIZE_MINIMIZED));

    Log().clear();
    ShowWindow(second, SW_RESTORE);
    EXPECT_FALSE(IsIconic(second));
    EXPECT_FALSE(hl::IsMinimized(second));
    EXPECT_EQ(GetForegroundWindow(), second);
    RECT client{};
    GetClientRect(second, &client);
    bool restoredSize = false;
    for (const Seen& s : Log())
        restoredSize = restoredSize || (s.hwnd == second && s.message == WM_SIZE && s.wParam == SIZE_RESTORED &&
                                        s.lParam == MAKELPARAM(client.right, client.bottom));
    EXPECT_TRUE(restoredSize);
}

TEST_F(DesktopRequests, TheDesktopIsToldWhatTheFrameOffersAndWhenThatChanges)
{
    const HWND main = TopLevel(kMainStyle);
    const HWND dialog = TopLevel(kDialogStyle);
    const hl::FrameControls mainFrame = hl::Frame(main);
    EXPECT_TRUE(mainFrame.minimizeBox && mainFrame.systemMenu);
    EXPECT_FALSE(mainFrame.maximizeBox || mainFrame.resizable);
    const hl::FrameControls dialogFrame = hl::Frame(dialog);
    EXPECT_FALSE(dialogFrame.minimizeBox || dialogFrame.maximizeBox || dialogFrame.resizable);
    EXPECT_TRUE(dialogFrame.systemMenu);

    SetWindowLongW(dialog, GWL_STYLE, LONG(kDialogStyle | WS_MAXIMIZEBOX | WS_THICKFRAME));
    const hl::FrameControls changed = hl::Frame(dialog);
    EXPECT_TRUE(changed.maximizeBox && changed.resizable);
    EXPECT_FALSE(changed.minimizeBox);
}

// Reports of focus changes the desktop has already made may arrive late, one after the other;
// asking the desktop to raise each window again would start the same changes over, for ever.
TEST_F(DesktopRequests, FocusReportsAreNotEchoedBackAsRaises)
{
    const HWND a = TopLevel(kDialogStyle);
    const HWND b = TopLevel(kDialogStyle);
    SetFocus(a);
    ProcessPending();
    const int raisedA = hl::RaiseCount(a);
    const int raisedB = hl::RaiseCount(b);
    hl::FocusWindow(b);
    hl::FocusWindow(a);
    hl::FocusWindow(b);
    ProcessPending();
    EXPECT_EQ(GetForegroundWindow(), b);
    EXPECT_EQ(hl::RaiseCount(a), raisedA);
    EXPECT_EQ(hl::RaiseCount(b), raisedB);
}

// The program's dialogs are top-level windows of their own (no owner) that disable the main
// window. Whatever reaches the disabled main window (a click, the keyboard the desktop gives it,
// its close request), the dialog comes back: shown again if it was minimised, raised, with the
// keyboard where it was; the main window hears of nothing.
TEST_F(DesktopRequests, ARequestToADisabledWindowBringsTheDialogThatBlocksItBack)
{
    struct Case {
        const char* name;
        void (*request)(HWND main);
    };
    const Case cases[] = {
        {"click", [](HWND main) { hl::Click(main, 20, 20); }},
        {"keyboard", [](HWND main) { hl::FocusWindow(main); }},
        {"close request", [](HWND main) { hl::RequestClose(main); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND main = TopLevel(kMainStyle);
        const HWND dialog = TopLevel(kDialogStyle, nullptr, {150, 150, 300, 250});
        const HWND field = Child(dialog, 1, {0, 0, 50, 20}, WS_VISIBLE | WS_TABSTOP);
        SetFocus(field);
        EnableWindow(main, FALSE);
        hl::MinimizeByDesktop(dialog);
        ProcessPending();
        ASSERT_TRUE(IsIconic(dialog));
        EXPECT_EQ(GetFocus(), nullptr) << "a minimised window gives up the keyboard";
        Log().clear();
        const int raised = hl::RaiseCount(dialog);

        c.request(main);
        ProcessPending();
        EXPECT_FALSE(IsIconic(dialog));
        EXPECT_FALSE(hl::IsMinimized(dialog)) << "the desktop is asked to show it again";
        EXPECT_GT(hl::RaiseCount(dialog), raised);
        EXPECT_EQ(GetForegroundWindow(), dialog);
        EXPECT_EQ(GetFocus(), field);
        EXPECT_TRUE(Messages(main, {WM_LBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_ACTIVATE}).empty());
        DestroyWindow(dialog);
        DestroyWindow(main);
    }
}

} // namespace
} // namespace coretest
