// Bitmap pixels through GDI's test access, on our layer.
#include "BitmapPixels.h"

#include "GdiTestAccess.h"

namespace testhost {

bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    return platform::gdi_test::ReadBitmapPixels(bitmap, width, height, pixels);
}

bool WriteBitmapPixels(HBITMAP bitmap, const std::vector<uint32_t>& pixels)
{
    return platform::gdi_test::WriteBitmapPixels(bitmap, pixels);
}

} // namespace testhost
