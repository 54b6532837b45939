#pragma once
// The sdl backend's state and hooks, shared by its files (one concern each). Everything runs on
// the program's one thread; SDL's audio thread only reads the queue SDL keeps for it.

#include "platform/backends/sdl/SdlScale.h"
#include "platform/core/Backend.h"

#include <SDL.h>

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

struct OpenJoystick {
    SDL_JoystickID instance = -1;
    SDL_Joystick* joystick = nullptr;          // set when opened as a plain joystick
    SDL_GameController* controller = nullptr; // set when SDL knows its layout
};

inline constexpr uint64_t kNeverPolled = UINT64_MAX;

// A window the program showed before the scale was fixed, mapped once it is.
struct WaitingShow {
    NativeWindow window = nullptr;
    bool activate = false;
};

// A hot key grabbed on the X display: the combination as the program names it and as X does.
struct GrabbedHotKey {
    UINT modifiers = 0; // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN
    UINT vk = 0;
    unsigned keycode = 0;
    unsigned mask = 0;         // X modifier mask, without the lock variants
    bool down = false;         // pressed and not yet released
    unsigned long releasedAt = 0; // X time of the last release: a press at that time repeats
};

struct State {
    // Audio: opened at the first clip; paused again once the clip has drained, so that SDL's
    // audio thread does not keep mixing silence for an idle program.
    bool audioTried = false;
    SDL_AudioDeviceID audioDevice = 0;
    SDL_AudioSpec audioSpec{};
    bool audioPlaying = false;
    uint64_t audioEnds = 0; // backend clock

    // Joysticks: the subsystem starts when the program first asks.
    bool joysticksStarted = false;
    std::vector<OpenJoystick> joysticks; // by slot

    SDL_Cursor* cursors[5] = {};
    bool cursorHidden = false;

    std::vector<pid_t> children; // URL openers still to be reaped

    // SDL can block on the display connection only while a window exists; without one it polls
    // every millisecond, so the wait sleeps in slices of its own instead.
    int windows = 0;

    // When SDL's queue was last drained, or last waited on in vain (backend clock); see WaitEvents.
    uint64_t lastPoll = kNeverPolled;

    // The scale windows are shown at (SdlScale.h): the one asked for (HostSettings), else chosen
    // for the first window shown; the windows shown before it is fixed, in order.
    Scaling scaling;
    int requestedScale = 0;
    std::vector<WaitingShow> waitingShows;
    // Windows the desktop shows full screen (FollowFullscreen).
    std::vector<NativeWindow> fullscreen;
    // System-wide hot keys: SDL's own X connection (a Display*, kept untyped here), learnt from
    // the first window a hot key is registered with, and the combinations grabbed on it.
    void* x11Display = nullptr;
    std::vector<GrabbedHotKey> hotKeys;
};

State& StateOf(Backend& self);

// Windows and presenting (SdlWindows.cpp).
// Fixes the scale, once: for the first window the program showed, at its size now, then sizes
// every host window and maps those waiting. Called when the program reads its queue (WaitEvents,
// Present); `now` fixes it even with no window shown (the screen's size was asked).
void FixScale(State& state, bool now);
// Follows the desktop's full-screen state of `window`, read after it moved or was resized (the
// window manager sets the state before it configures the window): full screen, the window may
// take the screen's size, where the view centres its picture; back, it is given its own size.
void FollowFullscreen(State& state, NativeWindow window);
NativeWindow CreateNative(Backend& self, const HostWindowAttributes& spec);
void DestroyNative(Backend& self, NativeWindow window);
void ShowNative(Backend& self, NativeWindow window, bool show, bool activate);
void SetNativeRect(Backend& self, NativeWindow window, const RECT& rect);
void SetNativeTitle(Backend& self, NativeWindow window, const WCHAR* title);
void RaiseNative(Backend& self, NativeWindow window);
void SetNativeFrame(Backend& self, NativeWindow window, const HostWindowAttributes& spec);
void SetNativeMinimized(Backend& self, NativeWindow window, bool minimized);
void SetNativeIcon(Backend& self, NativeWindow window, int width, int height, const uint32_t* argb);
void Present(Backend& self, NativeWindow window, const Surface& surface, const RECT* rects, size_t count);
void SetHostCursor(Backend& self, StockCursor cursor);
void ReleaseCursors(State& state);

// Waiting and host input (SdlEvents.cpp).
void WaitEvents(Backend& self, uint64_t deadline);
uint64_t Now(Backend& self);
bool ModifierHeld(Backend& self, UINT vk);

// Sound (SdlAudio.cpp).
bool PlayClip(Backend& self, const PcmClip& clip);
void StopSound(Backend& self);
// Pauses the device once the clip has played; returns the clock time to look again, or
// kNoDeadline when nothing plays.
uint64_t SettleAudio(State& state, uint64_t now);
void CloseAudio(State& state);

// Joysticks and game controllers (SdlJoystick.cpp).
UINT JoystickCount(Backend& self);
bool JoystickCapabilities(Backend& self, UINT id, JoystickCaps& caps);
bool JoystickPosition(Backend& self, UINT id, JoystickState& state);
void CloseJoysticks(State& state);

// System-wide hot keys, grabbed on the X display (x11/X11HotKeys.cpp).
DWORD GrabHotKey(Backend& self, NativeWindow anchor, UINT modifiers, UINT vk);
void ReleaseHotKey(Backend& self, UINT modifiers, UINT vk);
// Reports a press of a grabbed combination, from the X events SDL passes on; false for any other.
bool DeliverHotKey(State& state, const SDL_SysWMmsg& message);

// The rest of the host (SdlHost.cpp).
SIZE ScreenSize(Backend& self); // in core pixels
SIZE DesktopSize();               // in host pixels
bool OpenUrl(Backend& self, const std::string& utf8Url);
bool GetClipboardText(Backend& self, std::u16string& text);
bool SetClipboardText(Backend& self, const std::u16string& text);
bool SetPrimarySelectionText(Backend& self, const std::u16string& text);
// Collects URL openers that have ended, without waiting for the others.
void ReapChildren(State& state);

} // namespace platform::sdl
