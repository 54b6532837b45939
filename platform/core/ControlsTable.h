#pragma once
// The table through which the controls layer joins the window manager, owned by the core: the
// system window classes the controls provide, and their share of the default window procedure.
// The controls register it (RegisterControls) when the platform's parts are joined at start; the
// core calls through it and never names the controls. Without a table the core runs with no system
// classes and its own default processing only.

#include <windows.h>

#include <cstddef>

namespace platform::core {

// A system window class: exists without registration, like "Button" on the real system.
struct SystemClass {
    const WCHAR* name;
    WNDPROC proc;
    UINT style;          // class style (CS_DBLCLKS, ...)
    LPCWSTR cursor;      // stock cursor id (IDC_ARROW, IDC_IBEAM), or null
    int background;      // system colour index + 1 for the class brush, 0 for none
};

struct ControlsTable {
    // The classes "Button", "static", "edit", "tooltips_class32" and the internal ones of the menus
    // and the question box.
    const SystemClass* classes = nullptr;
    size_t classCount = 0;

    // DefWindowProcW hands every message here first: the controls answer WM_NCHITTEST and
    // WM_NCLBUTTONDOWN on the menu bar and scroll bars, WM_SYSCOMMAND with SC_KEYMENU and
    // WM_MOUSEWHEEL over a window with a vertical bar, close an open menu when its window is
    // deactivated or disabled, and on WM_NCDESTROY forget a window's bars and destroy its menu bar.
    // True when they answered the message, with the answer in `result`; false leaves it to the
    // core's default processing.
    bool (*defaultProc)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = nullptr;

    // On WM_NCPAINT, after the core has drawn the border (WS_BORDER) and the sunken client edge
    // (WS_EX_CLIENTEDGE): the menu bar and the window's own scroll bars.
    void (*paintNonClient)(HWND hwnd) = nullptr;
};

void RegisterControls(const ControlsTable& table);
// The registered table (all null before registration).
const ControlsTable& RegisteredControls();

} // namespace platform::core
