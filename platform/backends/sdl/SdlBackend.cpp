// The sdl backend: starting SDL the way the program expects its host to behave, and the table.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/x11/X11Errors.h"

#include <cstdlib>
#include <string>

namespace platform {

namespace sdl {

namespace {

struct SdlBackend {
    Backend table;
    State state;
};

void Shutdown(Backend& self)
{
    State& state = StateOf(self);
    CloseAudio(state);
    CloseJoysticks(state);
    ReleaseCursors(state);
    // An opener may be the browser itself, still running: it is not waited for.
    ReapChildren(state);
    SDL_Quit();
    delete static_cast<SdlBackend*>(self.data);
}

// SDL's defaults that differ from the desktop the program was written for.
void SetHostHints()
{
    // Windows leaves the screen saver alone unless a program asks otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The program reads its joystick while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A compositor keeps running as for any other window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the last window is the program's business (WM_CLOSE), not a quit request; and
    // SIGINT/SIGTERM end the program as they end any other, instead of becoming a quit event
    // that nobody reads.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface goes straight to the X server (shared memory where it can). SDL would
    // otherwise put a GL renderer behind it, which recreates the host window on the first
    // present and, without a GPU, renders every update in software a second time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that activates a window also reaches it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Only the desktops the user runs: with no display the program must say so, not take over the
// console through KMS nor have a display library complain on its behalf. SDL_VIDEODRIVER in the
// environment still wins.
bool ChooseVideoDriver()
{
    if (IsSet("SDL_VIDEODRIVER"))
        return true;
    std::string drivers;
    if (IsSet("DISPLAY"))
        drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty())
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

Backend* Create(const HostSettings& settings)
{
    if (!ChooseVideoDriver())
        return nullptr;
    SetHostHints();
    ToleratePeerWindowErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_StartTextInput();

    auto* backend = new SdlBackend;
    // Without a scale asked for, it is chosen when the program first shows a window and reads its
    // queue (FixScale).
    backend->state.requestedScale = settings.scale;
    if (settings.scale > 0)
        backend->state.scaling.Fix(settings.scale);
    Backend& t = backend->table;
    t.name = "sdl";
    t.data = backend;
    t.Shutdown = Shutdown;
    t.CreateNative = CreateNative;
    t.DestroyNative = DestroyNative;
    t.ShowNative = ShowNative;
    t.SetNativeRect = SetNativeRect;
    t.SetNativeTitle = SetNativeTitle;
    t.RaiseNative = RaiseNative;
    t.SetNativeFrame = SetNativeFrame;
    t.SetNativeMinimized = SetNativeMinimized;
    t.SetNativeIcon = SetNativeIcon;
    t.Present = Present;
    t.WaitEvents = WaitEvents;
    t.Now = Now;
    t.ScreenSize = ScreenSize;
    t.SetHostCursor = SetHostCursor;
    t.PlayClip = PlayClip;
    t.StopSound = StopSound;
    t.JoystickCount = JoystickCount;
    t.JoystickCapabilities = JoystickCapabilities;
    t.JoystickPosition = JoystickPosition;
    t.OpenUrl = OpenUrl;
    t.GetClipboardText = GetClipboardText;
    t.SetClipboardText = SetClipboardText;
    t.GrabHotKey = GrabHotKey;
    t.ReleaseHotKey = ReleaseHotKey;
    t.SetPrimarySelectionText = SetPrimarySelectionText;
    t.ModifierHeld = ModifierHeld;
    return &t;
}

} // namespace

State& StateOf(Backend& self)
{
    return static_cast<SdlBackend*>(self.data)->state;
}

} // namespace sdl

extern const BackendBootstrap sdlBootstrap;
const BackendBootstrap sdlBootstrap = {"sdl", "SDL2 windows on the desktop", false, sdl::Create};

} // namespace platform
