// _NET_WM_STATE: a list of atoms the window manager sets on a client window, one per state.
#include "platform/backends/sdl/x11/X11WindowState.h"

#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

// Reads the window's _NET_WM_STATE atom list and looks for the fullscreen atom; a null window,
// missing WM info, another subsystem or a failed property read all give false.
bool IsFullscreenOnDesktop(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for at most 64 32-bit items from offset 0 without deleting the property, so an atom
    // past the 64th is not seen.
    if (XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) != Success)
        return false;
    bool found = false;
    // A property that does not exist still returns Success, with type None and format 0, so these
    // checks leave found false.
    if (data && type == XA_ATOM && format == 32) {
        // Format 32 items come back from Xlib as an array of long-sized values, the size of an
        // Atom.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullscreen;
    }
    // Xlib allocated the buffer; it is freed on every path that got past Success.
    if (data)
        XFree(data);
    return found;
}

} // namespace platform::sdl
