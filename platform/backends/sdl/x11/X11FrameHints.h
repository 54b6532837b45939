#pragma once
// What a window's frame offers, told to X11 window managers through the Motif hints they read.

#include "platform/core/Backend.h"

#include <SDL.h>

namespace platform::sdl {

// Sets _MOTIF_WM_HINTS (functions and decorations) on a decorated window from its frame controls:
// moving always, resizing with a sizing border, minimising and maximising with their boxes,
// closing with the system menu. Does nothing for a borderless window (SDL keeps its own hint) or
// off X11.
void ApplyFrameHints(SDL_Window* window, const HostWindowAttributes& spec);

} // namespace platform::sdl
