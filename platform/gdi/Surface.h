#pragma once
// The pixel store of one top-level window, and what a window's device context draws into. GDI owns
// this contract: the window manager (which owns one surface per top-level window and presents the
// changed rectangles through the backend) fills a DrawTarget, GDI draws into it through a device
// context and reports what it changed through the target's own callback, so GDI never calls the
// window manager by name.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace platform {

// 32-bit pixels 0x00RRGGBB (blue in the low byte, as in a 32-bit DIB), rows top to bottom.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int w, int h) { width = w; height = h; pixels.assign(size_t(w) * size_t(h), 0); }
    uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
};

// Where a window's drawing lands: its top-level surface, the window's origin (client or whole
// window) in surface coordinates, and the clip in surface coordinates (already narrowed to the
// window, its visible part and, during a paint, the update region's bounds). `changed` hears of
// every rectangle (surface coordinates) drawing changed, with the window the DC was made for; null
// when nobody presents the surface.
struct DrawTarget {
    Surface* surface = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    void (*changed)(HWND window, const RECT& rect) = nullptr;
};

// A device context drawing into `target` on behalf of `hwnd` (BeginPaint, GetWindowDC, WM_CTLCOLOR*,
// WM_DRAWITEM); WindowFromDC answers `hwnd` for it. Released with ReleaseWindowDC.
HDC CreateWindowDC(HWND hwnd, const DrawTarget& target);
void ReleaseWindowDC(HDC hdc);

} // namespace platform
