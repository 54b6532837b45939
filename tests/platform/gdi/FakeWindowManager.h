#pragma once
// Stands in for the window manager in GDI tests: windows are numbered surfaces, and every
// changed rectangle GDI reports is recorded.

#include "platform/gdi/Surface.h"

#include <vector>

namespace gdi_fake {

struct ChangeRecord {
    HWND window;
    RECT rect;
};

// A window with a surface of `width` x `height`; its drawing target is the whole surface unless
// `SetTarget` narrows it.
HWND MakeWindow(int width, int height);
void SetTarget(HWND window, POINT origin, RECT clip);
platform::Surface& SurfaceOf(HWND window);
std::vector<ChangeRecord>& Changes();
// The window manager's DrawTarget for `window` (the whole surface or what SetTarget set), reporting
// its changes into Changes().
bool WindowDrawTarget(HWND window, bool clientArea, platform::DrawTarget& target);
void Reset();

} // namespace gdi_fake
