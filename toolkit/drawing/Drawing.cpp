/*
 * Wraps one device context for painting. Begin takes it from BeginPaint on the owner's window,
 * AttachDC takes a context the caller supplies, and End (or the destructor) gives it back through
 * EndPaint only in the first case. Every drawing call returns at once without a context and
 * restores what it selected into the context before returning. The two colour-keyed bitmap calls
 * share ColourKeyedCopy, which builds a monochrome mask so that black pixels leave the target
 * unpainted.
 */
#include "toolkit/drawing/Drawing.h"

#include "toolkit/FontSpec.h"
#include "toolkit/GUIElement.h"

#include <algorithm>
#include <array>

namespace VornUtility {

namespace {

// The longest text drawn; the buffer has one more element, zeroed, so the copied text is always
// terminated.
constexpr size_t textLimit = 1023;

} // namespace

Drawing::Drawing(GUIElement* ownerElement) : owner(ownerElement) {}

Drawing::~Drawing() { End(); }

// Must be paired with End, which passes the same owner handle and paint structure to EndPaint.
void Drawing::Begin() { dc = BeginPaint(owner ? owner->handle : nullptr, &paint); }

void Drawing::AttachDC(HDC context)
{
    dc = context;
    attached = true;
}

void Drawing::End()
{
    // An attached context is only forgotten; EndPaint runs only for a context obtained by Begin.
    if (attached) {
        attached = false;
    } else if (dc) {
        EndPaint(owner ? owner->handle : nullptr, &paint);
    }
    dc = nullptr;
}

void Drawing::PaintText(int32_t px, int32_t py, int32_t w, int32_t h, const WideString& text, int32_t alignment,
    COLORREF colour, FontSpec* font)
{
    if (!dc)
        return;
    // The transparent background mode stays set on the context after the call.
    SetBkMode(dc, TRANSPARENT);
    std::array<WCHAR, textLimit + 1> buffer{};
    size_t length = std::min(text.size(), textLimit);
    std::copy_n(text.begin(), length, buffer.begin());
    // Any alignment other than 1 or 2 is treated as left.
    UINT format = alignment == 1 ? DT_RIGHT : alignment == 2 ? DT_CENTER : DT_LEFT;
    if (w == 0 || h == 0)
        format |= DT_NOCLIP;
    RECT box{px, py, px + w, py + h};
    HGDIOBJ previousFont = nullptr;
    if (font)
        previousFont = SelectObject(dc, font->GetFontHandle());
    COLORREF previousColour = SetTextColor(dc, colour);
    if (w != 0 && h != 0)
        DrawTextW(dc, buffer.data(), int(length), &box, format);
    else
        TextOutW(dc, px, py, buffer.data(), int(length));
    // Colour and font are restored in the reverse order of setting, leaving the context as the
    // caller had it.
    SetTextColor(dc, previousColour);
    if (font)
        SelectObject(dc, previousFont);
}

void Drawing::PaintTextNarrow(int32_t px, int32_t py, int32_t w, int32_t h, const std::string& text,
    int32_t alignment, COLORREF colour, FontSpec* font)
{
    PaintText(px, py, w, h, ToWide(text), alignment, colour, font);
}

int32_t Drawing::TextHeight(FontSpec* font)
{
    if (!dc || !font)
        return -1;
    // The font is selected only for measuring; the previous one goes back before returning,
    // whether the measurement succeeded or not.
    HGDIOBJ previous = SelectObject(dc, font->GetFontHandle());
    TEXTMETRICW metrics{};
    BOOL measured = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return measured ? metrics.tmHeight : -1;
}

void Drawing::FrameRectangle(int32_t px, int32_t py, int32_t w, int32_t h, COLORREF colour)
{
    if (!dc)
        return;
    // The null brush leaves the inside unpainted, so only the pen's outline is drawn.
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    Rectangle(dc, px, py, px + w, py + h);
    // The pen is deselected before DeleteObject, since a GDI object still selected into a context
    // must not be deleted.
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(pen);
}

void Drawing::FillRectangle(int32_t px, int32_t py, int32_t w, int32_t h, COLORREF colour)
{
    if (!dc)
        return;
    // The null pen draws no outline, so the brush alone paints.
    HPEN pen = CreatePen(PS_NULL, 1, 0);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Rectangle(dc, px, py, px + w, py + h);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Drawing::PaintBitmap(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap, int32_t sourceX,
    int32_t sourceY)
{
    if (!dc)
        return;
    // The bitmap is selected into a memory context compatible with the target so BitBlt can copy
    // from it; a failed step is reported and the remaining steps still run.
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        ReportError();
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (!BitBlt(dc, px, py, w, h, memory, sourceX, sourceY, SRCCOPY))
        ReportError();
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void Drawing::PaintBitmapTransparent(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap,
    int32_t sourceX, int32_t sourceY)
{
    ColourKeyedCopy(px, py, w, h, bitmap, sourceX, sourceY, false);
}

void Drawing::PaintBitmapStretched(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap)
{
    ColourKeyedCopy(px, py, w, h, bitmap, 0, 0, true);
}

void Drawing::ColourKeyedCopy(int32_t px, int32_t py, int32_t w, int32_t h, HBITMAP bitmap, int32_t sourceX,
    int32_t sourceY, bool stretch)
{
    if (!dc)
        return;
    HDC imageDC = CreateCompatibleDC(dc);
    HDC maskDC = CreateCompatibleDC(dc);
    if (!imageDC || !maskDC)
        ReportError();
    BITMAP size{};
    GetObjectW(bitmap, sizeof(BITMAP), &size);
    // The mask is monochrome and as large as the whole bitmap, so a source offset picks the same
    // pixels in the mask as in the image.
    HBITMAP mask = CreateBitmap(size.bmWidth, size.bmHeight, 1, 1, nullptr);
    if (!mask)
        ReportError();
    HGDIOBJ previousMask = SelectObject(maskDC, mask);
    HGDIOBJ previousImage = SelectObject(imageDC, bitmap);
    // Black is the background colour that the colour-to-monochrome copy below turns into white
    // mask pixels.
    SetBkColor(imageDC, RGB(0, 0, 0));
    // The mask is white where the bitmap is black (transparent) and black elsewhere.
    if (!BitBlt(maskDC, 0, 0, size.bmWidth, size.bmHeight, imageDC, 0, 0, SRCCOPY))
        ReportError();
    // Clear the opaque pixels to black, then OR the bitmap's colours in; its black changes nothing.
    // Relies on the target's default colours (white background, black text).
    if (stretch && w != 0 && h != 0) {
        if (!StretchBlt(dc, px, py, w, h, maskDC, 0, 0, size.bmWidth, size.bmHeight, SRCAND))
            ReportError();
        if (!StretchBlt(dc, px, py, w, h, imageDC, 0, 0, size.bmWidth, size.bmHeight, SRCPAINT))
            ReportError();
    } else {
        // Stretch with a zero width or height copies the whole bitmap from its top left; otherwise
        // w by h from the source offset. A 64 by 32 bitmap with w 0 copies 64 by 32 at (px, py).
        int32_t copyWidth = stretch ? size.bmWidth : w;
        int32_t copyHeight = stretch ? size.bmHeight : h;
        if (!BitBlt(dc, px, py, copyWidth, copyHeight, maskDC, sourceX, sourceY, SRCAND))
            ReportError();
        if (!BitBlt(dc, px, py, copyWidth, copyHeight, imageDC, sourceX, sourceY, SRCPAINT))
            ReportError();
    }
    // Each object is deselected before it is deleted, in the reverse order of selection.
    SelectObject(maskDC, previousMask);
    SelectObject(imageDC, previousImage);
    DeleteObject(mask);
    DeleteDC(maskDC);
    DeleteDC(imageDC);
}

HBITMAP Drawing::LoadBitmapFile(const std::string& path)
{
    WideString widePath = ToWide(path);
    // LR_CREATEDIBSECTION keeps the file's own pixel format instead of converting it to the
    // display's; the returned bitmap is not deleted here.
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, widePath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

// The error code is read and discarded; an override can act on it.
void Drawing::ReportError() { GetLastError(); }

} // namespace VornUtility
