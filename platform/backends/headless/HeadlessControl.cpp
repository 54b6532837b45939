// Test control of the headless backend: the clock, injected input, pixels and records.
#include "platform/backends/headless/HeadlessState.h"
#include "platform/core/WindowManager.h"

#include <algorithm>

namespace platform::headless {

namespace {

// Maps any window to the host window of its top-level. Callers treat a null result as no host
// window.
HeadlessWindow* HostOf(HWND hwnd)
{
    return static_cast<HeadlessWindow*>(NativeOfWindow(core::TopLevelOf(hwnd)));
}

// Client coordinates of `hwnd` to the host window's content coordinates.
InputEvent At(HWND hwnd, int x, int y, InputEvent::Kind kind)
{
    InputEvent e;
    e.kind = kind;
    const HWND top = core::TopLevelOf(hwnd);
    e.window = NativeOfWindow(top);
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    RECT topRect{};
    GetWindowRect(top, &topRect);
    // Positions are relative to the top-level's window rectangle. Client (3,4) of a child whose
    // client origin is at screen (110,120), in a top-level at (100,100), gives (13,24).
    e.x = pt.x - topRect.left;
    e.y = pt.y - topRect.top;
    e.time = State().clock;
    return e;
}

InputEvent Key(InputEvent::Kind kind, UINT vk, bool repeat)
{
    InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.repeat = repeat;
    e.time = State().clock;
    return e;
}

// Either the left or the right key sets each modifier. The array is indexed by virtual key, as
// keysDown is.
UINT HeldModifiers(const BYTE* down)
{
    UINT modifiers = 0;
    if (down[VK_LMENU] || down[VK_RMENU])
        modifiers |= MOD_ALT;
    if (down[VK_LCONTROL] || down[VK_RCONTROL])
        modifiers |= MOD_CONTROL;
    if (down[VK_LSHIFT] || down[VK_RSHIFT])
        modifiers |= MOD_SHIFT;
    if (down[VK_LWIN] || down[VK_RWIN])
        modifiers |= MOD_WIN;
    return modifiers;
}

// A press of a combination the program grabbed goes to the grab, as the desktop does it.
bool IntoGrab(UINT vk, bool repeat)
{
    HeadlessState& s = State();
    const UINT modifiers = HeldModifiers(s.keysDown);
    // Modifiers must match exactly, so a grab of Ctrl+K is not hit by Ctrl+Shift+K. The key goes
    // into grabbedKey so that its release and any typed text are swallowed too.
    for (const HotKeyCombination& grab : s.grabs)
        if (grab.modifiers == modifiers && grab.vk == vk) {
            InputEvent e = Key(InputEvent::Kind::HotKey, vk, repeat);
            e.modifiers = modifiers;
            DeliverInput(e);
            s.grabbedKey = vk;
            return true;
        }
    return false;
}

InputEvent ForWindow(HWND topLevel, InputEvent::Kind kind)
{
    InputEvent e;
    e.kind = kind;
    e.window = NativeOfWindow(core::TopLevelOf(topLevel));
    e.time = State().clock;
    return e;
}

} // namespace

// Installs the headless backend, and CreateBackend gives the same one on every call.
void Use()
{
    UseBackend(CreateBackend());
}

uint64_t Now()
{
    return State().clock;
}

// Only moves the clock; no message is processed here.
void Advance(uint64_t ms)
{
    State().clock += ms;
}

// Dispatches queued messages until none is left and returns how many. A quit message stops the
// loop and is posted again, uncounted.
int ProcessPending()
{
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Put it back for the program's own loop to see.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// Steps the clock from one due point to the next rather than jumping to the end, so each timer and
// hover comes due at its own time and may start new ones. Each step is at least 1 ms, so an
// overdue timer cannot stall the loop. With the clock at 0, ms 100 and one timer due at 30, the
// clock goes to 30 and then to 100 unless new timers appear.
int RunFor(uint64_t ms)
{
    HeadlessState& s = State();
    const uint64_t end = s.clock + ms;
    int count = ProcessPending();
    while (s.clock < end) {
        uint64_t next = end;
        for (const core::Timer& t : core::GetState().timers)
            next = std::min(next, std::max(t.due, s.clock + 1));
        uint64_t hover = 0;
        if (core::HoverDue(0, hover))
            next = std::min(next, std::max(hover, s.clock + 1));
        s.clock = next;
        count += ProcessPending();
    }
    return count;
}

void SetIdleHook(std::function<void()> hook)
{
    State().idleHook = std::move(hook);
}

// A grabbed combination goes only to the grab: the key is not marked held and no KeyDown is
// delivered.
void KeyDown(UINT vk, bool repeat)
{
    if (IntoGrab(vk, repeat))
        return;
    State().keysDown[vk & 0xFF] = 1;
    DeliverInput(Key(InputEvent::Kind::KeyDown, vk, repeat));
}

// The release of the grabbed key only clears grabbedKey. No KeyUp is delivered, and keysDown was
// never set for it.
void KeyUp(UINT vk)
{
    HeadlessState& s = State();
    if (s.grabbedKey == vk) {
        s.grabbedKey = 0;
        return;
    }
    s.keysDown[vk & 0xFF] = 0;
    DeliverInput(Key(InputEvent::Kind::KeyUp, vk, false));
}

// Clears the held state without delivering any event.
void KeyUpUnseen(UINT vk)
{
    State().keysDown[vk & 0xFF] = 0;
}

// Text is dropped while a grabbed key is down, since that key's press went to the grab.
void Type(std::u16string_view text)
{
    if (State().grabbedKey)
        return;
    InputEvent e = Key(InputEvent::Kind::Text, 0, false);
    e.text = std::u16string(text);
    DeliverInput(e);
}

// Presses the key, types the text if there is any, then releases the key. With a grabbed
// combination, only the hot-key event reaches the program.
void Key(UINT vk, std::u16string_view text)
{
    KeyDown(vk);
    if (!text.empty())
        Type(text);
    KeyUp(vk);
}

void MouseMove(HWND hwnd, int x, int y)
{
    DeliverInput(At(hwnd, x, y, InputEvent::Kind::MouseMove));
}

void MouseDown(HWND hwnd, int x, int y, UINT button)
{
    InputEvent e = At(hwnd, x, y, InputEvent::Kind::MouseButton);
    e.button = button;
    e.down = true;
    DeliverInput(e);
}

void MouseUp(HWND hwnd, int x, int y, UINT button)
{
    InputEvent e = At(hwnd, x, y, InputEvent::Kind::MouseButton);
    e.button = button;
    e.down = false;
    DeliverInput(e);
}

// The move comes first, so the window has the pointer over the point before the press.
void Click(HWND hwnd, int x, int y, UINT button)
{
    MouseMove(hwnd, x, y);
    MouseDown(hwnd, x, y, button);
    MouseUp(hwnd, x, y, button);
}

void Wheel(HWND hwnd, int x, int y, int delta)
{
    InputEvent e = At(hwnd, x, y, InputEvent::Kind::MouseWheel);
    e.wheel = delta;
    DeliverInput(e);
}

void MouseLeave(HWND hwnd)
{
    DeliverInput(ForWindow(hwnd, InputEvent::Kind::MouseLeave));
}

void RequestClose(HWND topLevel)
{
    DeliverInput(ForWindow(topLevel, InputEvent::Kind::CloseRequest));
}

void FocusWindow(HWND topLevel)
{
    DeliverInput(ForWindow(topLevel, InputEvent::Kind::FocusGained));
}

// The focus-lost event is addressed to the host window of the currently active window.
void FocusOtherProgram()
{
    InputEvent e;
    e.kind = InputEvent::Kind::FocusLost;
    e.window = NativeOfWindow(GetActiveWindow());
    e.time = State().clock;
    DeliverInput(e);
}

// Marks the host window minimized before delivering, so the program already sees that state while
// it handles the event.
void MinimizeByDesktop(HWND topLevel)
{
    if (HeadlessWindow* w = HostOf(topLevel))
        w->minimized = true;
    DeliverInput(ForWindow(topLevel, InputEvent::Kind::Minimized));
}

void SetScreenSize(int width, int height)
{
    State().screenSize = SIZE{width, height};
}

bool IsShown(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w && w->shown;
}

std::u16string Title(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w ? w->title : std::u16string();
}

int RaiseCount(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w ? w->raiseCount : 0;
}

bool IsMinimized(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w && w->minimized;
}

FrameControls Frame(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w ? w->frame : FrameControls{};
}

HWND HostOwner(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    return w && w->owner ? WindowOfNative(w->owner) : nullptr;
}

// Reads what was last presented, not what is drawn, so pixels drawn since then still show old
// values. Client coordinates are mapped as in At, and points outside the presented screen give 0.
uint32_t PresentedPixel(HWND hwnd, int x, int y)
{
    HeadlessWindow* w = HostOf(hwnd);
    if (!w)
        return 0;
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    RECT topRect{};
    GetWindowRect(core::TopLevelOf(hwnd), &topRect);
    const LONG sx = pt.x - topRect.left;
    const LONG sy = pt.y - topRect.top;
    if (sx < 0 || sy < 0 || sx >= w->screen.width || sy >= w->screen.height)
        return 0;
    return w->screen.pixels[size_t(sy) * size_t(w->screen.width) + size_t(sx)];
}

// Reads the drawing surface itself, at the client point offset by the target's origin. Gives 0
// when there is no target or the point falls outside.
uint32_t SurfacePixel(HWND hwnd, int x, int y)
{
    DrawTarget target;
    if (!WindowDrawTarget(hwnd, true, target))
        return 0;
    const LONG sx = target.origin.x + x;
    const LONG sy = target.origin.y + y;
    if (sx < 0 || sy < 0 || sx >= target.surface->width || sy >= target.surface->height)
        return 0;
    return target.surface->pixels[size_t(sy) * size_t(target.surface->width) + size_t(sx)];
}

// Hands over the recorded rectangles and empties the record, so each call sees only presents since
// the previous call.
std::vector<RECT> TakePresentedRects(HWND topLevel)
{
    HeadlessWindow* w = HostOf(topLevel);
    if (!w)
        return {};
    std::vector<RECT> rects;
    rects.swap(w->presented);
    return rects;
}

// Takes the recorded clips and leaves the record empty.
std::vector<PcmClip> TakeSounds()
{
    std::vector<PcmClip> sounds;
    sounds.swap(State().sounds);
    return sounds;
}

int StopCount()
{
    return State().stops;
}

void SetAudioDevice(bool present)
{
    State().audioDevice = present;
}

std::vector<std::string> TakeOpenedUrls()
{
    std::vector<std::string> urls;
    urls.swap(State().urls);
    return urls;
}

void SetUrlOpens(bool opens)
{
    State().urlOpens = opens;
}

StockCursor Cursor()
{
    return State().cursor;
}

void SetJoystickSlots(UINT slots)
{
    State().joystickSlots = slots;
}

// Grows the list with detached joysticks up to id, so ids not set stay absent.
void SetJoystick(UINT id, const ScriptedJoystick& joystick)
{
    auto& list = State().joysticks;
    if (list.size() <= id)
        list.resize(id + 1, ScriptedJoystick{JoystickCaps{}, JoystickState{}, false});
    list[id] = joystick;
}

void SetGlobalHotKeys(bool available, std::vector<HotKeyCombination> heldElsewhere)
{
    State().globalHotKeys = available;
    State().hotKeysElsewhere = std::move(heldElsewhere);
}

std::u16string ClipboardText()
{
    return State().clipboard;
}

void SetClipboardText(std::u16string_view text)
{
    State().clipboard = std::u16string(text);
}

std::u16string PrimarySelectionText()
{
    return State().primarySelection;
}

} // namespace platform::headless
