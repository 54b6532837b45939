// The common-controls entry. Scroll bars, menus, the question box and the dialog-button calls
// live with the system controls.
#include <windows.h>

#include <commctrl.h>

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // The tooltip class, like the other system classes, exists from the start.
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
