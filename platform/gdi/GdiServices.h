#pragma once
// What GDI offers the rest of the platform layer besides the Win32 calls and the device-context
// contract of platform/core/Surface.h.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace platform {

// The pixels of an icon (0xAARRGGBB, not premultiplied, rows top to bottom), for a host window's
// icon (WM_SETICON). False for a handle that is no icon of ours.
bool IconImage(HICON icon, int& width, int& height, std::vector<uint32_t>& pixels);

} // namespace platform
