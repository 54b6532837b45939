#pragma once
// The few GDI calls the window manager makes itself (erasing with the class brush, drawing
// borders, the default control colours). GDI declares and implements them in win32/Gdi.h; they
// are repeated here, with the same signatures, so the core does not depend on the order in which
// the header set grows.

#include <windows.h>

#include <cstdint>
#include <vector>

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
HBRUSH WINAPI GetSysColorBrush(int nIndex);
DWORD WINAPI GetSysColor(int nIndex);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);

namespace platform {

// An icon's pixels (0xAARRGGBB, rows top to bottom); false for a handle that is no icon.
bool IconImage(HICON icon, int& width, int& height, std::vector<uint32_t>& pixels);

} // namespace platform

namespace platform::core {

// System colour indices (COLOR_x), as GetSysColor numbers them.
constexpr int kColorWindow = 5;
constexpr int kColorWindowFrame = 6;
constexpr int kColorWindowText = 8;
constexpr int kColorBtnFace = 15;
constexpr int kColorBtnShadow = 16;
constexpr int kColorBtnHighlight = 20;
constexpr int kColor3DDarkShadow = 21;
constexpr int kColor3DLight = 22;

} // namespace platform::core
