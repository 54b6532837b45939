// The object table and the stock objects.
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/FontCatalog.h"
#include "platform/gdi/SystemColors.h"

#include <unordered_map>

namespace platform::gdi {

namespace {

// Low values are left free: class backgrounds pass system colour indices + 1 as brushes.
uintptr_t nextHandle = 0x10000;

// A function-local static, so the table is built on first use whatever order other statics start
// in. It owns every object, and erasing an entry destroys the object.
std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>>& Table()
{
    static std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> table;
    return table;
}

// The flag is set before the object enters the table, so RemoveObject will never erase it.
HGDIOBJ MakePermanent(std::unique_ptr<GdiObject> object)
{
    object->permanent = true;
    return AddObject(std::move(object));
}

HGDIOBJ MakeStockBrush(COLORREF color, bool hollow)
{
    auto b = std::make_unique<Brush>();
    b->color = color;
    b->hollow = hollow;
    return MakePermanent(std::move(b));
}

HGDIOBJ MakeStockPen(int style, COLORREF color)
{
    auto p = std::make_unique<Pen>();
    p->style = style;
    p->color = color;
    return MakePermanent(std::move(p));
}

} // namespace

// The counter is incremented before it is returned, so the first value handed out is 0x10004 and
// every value is a multiple of 4 above the reserved low range. The counter only grows.
uintptr_t NewHandleValue()
{
    nextHandle += 4;
    return nextHandle;
}

// The object is stored under a value that has just been drawn from the counter, so the emplace
// never meets an existing key.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object)
{
    const uintptr_t value = NewHandleValue();
    Table().emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

GdiObject* FindObject(const void* handle)
{
    auto& table = Table();
    auto it = table.find(reinterpret_cast<uintptr_t>(handle));
    return it == table.end() ? nullptr : it->second.get();
}

// A permanent object reports success but stays in the table. A selected object is refused and also
// stays.
bool RemoveObject(const void* handle)
{
    auto& table = Table();
    auto it = table.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.end())
        return false;
    if (it->second->permanent)
        return true; // shared objects survive a "delete", as the system's do
    if (it->second->selectedCount > 0)
        return false; // still selected into a device context: the system refuses too
    table.erase(it);
    return true;
}

// Values 1..kSystemColorCount are read as a system colour index + 1, so 6 becomes
// GetSysColorBrush(5). Any other value is looked up as an ordinary brush handle.
Brush* FindBrush(HBRUSH brush)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= uintptr_t(kSystemColorCount))
        return FindObjectOf<Brush>(GetSysColorBrush(int(value - 1)), ObjectKind::Brush);
    return FindObjectOf<Brush>(brush, ObjectKind::Brush);
}

// Each index is built at most once and kept in the array. A null result leaves its slot empty, so
// that index is tried again on the next call.
HGDIOBJ StockObject(int index)
{
    static HGDIOBJ stock[DEFAULT_GUI_FONT + 1] = {};
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    if (stock[index])
        return stock[index];
    HGDIOBJ made = nullptr;
    switch (index) {
    case WHITE_BRUSH: made = MakeStockBrush(RGB(255, 255, 255), false); break;
    case LTGRAY_BRUSH: made = MakeStockBrush(RGB(192, 192, 192), false); break;
    case GRAY_BRUSH: made = MakeStockBrush(RGB(128, 128, 128), false); break;
    case DKGRAY_BRUSH: made = MakeStockBrush(RGB(64, 64, 64), false); break;
    case BLACK_BRUSH: made = MakeStockBrush(RGB(0, 0, 0), false); break;
    case NULL_BRUSH: made = MakeStockBrush(0, true); break;
    case WHITE_PEN: made = MakeStockPen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: made = MakeStockPen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: made = MakeStockPen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: made = MakeStockFont(index); break;
    default: return nullptr;
    }
    // This makes whatever was made permanent, including the fonts from MakeStockFont, which do not
    // go through MakePermanent here.
    if (made) {
        if (auto* o = FindObject(made))
            o->permanent = true;
    }
    stock[index] = made;
    return made;
}

// Built on the first call and made permanent, so every call returns the same handle and deleting
// it leaves it in place.
HBITMAP DefaultMemoryBitmap()
{
    static HGDIOBJ bitmap = nullptr;
    if (!bitmap) {
        auto b = std::make_unique<Bitmap>();
        b->width = b->height = 1;
        b->bitsPerPixel = 1;
        b->mono = true;
        b->pixels.assign(1, 0);
        bitmap = MakePermanent(std::move(b));
    }
    return static_cast<HBITMAP>(bitmap);
}

} // namespace platform::gdi
