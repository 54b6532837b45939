#pragma once
// The window manager's side of GDI's surface contract (platform/gdi/Surface.h).

#include "platform/gdi/Surface.h"

#include <windows.h>

namespace platform {

// Fills `target` for `hwnd`: client area when `clientArea`, else the whole window, with
// SurfaceChanged as the target's change callback. False for a window that is gone or has no surface.
bool WindowDrawTarget(HWND hwnd, bool clientArea, DrawTarget& target);
// Records that `rect` (surface coordinates) of `topLevel`'s surface changed and must be presented.
void SurfaceChanged(HWND topLevel, const RECT& rect);

} // namespace platform
