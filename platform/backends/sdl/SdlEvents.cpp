// Waiting for host input and handing it to the window manager.
#include "platform/backends/sdl/KeyMap.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/codec/Utf8.h"

#include <algorithm>
#include <climits>

namespace platform::sdl {

namespace {

NativeWindow WindowOf(Uint32 windowId)
{
    return SDL_GetWindowFromID(windowId);
}

UINT ButtonKey(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
    }
}

bool TranslateWindowEvent(State& state, const SDL_WindowEvent& we, InputEvent& in)
{
    Scaling& scaling = state.scaling;
    in.window = WindowOf(we.windowID);
    if (!in.window)
        return false;
    switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE: in.kind = InputEvent::Kind::CloseRequest; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: in.kind = InputEvent::Kind::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: in.kind = InputEvent::Kind::FocusLost; return true;
    case SDL_WINDOWEVENT_LEAVE: in.kind = InputEvent::Kind::MouseLeave; return true;
    case SDL_WINDOWEVENT_EXPOSED:
        in.kind = InputEvent::Kind::Expose;
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The desktop's own size (full screen) or the one asked for again: the view follows, and
        // the new content is presented whole.
        scaling.Resized(in.window, we.data1, we.data2);
        FollowFullscreen(state, in.window);
        in.kind = InputEvent::Kind::Expose;
        return true;
    case SDL_WINDOWEVENT_MINIMIZED: in.kind = InputEvent::Kind::Minimized; return true;
    case SDL_WINDOWEVENT_RESTORED: in.kind = InputEvent::Kind::Restored; return true;
    case SDL_WINDOWEVENT_MOVED: {
        in.kind = InputEvent::Kind::Moved;
        FollowFullscreen(state, in.window);
        const POINT core = scaling.Moved(in.window, we.data1, we.data2);
        in.x = int(core.x);
        in.y = int(core.y);
        return true;
    }
    default:
        return false;
    }
}

// The mouse at host (x, y) of `in.window`'s content, in the core pixels of its picture.
void SetPosition(const Scaling& scaling, InputEvent& in, int x, int y)
{
    const POINT core = scaling.PointToCore(in.window, x, y);
    in.x = int(core.x);
    in.y = int(core.y);
}

// Turns one SDL event into input for the core, in core pixels; false for events the program has
// no use for.
bool Deliver(State& state, const SDL_Event& e)
{
    InputEvent in;
    switch (e.type) {
    case SDL_SYSWMEVENT:
        return e.syswm.msg && DeliverHotKey(state, *e.syswm.msg);
    case SDL_WINDOWEVENT:
        if (!TranslateWindowEvent(state, e.window, in))
            return false;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        in.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        in.window = WindowOf(e.key.windowID);
        in.vk = VirtualKeyFor(e.key.keysym.scancode, e.key.keysym.sym);
        in.repeat = e.key.repeat != 0;
        if (in.vk == 0)
            return false;
        break;
    case SDL_TEXTINPUT: {
        std::u16string text = Utf16FromUtf8(e.text.text);
        // Enter, Tab, Escape and Backspace come from their key downs, never from here.
        std::erase_if(text, [](char16_t c) { return c < 0x20 || c == 0x7F; });
        if (text.empty())
            return false;
        in.kind = InputEvent::Kind::Text;
        in.window = WindowOf(e.text.windowID);
        in.text = std::move(text);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        in.kind = InputEvent::Kind::MouseMove;
        in.window = WindowOf(e.motion.windowID);
        SetPosition(state.scaling, in, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return false;
        in.kind = InputEvent::Kind::MouseButton;
        in.window = WindowOf(e.button.windowID);
        in.button = ButtonKey(e.button.button);
        in.down = e.type == SDL_MOUSEBUTTONDOWN;
        SetPosition(state.scaling, in, e.button.x, e.button.y);
        if (in.button == 0)
            return false;
        break;
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches == 0)
            return false;
        in.kind = InputEvent::Kind::MouseWheel;
        in.window = WindowOf(e.wheel.windowID);
        in.wheel = notches * WHEEL_DELTA;
        SetPosition(state.scaling, in, e.wheel.mouseX, e.wheel.mouseY);
        break;
    }
    default:
        return false;
    }
    if (!in.window)
        return false;
    in.time = e.common.timestamp;
    DeliverInput(in);
    return true;
}

// How long a wait sleeps between looks at SDL's queue while the program has no window.
constexpr uint64_t kWindowlessSlice = 50;

} // namespace

uint64_t Now(Backend&)
{
    return SDL_GetTicks64();
}

// SDL's own key state, which it brings in line with the X server's when one of its windows gets
// the focus. While none has it, SDL has let go of every key (whose releases it reports for the
// window that had the focus, maybe one destroyed since), and a key held then is not known.
bool ModifierHeld(Backend&, UINT vk)
{
    if (!SDL_GetKeyboardFocus())
        return true;
    const SDL_Scancode scancode = ScancodeFor(vk);
    return scancode == SDL_SCANCODE_UNKNOWN || SDL_GetKeyboardState(nullptr)[scancode] != 0;
}

// SDL waits on the X connection itself (no polling) as long as no joystick events are enabled and
// no sensor is open; the joystick code keeps its events off for that reason.
//
// Each look at SDL's queue costs a round of calls on the display connection, and the core looks
// before every message it hands out, so a look within the millisecond of the last one (or of a
// wait that SDL gave up empty-handed, having looked itself) is skipped: a burst of messages, or a
// tick followed by its wait, looks once.
void WaitEvents(Backend& self, uint64_t deadline)
{
    State& state = StateOf(self);
    FixScale(state, false);
    bool delivered = false;
    SDL_Event e;
    for (;;) {
        if (SDL_GetTicks64() != state.lastPoll) {
            while (SDL_PollEvent(&e))
                delivered = Deliver(state, e) || delivered;
            state.lastPoll = SDL_GetTicks64();
        }
        if (delivered)
            return;
        const uint64_t now = SDL_GetTicks64();
        const uint64_t audioCheck = SettleAudio(state, now);
        if (!state.children.empty())
            ReapChildren(state);
        if (now >= deadline)
            return;
        const uint64_t until = std::min(deadline, audioCheck);
        const uint64_t wait = until == kNoDeadline ? kNoDeadline : until - std::min(until, now);
        bool got = false;
        if (state.windows == 0)
            SDL_Delay(Uint32(std::min<uint64_t>(wait, kWindowlessSlice)));
        else if (wait == kNoDeadline)
            got = SDL_WaitEvent(&e) != 0;
        else if (wait > 0)
            got = SDL_WaitEventTimeout(&e, int(std::min<uint64_t>(wait, INT_MAX))) != 0;
        if (got) {
            delivered = Deliver(state, e);
            state.lastPoll = kNeverPolled; // what came with it is still to be drained
        } else if (state.windows != 0 && wait > 0) {
            state.lastPoll = SDL_GetTicks64();
        }
    }
}

} // namespace platform::sdl
