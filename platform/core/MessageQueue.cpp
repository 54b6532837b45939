// The message queue: posted messages, then host input, then WM_PAINT, then WM_TIMER; sent
// messages call the procedure directly. GetMessageW blocks in the backend when nothing is due.
#include "platform/core/WindowManager.h"

#include <algorithm>

namespace platform::core {

namespace {

// SetTimer raises any shorter interval to this, so a uElapse of 0 fires every 10 ms rather than on
// every pass of the queue.
constexpr UINT kMinimumTimerInterval = 10;

// A filter of 0 and 0 accepts every message, and otherwise both bounds are inclusive: with first 0
// and last 0 WM_TIMER matches, and with WM_KEYFIRST to WM_KEYLAST only the key messages in that
// span match.
bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A window filter accepts the window itself or any of its descendants; a null filter accepts every
// window, including messages with no window.
bool Matches(const MSG& m, HWND filter, UINT first, UINT last)
{
    if (filter && m.hwnd != filter && !IsDescendant(filter, m.hwnd))
        return false;
    return InRange(m.message, first, last);
}

// Messages the queue makes up itself (quit, paint, timer) get the current time and the cursor
// position, as posted ones do.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT pt{};
    GetCursorPos(&pt);
    return MSG{hwnd, message, wParam, lParam, DWORD(Now()), pt, 0};
}

// The order is fixed: posted messages, then the quit request, then host input, then paint, then
// timers, so a busy posted queue holds back input and a pending paint holds back timers. Raw input
// and hover are processed first so that host events that have just arrived take part in this
// search.
bool Retrieve(MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    State& s = GetState();
    ProcessRawInput();
    PostHoverIfDue();
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!Matches(*it, filter, first, last))
            continue;
        *out = *it;
        if (remove)
            s.posted.erase(it);
        return true;
    }
    // Quit comes only after every matching posted message, and only to a retrieval with no window
    // filter; peeking without removal leaves the request pending.
    if (s.quitPending && !filter) {
        *out = MakeMessage(nullptr, WM_QUIT, WPARAM(s.quitCode), 0);
        if (remove)
            s.quitPending = false;
        return true;
    }
    for (auto it = s.input.begin(); it != s.input.end(); ++it) {
        if (!Matches(it->msg, filter, first, last))
            continue;
        *out = it->msg;
        if (remove) {
            // The entry is moved out before erasing so that OnMessageRetrieved receives it after
            // it has left the queue.
            const QueuedInput entry = std::move(*it);
            s.input.erase(it);
            s.textAttaches = false;
            OnMessageRetrieved(entry);
        }
        return true;
    }
    // WM_PAINT is made up on each request and never removed here: a window keeps getting it until
    // its update region is emptied, as BeginPaint does.
    if (InRange(WM_PAINT, first, last)) {
        if (Window* w = FindWindowToPaint(filter)) {
            *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
            return true;
        }
    }
    if (InRange(WM_TIMER, first, last)) {
        const uint64_t now = Now();
        Timer* due = nullptr;
        // Of the timers already due, the one with the earliest due time wins, and ties keep list
        // order; with due times of 90 and 95 at now 100, the 90 one fires. Timers with no window
        // are seen only when there is no filter.
        for (Timer& t : s.timers)
            if (t.due <= now && (!filter || (t.hwnd && IsDescendant(filter, t.hwnd))) && (!due || t.due < due->due))
                due = &t;
        if (due) {
            // A program whose ticks never let the queue run empty still gets its frames shown.
            PresentChanges();
            *out = MakeMessage(due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc));
            // The next tick counts from now: a late tick never leaves a backlog behind it.
            if (remove)
                due->due = now + due->interval;
            return true;
        }
    }
    return false;
}

// The earliest of the timer, hover and caret-blink deadlines, or kNoDeadline when none exists, so
// a blocked GetMessageW wakes in time to make these messages.
uint64_t NextDeadline(HWND filter)
{
    uint64_t deadline = kNoDeadline;
    for (const Timer& t : GetState().timers)
        if (!filter || (t.hwnd && IsDescendant(filter, t.hwnd)))
            deadline = std::min(deadline, t.due);
    uint64_t hover = 0;
    if (HoverDue(0, hover))
        deadline = std::min(deadline, hover);
    uint64_t blink = 0;
    if (CaretDue(blink))
        deadline = std::min(deadline, blink);
    return deadline;
}

// A deadline of 0 lies before any due time that Now() produces, unlike the NextDeadline wait in
// GetMessageW.
void PollHost()
{
    Backend& backend = TheBackend();
    backend.WaitEvents(backend, 0);
}

} // namespace

// Removes every timer of the window whatever its id; with a null hwnd it removes all the thread
// timers.
void KillTimersOf(HWND hwnd)
{
    auto& timers = GetState().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

} // namespace platform::core

using namespace platform::core;

// Loops until a matching message exists, so it never returns empty-handed. It returns FALSE only
// for WM_QUIT and -1 for a null lpMsg.
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (!lpMsg) {
        SetError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    platform::Backend& backend = TheBackend();
    for (;;) {
        PollHost();
        if (Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true))
            return lpMsg->message == WM_QUIT ? FALSE : TRUE;
        // Frames drawn so far reach the screen before the thread sleeps, or they would wait for
        // the next event.
        PresentChanges();
        backend.WaitEvents(backend, NextDeadline(hWnd));
    }
}

// Makes a single pass and never blocks. A null lpMsg gives FALSE without setting an error.
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (!lpMsg)
        return FALSE;
    PollHost();
    if (Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0))
        return TRUE;
    PresentChanges();
    return FALSE;
}

// Runs the procedure on the spot, with no queueing. An unknown window or one without a procedure
// gives 0.
LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !w->proc)
        return 0;
    return w->proc(hWnd, Msg, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A null hWnd is allowed and queues a message with no window, which DispatchMessageW drops
    // unless it is a timer with a callback.
    if (hWnd && !FindOrFail(hWnd))
        return FALSE;
    MSG msg{hWnd, Msg, wParam, lParam, DWORD(Now()), POINT{}, 0};
    GetCursorPos(&msg.pt);
    GetState().posted.push_back(msg);
    return TRUE;
}

// Only records the request, so a later call replaces the exit code and Retrieve makes a single
// WM_QUIT from it.
void WINAPI PostQuitMessage(int nExitCode)
{
    State& s = GetState();
    s.quitPending = true;
    s.quitCode = nExitCode;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    // A timer with a callback goes to the callback with the current time, bypassing the window
    // procedure.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, DWORD(Now()));
        return 0;
    }
    if (!lpMsg->hwnd)
        return 0;
    return SendMessageW(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// For a key-down, it uses the text the host reported for that same message when there is any, and
// otherwise makes up control characters. Every key-down returns TRUE, even when no character is
// posted.
BOOL WINAPI TranslateMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return FALSE;
    if (lpMsg->message == WM_KEYUP || lpMsg->message == WM_SYSKEYUP)
        return TRUE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    State& s = GetState();
    WideString chars;
    const MSG& last = s.lastKeyMsg;
    // All five fields, time included, must match, so only the very key message the text came with
    // picks it up.
    if (last.hwnd == lpMsg->hwnd && last.message == lpMsg->message && last.wParam == lpMsg->wParam &&
        last.lParam == lpMsg->lParam && last.time == lpMsg->time) {
        chars = s.lastKeyChars;
        s.lastKeyChars.clear(); // translated once
    }
    const bool ctrl = (s.keyState[VK_CONTROL] & 0x80) != 0;
    const bool sys = lpMsg->message == WM_SYSKEYDOWN;
    const UINT vk = UINT(lpMsg->wParam);
    if (chars.empty()) {
        // Keys that type a control character; the host's text input never reports these.
        switch (vk) {
        case VK_RETURN:
            // Ctrl+Enter gives a line feed (10) and Enter alone a carriage return (13).
            chars.push_back(ctrl ? 10 : 13);
            break;
        case VK_ESCAPE:
            chars.push_back(27);
            break;
        case VK_TAB:
            chars.push_back(9);
            break;
        case VK_BACK:
            chars.push_back(ctrl ? 127 : 8);
            break;
        default:
            // Ctrl+C gives 3, and Alt+A gives 97 ('a'); Alt with a digit gives the digit itself.
            if (ctrl && !sys && vk >= 'A' && vk <= 'Z')
                chars.push_back(WCHAR(vk - 'A' + 1));
            else if (sys && !ctrl && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
                chars.push_back(WCHAR(vk >= 'A' ? vk + 32 : vk));
            break;
        }
    }
    // Pushing to the front in reverse keeps the order: for "ab" it pushes b, then a, so the queue
    // starts a, b. Bit 31 of lParam is cleared in each character message.
    const UINT charMessage = sys ? WM_SYSCHAR : WM_CHAR;
    // In front of everything else, so the characters are retrieved right after their key.
    for (size_t i = chars.size(); i-- > 0;)
        s.posted.push_front(MSG{lpMsg->hwnd, charMessage, chars[i], lpMsg->lParam & ~(LPARAM(1) << 31),
                                lpMsg->time, lpMsg->pt, 0});
    return TRUE;
}

// Only messages for the dialog or its descendants are taken. Tab, Return and Escape are acted on
// unless the focused control claims them through WM_GETDLGCODE, and every other message is
// translated and dispatched, so TRUE means consumed.
BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !Find(hDlg) || !lpMsg->hwnd || (lpMsg->hwnd != hDlg && !IsDescendant(hDlg, lpMsg->hwnd)))
        return FALSE;
    if (lpMsg->message == WM_KEYDOWN) {
        const LRESULT code =
            SendMessageW(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
        const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
        switch (lpMsg->wParam) {
        case VK_TAB:
            if (!(code & DLGC_WANTTAB) && !wantsAll) {
                const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                // When no next item exists, focus stays where it is, but the Tab is still
                // consumed.
                if (HWND next = GetNextDlgTabItem(hDlg, GetFocus(), back))
                    SetFocus(next);
                return TRUE;
            }
            break;
        case VK_RETURN:
            if (!wantsAll) {
                SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            if (!wantsAll) {
                SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    TranslateMessage(lpMsg);
    DispatchMessageW(lpMsg);
    return TRUE;
}

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    State& s = GetState();
    if (hWnd && !FindOrFail(hWnd))
        return 0;
    // 0 becomes 10 and values above 0x7FFFFFFF are cut to it.
    const UINT interval = std::clamp<UINT>(uElapse, kMinimumTimerInterval, 0x7FFFFFFF);
    const uint64_t due = Now() + interval;
    if (!hWnd) {
        auto it = std::find_if(s.timers.begin(), s.timers.end(),
                               [&](const Timer& t) { return !t.hwnd && t.id == nIDEvent && nIDEvent; });
        if (it != s.timers.end()) {
            *it = Timer{nullptr, nIDEvent, interval, due, lpTimerFunc};
            return nIDEvent;
        }
        const UINT_PTR id = ++s.nextThreadTimerId;
        s.timers.push_back(Timer{nullptr, id, interval, due, lpTimerFunc});
        return id;
    }
    for (Timer& t : s.timers)
        if (t.hwnd == hWnd && t.id == nIDEvent) {
            t = Timer{hWnd, nIDEvent, interval, due, lpTimerFunc};
            // Resetting a window timer replaces its interval, callback and due time. An id of 0 is
            // stored as 0 but reported as 1.
            return nIDEvent ? nIDEvent : 1;
        }
    s.timers.push_back(Timer{hWnd, nIDEvent, interval, due, lpTimerFunc});
    return nIDEvent ? nIDEvent : 1;
}

// Only the first timer matching both window and id is removed; when none matches,
// ERROR_INVALID_PARAMETER is set.
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto& timers = GetState().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (it == timers.end()) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    timers.erase(it);
    return TRUE;
}
