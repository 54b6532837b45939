#pragma once
// What only the host can do, as one table of hooks (in the manner of a video driver table), and
// the one entry through which a backend hands host input to the window manager.
//
// For backend writers:
// - The window manager (core) owns every window, the message queue, timers, focus, activation,
//   painting and the pixels. A backend owns host windows and host input, nothing else. It never
//   calls window procedures and never posts messages: it reports what happened through
//   DeliverInput() and the core turns that into messages, in order, when the program next looks
//   at its queue.
// - Only top-level windows have a host window. The host window shows the window's Surface (menu
//   band plus client area); the desktop's window manager draws caption and frame around it,
//   so the rectangle the core passes is the host window's content rectangle in screen pixels.
// - Screen pixels are the core's: a backend may show every window enlarged by an integer scale
//   of its own (HostSettings), and then maps every coordinate that crosses this table (window
//   rectangles, the screen size, moves, mouse positions) between its host's pixels and the core's.
// - Everything runs on the program's one thread. Hooks are called only from core code; a backend
//   may call DeliverInput() at any time on that thread (normally from inside WaitEvents).
// - Hooks marked optional may be null; the core then gives the documented Win32 failure (no
//   sound, no joystick, no URL, empty clipboard). Required hooks must be set.
// - Time is milliseconds on the backend's monotonic clock (a virtual one on the headless backend);
//   timers, double clicks, hover and GetTickCount all read it.
// - Keys are reported as Win32 virtual-key codes: letters 'A'..'Z' and digits '0'..'9' by their
//   upper-case ASCII value whatever the layout, VK_F1.., the arrows, VK_RETURN, VK_ESCAPE, VK_TAB,
//   VK_BACK, VK_SPACE, VK_DELETE, ..., and the modifiers by side (VK_LCONTROL, VK_RCONTROL,
//   VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU), never the generic VK_CONTROL/VK_SHIFT/VK_MENU.
//   Auto-repeat comes as further KeyDowns with `repeat` set. What a key types comes separately as
//   Text, right after its KeyDown (the host's text input: layouts, dead keys and accents are the
//   host's business); control characters are never sent as Text, the core makes 13, 27, 9 and 8
//   from the keys themselves.
// - Mouse positions are relative to the host window's content, in the surface's pixels (divided
//   by the scale, rounding down, when the backend enlarges windows). Wheel steps come in
//   WHEEL_DELTA (120) units per notch, positive away from the user.
// - FocusGained/FocusLost follow the desktop's keyboard focus of each host window; the core works
//   out activation (and keeps a disabled window from taking it). CloseRequest is the desktop's close
//   button; the core decides (it becomes WM_SYSCOMMAND SC_CLOSE, or brings the dialog that blocks a
//   disabled window forward). Minimized/Restored follow the desktop's minimising of a window.
// - Registering: a backend is a library of its own (varnocle_backend_<name>) that defines `extern
//   const BackendBootstrap <name>Bootstrap` in namespace platform; platform/PlatformParts.cpp
//   hands each one built in to RegisterBackend when the program starts (sdl, then headless). The
//   core never names a backend.
// - Present copies the given rectangles of the surface (0x00RRGGBB) to the screen; the core calls
//   it before blocking in WaitEvents, with only what changed since the last call. Expose asks the
//   core to present the whole window again.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Surface;

// A host window, as the backend knows it; opaque to the core.
using NativeWindow = void*;

// "No deadline" for WaitEvents.
constexpr uint64_t kNoDeadline = UINT64_MAX;

// What the core asks of a host window: where it lies, its title, its owner and what the desktop
// draws and offers around it. Given when the window is made and again when its frame changes.
struct HostWindowAttributes {
    RECT rect{};              // content rectangle, screen coordinates
    const WCHAR* title = u""; // window text
    NativeWindow owner = nullptr; // transient for this window (kept above it by the desktop)
    bool decorated = true;    // caption and frame drawn by the desktop (WS_CAPTION)
    bool resizable = false;   // WS_THICKFRAME
    bool toolWindow = false;  // WS_EX_TOOLWINDOW: no taskbar entry
    bool topmost = false;     // WS_EX_TOPMOST
    bool popup = false;       // WS_POPUP without caption: tooltip-like, never focused by the desktop
    // What the desktop may offer on the frame (WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU); some
    // desktops honour it, others offer minimising whatever it says.
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool systemMenu = false;
};

enum class StockCursor { Arrow, Hand, Wait, IBeam, None };

// A sound as 16-bit signed samples, channels interleaved.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
};

struct JoystickCaps {
    std::u16string name;
    int axes = 2;      // 2 or 3 (X, Y, Z)
    int buttons = 0;   // up to 32
};

// Axes unsigned 0..65535 (centre 32767 or 32768), no dead zone; a D-pad or hat pushes X and Y to
// their extremes; button n is bit n.
struct JoystickState {
    UINT x = 32767;
    UINT y = 32767;
    UINT z = 32767;
    UINT buttons = 0;
};

// Host input for the core. Coordinates are in the top-level window's content (surface) pixels.
struct InputEvent {
    enum class Kind {
        KeyDown,      // vk; repeat; side-specific vk for modifiers (VK_LCONTROL, VK_RSHIFT, ...)
        KeyUp,        // vk
        Text,         // text: typed characters (UTF-16, no control characters), after their KeyDown
        MouseMove,    // window, x, y
        MouseButton,  // window, x, y, button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON), down
        MouseWheel,   // window, x, y, wheel (WHEEL_DELTA units, positive away from the user)
        MouseLeave,   // window: the pointer left the host window
        CloseRequest, // window: the desktop's close button or its close shortcut
        FocusGained,  // window: the desktop gave this host window the keyboard focus
        FocusLost,    // window: the focus went elsewhere (maybe to another of our windows)
        Expose,       // window: the host lost the window's contents; present it again
        Moved,        // window, x, y: the desktop moved the window (content origin, screen)
        HotKey,       // modifiers, vk, repeat: a combination the program grabbed (GrabHotKey) was
                      // pressed, whichever program has the focus; no window
        Minimized,    // window: the desktop minimised (iconified) the window
        Restored,     // window: the desktop showed a minimised window again
    };
    Kind kind = Kind::MouseMove;
    NativeWindow window = nullptr;
    UINT vk = 0;
    bool repeat = false;
    std::u16string text;
    int x = 0;
    int y = 0;
    UINT button = 0;
    bool down = false;
    int wheel = 0;
    UINT modifiers = 0; // HotKey: MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN
    uint64_t time = 0; // backend clock; 0 = now
};

struct Backend {
    const char* name = "";
    void* data = nullptr; // the backend's own state

    // Releases everything; the table is not used afterwards. Optional.
    void (*Shutdown)(Backend& self) = nullptr;

    // Host windows (required). Created hidden.
    NativeWindow (*CreateNative)(Backend& self, const HostWindowAttributes& spec) = nullptr;
    void (*DestroyNative)(Backend& self, NativeWindow window) = nullptr;
    // Shows or hides; `activate` asks the desktop to raise and focus it as it appears.
    void (*ShowNative)(Backend& self, NativeWindow window, bool show, bool activate) = nullptr;
    // Moves and sizes the content rectangle (screen coordinates).
    void (*SetNativeRect)(Backend& self, NativeWindow window, const RECT& rect) = nullptr;
    void (*SetNativeTitle)(Backend& self, NativeWindow window, const WCHAR* title) = nullptr;
    // Raises and focuses a shown window (activation by the program, a dialog in front of its owner).
    void (*RaiseNative)(Backend& self, NativeWindow window) = nullptr;
    // Optional: the frame's controls changed (a style change); `spec` carries them and `resizable`.
    void (*SetNativeFrame)(Backend& self, NativeWindow window, const HostWindowAttributes& spec) = nullptr;
    // Optional: minimises a shown window, or shows a minimised one again in its place.
    void (*SetNativeMinimized)(Backend& self, NativeWindow window, bool minimized) = nullptr;
    // Optional: the small window icon, 0xAARRGGBB pixels (not premultiplied), rows top to bottom.
    void (*SetNativeIcon)(Backend& self, NativeWindow window, int width, int height, const uint32_t* argb) = nullptr;

    // Shows the given rectangles of `surface` (the window's pixels) on the host window.
    void (*Present)(Backend& self, NativeWindow window, const Surface& surface, const RECT* rects,
                    size_t count) = nullptr;

    // Blocks until host input has been delivered through DeliverInput() or the clock reaches
    // `deadline` (absolute, on this backend's Now(); kNoDeadline: none), whichever comes first;
    // returns at once, after delivering what is waiting, when the deadline has passed (the core
    // polls with deadline 0). Must not spin: an idle program uses no CPU.
    void (*WaitEvents)(Backend& self, uint64_t deadline) = nullptr;
    uint64_t (*Now)(Backend& self) = nullptr;           // monotonic milliseconds
    SIZE (*ScreenSize)(Backend& self) = nullptr;

    // Optional hooks.
    void (*SetHostCursor)(Backend& self, StockCursor cursor) = nullptr;
    // Plays asynchronously, replacing whatever plays; false when there is no device.
    bool (*PlayClip)(Backend& self, const PcmClip& clip) = nullptr;
    void (*StopSound)(Backend& self) = nullptr;
    // Joystick slots the program may probe (ids 0..n-1); the subsystem may start on this first call.
    UINT (*JoystickCount)(Backend& self) = nullptr;
    bool (*JoystickCapabilities)(Backend& self, UINT id, JoystickCaps& caps) = nullptr;
    // False when no device is attached at `id`.
    bool (*JoystickPosition)(Backend& self, UINT id, JoystickState& state) = nullptr;
    // Hands a URL (http, https, mailto) to the desktop without a shell; true when that started.
    bool (*OpenUrl)(Backend& self, const std::string& utf8Url) = nullptr;
    // The host clipboard, and the selection a middle click pastes elsewhere (X's primary
    // selection), in the host's own line ends (LF).
    bool (*GetClipboardText)(Backend& self, std::u16string& text) = nullptr;
    bool (*SetClipboardText)(Backend& self, const std::u16string& text) = nullptr;
    // A system-wide hot key: from now on the desktop reports the combination (`modifiers` of
    // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN held with `vk`, and nothing else) as HotKey input,
    // whichever program has the focus, and no window sees it as keys. `anchor` is one of the
    // program's host windows, or null when it has none. Returns ERROR_SUCCESS, or the Win32
    // error: ERROR_HOTKEY_ALREADY_REGISTERED when another program holds the combination,
    // ERROR_NOT_SUPPORTED when the desktop has no system-wide hot keys or no name for the key.
    // Without the hook every hot key fails with ERROR_NOT_SUPPORTED.
    DWORD (*GrabHotKey)(Backend& self, NativeWindow anchor, UINT modifiers, UINT vk) = nullptr;
    void (*ReleaseHotKey)(Backend& self, UINT modifiers, UINT vk) = nullptr;
    bool (*SetPrimarySelectionText)(Backend& self, const std::u16string& text) = nullptr;
    // Whether the host's keyboard holds the modifier `vk` (VK_LSHIFT, VK_RSHIFT, VK_LCONTROL,
    // VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN) down now; true when the host cannot tell.
    // A modifier's release can reach no window of the program (the desktop keeps it, or it comes
    // while the window that saw the press is being closed); the core asks this when one of its
    // windows is activated or gets the desktop's focus, and lets go of what the host no longer
    // holds. Without the hook a lost release keeps its modifier down until it is pressed and
    // released again.
    bool (*ModifierHeld)(Backend& self, UINT vk) = nullptr;
};

// What the user asked of the host for this run (the platform's entry reads it from the command
// line and the environment). A backend applies what it can and ignores the rest.
struct HostSettings {
    int scale = 0; // windows shown at this integer scale, 1..4; 0: the backend chooses
};

// A backend as the registry lists it. `create` returns null when the backend cannot start here
// (no display, no library); `explicitOnly` backends are chosen only by name.
struct BackendBootstrap {
    const char* name;
    const char* description;
    bool explicitOnly;
    Backend* (*create)(const HostSettings& settings);
};

// Adds a backend to the registry, after those registered before it.
void RegisterBackend(const BackendBootstrap& bootstrap);
// The registered backends, in order of preference (the sdl backend first, then headless).
const BackendBootstrap* const* RegisteredBackends(size_t& count);

// Starts the backend named by $VARNOCLE_BACKEND, else the first that starts. Returns false (and
// writes why to `error`) when none could start. Idempotent once a backend runs.
bool StartBackend(std::string& error, const HostSettings& settings = {});
// Installs `backend` as the running one (tests: the headless backend); the core keeps using it
// for the rest of the run.
void UseBackend(Backend* backend);
Backend* RunningBackend();

// ---- Core services for backends -------------------------------------------------------------

// The one input entry. Events are queued and turned into messages, in order, when the program
// next reads its queue (never inside this call).
void DeliverInput(const InputEvent& event);

// The top-level window a host window belongs to, and back.
HWND WindowOfNative(NativeWindow window);
NativeWindow NativeOfWindow(HWND topLevel);

} // namespace platform
