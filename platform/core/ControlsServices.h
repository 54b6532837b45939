#pragma once
// What the window manager exports for its controls layer beyond the Win32 calls themselves: fresh
// handle values, a window's menu bar, the program's top-level windows and the host clipboard. The
// controls include this header of the core's and nothing else of it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::core {

// A handle value never used before in this run (windows and menus share the sequence).
uintptr_t NewMenuHandleValue();

// Attaches `menu` as `hwnd`'s menu bar (null removes it): the band above the client area takes
// `bandHeight` pixels of the window, so the client area shrinks. False when `hwnd` is no window
// or is a child window.
bool AttachMenuBar(HWND hwnd, HMENU menu, int bandHeight);
HMENU AttachedMenuBar(HWND hwnd);

// The program's top-level windows, front to back.
std::vector<HWND> TopLevelWindows();

// The host clipboard's text, with the system's CR LF line ends (the host uses LF). False when the
// host has no clipboard or no text on it.
bool ReadClipboardText(std::u16string& text);
bool WriteClipboardText(const std::u16string& text);
// Text the user selected, for the host's primary selection (X's middle-click paste).
void WritePrimarySelection(const std::u16string& text);

} // namespace platform::core
