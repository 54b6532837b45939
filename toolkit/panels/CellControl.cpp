/*
 * Paints a text cell itself whenever Paint runs: an optional background fill, the text centred
 * vertically, an optional "*" marker in the bottom-right corner and an optional image. Each setter
 * stores its value and invalidates the window, so the next paint shows it. After its own drawing,
 * Paint hands over to the element's paint handler.
 */
#include "toolkit/panels/CellControl.h"

#include "toolkit/FontSpec.h"
#include "toolkit/drawing/Drawing.h"

namespace VornUtility {

// A cell is skipped by Tab.
CellControl::CellControl(GUIElement* parentElement) : PanelChildren(parentElement) { tabStop = false; }

void CellControl::Invalidate()
{
    // Before Create there is no window to invalidate; the first paint shows the stored values
    // anyway.
    if (created)
        InvalidateRect(handle, nullptr, TRUE);
}

void CellControl::SetText(const WideString& value)
{
    GUIElement::SetText(value);
    Invalidate();
}

void CellControl::SetText(const std::string& value)
{
    SetText(ToWide(value));
    Invalidate();
}

void CellControl::SetTextColour(COLORREF colour)
{
    textColour = colour;
    Invalidate();
}

void CellControl::SetTextAlign(int32_t alignment)
{
    textAlign = alignment;
    Invalidate();
}

void CellControl::Paint()
{
    RECT client{};
    if (created && GetClientRect(handle, &client)) {
        // Built from the cell's font fields on each paint and deleted when it goes out of scope.
        FontSpec own(fontName, fontSize);
        own.bold = bold;
        own.italic = italic;
        own.underline = underline;
        own.fixedPitch = false;
        FontSpec* textFont = font ? font : &own;

        Drawing drawing(this);
        drawing.Begin();
        if (paintBackground)
            drawing.FillRectangle(client.left, client.top, client.right - client.left, client.bottom - client.top,
                backColor);
        // The own font is made (and deleted with `own`) in every paint, also when the element's font wins.
        int32_t textHeight = drawing.TextHeight(&own);
        if (font)
            textHeight = drawing.TextHeight(font);
        if (!text.empty()) {
            // Centres the text line: with a client height of 30 and a text height of 16, top is 7.
            int32_t top = (client.bottom - textHeight - client.top) / 2;
            drawing.PaintText(0, top, client.right - client.left, client.bottom - top, text, textAlign, textColour,
                textFont);
        }
        // The marker is a square with sides of textHeight in the bottom-right corner, with the "*"
        // centred in it.
        if (showMarker)
            drawing.PaintTextNarrow(client.right - textHeight, client.bottom - textHeight, textHeight, textHeight, "*", 2,
                textColour, textFont);
        if (image) {
            int32_t top = (client.bottom - imageHeight - client.top) / 2;
            // Right alignment keeps 3 pixels from the right edge and left alignment 3 from the
            // left; for a 100-wide cell and a 16-wide image, right gives 81 and centre gives 42.
            int32_t left = imageAlign == 1 ? client.right - imageWidth - 3
                         : imageAlign == 2 ? (client.right - imageWidth - client.left) / 2
                                           : 3;
            drawing.PaintBitmapStretched(left, top, imageWidth, imageHeight, image);
        }
        drawing.End();
    }
    // Runs whether or not the cell painted, and after End, so the handler draws over the finished
    // cell.
    CallPaintHandlerOverOwnPainting();
}

} // namespace VornUtility
