#pragma once
// The few GDI calls the window manager makes itself (erasing with the class brush, drawing
// borders, the default control colours). GDI declares and implements them in win32/Gdi.h; they
// are repeated here, with the same signatures, so the core does not depend on the order in which
// the header set grows.

#include <windows.h>

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
HBRUSH WINAPI GetSysColorBrush(int nIndex);
DWORD WINAPI GetSysColor(int nIndex);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);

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
