#pragma once
// What the window manager asks of the controls layer: the system window classes it provides, its
// share of the default window procedure (menu bar, window scroll bars, keyboard menu access,
// non-client frames) and the cleanup of per-window data. The core calls these; nothing here calls
// back into the core's internals.

#include <windows.h>

#include <cstddef>

namespace platform::controls {

// A system window class: exists without registration, like "Button" on the real system.
struct SystemClass {
    const WCHAR* name;
    WNDPROC proc;
    UINT style;          // class style (CS_DBLCLKS, ...)
    LPCWSTR cursor;      // stock cursor id (IDC_ARROW, IDC_IBEAM), or null
    int background;      // system colour index + 1 for the class brush, 0 for none
};

// The classes "Button", "static", "edit", "tooltips_class32" and the internal ones the menus and
// the question box use.
const SystemClass* SystemClasses(size_t& count);

// DefWindowProcW hands every message here first; this layer answers WM_NCHITTEST and
// WM_NCLBUTTONDOWN on its menu bar and scroll bars, WM_SYSCOMMAND with SC_KEYMENU and
// WM_MOUSEWHEEL over a window with a vertical bar, closes an open menu when its window is
// deactivated or disabled, and on WM_NCDESTROY forgets a window's bars and destroys its menu bar.
// Returns true when it answered the message, with the answer in `result`; false leaves the
// message to the core's own default processing.
bool DefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Draws what this layer owns of a window's non-client band: the border (WS_BORDER), the sunken
// client edge (WS_EX_CLIENTEDGE), the menu bar and the window's own scroll bars.
void PaintNonClient(HWND hwnd);

// Height of the menu band a window shows for `menu` (0 for none).
int MenuBandHeight(HMENU menu);

} // namespace platform::controls
