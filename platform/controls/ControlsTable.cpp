// The table the controls hand the window manager: the system window classes this layer provides,
// and its share of the default window procedure and of the non-client paint.
#include "platform/controls/ControlsTable.h"

#include "platform/controls/MenuModel.h"
#include "platform/controls/ScrollBars.h"
#include "platform/controls/SystemProcs.h"
#include "platform/core/ControlsServices.h"

#include <windowsx.h>

namespace platform::controls {

namespace {

// Each entry gives a class name, its window procedure, its class styles, its cursor and its
// background. The background is a system color index plus one, as a Win32 class brush field takes
// it, or 0 where the entry gives none.
const core::SystemClass classes[] = {
    {u"Button", &ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0},
    {u"Static", &StaticProc, CS_DBLCLKS, IDC_ARROW, 0},
    {u"Edit", &EditProc, CS_DBLCLKS, IDC_IBEAM, 0},
    {u"tooltips_class32", &TooltipProc, CS_DBLCLKS, IDC_ARROW, 0},
    {kMenuPopupClass, &MenuPopupProc, CS_DBLCLKS, IDC_ARROW, COLOR_MENU + 1},
    {kQuestionBoxClass, &QuestionBoxProc, 0, IDC_ARROW, COLOR_BTNFACE + 1},
};

// Answers true, with `result` set, when it has handled the message alone. False leaves the message
// to the rest of the default handling, even where something was done first, as on activation
// changes and destruction.
bool DefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case WM_NCHITTEST: {
        // HTNOWHERE means the point is on neither scroll bar, so the ordinary hit test decides.
        const LRESULT hit = HitTestScrollBars(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit == HTNOWHERE)
            return false;
        result = hit;
        return true;
    }
    case WM_NCLBUTTONDOWN: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A press on a scroll bar is handed to TrackScrollBar, with SB_VERT for the vertical bar
        // and SB_HORZ otherwise, and is consumed.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            TrackScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, pt);
            result = 0;
            return true;
        }
        // A press on the menu band opens the item under the point. A press on the band between
        // items opens nothing but is still consumed.
        if (wParam == HTMENU) {
            const int item = MenuBarItemAt(hwnd, pt);
            if (item >= 0)
                TrackMenuBar(hwnd, item, MenuStart::Click);
            result = 0;
            return true;
        }
        return false;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command carry other data, so they are masked off before
        // the compare.
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            result = 0;
            // A window without a menu bar still consumes the key-menu command, so nothing else
            // acts on it.
            if (!GetMenu(hwnd))
                return true;
            // A zero character (Alt pressed and released alone) highlights the first item. A space
            // is consumed and opens nothing.
            if (lParam == 0 || lParam == u' ') {
                if (lParam == 0)
                    TrackMenuBar(hwnd, 0, MenuStart::Highlight);
                return true;
            }
            // Any other character opens the item whose mnemonic it is. With no match nothing
            // opens, but the command is still consumed.
            const int item = MenuBarItemForMnemonic(hwnd, WCHAR(lParam));
            if (item >= 0)
                TrackMenuBar(hwnd, item, MenuStart::Mnemonic);
            return true;
        }
        return false;
    // Deactivation, a disabling WM_ENABLE, an inactive caption and cancel mode all close any menu
    // open for this window. Each still answers false, so the default handling runs as well.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            CancelMenuOf(hwnd);
        return false;
    case WM_NCACTIVATE:
    case WM_ENABLE:
        if (!wParam)
            CancelMenuOf(hwnd);
        return false;
    case WM_CANCELMODE:
        CancelMenuOf(hwnd);
        return false;
    case WM_NCDESTROY:
        ForgetScrollBars(hwnd);
        // A window's menu bar goes with it.
        if (HMENU bar = GetMenu(hwnd))
            DestroyMenu(bar);
        return false;
    default:
        return false;
    }
}

void PaintNonClient(HWND hwnd)
{
    // The menu band is painted only when the window has a menu; the scroll bars are painted after
    // it.
    if (GetMenu(hwnd))
        PaintMenuBar(hwnd);
    PaintScrollBars(hwnd);
}

} // namespace

// The table is built on the first call and the same object is returned every time. Its count comes
// from the array's size, so a new entry in `classes` needs no other change.
const core::ControlsTable& Table()
{
    static const core::ControlsTable table{classes, sizeof(classes) / sizeof(classes[0]), &DefaultProc,
                                           &PaintNonClient};
    return table;
}

} // namespace platform::controls
