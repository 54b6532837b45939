#pragma once
// Stands in for the window manager in GDI tests: windows are numbered surfaces, and every
// changed rectangle GDI reports is recorded.

#include "platform/core/Surface.h"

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
void Reset();

} // namespace gdi_fake
