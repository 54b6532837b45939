// The web backend: the program in a browser page. Its table, and its start.
#include "platform/backends/web/WebBackend.h"

namespace platform::web {

namespace {

// The program is over: the page says so and offers to play again.
void Shutdown(Backend&)
{
    varnocle_web_ended();
}

Backend* CreateBackend()
{
    static State state;
    static Backend b;
    if (b.CreateNative)
        return &b;
    b.name = "web";
    b.data = &state;
    b.Shutdown = Shutdown;
    b.CreateNative = CreateNative;
    b.DestroyNative = DestroyNative;
    b.ShowNative = ShowNative;
    b.SetNativeRect = SetNativeRect;
    b.SetNativeTitle = SetNativeTitle;
    b.RaiseNative = RaiseNative;
    b.SetNativeFrame = SetNativeFrame;
    b.SetNativeIcon = SetNativeIcon;
    b.Present = Present;
    b.WaitEvents = WaitEvents;
    b.Now = Now;
    b.ScreenSize = ScreenSize;
    b.SetHostCursor = SetHostCursor;
    b.PlayClip = PlayClip;
    b.StopSound = StopSound;
    b.JoystickCount = JoystickCount;
    b.JoystickCapabilities = JoystickCapabilities;
    b.JoystickPosition = JoystickPosition;
    b.OpenUrl = OpenUrl;
    b.GetClipboardText = GetClipboardText;
    b.SetClipboardText = SetClipboardText;
    b.ModifierHeld = ModifierHeld;
    return &b;
}

} // namespace

State& StateOf(Backend& self)
{
    return *static_cast<State*>(self.data);
}

int WindowFlagsOf(const HostWindowAttributes& spec)
{
    return (spec.decorated ? kDecorated : 0) | (spec.popup ? kPopup : 0) | (spec.topmost ? kTopmost : 0) |
           (spec.decorated && spec.systemMenu ? kCloseBox : 0);
}

} // namespace platform::web

namespace platform {

// The page is this build's only screen: the scale is the page's (HostSettings do not apply).
extern const BackendBootstrap webBootstrap{"web", "windows in the browser page", false,
                                           [](const HostSettings&) { return web::CreateBackend(); }};

} // namespace platform
