#pragma once
// An icon's pixels, for the window manager's host window icons (WM_SETICON).

#include <windows.h>

#include <cstdint>
#include <vector>

namespace platform {

// The pixels of an icon (0xAARRGGBB, not premultiplied, rows top to bottom), for a host window's
// icon (WM_SETICON). False for a handle that is no icon of ours.
bool IconImage(HICON icon, int& width, int& height, std::vector<uint32_t>& pixels);

} // namespace platform
