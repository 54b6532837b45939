// Creation and destruction messages, sent versus posted messages, the queue's order, the quit
// message, subclassing and the default processing of closing.
#include "CoreTestSupport.h"

#include <array>
#include <set>

namespace coretest {
namespace {

using testhost::ProcessPending;

class MessageFlow : public CoreTest {};

TEST_F(MessageFlow, VisibleTopLevelGetsItsCreationMessagesInsideTheCall)
{
    bool createdWhileInside = false;
    HWND activeDuringActivate = nullptr;
    // Creation messages arrive inside CreateWindowExW, before its handle is returned, so a handler
    // in Answers keyed by that handle could not catch them. `creationAnswer` sees them instead.
    creationAnswer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            createdWhileInside = IsWindow(hwnd) != FALSE;
        if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
            activeDuringActivate = GetForegroundWindow();
        return std::nullopt;
    };
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    const std::vector<UINT> got =
        Messages(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_PAINT});
    // Showing, activation and focus come before WM_SIZE and WM_MOVE. WM_PAINT is missing because
    // the queue is never read, and paint is produced only when messages are retrieved.
    EXPECT_MESSAGES(got, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_SIZE,
                                            WM_MOVE}));
    EXPECT_TRUE(createdWhileInside);
    EXPECT_EQ(activeDuringActivate, w) << "the new window is already foreground while WM_ACTIVATE runs";
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
    EXPECT_TRUE(testhost::IsShown(w));
}

TEST_F(MessageFlow, HiddenWindowIsNeitherShownNorActivated)
{
    const HWND w = TopLevel(WS_CAPTION);
    EXPECT_MESSAGES(Messages(w, {WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}), std::vector<UINT>{});
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(testhost::IsShown(w));
}

TEST_F(MessageFlow, CreationRefusedFailsAndFreesTheWindowWithoutDestroyMessage)
{
    // WM_NCCREATE answered FALSE or WM_CREATE answered -1: the window is freed with WM_NCDESTROY
    // alone, never shown.
    const std::pair<UINT, LRESULT> refusals[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
    for (const auto& [refused, answer] : refusals) {
        SCOPED_TRACE(Names({refused}));
        Log().clear();
        HWND seen = nullptr;
        // C++17 lambdas cannot capture structured bindings, so `refused` and `answer` are copied
        // in through init-captures.
        creationAnswer = [&, refused = refused, answer = answer](HWND hwnd, UINT message, WPARAM,
                                                               LPARAM) -> std::optional<LRESULT> {
            // The handle is recorded from inside the procedure, because CreateWindowExW returns
            // null for a refused window.
            seen = hwnd;
            return message == refused ? std::optional<LRESULT>(answer) : std::nullopt;
        };
        const HWND w = CreateWindowExW(0, RecordingClass(), WIDE("x"), WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
        // Cleared straight away so that windows made later in the test are not refused as well.
        creationAnswer = nullptr;
        EXPECT_EQ(w, nullptr);
        EXPECT_FALSE(IsWindow(seen));
        // A WM_CREATE refusal still got WM_CREATE. Neither kind of refusal gets WM_DESTROY, since
        // that goes only to a window whose creation finished.
        EXPECT_MESSAGES(Messages(seen, {WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}),
                        refused == WM_CREATE ? (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_NCDESTROY})
                                             : (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
    }
}

TEST_F(MessageFlow, DestroyGoesToTheWindowThenItsChildrenAndOwnedWindowsGoFirst)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND a = Child(top, 1, {0, 0, 50, 50});
    const HWND a1 = Child(a, 11, {0, 0, 10, 10});
    const HWND b = Child(top, 2, {60, 0, 100, 50});
    const HWND owned = TopLevel(WS_CAPTION, top);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<HWND> destroyOrder;
    std::vector<HWND> ncDestroyOrder;
    for (const Seen& s : Log()) {
        if (s.message == WM_DESTROY)
            destroyOrder.push_back(s.hwnd);
        if (s.message == WM_NCDESTROY)
            ncDestroyOrder.push_back(s.hwnd);
    }
    // WM_DESTROY goes first to the owned window, then to `top`, then to each child before its own
    // children (a, a1, b).
    EXPECT_EQ(destroyOrder, (std::vector<HWND>{owned, top, a, a1, b}));
    // WM_NCDESTROY runs from the innermost windows outward: a1 before a, the children before
    // `top`, and `top` last.
    EXPECT_EQ(ncDestroyOrder, (std::vector<HWND>{owned, a1, a, b, top}));
    for (HWND h : {top, a, a1, b, owned})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(MessageFlow, StaleHandlesFailHarmlesslyAndAreNeverHandedOutAgain)
{
    std::set<HWND> seen;
    for (int i = 0; i < 40; ++i) {
        const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
        const HWND child = Child(top, i, {0, 0, 5, 5});
        // A `false` from insert would mean a handle was handed out a second time across the 40
        // create-and-destroy rounds.
        EXPECT_TRUE(seen.insert(top).second);
        EXPECT_TRUE(seen.insert(child).second);
        DestroyWindow(top);
        Log().clear();
        // SendMessageW to a destroyed window fails with 0 instead of reaching any procedure.
        EXPECT_EQ(SendMessageW(top, WM_CLOSE, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(child, WM_USER, 0, 0));
        // The documentation promises a failure with a reason, not which reason: the system says
        // ERROR_INVALID_WINDOW_HANDLE or ERROR_ACCESS_DENIED.
        SetLastError(0);
        EXPECT_FALSE(DestroyWindow(top));
        EXPECT_NE(GetLastError(), DWORD(0));
        // None of the three calls on stale handles reached a window procedure.
        EXPECT_TRUE(Log().empty());
        // Values never collide with small command ids either.
        EXPECT_GT(reinterpret_cast<uintptr_t>(top), 0xFFFFu);
    }
}

TEST_F(MessageFlow, SentMessagesRunAtOnceAndNestPostedOnesWait)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    std::vector<std::string> trace;
    Answers()[w] = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            trace.push_back("user in");
            PostMessageW(hwnd, WM_USER + 2, 0, 0);
            // The nested send runs at once, inside this handler, and its 7 is available before the
            // handler returns. The message posted just before it is still waiting.
            const LRESULT inner = SendMessageW(hwnd, WM_USER + 1, 0, 0);
            trace.push_back("user out " + std::to_string(inner));
            return 5;
        }
        if (message == WM_USER + 1) {
            trace.push_back("nested");
            return 7;
        }
        if (message == WM_USER + 2)
            trace.push_back("posted");
        return std::nullopt;
    };
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"user in", "nested", "user out 7"}));
    ProcessPending();
    // The posted message ran only when the queue was read. It runs after the whole sent chain,
    // which returned 5 to the outer send.
    EXPECT_EQ(trace.back(), "posted");
}

TEST_F(MessageFlow, QueueHandsOutPostedThenInputThenPaintThenTimer)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetFocus(w);
    SetTimer(w, 1, 30, nullptr);
    ProcessPending();
    // Advancing 40 ms makes the 30 ms timer due, so all four kinds of message are pending
    // together.
    testhost::Advance(40);
    // The three are queued in the order paint, key, post, which is the reverse of the order
    // expected out. Retrieval therefore shows priority, not arrival order.
    InvalidateRect(w, nullptr, TRUE);
    testhost::KeyDown('Q');
    PostMessageW(w, WM_USER, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        DispatchMessageW(&msg);
        if (msg.message == WM_TIMER)
            break; // on a real clock the next tick may be due by now
    }
    EXPECT_MESSAGES(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
    KillTimer(w, 1);
    testhost::KeyUp('Q');
}

TEST_F(MessageFlow, QuitComesAfterTheMessagesAlreadyPosted)
{
    const HWND w = TopLevel(WS_CAPTION);
    PostMessageW(w, WM_USER, 0, 0);
    // The quit request is made between two posts. It still comes out only after both, so WM_USER +
    // 1 is retrieved before WM_QUIT.
    PostQuitMessage(3);
    PostMessageW(w, WM_USER + 1, 0, 0);
    MSG msg;
    std::vector<UINT> order;
    BOOL result;
    while ((result = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        // GetMessageW returns -1 on error. Asserting TRUE keeps an error from being read as an
        // ordinary message.
        ASSERT_EQ(result, TRUE);
        order.push_back(msg.message);
    }
    // When GetMessageW returns 0, `msg` holds WM_QUIT with the exit code passed to
    // PostQuitMessage.
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_MESSAGES(order, (std::vector<UINT>{WM_USER, WM_USER + 1}));
}

LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure that the subclass replaced. Subclass forwards to it, so it must be set before any
// message reaches Subclass.
WNDPROC previousProc = nullptr;
// Every message the subclass receives, including the ones it keeps from the original procedure.
std::vector<UINT> subclassSaw;

LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    subclassSaw.push_back(message);
    if (message == WM_USER + 1)
        return 99; // swallowed: the original procedure never sees it
    return CallWindowProcW(previousProc, hwnd, message, wParam, lParam);
}

TEST_F(MessageFlow, SubclassingRunsTheNewProcedureFirstAndReachesTheOldOneThroughCallWindowProc)
{
    const HWND w = Child(TopLevel(WS_CAPTION), 5, {0, 0, 10, 10}, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW);
    // WS_VISIBLE, WS_TABSTOP and BS_OWNERDRAW account for 0x1001000B. The remaining 0x40000000 is
    // WS_CHILD.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), 0x5001000Bu);
    // On a 64-bit build the procedure slot is pointer-sized only.
    EXPECT_EQ(SetWindowLongW(w, GWLP_WNDPROC, 1234), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));

    previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    // SetWindowLongPtrW returns the procedure it replaced, which is the recording procedure of the
    // class.
    EXPECT_EQ(previousProc, RecordingProc);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));
    subclassSaw.clear();
    Log().clear();
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
    EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 99);
    PostMessageW(w, WM_USER + 2, 0, 0);
    ProcessPending();
    EXPECT_MESSAGES(subclassSaw, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
    // The recording procedure logged both messages the subclass forwarded. WM_USER + 1 is missing
    // because the subclass answered it itself.
    EXPECT_MESSAGES(Messages(w), (std::vector<UINT>{WM_USER, WM_USER + 2}));
}

TEST_F(MessageFlow, CloseRequestsGoThroughSysCommandAndCloseToDestroy)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> request;
    };
    const Case cases[] = {
        {"SendMessage SC_CLOSE", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"desktop close button", [](HWND w) { testhost::RequestClose(w); }},
        {"Alt+F4",
         [](HWND) {
             // Alt+F4 is typed on the focused window. The desktop turns it into the same
             // WM_SYSCOMMAND that the other two cases produce.
             testhost::KeyDown(VK_LMENU);
             testhost::KeyDown(VK_F4);
             testhost::KeyUp(VK_F4);
             testhost::KeyUp(VK_LMENU);
         }},
    };
    for (const Case& c : cases) {
        const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
        SetFocus(w);
        Log().clear();
        c.request(w);
        ProcessPending();
        // Every route reaches WM_SYSCOMMAND. Default processing turns that into WM_CLOSE, and
        // WM_CLOSE into WM_DESTROY.
        EXPECT_MESSAGES(Messages(w, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
                        (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}))
            << c.name;
        EXPECT_FALSE(IsWindow(w)) << c.name;
    }
}

TEST_F(MessageFlow, CloseAnsweredWithoutDefaultProcessingKeepsTheWindow)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    // Answering WM_CLOSE without calling default processing means DestroyWindow is never called,
    // so the window survives.
    Answers()[w] = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_CLOSE ? std::optional<LRESULT>(1) : std::nullopt;
    };
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(w));
    // With the answer removed, WM_CLOSE gets default processing and is destroyed inside the send.
    Answers().erase(w);
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w)) << "the window is gone before SendMessageW returns";
}

TEST_F(MessageFlow, ClassNamesMatchWhateverTheirCase)
{
    const WideString name = RecordingClass();
    WideString upper = name;
    // Only ASCII lowercase letters are shifted, by 32, to uppercase. Any other character in the
    // name is left unchanged.
    for (WCHAR& c : upper)
        if (c >= WIDE('a') && c <= WIDE('z'))
            c = WCHAR(c - 32);
    const HWND a = CreateWindowExW(0, upper.c_str(), WIDE(""), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const HWND b = CreateWindowExW(0, WIDE("BUTTON"), WIDE(""), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetLastError(0);
    const HWND c = CreateWindowExW(0, WIDE("nosuchclass"), WIDE(""), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr) << "system classes exist without registration";
    EXPECT_EQ(c, nullptr);
    // A failure with a reason (ERROR_CANNOT_FIND_WND_CLASS here, ERROR_CLASS_DOES_NOT_EXIST on other
    // systems; the documentation names none).
    EXPECT_NE(GetLastError(), DWORD(0));
    DestroyWindow(a);
    DestroyWindow(b);

    // A name is registered once, whatever its case.
    WNDCLASSW again{};
    again.lpfnWndProc = DefWindowProcW;
    again.lpszClassName = upper.c_str();
    SetLastError(0);
    // The uppercase spelling collides with the existing class. RegisterClassW returns 0 with
    // ERROR_CLASS_ALREADY_EXISTS.
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(MessageFlow, WindowTextAndGeometryReadBack)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION, nullptr, {100, 50, 400, 250});
    const HWND child = Child(top, 7, {10, 20, 60, 45}, WS_VISIBLE | WS_BORDER);
    RECT r{};
    GetWindowRect(top, &r);
    // EqualRect takes pointers, so the expected rectangle is wrapped in a one-element array to get
    // a pointer to it.
    EXPECT_TRUE(EqualRect(&r, std::array<RECT, 1>{RECT{100, 50, 400, 250}}.data()));
    GetClientRect(child, &r);
    // The child is 50 wide (10 to 60) and 25 high (20 to 45). WS_BORDER takes one unit from each
    // edge, leaving 48 by 23.
    EXPECT_EQ(r.right, 48); // a thin border on each side
    EXPECT_EQ(r.bottom, 23);
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    // The child's screen corner converted into `top`'s client coordinates gives back the (10, 20)
    // it was created at.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    // SWP_NOMOVE keeps the position, so only the width and height change to 80 by 30.
    SetWindowPos(child, nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(GetWindowLongW(child, GWL_ID), 7);
    EXPECT_EQ(GetDlgItem(top, 7), child);

    EXPECT_TRUE(SetWindowTextW(top, WIDE("Varnocle \u00B0")));
    WCHAR buffer[64];
    // "Varnocle" has eight letters, plus a space and the degree sign, for 10 characters. The count
    // excludes the terminating null.
    EXPECT_EQ(GetWindowTextLengthW(top), 10);
    EXPECT_EQ(GetWindowTextW(top, buffer, 64), 10);
    EXPECT_EQ(WideString(buffer), WIDE("Varnocle \u00B0"));
    // A buffer of 4 holds 3 characters plus the terminating null, so the title is cut to "Var".
    EXPECT_EQ(GetWindowTextW(top, buffer, 4), 3);
    EXPECT_EQ(WideString(buffer), WIDE("Var"));
    EXPECT_EQ(testhost::Title(top), WIDE("Varnocle \u00B0"));
}

} // namespace
} // namespace coretest

namespace coretest {
namespace {

TEST_F(MessageFlow, AltOnItsOwnAndF10AskForTheMenuButAltWithAKeyDoesNot)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    testhost::FocusWindow(w);
    SetFocus(w);
    testhost::ProcessPending();
    struct Case {
        const char* name;
        // Each entry is a virtual key and whether it goes down (true) or up (false), applied in
        // order.
        std::vector<std::pair<UINT, bool>> keys; // key, down
        size_t keyMenus;
    };
    const Case cases[] = {
        {"Alt alone", {{VK_LMENU, true}, {VK_LMENU, false}}, 1},
        {"F10", {{VK_F10, true}, {VK_F10, false}}, 1},
        {"Alt+Q", {{VK_LMENU, true}, {'Q', true}, {'Q', false}, {VK_LMENU, false}}, 1}, // Alt+letter: the mnemonic
        {"Alt+Left", {{VK_LMENU, true}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_LMENU, false}}, 0},
    };
    for (const Case& c : cases) {
        Log().clear();
        for (auto [vk, down] : c.keys)
            down ? testhost::KeyDown(vk) : testhost::KeyUp(vk);
        testhost::ProcessPending();
        size_t keyMenus = 0;
        for (const Seen& s : Log())
            if (s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_KEYMENU)
                ++keyMenus;
        EXPECT_EQ(keyMenus, c.keyMenus) << c.name;
    }
}

} // namespace
} // namespace coretest
