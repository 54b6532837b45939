#pragma once
// A bitmap's pixels for the tests that draw: read back to compare, written to make fixtures. Two
// implementations: GDI's test access on our layer, GetDIBits and SetDIBits on the system's.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace testhost {

// The pixels of a bitmap as 0x00RRGGBB, rows top to bottom; false when the handle is no bitmap.
bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels);
// Replaces them (width times height values, rows top to bottom).
bool WriteBitmapPixels(HBITMAP bitmap, const std::vector<uint32_t>& pixels);

} // namespace testhost
