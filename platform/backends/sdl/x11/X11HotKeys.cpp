// System-wide hot keys on X11: a combination is grabbed on the root window over SDL's own
// connection (with the CapsLock and NumLock variants, so that a lock does not hide it), and its
// presses come back among the raw X events SDL passes on. A combination another client holds is
// refused by the server with BadAccess, which the error handler counts instead of ending the
// program. Another desktop (Wayland) has no system-wide hot keys for a program.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/x11/X11Errors.h"

#include <SDL_syswm.h>
#include <X11/keysym.h>

#include <algorithm>

namespace platform::sdl {

namespace {

Display* DisplayOf(State& state)
{
    return static_cast<Display*>(state.x11Display);
}

// SDL's X connection, learnt from one of the program's windows; null on another desktop.
Display* ReachDisplay(State& state, NativeWindow anchor)
{
    if (!state.x11Display && anchor) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(anchor), &info) && info.subsystem == SDL_SYSWM_X11)
            state.x11Display = info.info.x11.display;
    }
    return DisplayOf(state);
}

// The key symbol of a virtual key, 0 for a key with no fixed name on every layout. Letters and
// digits are found on the layout as the key events name them (the key typing "a" is 'A').
KeySym SymbolOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return XK_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return XK_F1 + (vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return XK_KP_0 + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_BACK: return XK_BackSpace;
    case VK_TAB: return XK_Tab;
    case VK_RETURN: return XK_Return;
    case VK_PAUSE: return XK_Pause;
    case VK_ESCAPE: return XK_Escape;
    case VK_SPACE: return XK_space;
    case VK_PRIOR: return XK_Prior;
    case VK_NEXT: return XK_Next;
    case VK_END: return XK_End;
    case VK_HOME: return XK_Home;
    case VK_LEFT: return XK_Left;
    case VK_UP: return XK_Up;
    case VK_RIGHT: return XK_Right;
    case VK_DOWN: return XK_Down;
    case VK_SNAPSHOT: return XK_Print;
    case VK_INSERT: return XK_Insert;
    case VK_DELETE: return XK_Delete;
    case VK_APPS: return XK_Menu;
    case VK_MULTIPLY: return XK_KP_Multiply;
    case VK_ADD: return XK_KP_Add;
    case VK_SUBTRACT: return XK_KP_Subtract;
    case VK_DECIMAL: return XK_KP_Decimal;
    case VK_DIVIDE: return XK_KP_Divide;
    case VK_OEM_PLUS: return XK_plus;
    case VK_OEM_COMMA: return XK_comma;
    case VK_OEM_MINUS: return XK_minus;
    case VK_OEM_PERIOD: return XK_period;
    default: return 0;
    }
}

// The modifier bit a key symbol sets on this display (Alt, Super and NumLock vary), or `fallback`.
unsigned MaskOf(Display* display, KeySym symbol, unsigned fallback)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return fallback;
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (code && map->modifiermap[modifier * map->max_keypermod + i] == code)
                mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask ? mask : fallback;
}

unsigned AltMask(Display* display)
{
    return MaskOf(display, XK_Alt_L, Mod1Mask);
}

unsigned SuperMask(Display* display)
{
    return MaskOf(display, XK_Super_L, Mod4Mask);
}

unsigned MaskFor(Display* display, UINT modifiers)
{
    unsigned mask = 0;
    if (modifiers & MOD_SHIFT)
        mask |= ShiftMask;
    if (modifiers & MOD_CONTROL)
        mask |= ControlMask;
    if (modifiers & MOD_ALT)
        mask |= AltMask(display);
    if (modifiers & MOD_WIN)
        mask |= SuperMask(display);
    return mask;
}

// Each grab is made four times: as it is, and with CapsLock, NumLock or both on.
template <typename Each>
void ForEachLockVariant(Display* display, Each each)
{
    const unsigned numLock = MaskOf(display, XK_Num_Lock, Mod2Mask);
    for (unsigned locks : {0u, unsigned(LockMask), numLock, LockMask | numLock})
        each(locks);
}

void Ungrab(Display* display, const GrabbedHotKey& key)
{
    const Window root = DefaultRootWindow(display);
    ForEachLockVariant(display, [&](unsigned locks) { XUngrabKey(display, int(key.keycode), key.mask | locks, root); });
    XSync(display, False);
}

} // namespace

DWORD GrabHotKey(Backend& self, NativeWindow anchor, UINT modifiers, UINT vk)
{
    State& state = StateOf(self);
    Display* display = ReachDisplay(state, anchor);
    if (!display)
        return ERROR_NOT_SUPPORTED;
    const KeySym symbol = SymbolOf(vk);
    const KeyCode code = symbol ? XKeysymToKeycode(display, symbol) : 0;
    if (!code)
        return ERROR_NOT_SUPPORTED;
    GrabbedHotKey key;
    key.modifiers = modifiers;
    key.vk = vk;
    key.keycode = code;
    key.mask = MaskFor(display, modifiers);

    const Window root = DefaultRootWindow(display);
    const unsigned long refusedBefore = RefusedKeyGrabs();
    ForEachLockVariant(display, [&](unsigned locks) {
        XGrabKey(display, int(code), key.mask | locks, root, False, GrabModeAsync, GrabModeAsync);
    });
    XSync(display, False); // the server's answers, refusals included, have been read
    if (RefusedKeyGrabs() != refusedBefore) {
        Ungrab(display, key); // the variants that were granted
        return ERROR_HOTKEY_ALREADY_REGISTERED;
    }
    state.hotKeys.push_back(key);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return ERROR_SUCCESS;
}

void ReleaseHotKey(Backend& self, UINT modifiers, UINT vk)
{
    State& state = StateOf(self);
    Display* display = DisplayOf(state);
    const auto same = [&](const GrabbedHotKey& key) { return key.modifiers == modifiers && key.vk == vk; };
    for (const GrabbedHotKey& key : state.hotKeys)
        if (same(key) && display)
            Ungrab(display, key);
    std::erase_if(state.hotKeys, same);
    // With nothing grabbed, SDL need not pass every X event on.
    if (state.hotKeys.empty())
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

bool DeliverHotKey(State& state, const SDL_SysWMmsg& message)
{
    Display* display = DisplayOf(state);
    if (!display || message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message.msg.x11.event;
    if ((event.type != KeyPress && event.type != KeyRelease) || event.xkey.window != DefaultRootWindow(display))
        return false;
    const unsigned held = event.xkey.state & (ShiftMask | ControlMask | AltMask(display) | SuperMask(display));
    for (GrabbedHotKey& key : state.hotKeys) {
        if (key.keycode != event.xkey.keycode)
            continue;
        if (event.type == KeyRelease) {
            // The keyboard's own repeat sends a release and a press with one time stamp.
            key.down = false;
            key.releasedAt = event.xkey.time;
            continue;
        }
        if (key.mask != held)
            continue;
        InputEvent in;
        in.kind = InputEvent::Kind::HotKey;
        in.vk = key.vk;
        in.modifiers = key.modifiers;
        in.repeat = key.down || event.xkey.time == key.releasedAt;
        key.down = true;
        DeliverInput(in);
        return true;
    }
    return false;
}

} // namespace platform::sdl
