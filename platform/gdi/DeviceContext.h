#pragma once
// Device contexts: the drawing state (selected objects, colours, modes) and what they draw on, a
// memory DC's selected bitmap or a window's top-level surface.

#include "platform/gdi/Surface.h"
#include "platform/gdi/Raster.h"

#include <windows.h>

#include <memory>

namespace platform::gdi {

struct Bitmap;
struct Brush;
struct Font;
struct Pen;

struct DeviceContext {
    enum class Kind { Memory, Window };
    Kind kind = Kind::Memory;
    HWND hwnd = nullptr;   // window DCs: the window drawn for (WindowFromDC)
    DrawTarget target;     // window DCs: surface, origin and clip in surface coordinates

    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr; // memory DCs only

    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;

    // What the DC draws on now; false when there is nothing (a window gone, no surface).
    bool GetCanvas(Canvas& canvas) const;
    // Reports a changed rectangle (canvas coordinates): a window DC passes it to the window
    // manager, which presents it.
    void Changed(const RECT& canvasRect) const;

    Pen* CurrentPen() const;
    Brush* CurrentBrush() const;
    Font* CurrentFont() const;
    Bitmap* CurrentBitmap() const;

    // The colours a raster operation needs on `canvas`, with `brush` (or none) as the pattern.
    BlitColors ColorsFor(const Canvas& canvas, const Brush* patternBrush) const;
};

DeviceContext* FindDC(HDC hdc);
// Registers a DC with the documented defaults selected; returns its handle.
HDC AddContext(std::unique_ptr<DeviceContext> dc);
// Frees a DC, deselecting its objects; false for an unknown handle.
bool RemoveContext(HDC hdc);

// Logical rectangle -> canvas rectangle.
inline RECT ToCanvas(const Canvas& c, const RECT& r)
{
    return RECT{r.left + c.origin.x, r.top + c.origin.y, r.right + c.origin.x, r.bottom + c.origin.y};
}

} // namespace platform::gdi
