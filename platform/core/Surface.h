#pragma once
// The pixel store of one top-level window, and what a window's device context draws into.
// Shared by the window manager (which owns one surface per top-level window and presents the
// changed rectangles through the backend) and GDI (which draws into it through device contexts).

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
// window, its visible part and, during a paint, the update region's bounds).
struct DrawTarget {
    Surface* surface = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
};

// Implemented by the window manager (core).
// Fills `target` for `hwnd`: client area when `clientArea`, else the whole window. False for a
// window that is gone or has no surface.
bool WindowDrawTarget(HWND hwnd, bool clientArea, DrawTarget& target);
// Records that `rect` (surface coordinates) of `topLevel`'s surface changed and must be presented.
void SurfaceChanged(HWND topLevel, const RECT& rect);

// Implemented by GDI.
// A device context drawing into `target` on behalf of `hwnd` (BeginPaint, GetWindowDC, WM_CTLCOLOR*,
// WM_DRAWITEM); WindowFromDC answers `hwnd` for it. Released with ReleaseWindowDC.
HDC CreateWindowDC(HWND hwnd, const DrawTarget& target);
void ReleaseWindowDC(HDC hdc);

} // namespace platform
