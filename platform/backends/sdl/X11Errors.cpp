// SDL 2.26 wakes its own waiting thread with a message sent to one of the program's windows over
// a second X connection. When that window is destroyed right after the event that caused the
// wake-up (a close request answered with DestroyWindow), the server can see the destruction
// first and answers the message with BadWindow, which Xlib's default handler turns into the end
// of the program. That error, and only that one, is ignored.
#include "platform/backends/sdl/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler previous = nullptr;

int IgnoreLateWakeUps(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previous ? previous(display, error) : 0;
}

} // namespace

void ToleratePeerWindowErrors()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previous = XSetErrorHandler(IgnoreLateWakeUps);
}

} // namespace platform::sdl
