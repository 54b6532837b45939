#pragma once
// The GDI object table: pens, brushes, bitmaps, fonts and icons behind their handles. Handle values
// come from one counter shared with device contexts and are never handed out twice in a run, so a
// stale handle can only miss, never hit another object.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi {

enum class ObjectKind { Pen, Brush, Bitmap, Font, Icon };

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    ObjectKind kind;
    bool permanent = false; // stock objects, system colour brushes, shared icons: DeleteObject keeps them
    int selectedCount = 0;  // device contexts holding it selected
};

struct Pen : GdiObject {
    Pen() : GdiObject(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : GdiObject {
    Brush() : GdiObject(ObjectKind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

// Pixels are 0x00RRGGBB, rows top to bottom, whatever the depth the bitmap reports; a monochrome
// bitmap holds only 0x000000 (bit 0) and 0xFFFFFF (bit 1).
struct Bitmap : GdiObject {
    Bitmap() : GdiObject(ObjectKind::Bitmap) {}
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32; // what GetObjectW reports: 1, 4, 8, 16, 24 or 32
    bool mono = false;     // a monochrome bitmap: copies convert through text and background colours
    bool dibSection = false;
    bool monochrome() const { return mono; }
    std::vector<uint32_t> pixels;
};

struct FontInstance;

struct Font : GdiObject {
    Font() : GdiObject(ObjectKind::Font) {}
    LOGFONTW logFont{};                      // the creation values, as GetObjectW reports them
    std::shared_ptr<FontInstance> instance;  // the resolved, sized face
};

// Pixels are 0xAARRGGBB, not premultiplied; alpha 0 is see-through.
struct Icon : GdiObject {
    Icon() : GdiObject(ObjectKind::Icon) {}
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Allocates a fresh handle value (objects and device contexts alike).
uintptr_t NewHandleValue();

// Takes ownership; returns the new handle.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
// The object behind `handle`, or null.
GdiObject* FindObject(const void* handle);
template <class T>
T* FindObjectOf(const void* handle, ObjectKind kind)
{
    GdiObject* o = FindObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
// Frees a deletable object: false for unknown, permanent or selected objects.
bool RemoveObject(const void* handle);

// Brushes as the class background accepts them: a brush handle or a system colour index + 1.
Brush* FindBrush(HBRUSH brush);

// Stock objects (created on first use, permanent).
HGDIOBJ StockObject(int index);
// The 1x1 monochrome bitmap a memory device context starts with.
HBITMAP DefaultMemoryBitmap();

} // namespace platform::gdi
