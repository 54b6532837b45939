// Device contexts and the object selection rules.
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/GdiObjects.h"

#include <memory>
#include <unordered_map>

namespace platform::gdi {

namespace {

// Live DCs keyed by handle value. The table owns each DeviceContext, so erasing an entry destroys
// it and any pointer FindDC returned for it.
std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>>& Contexts()
{
    static std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> table;
    return table;
}

// Hold and Release keep each object's selectedCount equal to the number of DC slots holding it.
// SelectObject reads this count to refuse a bitmap already selected elsewhere.
void Hold(HGDIOBJ h)
{
    if (auto* o = FindObject(h))
        ++o->selectedCount;
}

void Release(HGDIOBJ h)
{
    // The count is never taken below zero, even for a slot that was never held.
    if (auto* o = FindObject(h); o && o->selectedCount > 0)
        --o->selectedCount;
}

} // namespace

// Every DC starts with the documented defaults: black pen, white brush, the system font.
HDC AddContext(std::unique_ptr<DeviceContext> dc)
{
    // Every slot is filled and held before the DC gets a handle, so RemoveContext can release all
    // four slots without checking.
    dc->pen = StockObject(BLACK_PEN);
    dc->brush = StockObject(WHITE_BRUSH);
    dc->font = StockObject(SYSTEM_FONT);
    Hold(dc->pen);
    Hold(dc->brush);
    Hold(dc->font);
    // Only memory DCs get a bitmap; a window DC draws on its target surface, and its bitmap slot
    // stays null.
    if (dc->kind == DeviceContext::Kind::Memory) {
        dc->bitmap = DefaultMemoryBitmap();
        Hold(dc->bitmap);
    }
    // The handle is nothing but the table key cast to HDC; FindDC reverses the cast.
    const uintptr_t value = NewHandleValue();
    Contexts().emplace(value, std::move(dc));
    return reinterpret_cast<HDC>(value);
}

bool RemoveContext(HDC hdc)
{
    auto& table = Contexts();
    auto it = table.find(reinterpret_cast<uintptr_t>(hdc));
    if (it == table.end())
        return false;
    DeviceContext& dc = *it->second;
    // Each selected object loses one count before the entry is erased, matching the holds taken by
    // AddContext and SelectObject.
    Release(dc.pen);
    Release(dc.brush);
    Release(dc.font);
    Release(dc.bitmap);
    table.erase(it);
    return true;
}

DeviceContext* FindDC(HDC hdc)
{
    auto& table = Contexts();
    auto it = table.find(reinterpret_cast<uintptr_t>(hdc));
    return it == table.end() ? nullptr : it->second.get();
}

bool DeviceContext::GetCanvas(Canvas& canvas) const
{
    if (kind == Kind::Window) {
        Surface* s = target.surface;
        // The pixel buffer must cover width × height: a 640×480 surface needs at least 307200
        // pixels, or the DC has no canvas.
        if (!s || s->width <= 0 || s->height <= 0 || s->pixels.size() < size_t(s->width) * size_t(s->height))
            return false;
        canvas.pixels = s->pixels.data();
        canvas.width = s->width;
        canvas.height = s->height;
        canvas.monochrome = false;
        canvas.origin = target.origin;
        // The window's clip is cut to the surface bounds. A clip of {-10,0,700,500} on a 640×480
        // surface becomes {0,0,640,480}.
        canvas.clip = Intersect(target.clip, RECT{0, 0, s->width, s->height});
        return true;
    }
    Bitmap* b = CurrentBitmap();
    if (!b || b->pixels.empty())
        return false;
    canvas.pixels = b->pixels.data();
    canvas.width = b->width;
    canvas.height = b->height;
    canvas.monochrome = b->monochrome();
    // A memory DC draws on its bitmap directly: no origin offset, and the whole bitmap is the
    // clip.
    canvas.origin = POINT{0, 0};
    canvas.clip = RECT{0, 0, b->width, b->height};
    return true;
}

void DeviceContext::Changed(const RECT& canvasRect) const
{
    // Only window DCs with a callback report changes, and empty rectangles are dropped. Memory DC
    // drawing is never reported.
    if (kind == Kind::Window && target.changed && !IsEmpty(canvasRect))
        target.changed(hwnd, canvasRect);
}

Pen* DeviceContext::CurrentPen() const { return FindObjectOf<Pen>(pen, ObjectKind::Pen); }
Brush* DeviceContext::CurrentBrush() const { return FindObjectOf<Brush>(brush, ObjectKind::Brush); }
Font* DeviceContext::CurrentFont() const { return FindObjectOf<Font>(font, ObjectKind::Font); }
Bitmap* DeviceContext::CurrentBitmap() const { return FindObjectOf<Bitmap>(bitmap, ObjectKind::Bitmap); }

BlitColors DeviceContext::ColorsFor(const Canvas& canvas, const Brush* patternBrush) const
{
    BlitColors colors;
    // Without a pattern brush the pattern is black. Each colour goes through PixelFor for this
    // canvas, so a monochrome bitmap gets its own pixel value.
    colors.pattern = patternBrush ? PixelFor(canvas, patternBrush->color) : kBlack;
    colors.text = PixelFor(canvas, textColor);
    colors.background = PixelFor(canvas, bkColor);
    return colors;
}

} // namespace platform::gdi

namespace platform {

HDC CreateWindowDC(HWND hwnd, const DrawTarget& target)
{
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->kind = gdi::DeviceContext::Kind::Window;
    dc->hwnd = hwnd;
    // The DrawTarget is copied into the DC; its surface pointer is shared with the window, not
    // owned by the DC.
    dc->target = target;
    return gdi::AddContext(std::move(dc));
}

void ReleaseWindowDC(HDC hdc)
{
    // Only window DCs are freed here; a memory DC handle is ignored, just as DeleteDC refuses
    // window DCs.
    if (auto* dc = gdi::FindDC(hdc); dc && dc->kind == gdi::DeviceContext::Kind::Window)
        gdi::RemoveContext(hdc);
}

} // namespace platform

using namespace platform::gdi;

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    // Null means "compatible with the screen"; any other handle must be a live DC.
    if (hdc && !FindDC(hdc))
        return nullptr;
    // The given hdc is only checked. The new memory DC gets the shared default bitmap like any
    // other.
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    return AddContext(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    auto* dc = FindDC(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Memory)
        return FALSE; // window DCs go back through ReleaseDC / EndPaint
    return RemoveContext(hdc) ? TRUE : FALSE;
}

HWND WINAPI WindowFromDC(HDC hDC)
{
    auto* dc = FindDC(hDC);
    return dc ? dc->hwnd : nullptr;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    auto* dc = FindDC(hdc);
    GdiObject* o = FindObject(h);
    if (!dc || !o)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case ObjectKind::Pen: slot = &dc->pen; break;
    case ObjectKind::Brush: slot = &dc->brush; break;
    case ObjectKind::Font: slot = &dc->font; break;
    case ObjectKind::Bitmap:
        if (dc->kind != DeviceContext::Kind::Memory)
            return nullptr;
        // A bitmap lives in one memory DC at a time (the shared default excepted).
        if (h != dc->bitmap && o->selectedCount > 0 && h != DefaultMemoryBitmap())
            return nullptr;
        slot = &dc->bitmap;
        break;
    // Icons cannot be selected into a DC.
    case ObjectKind::Icon: return nullptr;
    }
    if (!slot)
        return nullptr;
    HGDIOBJ previous = *slot;
    // Reselecting the current object changes no counts. Otherwise the new object is held before
    // the old is released.
    if (previous != h) {
        Hold(h);
        Release(previous);
        *slot = h;
    }
    // The previous handle is returned so the caller can select it back later.
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) { return RemoveObject(ho) ? TRUE : FALSE; }

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    auto* dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->bkColor;
    // The top byte is masked off: 0x01FF0000 is stored as 0x00FF0000.
    dc->bkColor = color & 0xFFFFFF;
    return old;
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    auto* dc = FindDC(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    auto* dc = FindDC(hdc);
    // Any mode but TRANSPARENT or OPAQUE is refused with 0 and leaves the mode unchanged.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    auto* dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return old;
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    auto* dc = FindDC(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    auto* dc = FindDC(hdc);
    if (!dc)
        return GDI_ERROR;
    UINT old = dc->textAlign;
    // The alignment flags are stored unchecked; only an unknown DC gives GDI_ERROR.
    dc->textAlign = align;
    return old;
}
