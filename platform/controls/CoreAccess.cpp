// The controls layer's window onto the window manager's bookkeeping.
#include "platform/controls/CoreAccess.h"

#include "platform/controls/ControlSupport.h"
#include "platform/core/WindowManager.h"

namespace platform::controls {

uintptr_t NewMenuHandleValue()
{
    return core::NewHandleValue();
}

bool AttachMenuBar(HWND hwnd, HMENU menu, int bandHeight)
{
    // Unknown handles and child windows are refused; only top-level windows carry a menu bar.
    core::Window* w = core::FindOrFail(hwnd);
    if (!w || w->IsChild())
        return false;
    const int oldBand = w->menuBand;
    w->menu = menu;
    // Removing the menu gives the band zero height, whatever `bandHeight` says.
    w->menuBand = menu ? bandHeight : 0;
    // Only a change of band height touches the layout. Swapping one menu for another of the same
    // height sends no WM_SIZE and forces no repaint.
    if (oldBand != w->menuBand) {
        // The window keeps its size; the client area gives the band its height.
        const RECT client = core::ClientRectOf(*w);
        // WM_SIZE carries the new client size so the window lays out its content again. The redraw
        // then covers the frame, where the band is painted, and all children.
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return true;
}

HMENU AttachedMenuBar(HWND hwnd)
{
    const core::Window* w = core::Find(hwnd);
    return w && !w->IsChild() ? w->menu : nullptr;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> result;
    // The order of `topLevels` is kept; windows being destroyed are left out.
    for (HWND hwnd : core::GetState().topLevels) {
        const core::Window* w = core::Find(hwnd);
        if (w && !w->destroying)
            result.push_back(hwnd);
    }
    return result;
}

bool ReadClipboardText(WideString& text)
{
    Backend& backend = core::TheBackend();
    std::u16string value;
    // A backend without clipboard reading, or one whose read fails, answers false and leaves
    // `text` as it was.
    if (!backend.GetClipboardText || !backend.GetClipboardText(backend, value))
        return false;
    text.assign(value.begin(), value.end());
    return true;
}

bool WriteClipboardText(const WideString& text)
{
    Backend& backend = core::TheBackend();
    if (!backend.SetClipboardText)
        return false;
    return backend.SetClipboardText(backend, std::u16string(text.begin(), text.end()));
}

} // namespace platform::controls
