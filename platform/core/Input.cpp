// Host input to messages: keys and their typed characters, the mouse with double clicks, capture
// and hover tracking, close requests and focus changes from the desktop; the key state; cursors.
#include "platform/core/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace platform::core {

namespace {

// The largest gap between two button downs that still counts as a double click, in the same units
// as the event times.
constexpr uint64_t kDoubleClickTime = 500;
// Used when TrackMouseEvent is given HOVER_DEFAULT.
constexpr DWORD kDefaultHoverTime = 400;
// How far, in screen pixels on either axis, the pointer may move from where hovering began before
// the hover timer restarts.
constexpr int kHoverSlop = 4;

// Key messages carry the generic modifier; OnMessageRetrieved recovers the side again from lParam.
UINT GenericKey(UINT vk)
{
    switch (vk) {
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// These keys get bit 24 of lParam. For the right Ctrl and Alt keys, that bit is what
// OnMessageRetrieved uses to tell them from the left ones.
bool IsExtendedKey(UINT vk)
{
    switch (vk) {
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

// Set-1 scan codes, so that lParam looks as the program would see it on a PC keyboard.
UINT ScanCode(UINT vk)
{
    static const char row1[] = "QWERTYUIOP";
    static const char row2[] = "ASDFGHJKL";
    static const char row3[] = "ZXCVBNM";
    // The digits '1' to '9' map to 0x02 to 0x0A, and '0' follows them at 0x0B.
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    if (vk == '0')
        return 0x0B;
    // Letters take the code of their place in the keyboard row: 'E' is index 2 of row1, so it maps
    // to 0x12.
    for (UINT i = 0; row1[i]; ++i)
        if (vk == UINT(row1[i]))
            return 0x10 + i;
    for (UINT i = 0; row2[i]; ++i)
        if (vk == UINT(row2[i]))
            return 0x1E + i;
    for (UINT i = 0; row3[i]; ++i)
        if (vk == UINT(row3[i]))
            return 0x2C + i;
    // F1 to F10 are consecutive from 0x3B; F11 and F12 are listed separately below.
    if (vk >= VK_F1 && vk <= VK_F10)
        return 0x3B + (vk - VK_F1);
    switch (vk) {
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_CONTROL: return 0x1D;
    case VK_LSHIFT:
    // The two Shift keys have different codes, and OnMessageRetrieved reads 0x36 as the right one.
    // Ctrl and Alt share one code per key and are told apart by the extended bit instead.
    case VK_SHIFT: return 0x2A;
    case VK_RSHIFT: return 0x36;
    case VK_LMENU:
    case VK_RMENU:
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    // A key not listed gets 0 in the scan-code field of lParam.
    default: return 0;
    }
}

// Builds the MK_ flags from bit 0x80 of a state array. Queued messages use the state as of
// arrival; hover messages use keyState.
WPARAM MouseKeyFlags(const BYTE* keys)
{
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80)
        flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    return flags;
}

// mousePos is relative to the rectangle of the host window in mouseTop. With rect origin (100,50)
// and mousePos (10,20) the result is (110,70). With no such window, mousePos is returned
// unchanged.
POINT CursorOnScreen()
{
    State& s = GetState();
    Window* top = Find(s.mouseTop);
    if (!top)
        return s.mousePos;
    return POINT{top->rect.left + s.mousePos.x, top->rect.top + s.mousePos.y};
}

// The message's pt is the cursor at the time it is queued. hotKeySinceInput moves into afterHotKey
// and is cleared, so only the next queued message is marked. textAttaches is left true only right
// after an entry that accepts text.
void Queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint64_t time, bool acceptsText = false)
{
    State& s = GetState();
    QueuedInput entry;
    entry.msg = MSG{hwnd, message, wParam, lParam, DWORD(time), CursorOnScreen(), 0};
    entry.acceptsText = acceptsText;
    entry.afterHotKey = s.hotKeySinceInput;
    s.hotKeySinceInput = false;
    s.input.push_back(entry);
    s.textAttaches = acceptsText;
}

// Bit 0x80 means down. Bit 0x01 flips only on a fresh press when toggle is asked for, so Caps Lock
// pressed twice goes 0, 1, 0; a release leaves the toggle bit alone.
void SetKey(BYTE* keys, UINT vk, bool down, bool toggle)
{
    if (down) {
        if (toggle && !(keys[vk] & 0x80))
            keys[vk] ^= 0x01;
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= BYTE(~0x80);
    }
}

// Keeps the generic modifier in step with its two sides.
void SyncGeneric(BYTE* keys, UINT generic, UINT left, UINT right)
{
    const bool down = ((keys[left] | keys[right]) & 0x80) != 0;
    // The generic key is down when either side is down, and its own toggle bit is kept.
    keys[generic] = BYTE((keys[generic] & 0x01) | (down ? 0x80 : 0));
}

// Called for every key, not only modifiers. After any change all three generic entries are
// recomputed from their sides.
void SetModifierState(BYTE* keys, UINT vk, bool down, bool toggle)
{
    SetKey(keys, vk, down, toggle);
    SyncGeneric(keys, VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    SyncGeneric(keys, VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    SyncGeneric(keys, VK_MENU, VK_LMENU, VK_RMENU);
}

// Keys go nowhere while the program is not in the foreground. Otherwise they go to the focus
// window, or to the active window when nothing has the focus, provided that window is enabled for
// input.
HWND KeyboardTarget()
{
    State& s = GetState();
    if (!s.appForeground)
        return nullptr;
    HWND target = s.focus ? s.focus : s.active;
    Window* w = Find(target);
    return w && IsEnabledForInput(*w) ? target : nullptr;
}

// asyncKeyState changes on arrival, while keyState changes only when OnMessageRetrieved sees the
// message. A key down queued for a target lets the text that follows attach to it.
void HandleKey(const InputEvent& e, uint64_t time, bool down)
{
    State& s = GetState();
    const UINT generic = GenericKey(e.vk);
    // Read before the update, so an auto-repeated down finds the key already down and gets bit 30.
    const bool wasDown = (s.asyncKeyState[e.vk] & 0x80) != 0;
    SetModifierState(s.asyncKeyState, e.vk, down, !e.repeat);
    s.textAttaches = false;
    const HWND target = KeyboardTarget();
    if (!target) {
        // A release nobody receives must still end the key's down state, or it would stay stuck.
        if (!down)
            SetModifierState(s.keyState, e.vk, false, false);
        return;
    }
    const bool alt = (s.asyncKeyState[VK_MENU] & 0x80) != 0;
    const bool ctrl = (s.asyncKeyState[VK_CONTROL] & 0x80) != 0;
    // A system key message results from Alt without Ctrl, F10, the Alt key itself without Ctrl, or
    // any key while no window has the focus and keys go to the active window.
    const bool sys = (alt && !ctrl) || generic == VK_F10 || (generic == VK_MENU && !ctrl) || !s.focus;
    const UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1 and the scan code in bits 16 to 23. A first 'A' down is 0x001E0001; its
    // release adds bits 30 and 31, giving 0xC01E0001.
    LPARAM lParam = 1 | LPARAM(ScanCode(e.vk)) << 16;
    if (IsExtendedKey(e.vk))
        lParam |= LPARAM(1) << 24;
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (!down || wasDown)
        lParam |= LPARAM(1) << 30;
    if (!down)
        lParam |= LPARAM(1) << 31;
    Queue(target, message, generic, lParam, time, down);
}

// Control characters below 0x20 and DEL are dropped. What is left is carried with the preceding
// key down in its chars, or else posted as separate WM_CHAR messages with lParam 1.
void HandleText(const InputEvent& e, uint64_t time)
{
    State& s = GetState();
    WideString typed;
    for (char16_t c : e.text)
        if (c >= 0x20 && c != 0x7F)
            typed.push_back(c);
    if (typed.empty())
        return;
    // Attaches only when the entry just queued was a key down that accepts text; any key event in
    // between clears textAttaches.
    if (s.textAttaches && !s.input.empty() && s.input.back().acceptsText) {
        s.input.back().chars += typed;
        return;
    }
    // Text with no key of its own (an input method, a composed character) arrives as characters.
    const HWND target = KeyboardTarget();
    if (!target)
        return;
    for (WCHAR c : typed)
        Queue(target, WM_CHAR, c, 1, time);
}

// Leaving the window that asked for leave tracking posts WM_MOUSELEAVE and resets all tracking,
// hover included.
void UpdateMouseOver(HWND over)
{
    State& s = GetState();
    if (s.tracking.leaveWindow && s.tracking.leaveWindow != over) {
        PostMessageW(s.tracking.leaveWindow, WM_MOUSELEAVE, 0, 0);
        s.tracking = MouseTracking{};
    }
    s.mouseOver = over;
}

// Relies on the Win32 message layout of down, up as down+1 and double click as down+2, so a right
// button release gives WM_RBUTTONUP. Any other button is treated as the left.
UINT ButtonMessage(UINT button, bool down, bool doubleClick)
{
    const UINT base = button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    if (!down)
        return base + 1;
    return doubleClick ? base + 2 : base;
}

// Event coordinates are relative to the host window's rectangle. The target is the capture window,
// or else the window found by hit testing, and it may be reached in its client or its non-client
// area.
void HandleMouse(const InputEvent& e, uint64_t time)
{
    State& s = GetState();
    const HWND top = WindowOfNative(e.window);
    Window* tw = Find(top);
    if (!tw)
        return;
    s.mouseTop = top;
    s.mousePos = POINT{e.x, e.y};
    const POINT screen{tw->rect.left + e.x, tw->rect.top + e.y};
    // Only button events change the button state; moves and wheel do not.
    if (e.kind == InputEvent::Kind::MouseButton)
        SetKey(s.asyncKeyState, e.button, e.down, false);

    // The wheel goes to the keyboard target, not to the window under the pointer. The flags are in
    // the low word, the delta in the high word and screen coordinates in lParam.
    if (e.kind == InputEvent::Kind::MouseWheel) {
        const HWND target = KeyboardTarget();
        if (target)
            Queue(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(s.asyncKeyState), WORD(SHORT(e.wheel))),
                  MAKELPARAM(screen.x, screen.y), time);
        return;
    }

    // Under capture every move and button goes to the capture window as a client message, with no
    // hit test and no visibility or enabled check.
    HWND target = s.capture;
    bool nonClient = false;
    if (!target) {
        if (!(tw->style & WS_VISIBLE))
            return;
        // A disabled top-level window gets no mouse messages; a press on it brings forward the
        // window that blocks it.
        if (tw->style & WS_DISABLED) {
            UpdateMouseOver(nullptr);
            if (e.kind == InputEvent::Kind::MouseButton && e.down)
                ForwardToBlockingWindow(top);
            return;
        }
        // The event point includes the frame, so the insets are subtracted to get client
        // coordinates. ChildAtPoint may return top itself.
        const RECT in = NonClientInsets(*tw);
        const RECT client = ClientRectOf(*tw);
        const POINT pt{e.x - in.left, e.y - in.top};
        if (PtInRect(&client, pt)) {
            target = ChildAtPoint(*tw, pt);
            // A child's own frame and scroll bars are its non-client area.
            if (const Window* child = Find(target); child && target != top) {
                const POINT origin = ClientOriginOnScreen(*child);
                const POINT local{screen.x - origin.x, screen.y - origin.y};
                const RECT childClient = ClientRectOf(*child);
                nonClient = !PtInRect(&childClient, local);
            }
        } else {
            target = top;
            nonClient = true;
        }
    }
    UpdateMouseOver(target);
    // The hover timer restarts only for the hovered window, and only once the pointer has moved
    // beyond the slop from where hovering began.
    if (s.tracking.hoverWindow == target &&
        (std::abs(screen.x - s.tracking.hoverPoint.x) > kHoverSlop ||
         std::abs(screen.y - s.tracking.hoverPoint.y) > kHoverSlop)) {
        s.tracking.hoverStart = time;
        s.tracking.hoverPoint = screen;
    }

    // A press outside capture activates an inactive top-level window before its message is queued.
    // The activation messages may destroy windows, hence the lookups after it.
    if (e.kind == InputEvent::Kind::MouseButton && e.down && !s.capture && s.active != top)
        Activate(top, WA_CLICKACTIVE);
    Window* tgt = Find(target);
    if (!tgt || !(tw = Find(top)))
        return;

    const WPARAM keys = MouseKeyFlags(s.asyncKeyState);
    // Non-client messages carry screen coordinates and the hit-test code. Only the left button has
    // non-client button messages here; other buttons in the frame are dropped.
    if (nonClient) {
        const LPARAM at = MAKELPARAM(screen.x, screen.y);
        // The window says what part of its frame is under the pointer (menu band, scroll bar).
        const WPARAM hit = WPARAM(SendMessageW(target, WM_NCHITTEST, 0, at));
        if (!Find(target))
            return;
        if (e.kind == InputEvent::Kind::MouseMove)
            Queue(target, WM_NCMOUSEMOVE, hit, at, time);
        else if (e.button == VK_LBUTTON)
            Queue(target, e.down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP, hit, at, time);
        return;
    }
    const POINT origin = ClientOriginOnScreen(*tgt);
    // Client coordinates are relative to the target's client origin, not to the host window.
    const LPARAM at = MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
    if (e.kind == InputEvent::Kind::MouseMove) {
        // Moves not yet retrieved collapse into the newest one, as on Win32.
        if (!s.input.empty() && s.input.back().msg.message == WM_MOUSEMOVE && s.input.back().msg.hwnd == target)
            s.input.pop_back();
        Queue(target, WM_MOUSEMOVE, keys, at, time);
        return;
    }
    bool doubleClick = false;
    if (e.down) {
        const bool dblClass = tgt->windowClass && (tgt->windowClass->info.style & CS_DBLCLKS);
        // All must hold: the class has CS_DBLCLKS, the window and button are the same, the gap is
        // within kDoubleClickTime, and the offset is within half of SM_CXDOUBLECLK and
        // SM_CYDOUBLECLK. With SM_CXDOUBLECLK at 4, the offset is at most 2 pixels.
        doubleClick = dblClass && s.lastClick.hwnd == target && s.lastClick.button == e.button &&
                      time - s.lastClick.time <= kDoubleClickTime &&
                      std::abs(screen.x - s.lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(screen.y - s.lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (doubleClick)
            s.lastClick.hwnd = nullptr; // a third click starts over
        else
            s.lastClick = {target, e.button, time, screen};
    }
    Queue(target, ButtonMessage(e.button, e.down, doubleClick), keys, at, time);
}

// The desktop's close request becomes a queued WM_SYSCOMMAND with SC_CLOSE, so the program decides
// whether the window closes.
void HandleClose(const InputEvent& e, uint64_t time)
{
    const HWND top = WindowOfNative(e.window);
    Window* w = Find(top);
    if (!w)
        return;
    // A disabled window waits for its dialog: the request brings the dialog forward instead.
    if (w->style & WS_DISABLED) {
        ForwardToBlockingWindow(top);
        return;
    }
    Queue(top, WM_SYSCOMMAND, SC_CLOSE, 0, time);
}

void HandleFocusGained(const InputEvent& e)
{
    State& s = GetState();
    const HWND top = WindowOfNative(e.window);
    Window* w = Find(top);
    if (!w)
        return;
    // Also when the window is active already: it was activated while a modifier was still held.
    ReleaseModifiersTheHostLetGo();
    // The program counts as foreground without activating the disabled window, so the blocking
    // window it forwards to can take the activation.
    if (w->style & WS_DISABLED) {
        s.appForeground = true;
        ForwardToBlockingWindow(top);
        return;
    }
    // fromHost is true because the desktop has already raised this host.
    Activate(top, WA_ACTIVE, true);
}

// The desktop moved the host window. The rectangle keeps its size, and WM_MOVE carries the new
// client origin in screen coordinates. A report of the same position does nothing.
void HandleMoved(const InputEvent& e)
{
    const HWND top = WindowOfNative(e.window);
    Window* w = Find(top);
    if (!w || (w->rect.left == e.x && w->rect.top == e.y))
        return;
    const SIZE size = WindowSize(*w);
    w->rect = RECT{e.x, e.y, e.x + size.cx, e.y + size.cy};
    const POINT origin = ClientOriginOnScreen(*w);
    SendMessageW(top, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

} // namespace

// Drains the raw queue in arrival order. Events delivered while a handler runs are handled in the
// same call. An event time of 0 is replaced with Now().
void ProcessRawInput()
{
    State& s = GetState();
    while (!s.raw.empty()) {
        const InputEvent e = std::move(s.raw.front());
        s.raw.pop_front();
        const uint64_t time = e.time ? e.time : Now();
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            HandleKey(e, time, true);
            break;
        case InputEvent::Kind::KeyUp:
            HandleKey(e, time, false);
            break;
        case InputEvent::Kind::Text:
            HandleText(e, time);
            break;
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::MouseButton:
        case InputEvent::Kind::MouseWheel:
            HandleMouse(e, time);
            break;
        case InputEvent::Kind::MouseLeave:
            if (s.mouseTop == WindowOfNative(e.window) && !s.capture) {
                s.mouseTop = nullptr;
                UpdateMouseOver(nullptr);
            }
            break;
        case InputEvent::Kind::CloseRequest:
            HandleClose(e, time);
            break;
        case InputEvent::Kind::FocusGained:
            HandleFocusGained(e);
            break;
        case InputEvent::Kind::FocusLost:
            // Focus moving between two of our own windows is one activation change, not two.
            if (!s.raw.empty() && s.raw.front().kind == InputEvent::Kind::FocusGained &&
                WindowOfNative(s.raw.front().window))
                break;
            // Only the loss of the active window's host makes the whole program inactive.
            if (s.active && s.active == WindowOfNative(e.window))
                DeactivateApp();
            break;
        case InputEvent::Kind::Expose:
            // The whole surface is marked dirty, replacing any earlier dirty rectangles.
            if (Window* w = Find(WindowOfNative(e.window)); w && w->surface)
                w->dirty.assign(1, RECT{0, 0, w->surface->width, w->surface->height});
            break;
        case InputEvent::Kind::Moved:
            HandleMoved(e);
            break;
        case InputEvent::Kind::HotKey:
            DeliverHotKey(e);
            // Marks the next queued message so that OnMessageRetrieved clears altAlone.
            s.hotKeySinceInput = true;
            break;
        case InputEvent::Kind::Minimized:
            SetMinimized(WindowOfNative(e.window), true, true);
            break;
        case InputEvent::Kind::Restored:
            SetMinimized(WindowOfNative(e.window), false, true);
            // Shown again, also after the program restored it itself: present it whole.
            if (Window* w = Find(WindowOfNative(e.window)); w && w->surface)
                w->dirty.assign(1, RECT{0, 0, w->surface->width, w->surface->height});
            break;
        }
    }
}

// Queues no message; it only corrects the state. Does nothing when the backend cannot tell which
// modifiers are held.
void ReleaseModifiersTheHostLetGo()
{
    Backend& backend = TheBackend();
    if (!backend.ModifierHeld)
        return;
    State& s = GetState();
    // The host answers for now, past the input still waiting here: a modifier with a key event on
    // its way is left to that event.
    const auto onItsWay = [&](UINT vk) {
        return std::any_of(s.raw.begin(), s.raw.end(), [&](const InputEvent& e) {
            return (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) && e.vk == vk;
        });
    };
    for (const UINT vk : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN}) {
        // A modifier is released only when it is down in either array, has no key event still
        // waiting in raw, and the host says it is no longer held.
        if (!((s.asyncKeyState[vk] | s.keyState[vk]) & 0x80) || onItsWay(vk) || backend.ModifierHeld(backend, vk))
            continue;
        // Only releases: a press the core has not heard of comes as a key down of its own.
        SetModifierState(s.asyncKeyState, vk, false, false);
        SetModifierState(s.keyState, vk, false, false);
        if (GenericKey(vk) == VK_MENU)
            s.altAlone = false;
    }
}

// Runs as a queued entry is retrieved. keyState, which GetKeyState reads, therefore follows the
// messages the program has taken, while asyncKeyState follows arrival.
void OnMessageRetrieved(const QueuedInput& entry)
{
    State& s = GetState();
    const MSG& m = entry.msg;
    if (entry.afterHotKey)
        s.altAlone = false; // the keys held for a hot key were no lone Alt
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        // Bit 30 on a down marks an auto-repeat, which must not flip the toggle bit again.
        const bool repeat = down && (m.lParam & (LPARAM(1) << 30));
        UINT vk = UINT(m.wParam);
        // Key messages carry the generic modifier; the side comes from the extended bit or scan code.
        const bool extended = (m.lParam >> 24) & 1;
        if (vk == VK_CONTROL)
            vk = extended ? VK_RCONTROL : VK_LCONTROL;
        else if (vk == VK_MENU)
            vk = extended ? VK_RMENU : VK_LMENU;
        else if (vk == VK_SHIFT)
            vk = ((m.lParam >> 16) & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
        SetModifierState(s.keyState, vk, down, !repeat);
        if (down && !repeat) {
            // altAlone becomes true on a fresh Alt down and false on any other fresh key down.
            // Button messages and hot-key entries also clear it.
            s.altAlone = m.wParam == VK_MENU;
            s.altWindow = m.hwnd;
        }
        if (down) {
            s.lastKeyMsg = m;
            s.lastKeyChars = entry.chars;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        s.altAlone = false;
        SetKey(s.keyState, VK_LBUTTON, m.message != WM_LBUTTONUP, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        s.altAlone = false;
        SetKey(s.keyState, VK_RBUTTON, m.message != WM_RBUTTONUP, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        s.altAlone = false;
        SetKey(s.keyState, VK_MBUTTON, m.message != WM_MBUTTONUP, false);
        break;
    default:
        break;
    }
    // The range covers client moves and the left, right and middle button messages. WM_SETCURSOR
    // carries HTCLIENT and the message in the high word, and is not sent while the mouse is
    // captured.
    if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK && !s.capture && Find(m.hwnd))
        SendMessageW(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(HTCLIENT, m.message));
}

// The due time is the hover start plus the hover time; the result is false when no window is
// tracked for hover.
bool HoverDue(uint64_t, uint64_t& due)
{
    const MouseTracking& t = GetState().tracking;
    if (!t.hoverWindow)
        return false;
    due = t.hoverStart + t.hoverTime;
    return true;
}

void PostHoverIfDue()
{
    State& s = GetState();
    uint64_t due = 0;
    if (!HoverDue(0, due) || Now() < due)
        return;
    const HWND hwnd = s.tracking.hoverWindow;
    // Hover is one-shot: tracking is cleared before the post, so another WM_MOUSEHOVER needs
    // another TrackMouseEvent.
    s.tracking.hoverWindow = nullptr;
    Window* w = Find(hwnd);
    if (!w)
        return;
    const POINT screen = CursorOnScreen();
    const POINT origin = ClientOriginOnScreen(*w);
    // The position is the current cursor in the hovered window's client coordinates, and the flags
    // come from keyState.
    PostMessageW(hwnd, WM_MOUSEHOVER, MouseKeyFlags(s.keyState), MAKELPARAM(screen.x - origin.x, screen.y - origin.y));
}

} // namespace platform::core

namespace platform {

void DeliverInput(const InputEvent& event)
{
    // Only queues the event; nothing reaches the program until ProcessRawInput runs.
    core::GetState().raw.push_back(event);
}

} // namespace platform

using namespace platform::core;

SHORT WINAPI GetKeyState(int nVirtKey)
{
    // The index is masked to 0..255. keyState reflects the messages retrieved so far, not the
    // latest arrival.
    const BYTE k = GetState().keyState[nVirtKey & 0xFF];
    // Down sets 0x8000, so the SHORT is negative; the low bit is the toggle. A toggled Caps Lock
    // held down (0x81) gives 0x8001.
    return SHORT((k & 0x80 ? 0x8000 : 0) | (k & 0x01));
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    State& s = GetState();
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A query reports the leave window if there is one, else the hover window, with flags for
    // whichever kinds are active.
    if (tme->dwFlags & TME_QUERY) {
        const HWND tracked = s.tracking.leaveWindow ? s.tracking.leaveWindow : s.tracking.hoverWindow;
        tme->dwFlags = (s.tracking.leaveWindow ? TME_LEAVE : 0) | (s.tracking.hoverWindow ? TME_HOVER : 0);
        tme->hwndTrack = tracked;
        tme->dwHoverTime = s.tracking.hoverTime;
        return TRUE;
    }
    if (!FindOrFail(tme->hwndTrack))
        return FALSE;
    // A cancel clears a kind only when it is tracked for this same window.
    if (tme->dwFlags & TME_CANCEL) {
        if ((tme->dwFlags & TME_LEAVE) && s.tracking.leaveWindow == tme->hwndTrack)
            s.tracking.leaveWindow = nullptr;
        if ((tme->dwFlags & TME_HOVER) && s.tracking.hoverWindow == tme->hwndTrack)
            s.tracking.hoverWindow = nullptr;
        return TRUE;
    }
    if (tme->dwFlags & TME_LEAVE) {
        // Asking for leave while the pointer is elsewhere posts WM_MOUSELEAVE at once instead of
        // tracking.
        if (s.mouseOver != tme->hwndTrack)
            PostMessageW(tme->hwndTrack, WM_MOUSELEAVE, 0, 0);
        else
            s.tracking.leaveWindow = tme->hwndTrack;
    }
    // One hover window is tracked at a time; a new request replaces it and restarts the timer from
    // the current cursor.
    if (tme->dwFlags & TME_HOVER) {
        s.tracking.hoverWindow = tme->hwndTrack;
        s.tracking.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : tme->dwHoverTime;
        s.tracking.hoverStart = Now();
        s.tracking.hoverPoint = CursorOnScreen();
    }
    return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = CursorOnScreen();
    return TRUE;
}

// ---- Cursors --------------------------------------------------------------------------------

namespace {

// A stock cursor handle is the address of its table entry, which SetCursor compares against to
// find the kind.
struct StockCursorObject {
    WORD id;
    platform::StockCursor kind;
};

// Two ids map to the Wait kind.
const StockCursorObject stockCursors[] = {
    {32512, platform::StockCursor::Arrow}, {32513, platform::StockCursor::IBeam},
    {32514, platform::StockCursor::Wait},  {32649, platform::StockCursor::Hand},
    {32650, platform::StockCursor::Wait},
};

} // namespace

HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName)
{
    // Only a null instance with an integer id is looked up; everything else fails with
    // ERROR_RESOURCE_NAME_NOT_FOUND.
    if (!hInstance && IS_INTRESOURCE(lpCursorName)) {
        const WORD id = WORD(reinterpret_cast<uintptr_t>(lpCursorName));
        for (const StockCursorObject& c : stockCursors)
            if (c.id == id)
                return reinterpret_cast<HCURSOR>(const_cast<StockCursorObject*>(&c));
    }
    SetError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    State& s = GetState();
    const HCURSOR previous = s.cursor;
    // Setting the same handle again skips the backend call.
    if (hCursor == previous)
        return previous;
    platform::StockCursor kind = platform::StockCursor::None;
    for (const StockCursorObject& c : stockCursors)
        if (reinterpret_cast<HCURSOR>(const_cast<StockCursorObject*>(&c)) == hCursor)
            kind = c.kind;
    // A non-null handle not in the table is shown as the arrow; null gives the None kind.
    if (hCursor && kind == platform::StockCursor::None)
        kind = platform::StockCursor::Arrow;
    s.cursor = hCursor;
    platform::Backend& backend = TheBackend();
    if (backend.SetHostCursor)
        backend.SetHostCursor(backend, kind);
    return previous;
}
