#pragma once
// The window state an X11 window manager keeps for a window (_NET_WM_STATE), read back.

#include <SDL.h>

namespace platform::sdl {

// Whether the window manager shows `window` full screen (_NET_WM_STATE_FULLSCREEN). SDL 2 reports
// no such change when the desktop makes it: openbox offers it from its window menu even for a
// window that cannot be resized. False off X11.
bool IsFullscreenOnDesktop(SDL_Window* window);

} // namespace platform::sdl
