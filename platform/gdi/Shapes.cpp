// Filled and framed shapes and the block transfers, all through the generic raster path.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <vector>

using namespace platform::gdi;

namespace {

// Paints `area` (logical coordinates) with a solid colour as the pattern of PATCOPY.
RECT PaintSolid(DeviceContext& dc, Canvas& canvas, const RECT& area, COLORREF color)
{
    Brush solid;
    solid.color = color;
    // The temporary brush only carries the colour into ColorsFor; ToCanvas moves the logical
    // rectangle into canvas coordinates, and RasterOp then normalises and clips it.
    return RasterOp(canvas, ToCanvas(canvas, area), nullptr, dc.ColorsFor(canvas, &solid), PATCOPY);
}

// FillRect and FrameRect: `paint(dc, canvas, rect, colour)` in the brush's colour, returning the
// canvas rectangle it changed; a hollow brush paints nothing. 0 when a handle or the rectangle is
// missing or the DC has nothing to draw on.
template <typename Paint>
int PaintWithBrush(HDC hDC, const RECT* lprc, HBRUSH hbr, Paint paint)
{
    // The result is 1 even when a hollow brush paints nothing; only a missing DC, rectangle, brush
    // or canvas gives 0.
    auto* dc = FindDC(hDC);
    Brush* brush = FindBrush(hbr);
    if (!dc || !lprc || !brush)
        return 0;
    Canvas canvas;
    if (!dc->GetCanvas(canvas))
        return 0;
    if (!brush->hollow)
        dc->Changed(paint(*dc, canvas, *lprc, brush->color));
    return 1;
}

RECT Normalised(int left, int top, int right, int bottom)
{
    // Swapped corners are sorted, so Rectangle(10, 10, 0, 0) draws the same as Rectangle(0, 0, 10,
    // 10).
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

BOOL Transfer(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
    int wSrc, int hSrc, DWORD rop)
{
    auto* dst = FindDC(hdcDest);
    if (!dst)
        return FALSE;
    Canvas dstCanvas;
    if (!dst->GetCanvas(dstCanvas))
        return FALSE;
    BlitSource source;
    Canvas srcCanvas;
    std::vector<uint32_t> snapshot;
    // The source DC is looked up only when the operation reads it, so calls that use only the
    // pattern or the destination may pass any source handle.
    const bool usesSource = RopUsesSource(rop);
    if (usesSource) {
        auto* src = FindDC(hdcSrc);
        if (!src || !src->GetCanvas(srcCanvas))
            return FALSE;
        // Copying within one pixel store: read from a snapshot so overlapping areas stay intact.
        if (srcCanvas.pixels == dstCanvas.pixels) {
            // The whole store is copied and only the pixel pointer is redirected; without the
            // copy, an overlapping transfer would read pixels this same call had already
            // overwritten.
            snapshot.assign(srcCanvas.pixels, srcCanvas.pixels + size_t(srcCanvas.width) * size_t(srcCanvas.height));
            srcCanvas.pixels = snapshot.data();
        }
        source.canvas = &srcCanvas;
        // The source rectangle goes through the source canvas's own origin, and a negative width
        // or height stays negative so that it mirrors.
        source.rect = ToCanvas(srcCanvas, RECT{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc});
        source.background = PixelFromColorRef(src->bkColor);
    }
    // A hollow brush counts as no brush, so ColorsFor receives null just as when the operation
    // reads no pattern.
    const Brush* brush = RopUsesPattern(rop) ? dst->CurrentBrush() : nullptr;
    if (brush && brush->hollow)
        brush = nullptr;
    const RECT changed = RasterOp(dstCanvas, ToCanvas(dstCanvas, RECT{xDest, yDest, xDest + wDest, yDest + hDest}),
        usesSource ? &source : nullptr, dst->ColorsFor(dstCanvas, brush), rop);
    dst->Changed(changed);
    return TRUE;
}

} // namespace

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    Canvas canvas;
    if (!dc->GetCanvas(canvas))
        return FALSE;
    const RECT r = Normalised(left, top, right, bottom);
    const Pen* pen = dc->CurrentPen();
    const Brush* brush = dc->CurrentBrush();
    const bool framed = pen && pen->style != PS_NULL;
    RECT changed{0, 0, 0, 0};
    // With no pen, Rectangle(0, 0, 10, 10) fills 0..9 on each axis, which is 9 by 9 pixels.
    if (!framed) {
        // Without a pen the figure loses the pixel column and row the outline would have shared.
        if (brush && !brush->hollow)
            changed = PaintSolid(*dc, canvas, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush->color);
    } else {
        const LONG w = std::max(1, pen->width);
        // The interior is painted before the outline, so on a small rectangle the pen bands end on
        // top wherever the two overlap.
        if (brush && !brush->hollow)
            changed = PaintSolid(*dc, canvas, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, brush->color);
        // With pen width 1 on (0, 0, 10, 10): the top band covers y 0..1 and the bottom y 9..10,
        // and the left band covers x 0..1 and the right x 9..10, both spanning y 1..9; min and max
        // keep each band inside the rectangle when it is thinner than two pen widths.
        const RECT bands[4] = {
            {r.left, r.top, r.right, std::min(r.top + w, r.bottom)},
            {r.left, std::max(r.bottom - w, r.top), r.right, r.bottom},
            {r.left, r.top + w, std::min(r.left + w, r.right), r.bottom - w},
            {std::max(r.right - w, r.left), r.top + w, r.right, r.bottom - w},
        };
        for (const RECT& band : bands)
            changed = Union(changed, PaintSolid(*dc, canvas, band, pen->color));
    }
    dc->Changed(changed);
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    return PaintWithBrush(hDC, lprc, hbr, [](DeviceContext& dc, Canvas& canvas, const RECT& r, COLORREF color) {
        return PaintSolid(dc, canvas, r, color);
    });
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    return PaintWithBrush(hDC, lprc, hbr, [](DeviceContext& dc, Canvas& canvas, const RECT& r, COLORREF color) {
        // An empty rectangle draws nothing; otherwise four one-pixel bands line its inside edges,
        // and the corners are painted twice.
        if (IsEmpty(r))
            return RECT{};
        RECT changed = PaintSolid(dc, canvas, RECT{r.left, r.top, r.right, r.top + 1}, color);
        changed = Union(changed, PaintSolid(dc, canvas, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color));
        changed = Union(changed, PaintSolid(dc, canvas, RECT{r.left, r.top, r.left + 1, r.bottom}, color));
        return Union(changed, PaintSolid(dc, canvas, RECT{r.right - 1, r.top, r.right, r.bottom}, color));
    });
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc)
{
    auto* dc = FindDC(hDC);
    if (!dc || !lprc)
        return FALSE;
    Canvas canvas;
    if (!dc->GetCanvas(canvas))
        return FALSE;
    const RECT r = *lprc;
    if (IsEmpty(r))
        return TRUE;
    // Every other pixel of the outline, inverted; each pixel once, so a second call restores it.
    const BlitColors colors = dc->ColorsFor(canvas, nullptr);
    RECT changed{0, 0, 0, 0};
    // DSTINVERT reads neither source nor pattern, so no brush is needed, and parity is taken on
    // logical coordinates.
    auto invert = [&](LONG x, LONG y) {
        if (((x + y) & 1) == 0)
            changed = Union(changed, RasterOp(canvas, ToCanvas(canvas, RECT{x, y, x + 1, y + 1}), nullptr, colors, DSTINVERT));
    };
    for (LONG x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        // A one-row rectangle gets no separate bottom row, and the side loop skips the first and
        // last rows, so no pixel is inverted twice.
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
    dc->Changed(changed);
    return TRUE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    // Both sides share the same extents, so nothing scales, and SRCCOPY between stores of one kind
    // can take the plain-copy fast path.
    return Transfer(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
    int wSrc, int hSrc, DWORD rop)
{
    // Extents that differ in size or sign scale and mirror through the generic raster loop.
    return Transfer(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}
