// Pens, brushes and reading objects back.
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>

using namespace platform::gdi;

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME)
        return nullptr;
    auto pen = std::make_unique<Pen>();
    pen->style = iStyle;
    pen->width = std::max(1, cWidth);
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(AddObject(std::move(pen)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_unique<Brush>();
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

namespace {

// Copies a record the way the system does: null buffer asks for the size, otherwise at most `c`
// bytes of it, unless `whole` demands the full record.
int CopyRecord(const void* record, int size, int c, LPVOID pv, bool whole)
{
    if (!pv)
        return size;
    if (c <= 0 || (whole && c < size))
        return 0;
    const int n = std::min(c, size);
    std::memcpy(pv, record, size_t(n));
    return n;
}

} // namespace

int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv)
{
    GdiObject* o = FindObject(h);
    if (!o)
        return 0;
    switch (o->kind) {
    case ObjectKind::Bitmap: {
        const auto* b = static_cast<const Bitmap*>(o);
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->width;
        bm.bmHeight = b->height;
        // Device-dependent rows are padded to 16 bits, DIB rows to 32.
        const LONG bits = LONG(b->width) * b->bitsPerPixel;
        bm.bmWidthBytes = b->dibSection ? ((bits + 31) / 32) * 4 : ((bits + 15) / 16) * 2;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = WORD(b->bitsPerPixel);
        // Pixels are kept in our own 32-bit layout, not in the depth reported, so no pointer to
        // them is handed out.
        bm.bmBits = nullptr;
        return CopyRecord(&bm, int(sizeof bm), c, pv, true);
    }
    case ObjectKind::Font: {
        const auto* f = static_cast<const Font*>(o);
        return CopyRecord(&f->logFont, int(sizeof f->logFont), c, pv, false);
    }
    case ObjectKind::Pen: {
        const auto* p = static_cast<const Pen*>(o);
        LOGPEN lp{UINT(p->style), POINT{p->width, 0}, p->color};
        return CopyRecord(&lp, int(sizeof lp), c, pv, false);
    }
    case ObjectKind::Brush: {
        const auto* b = static_cast<const Brush*>(o);
        LOGBRUSH lb{UINT(b->hollow ? BS_NULL : BS_SOLID), b->color, 0};
        return CopyRecord(&lb, int(sizeof lb), c, pv, false);
    }
    case ObjectKind::Icon: return 0;
    }
    return 0;
}
