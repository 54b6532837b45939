#pragma once
// Test access to what GDI keeps behind its handles: a bitmap's pixels and the installed face a font
// resolved to. Tests only; the program reads pixels through BitBlt like any Win32 program.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gdi_test {

// Pixels 0x00RRGGBB, rows top to bottom (a monochrome bitmap: 0x000000 or 0xFFFFFF).
bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels);
// Replaces every pixel (size must match); for fixtures.
bool WriteBitmapPixels(HBITMAP bitmap, const std::vector<uint32_t>& pixels);
// The installed family a font object draws with; empty for no font.
std::string ResolvedFamily(HFONT font);

} // namespace platform::gdi_test
