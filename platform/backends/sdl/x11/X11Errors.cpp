// SDL 2.26 wakes its own waiting thread with a message sent to one of the program's windows over
// a second X connection. When that window is destroyed right after the event that caused the
// wake-up (a close request answered with DestroyWindow), the server can see the destruction
// first and answers the message with BadWindow, which Xlib's default handler turns into the end
// of the program. That error is ignored. A key grab of a combination another client holds is
// answered with BadAccess: that one is counted, for the hot key that asked to learn it failed.
// Every other error goes on to the handler before.
#include "platform/backends/sdl/x11/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler previous = nullptr;
unsigned long refusedGrabs = 0;

int Tolerate(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    if (error->error_code == BadAccess && error->request_code == X_GrabKey) {
        ++refusedGrabs;
        return 0;
    }
    return previous ? previous(display, error) : 0;
}

} // namespace

void ToleratePeerWindowErrors()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previous = XSetErrorHandler(Tolerate);
}

unsigned long RefusedKeyGrabs()
{
    return refusedGrabs;
}

} // namespace platform::sdl
