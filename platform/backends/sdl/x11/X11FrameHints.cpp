// The Motif window-manager hints: a property of five 32-bit values (flags, functions,
// decorations, input mode, status) that window managers read to decide which frame controls and
// operations to offer.
#include "platform/backends/sdl/x11/X11FrameHints.h"

#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

namespace {

// Which of the values below are given.
constexpr long kHintFunctions = 1L << 0;
constexpr long kHintDecorations = 1L << 1;

// Functions: what the window manager lets the user do to the window.
constexpr long kFunctionResize = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionMinimize = 1L << 3;
constexpr long kFunctionMaximize = 1L << 4;
constexpr long kFunctionClose = 1L << 5;

// Decorations: what the frame shows.
constexpr long kDecorBorder = 1L << 1;
constexpr long kDecorResizeHandles = 1L << 2;
constexpr long kDecorTitle = 1L << 3;
constexpr long kDecorMenu = 1L << 4;
constexpr long kDecorMinimize = 1L << 5;
constexpr long kDecorMaximize = 1L << 6;

} // namespace

void ApplyFrameHints(SDL_Window* window, const HostWindowAttributes& spec)
{
    if (!window || !spec.decorated)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    long functions = kFunctionMove;
    long decorations = kDecorBorder | kDecorTitle;
    if (spec.resizable) {
        functions |= kFunctionResize;
        decorations |= kDecorResizeHandles;
    }
    if (spec.minimizeBox) {
        functions |= kFunctionMinimize;
        decorations |= kDecorMinimize;
    }
    if (spec.maximizeBox) {
        functions |= kFunctionMaximize;
        decorations |= kDecorMaximize;
    }
    if (spec.systemMenu) {
        functions |= kFunctionClose;
        decorations |= kDecorMenu;
    }
    // Format 32 properties are handed to Xlib as an array of long, whatever long's size.
    long hints[5] = {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, info.info.x11.window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
}

} // namespace platform::sdl
