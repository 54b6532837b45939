/*
 * Creates the native button, owner-drawn on request, and places its bitmap or icon for the owner
 * drawing.
 */
#include "toolkit/Button.h"

#include "toolkit/drawing/Drawing.h"

namespace VornUtility {

Button::Button(GUIElement* parentElement, const std::string& caption) : Child(nullptr)
{
    HostWithCaption(parentElement, "button", caption);
}

void Button::Create()
{
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Without BS_OWNERDRAW the system draws the button itself and no WM_DRAWITEM comes for it.
    if (ownerDraw)
        style |= BS_OWNERDRAW;
    CreateNativeChild(0, WIDE("Button"), style);
}

int32_t Button::DrawImage(Drawing& drawing, const RECT& item, bool)
{
    int32_t h = item.bottom - item.top;
    // A bitmap wins over an icon; e.g. a 16 by 16 bitmap in a 40-high item sits at y 12 and the
    // text starts at left + 24.
    if (HBITMAP image = enabled ? bitmap : disabledBitmap) {
        BITMAP size{};
        GetObjectW(image, sizeof(BITMAP), &size);
        drawing.PaintBitmapStretched(item.left + 5, (h - size.bmHeight) / 2, size.bmWidth, size.bmHeight, image);
        return item.left + 5 + size.bmWidth + 3;
    }
    if (HICON picture = enabled ? icon : disabledIcon) {
        if (drawing.dc)
            DrawIconEx(drawing.dc, item.left + 5, (h - 32) / 2, picture, 32, 32, 0, nullptr, DI_NORMAL | DI_COMPAT);
        return item.left + 40;
    }
    return 0;
}

} // namespace VornUtility
