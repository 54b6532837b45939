// Focus and activation messages, the foreground window, SW_SHOWNA, owned windows in front of
// their owner, and the dialog tab order.
#include "CoreTestSupport.h"

namespace coretest {
namespace {

namespace hl = testhost;
using hl::ProcessPending;

class Focus : public CoreTest {};

TEST_F(Focus, FocusMovesWithKillFocusBeforeSetFocus)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND a = Child(top, 1, {0, 0, 10, 10});
    const HWND b = Child(top, 2, {20, 0, 30, 10});
    SetFocus(a);
    // Cleared after the first SetFocus, so only the move from a to b is checked.
    Log().clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    // The system may send more around a focus change (the input method's messages): only the two
    // focus messages are held to their order.
    std::vector<Seen> focus;
    for (const Seen& s : Log())
        if (s.message == WM_KILLFOCUS || s.message == WM_SETFOCUS)
            focus.push_back(s);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, a);
    EXPECT_EQ(focus[0].message, UINT(WM_KILLFOCUS));
    // WM_KILLFOCUS names the window that is getting the focus, and WM_SETFOCUS (below) the one
    // that lost it.
    EXPECT_EQ(focus[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(focus[1].hwnd, b);
    EXPECT_EQ(focus[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(focus[1].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(Focus, FocusInAnotherWindowMovesTheActivation)
{
    const HWND first = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND second = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND field = Child(second, 1, {0, 0, 10, 10});
    SetFocus(first);
    Log().clear();
    HWND foregroundDuringActivate = nullptr;
    // Returns nullopt so DefWindowProcW still handles every message; it only notes the foreground
    // window at the moment second is told it is active.
    Answers()[second] = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE)
            foregroundDuringActivate = GetForegroundWindow();
        return std::nullopt;
    };
    SetFocus(field);
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Seen& s : Log())
        if (s.message == WM_ACTIVATE || s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS)
            seen.emplace_back(s.hwnd, s.message);
    // Activation comes first: first is deactivated and second activated, the focus goes to second
    // itself, and only then moves on to the field.
    const std::vector<std::pair<HWND, UINT>> expected{
        {first, WM_ACTIVATE}, {second, WM_ACTIVATE}, {first, WM_KILLFOCUS}, {second, WM_SETFOCUS},
        {second, WM_KILLFOCUS}, {field, WM_SETFOCUS}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(foregroundDuringActivate, second);
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(Focus, FocusSetDuringCreationOfAHiddenDialogStaysAfterItIsShown)
{
    const HWND owner = TopLevel(WS_VISIBLE | WS_CAPTION);
    HWND field = nullptr;
    // Runs inside the dialog's CreateWindowExW, before TopLevel returns, so the field is created
    // and focused while the dialog is still hidden.
    creationAnswer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE && hwnd != field) {
            field = CreateWindowExW(0, WIDE("Edit"), WIDE(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, hwnd, nullptr,
                                    nullptr, nullptr);
            SetFocus(field);
        }
        return std::nullopt;
    };
    const HWND dialog = TopLevel(WS_CAPTION, owner);
    // Cleared at once so no later window in this test runs the hook.
    creationAnswer = nullptr;
    EXPECT_EQ(GetActiveWindow(), dialog) << "focusing a child activates the hidden dialog";
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetForegroundWindow(), dialog);
}

TEST_F(Focus, ShowNoActivateLeavesTheActiveWindowAlone)
{
    const HWND main = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND about = TopLevel(WS_CAPTION, main);
    Log().clear();
    // The first SW_SHOWNA shows the hidden window without activating it.
    ShowWindow(about, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_EQ(GetForegroundWindow(), main);
    EXPECT_TRUE(Messages(about, {WM_ACTIVATE}).empty());
    Log().clear();
    ShowWindow(about, SW_SHOWNA);
    // Only these four messages are compared, so other traffic around the call does not matter.
    EXPECT_MESSAGES(Messages(nullptr, {WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
                    std::vector<UINT>{WM_SHOWWINDOW})
        << "on a window already shown SW_SHOWNA tells it again and activates nothing";
    EXPECT_EQ(testhost::HostOwner(about), main) << "owned windows are transient for their owner";
}

TEST_F(Focus, RestackingADialogBelowItsOwnerKeepsItInFrontAndActivatesIt)
{
    const HWND main = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND dialog = TopLevel(WS_VISIBLE | WS_CAPTION, main);
    SetFocus(main);
    // Inserting after main asks to place the dialog below its owner; the owner rule keeps it
    // above.
    SetWindowPos(dialog, main, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_EQ(GetForegroundWindow(), dialog);
    EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), main) << "the owned window stays just in front of its owner";
}

TEST_F(Focus, TabOrderWalksVisibleEnabledTabStopsAndWraps)
{
    const HWND form = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND a = Child(form, 1, {0, 0, 5, 5}, WS_VISIBLE | WS_TABSTOP);
    const HWND label = Child(form, 2, {0, 0, 5, 5}, WS_VISIBLE);
    const HWND disabled = Child(form, 3, {0, 0, 5, 5}, WS_VISIBLE | WS_TABSTOP | WS_DISABLED);
    const HWND hidden = Child(form, 4, {0, 0, 5, 5}, WS_TABSTOP);
    const HWND b = Child(form, 5, {0, 0, 5, 5}, WS_VISIBLE | WS_TABSTOP);
    (void)label, (void)disabled, (void)hidden;
    // Children are in creation order a, label, disabled, hidden, b, so forward from a reaches b,
    // forward from b wraps to a, and backward from a wraps to b.
    EXPECT_EQ(GetNextDlgTabItem(form, a, FALSE), b);
    EXPECT_EQ(GetNextDlgTabItem(form, b, FALSE), a);
    EXPECT_EQ(GetNextDlgTabItem(form, a, TRUE), b);
    EXPECT_EQ(GetNextDlgTabItem(form, nullptr, FALSE), a) << "from no control: the first tab stop";
    // The backward search from no control is checked only off Wine.
    if (testhost::UnderWine())
        GTEST_SKIP() << "GetNextDlgTabItem (learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getnextdlgtabitem): a null hCtl starts the search from the first or last control";
    EXPECT_EQ(GetNextDlgTabItem(form, nullptr, TRUE), b) << "and backwards the last";
}

TEST_F(Focus, DialogMessagesMoveTheFocusWithTab)
{
    const HWND form = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND a = Child(form, 1, {0, 0, 5, 5}, WS_VISIBLE | WS_TABSTOP);
    const HWND b = Child(form, 2, {0, 0, 5, 5}, WS_VISIBLE | WS_TABSTOP);
    SetFocus(a);
    // The Tab key is queued as input and reaches the window only through the loop below.
    hl::Key(VK_TAB);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageW(form, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(Messages(a, {WM_CHAR}).empty());
}

} // namespace
} // namespace coretest
