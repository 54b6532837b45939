// FIXME: a stand-in for the few GDI calls the window manager makes, for as long as GDI is not
// part of this tree. Linked after the platform library, so the real GDI wins wherever it exists:
// an archive member is only taken for symbols still undefined. Draws solid fills only.
#include "platform/core/GdiServices.h"
#include "platform/core/Surface.h"

#include <windows.h>

HBRUSH WINAPI CreateSolidBrush(COLORREF color);
BOOL WINAPI DeleteObject(HGDIOBJ ho);

#include <map>
#include <memory>

namespace {

// One per device context handed out by CreateWindowDC; text and background colours are only stored
// so the setters can return the previous value, and FillRect does not use them.
struct FallbackDC {
    HWND hwnd;
    platform::DrawTarget target;
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
};

std::map<HDC, std::unique_ptr<FallbackDC>>& Contexts()
{
    static std::map<HDC, std::unique_ptr<FallbackDC>> contexts;
    return contexts;
}

std::map<HBRUSH, COLORREF>& Brushes()
{
    static std::map<HBRUSH, COLORREF> brushes;
    return brushes;
}

// Device contexts and brushes take handles from this one counter, 8 apart, so no brush handle ever
// equals a context handle.
uintptr_t nextHandle = 0x7F000000;

FallbackDC* Find(HDC hdc)
{
    auto it = Contexts().find(hdc);
    return it == Contexts().end() ? nullptr : it->second.get();
}

HBRUSH NewBrush(COLORREF color)
{
    const HBRUSH brush = reinterpret_cast<HBRUSH>(nextHandle += 8);
    Brushes()[brush] = color;
    return brush;
}

} // namespace

namespace platform {

// Gives no icon pixels for any icon.
bool IconImage(HICON, int&, int&, std::vector<uint32_t>&)
{
    return false;
}

HDC CreateWindowDC(HWND hwnd, const DrawTarget& target)
{
    const HDC hdc = reinterpret_cast<HDC>(nextHandle += 8);
    // The context keeps its window so fills can report the changed area for it.
    Contexts()[hdc] = std::make_unique<FallbackDC>(FallbackDC{hwnd, target});
    return hdc;
}

void ReleaseWindowDC(HDC hdc)
{
    Contexts().erase(hdc);
}

} // namespace platform

DWORD WINAPI GetSysColor(int nIndex)
{
    switch (nIndex) {
    case 5: // COLOR_WINDOW
        return RGB(255, 255, 255);
    case 6:  // COLOR_WINDOWFRAME
    case 8:  // COLOR_WINDOWTEXT
    case 21: // COLOR_3DDKSHADOW
        return RGB(0, 0, 0);
    case 16: // COLOR_BTNSHADOW
        return RGB(160, 160, 160);
    case 20: // COLOR_BTNHIGHLIGHT
        return RGB(255, 255, 255);
    default:
        // Every index not listed above gets light grey.
        return RGB(240, 240, 240);
    }
}

HBRUSH WINAPI GetSysColorBrush(int nIndex)
{
    // One brush per index, made on first request, so repeated calls return the same handle.
    static std::map<int, HBRUSH> cache;
    HBRUSH& brush = cache[nIndex];
    if (!brush)
        brush = NewBrush(GetSysColor(nIndex));
    return brush;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return NewBrush(color);
}

BOOL WINAPI DeleteObject(HGDIOBJ)
{
    // Nothing is freed: a brush stays in Brushes() and can still be used after this call.
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    FallbackDC* dc = Find(hDC);
    auto brush = Brushes().find(hbr);
    // An unknown context or brush, a null rectangle or a target without a surface fails with 0 and
    // draws nothing.
    if (!dc || !lprc || brush == Brushes().end() || !dc->target.surface)
        return 0;
    const platform::DrawTarget& t = dc->target;
    // Moves the rectangle from window to surface coordinates and clips it: origin (10, 20) turns
    // {0, 0, 5, 5} into {10, 20, 15, 25} before the clip.
    RECT r{lprc->left + t.origin.x, lprc->top + t.origin.y, lprc->right + t.origin.x, lprc->bottom + t.origin.y};
    IntersectRect(&r, &r, &t.clip);
    const COLORREF c = brush->second;
    // COLORREF keeps red in the low byte, the surface wants it high: RGB(255, 0, 0) is 0x0000FF
    // and becomes the pixel 0xFF0000.
    const uint32_t pixel = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            t.surface->Row(y)[x] = pixel;
    // Only an area that survived the clip is reported as changed.
    if (!IsRectEmpty(&r))
        platform::SurfaceChanged(dc->hwnd, r);
    return 1;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    FallbackDC* dc = Find(hdc);
    // CLR_INVALID, as the system returns for a bad context.
    if (!dc)
        return 0xFFFFFFFF;
    const COLORREF previous = dc->text;
    dc->text = color;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    FallbackDC* dc = Find(hdc);
    if (!dc)
        return 0xFFFFFFFF;
    const COLORREF previous = dc->background;
    dc->background = color;
    return previous;
}
