#pragma once
// The short-lived painting object of one paint. An element that paints itself makes one on the
// stack, points it at a device context (Begin for its own WM_PAINT, AttachDC for a context the
// system lends, such as an owner-drawn item's), draws, and ends it. Nothing is cached between
// operations: pens, brushes, memory contexts and masks are made and deleted inside each one.
// Pure black is the transparent colour of the colour-keyed copies.

#include <windows.h>

#include "toolkit/TextRules.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class FontSpec;
class GUIElement;

class Drawing {
public:
    explicit Drawing(GUIElement* ownerElement);
    // Ends the paint when that has not happened yet.
    virtual ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    void Begin();
    // The context stays the caller's: it is neither deleted nor released.
    void AttachDC(HDC context);
    // A second End does nothing.
    void End();

    // Alignment 0 left, 1 right, 2 centre. A width or height of 0 draws unclipped at (x, y) and
    // ignores the alignment. Text beyond 1023 characters is cut. A null font keeps the context's.
    void PaintText(int32_t px, int32_t py, int32_t w, int32_t h, const WideString& text, int32_t alignment,
        COLORREF colour, FontSpec* font);
    void PaintTextNarrow(int32_t px, int32_t py, int32_t w, int32_t h, const std::string& text, int32_t alignment,
        COLORREF colour, FontSpec* font);
    // -1 without a context or a font.
    int32_t TextHeight(FontSpec* font);
    // A one-pixel outline inside px..px+w-1, py..py+h-1.
    void FrameRectangle(int32_t px, int32_t py, int32_t w, int32_t h, COLORREF colour);
    // Fills w-1 by h-1 pixels (a rectangle drawn with the null pen).
    void FillRectangle(int32_t px, int32_t py, int32_t w, int32_t h, COLORREF colour);
    void PaintBitmap(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap, int32_t sourceX, int32_t sourceY);
    void PaintBitmapTransparent(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap, int32_t sourceX,
        int32_t sourceY);
    // The whole bitmap, stretched to w by h when both are non-zero, else at its own size.
    void PaintBitmapStretched(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap);
    // Null for a missing or unreadable file.
    static HBITMAP LoadBitmapFile(const std::string& path);

    // Called after a GDI step that failed; the painted area simply lacks that part.
    virtual void ReportError();

    GUIElement* owner = nullptr;
    HDC dc = nullptr;
    bool attached = false;
    PAINTSTRUCT paint{};

private:
    void ColourKeyedCopy(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap, int32_t sourceX,
        int32_t sourceY, bool stretch);
};

} // namespace VornUtility
