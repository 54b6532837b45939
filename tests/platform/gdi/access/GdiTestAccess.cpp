// Test access to bitmap pixels and resolved faces.
#include "GdiTestAccess.h"

#include "platform/gdi/FontCatalog.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Raster.h"

namespace platform::gdi_test {

using namespace platform::gdi;

bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    // A handle that is not a bitmap gives null. The function then returns false and leaves the
    // outputs untouched.
    auto* b = FindObjectOf<Bitmap>(bitmap, ObjectKind::Bitmap);
    if (!b)
        return false;
    width = b->width;
    height = b->height;
    pixels = b->pixels;
    return true;
}

bool WriteBitmapPixels(HBITMAP bitmap, const std::vector<uint32_t>& pixels)
{
    auto* b = FindObjectOf<Bitmap>(bitmap, ObjectKind::Bitmap);
    // The sizes must match exactly. Each value is cut to 24 bits. On a monochrome bitmap, any
    // nonzero colour becomes kWhite and zero becomes kBlack.
    if (!b || pixels.size() != b->pixels.size())
        return false;
    for (size_t i = 0; i < pixels.size(); ++i)
        b->pixels[i] = b->monochrome() ? ((pixels[i] & 0xFFFFFF) ? kWhite : kBlack) : pixels[i] & 0xFFFFFF;
    return true;
}

std::string ResolvedFamily(HFONT font)
{
    auto* f = FindObjectOf<Font>(font, ObjectKind::Font);
    // An empty string is returned when the handle is no font or the font has no resolved instance.
    return f && f->instance ? f->instance->family : std::string();
}

} // namespace platform::gdi_test
