// Bitmap pixels through device-independent bitmaps, on the system's Win32.
#include "BitmapPixels.h"

namespace testhost {

namespace {

// A 32-bit top-down DIB of the bitmap's size: the layout the pixels are exchanged in.
bool DibOf(HBITMAP bitmap, BITMAPINFO& info)
{
    BITMAP b{};
    // GetObjectW fails on a handle that is not a bitmap, and that failure makes the whole read or
    // write fail.
    if (!GetObjectW(bitmap, sizeof b, &b))
        return false;
    info = BITMAPINFO{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = b.bmWidth;
    // A negative height asks for top-down rows, so a bitmap 8 pixels tall gives a biHeight of -8
    // with row 0 at the top.
    info.bmiHeader.biHeight = -b.bmHeight;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits and BI_RGB, each pixel is one uint32_t in 0x00RRGGBB order, and rows need no
    // padding.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return true;
}

} // namespace

bool ReadBitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    BITMAPINFO info;
    if (!DibOf(bitmap, info))
        return false;
    width = info.bmiHeader.biWidth;
    height = -info.bmiHeader.biHeight;
    pixels.assign(size_t(width) * size_t(height), 0);
    const HDC dc = GetDC(nullptr);
    // GetDIBits needs a DC, so the screen's DC is borrowed for the call.
    const int rows = GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFFu;
    // The read succeeds only when every row was copied.
    return rows == height;
}

bool WriteBitmapPixels(HBITMAP bitmap, const std::vector<uint32_t>& pixels)
{
    BITMAPINFO info;
    // The vector must hold exactly width times height values.
    if (!DibOf(bitmap, info) ||
        pixels.size() != size_t(info.bmiHeader.biWidth) * size_t(-info.bmiHeader.biHeight))
        return false;
    const HDC dc = GetDC(nullptr);
    const int rows = SetDIBits(dc, bitmap, 0, UINT(-info.bmiHeader.biHeight), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return rows == -info.bmiHeader.biHeight;
}

} // namespace testhost
