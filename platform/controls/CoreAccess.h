#pragma once
// The few things the controls layer needs from the window manager beyond the Win32 calls
// themselves: fresh handle values, a window's menu bar, the program's top-level windows and the
// host clipboard.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace platform::controls {

// A handle value never used before in this run (windows and menus share the sequence).
uintptr_t NewMenuHandleValue();

// Attaches `menu` as `hwnd`'s menu bar (null removes it): the band above the client area takes
// `bandHeight` pixels of the window, so the client area shrinks. False when `hwnd` is no window
// or is a child window.
bool AttachMenuBar(HWND hwnd, HMENU menu, int bandHeight);
HMENU AttachedMenuBar(HWND hwnd);

// The program's top-level windows, front to back.
std::vector<HWND> TopLevelWindows();

} // namespace platform::controls
