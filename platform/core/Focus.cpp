// Activation, keyboard focus, enabling, capture and the dialog tab order.
#include "platform/core/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace platform::core {

namespace {

// Returns true only for a top-level window that is visible, enabled and lacks WS_EX_NOACTIVATE,
// and whose class is not the tooltip class; a window with no class passes the class test.
bool CanBeActivated(const Window& w)
{
    if (w.IsChild() || !(w.style & WS_VISIBLE) || (w.style & WS_DISABLED) || (w.exStyle & WS_EX_NOACTIVATE))
        return false;
    // Tooltips float above everything but never take the activation.
    static const WideString tooltipKey = FoldClassName(u"tooltips_class32");
    return !w.windowClass || w.windowClass->key != tooltipKey;
}

// Asks the backend to raise the host window, and only when the window exists, has a native
// counterpart and is visible; otherwise nothing happens.
void RaiseHost(HWND top)
{
    Window* w = Find(top);
    if (w && w->native && (w->style & WS_VISIBLE)) {
        Backend& backend = TheBackend();
        backend.RaiseNative(backend, w->native);
    }
}

// Moves top to the front of topLevels, which the scans in ActivateOther and
// ForwardToBlockingWindow reach first. Any copies are erased, top is appended and the last element
// is rotated to the front: {A,B,C} bringing C gives {A,B}, then {A,B,C}, then {C,A,B}.
void BringToFront(HWND top)
{
    State& s = GetState();
    s.topLevels.erase(std::remove(s.topLevels.begin(), s.topLevels.end(), top), s.topLevels.end());
    s.topLevels.push_back(top);
    std::rotate(s.topLevels.begin(), s.topLevels.end() - 1, s.topLevels.end());
    NormalizeTopLevelOrder();
}

// Does not change s.active; the callers do that after the messages have run.
void Deactivate(HWND old, HWND next)
{
    State& s = GetState();
    // The focused window is saved in the old window's lastFocus before the messages go out,
    // because a window procedure may move the focus while it answers them.
    if (Window* o = Find(old))
        o->lastFocus = (s.focus && IsDescendant(old, s.focus)) ? s.focus : nullptr;
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
}

} // namespace

// Deactivates the old window, then sets the state, reorders the list, raises the host and sends
// the activation messages, in that order. fromHost means the desktop already put the window in
// front, so RaiseHost is skipped.
void Activate(HWND top, WORD how, bool fromHost)
{
    State& s = GetState();
    Window* w = Find(top);
    if (!w || w->IsChild())
        return;
    // A window that is still active while the program is not in the foreground goes through again,
    // which is how it regains the foreground.
    if (s.active == top && s.appForeground)
        return;
    const HWND old = s.active;
    if (old && old != top)
        Deactivate(old, top);
    // The deactivation messages can destroy top, so it is looked up again.
    if (!Find(top))
        return;
    // The state is set before WM_NCACTIVATE and WM_ACTIVATE go out, so GetActiveWindow and
    // GetForegroundWindow already return top while those handlers run.
    s.active = top;
    s.appForeground = true;
    ReleaseModifiersTheHostLetGo();
    BringToFront(top);
    if (!fromHost)
        RaiseHost(top);
    SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
    // A window procedure that keeps WM_ACTIVATE from the default processing leaves no focus behind
    // in the window that lost the activation.
    if (s.active == top && s.focus && !IsDescendant(top, s.focus))
        SetFocusInternal(nullptr);
}

// Picks a successor for a window that is going away: its owner if that can be activated, else the
// first activatable, non-minimized top-level other than leaving in list order. With no successor,
// an active leaving window is deactivated and the focus dropped; otherwise nothing happens.
void ActivateOther(HWND leaving)
{
    State& s = GetState();
    Window* w = Find(leaving);
    HWND next = nullptr;
    if (w && w->owner)
        if (Window* owner = Find(w->owner); owner && CanBeActivated(*owner))
            next = w->owner;
    if (!next)
        for (HWND h : s.topLevels)
            if (Window* c = Find(h); h != leaving && c && CanBeActivated(*c) && !(c->style & WS_MINIMIZE)) {
                next = h;
                break;
            }
    if (next) {
        Activate(next, WA_ACTIVE);
        return;
    }
    if (s.active == leaving) {
        Deactivate(leaving, nullptr);
        // The deactivation messages may already have activated another window, so active is
        // cleared only when it still names leaving.
        if (s.active == leaving)
            s.active = nullptr;
        SetFocusInternal(nullptr);
    }
}

void DeactivateApp()
{
    State& s = GetState();
    const HWND old = s.active;
    if (old) {
        Deactivate(old, nullptr);
        SetFocusInternal(nullptr);
    }
    s.active = nullptr;
    s.appForeground = false;
    // Keys held while another program has the keyboard must not stay down for us.
    std::memset(s.keyState, 0, sizeof(s.keyState));
    std::memset(s.asyncKeyState, 0, sizeof(s.asyncKeyState));
}

// Depth-first search, in topLevels order, for a visible, enabled window owned by top. A visible
// but disabled owned window is searched through in turn, so main, then disabled dialog A, then
// enabled dialog B, yields B. Hidden owned windows are skipped together with what they own.
HWND EnabledOwnedWindow(HWND top)
{
    for (HWND h : GetState().topLevels) {
        Window* w = Find(h);
        if (!w || w->owner != top || !(w->style & WS_VISIBLE))
            continue;
        if (!(w->style & WS_DISABLED))
            return h;
        if (HWND deeper = EnabledOwnedWindow(h))
            return deeper;
    }
    return nullptr;
}

// Runs when the user acts on a disabled top-level window. The enabled window it owns, or else the
// first captioned, activatable window, is brought forward. Minimized candidates are restored first
// so that the target can be shown.
void ForwardToBlockingWindow(HWND top)
{
    State& s = GetState();
    auto blocks = [top](const Window& w) {
        // Both bits of WS_CAPTION must be set, so a window with only a border does not count.
        return w.handle != top && !w.destroying && CanBeActivated(w) && (w.style & WS_CAPTION) == WS_CAPTION;
    };
    // The minimized windows are collected in one pass and restored in another, so the restores run
    // outside the walk over topLevels.
    std::vector<HWND> minimized;
    for (HWND h : s.topLevels)
        if (Window* w = Find(h); w && blocks(*w) && (w->style & WS_MINIMIZE))
            minimized.push_back(h);
    for (HWND h : minimized)
        SetMinimized(h, false, false);
    HWND target = EnabledOwnedWindow(top);
    if (!target)
        for (HWND h : s.topLevels)
            if (Window* w = Find(h); w && blocks(*w)) {
                target = h;
                break;
            }
    if (!target)
        return;
    // The desktop may have put another window in front already; the program still counts this one
    // as active, so the host is asked to raise and focus it either way.
    if (s.active == target && s.appForeground)
        RaiseHost(target);
    else
        Activate(target, WA_ACTIVE);
}

// Changes the focus with no activation or enabled check, which SetFocus does itself. WM_KILLFOCUS
// goes to the old window if it still exists, naming the new one. WM_SETFOCUS goes to the new one,
// naming the old one only if that still exists.
void SetFocusInternal(HWND hwnd)
{
    State& s = GetState();
    if (hwnd == s.focus)
        return;
    const HWND old = s.focus;
    if (old && Find(old))
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may destroy the new window, so it is checked only after that
    // message.
    if (hwnd && !Find(hwnd))
        hwnd = nullptr;
    s.focus = hwnd;
    if (hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(Find(old) ? old : nullptr), 0);
}

// Clears every state slot that names hwnd, and the caret, without sending any message, so that
// nothing keeps pointing at a window that is gone.
void ForgetWindow(HWND hwnd)
{
    State& s = GetState();
    ForgetCaretOf(hwnd);
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.capture == hwnd)
        s.capture = nullptr;
    if (s.tracking.leaveWindow == hwnd)
        s.tracking.leaveWindow = nullptr;
    if (s.tracking.hoverWindow == hwnd)
        s.tracking.hoverWindow = nullptr;
    if (s.mouseOver == hwnd)
        s.mouseOver = nullptr;
    if (s.mouseTop == hwnd)
        s.mouseTop = nullptr;
    if (s.lastClick.hwnd == hwnd)
        s.lastClick.hwnd = nullptr;
}

} // namespace platform::core

using namespace platform::core;

// A null handle just drops the focus. An unknown window, or one not enabled for input, returns
// null and leaves the focus as it was. Otherwise the return value is the focus from before any
// activation this call caused.
HWND WINAPI SetFocus(HWND hWnd)
{
    State& s = GetState();
    const HWND previous = s.focus;
    if (!hWnd) {
        SetFocusInternal(nullptr);
        return previous;
    }
    Window* w = FindOrFail(hWnd);
    if (!w || !IsEnabledForInput(*w))
        return nullptr;
    const HWND top = TopLevelOf(hWnd);
    if (s.active != top || !s.appForeground) {
        // The activation messages may destroy hWnd, so it is checked again before it takes the
        // focus.
        Activate(top, WA_ACTIVE);
        if (!Find(hWnd))
            return nullptr;
    }
    SetFocusInternal(hWnd);
    return previous;
}

HWND WINAPI GetFocus()
{
    return GetState().focus;
}

HWND WINAPI GetActiveWindow()
{
    return GetState().active;
}

// Returns null while the program is not in the foreground, even when a window is still recorded as
// active.
HWND WINAPI GetForegroundWindow()
{
    State& s = GetState();
    return s.appForeground ? s.active : nullptr;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    // Returns TRUE whenever the handle exists, whatever the activation does.
    Activate(TopLevelOf(hWnd), WA_ACTIVE);
    return TRUE;
}

// Returns TRUE when the window was disabled before the call, whether or not the call changed it. A
// call that changes nothing sends no message.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable)
{
    State& s = GetState();
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (bEnable && wasDisabled) {
        w->style &= ~DWORD(WS_DISABLED);
        SendMessageW(hWnd, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !wasDisabled) {
        // WM_CANCELMODE goes out while the window is still enabled; its handler may destroy the
        // window, hence the lookup that follows.
        SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
        if (!(w = Find(hWnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        // Focus and capture held by the window or any of its descendants are dropped before
        // WM_ENABLE tells it that it is disabled.
        if (s.focus && IsDescendant(hWnd, s.focus))
            SetFocusInternal(nullptr);
        if (s.capture && IsDescendant(hWnd, s.capture))
            ReleaseCapture();
        SendMessageW(hWnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Tab stops are the dialog's direct children that have WS_TABSTOP and are visible and enabled,
// kept in children order. The walk starts at the position of the direct child that holds hCtl and
// wraps around. Example: children [A,B,C,D], stops {A,C}, hCtl B at index 1; going forward gives
// C, going back gives A.
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    Window* dlg = FindOrFail(hDlg);
    if (!dlg)
        return nullptr;
    std::vector<HWND> stops;
    for (HWND child : dlg->children)
        if (Window* c = Find(child);
            c && (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED))
            stops.push_back(child);
    if (stops.empty())
        return nullptr;
    // The control's own position in the dialog, through its ancestor that is a direct child.
    HWND current = hCtl;
    // The climb stops at a window that is not a child or at a direct child of the dialog. If a
    // lookup fails, current is not found among the children and the first or last stop is
    // returned.
    while (current && current != hDlg) {
        Window* c = Find(current);
        if (!c || !c->IsChild() || c->parent == hDlg)
            break;
        current = c->parent;
    }
    auto pos = std::find(dlg->children.begin(), dlg->children.end(), current);
    if (!current || current == hDlg || pos == dlg->children.end())
        return bPrevious ? stops.back() : stops.front();
    const size_t n = dlg->children.size();
    size_t index = size_t(pos - dlg->children.begin());
    for (size_t step = 1; step <= n; ++step) {
        // index + n - step keeps the unsigned arithmetic from wrapping below zero: index 0, n 4,
        // step 1 gives 3. After n steps the current control itself is tried, so a lone stop
        // returns itself.
        const size_t i = bPrevious ? (index + n - step) % n : (index + step) % n;
        const HWND candidate = dlg->children[i];
        if (std::find(stops.begin(), stops.end(), candidate) != stops.end())
            return candidate;
    }
    return hCtl;
}

// The capture is recorded before WM_CAPTURECHANGED goes out, so the old window's handler already
// sees the new capture. An unknown handle returns null and leaves the capture unchanged.
HWND WINAPI SetCapture(HWND hWnd)
{
    State& s = GetState();
    const HWND previous = s.capture;
    if (!FindOrFail(hWnd))
        return nullptr;
    s.capture = hWnd;
    if (previous && previous != hWnd && Find(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return previous;
}

// Returns TRUE even when nothing held the capture. The notice goes out after the capture is
// cleared, with lParam 0.
BOOL WINAPI ReleaseCapture()
{
    State& s = GetState();
    const HWND previous = s.capture;
    s.capture = nullptr;
    if (previous && Find(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture()
{
    return GetState().capture;
}
