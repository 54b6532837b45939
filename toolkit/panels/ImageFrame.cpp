/*
 * Paints one tile of a shared sheet into the frame, leaving black pixels transparent unless
 * transparent is false.
 */
#include "toolkit/panels/ImageFrame.h"

#include "toolkit/drawing/Drawing.h"

namespace VornUtility {

ImageFrame::ImageFrame(GUIElement* parentElement, HBITMAP sheet, int32_t column)
    : PanelChildren(parentElement), bitmap(sheet), tileColumn(column)
{
    tabStop = false;
}

void ImageFrame::Paint()
{
    RECT client{};
    if (created && bitmap && GetClientRect(handle, &client)) {
        Drawing drawing(this);
        drawing.Begin();
        if (paintBackground)
            drawing.FillRectangle(client.left, client.top, client.right - client.left, client.bottom - client.top,
                backColor);
        // Width and height, read after GetSize, are both the tile size and the copy size: a 32 by
        // 32 frame at column 3, row 1 copies the sheet's 32 by 32 pixels starting at (96, 32).
        GetSize();
        if (transparent)
            drawing.PaintBitmapTransparent(0, 0, width, height, bitmap, tileColumn * width, tileRow * height);
        else
            drawing.PaintBitmap(0, 0, width, height, bitmap, tileColumn * width, tileRow * height);
        drawing.End();
    }
    CallPaintHandlerOverOwnPainting();
}

} // namespace VornUtility
