// Fixture helpers for GDI tests.
#include "GdiTestSupport.h"

#include "BitmapPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace gdi_test {

namespace {

// Swaps the low and third bytes and drops the top one: RGB(255, 0, 0) is 0x0000FF and becomes
// pixel 0xFF0000; ToPixel is the same swap, so the pair are inverses on values with a zero top
// byte.
COLORREF FromPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }
uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Little-endian, as the BMP and ICO headers store their fields.
void Add16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Add32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// BITMAPINFOHEADER
void AddInfoHeader(std::vector<uint8_t>& b, int width, int height, int bpp, uint32_t imageSize, uint32_t colorsUsed)
{
    // Header size 40, then width and height, one plane and the bit depth.
    Add32(b, 40);
    Add32(b, uint32_t(width));
    // A negative height keeps its two's-complement bits, which the header reads back as signed,
    // marking a top-down file.
    Add32(b, uint32_t(height));
    Add16(b, 1);
    Add16(b, uint32_t(bpp));
    // Compression 0 (BI_RGB), then the image size and 2835 pixels per metre both ways.
    Add32(b, 0);
    Add32(b, imageSize);
    Add32(b, 2835);
    Add32(b, 2835);
    // Palette entries used, then important colours 0.
    Add32(b, colorsUsed);
    Add32(b, 0);
}

} // namespace

MemorySurface::MemorySurface(int w, int h, COLORREF fill) : width(w), height(h)
{
    dc = CreateCompatibleDC(nullptr);
    // A 32 bpp bitmap with one plane, selected into a memory DC compatible with the screen.
    bitmap = CreateBitmap(w, h, 1, 32, nullptr);
    // Kept so the destructor can put it back before deleting the bitmap.
    previous = SelectObject(dc, bitmap);
    Fill(fill);
}

MemorySurface::~MemorySurface()
{
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void MemorySurface::Fill(COLORREF color)
{
    // One colour per pixel, width times height of them, written in a single pass.
    SetBitmapColors(bitmap, std::vector<COLORREF>(size_t(width) * size_t(height), color));
}

// Reads the whole bitmap on each call, then indexes row-major as y * width + x.
COLORREF MemorySurface::At(int x, int y) const { return All()[size_t(y) * size_t(width) + size_t(x)]; }

std::vector<COLORREF> MemorySurface::All() const
{
    // The size outputs are discarded; indexing relies on width and height matching the bitmap.
    int w = 0, h = 0;
    return BitmapColors(bitmap, w, h);
}

std::vector<COLORREF> BitmapColors(HBITMAP bitmap, int& width, int& height)
{
    std::vector<uint32_t> pixels;
    testhost::ReadBitmapPixels(bitmap, width, height, pixels);
    std::vector<COLORREF> out;
    for (uint32_t p : pixels)
        out.push_back(FromPixel(p));
    return out;
}

void SetBitmapColors(HBITMAP bitmap, const std::vector<COLORREF>& colors)
{
    std::vector<uint32_t> pixels;
    for (COLORREF c : colors)
        pixels.push_back(ToPixel(c));
    testhost::WriteBitmapPixels(bitmap, pixels);
}

// The smallest box, right and bottom exclusive, around every non-background pixel; a lone pixel at
// (2, 1) gives (2, 1)-(3, 2), and no such pixel leaves the box empty.
Box InkBounds(const MemorySurface& surface, COLORREF background)
{
    Box box;
    const auto all = surface.All();
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            if (all[size_t(y) * size_t(surface.width) + size_t(x)] == background)
                continue;
            if (box.empty) {
                box = Box{x, y, x + 1, y + 1, false};
            } else {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    return box;
}

std::vector<COLORREF> SamplePicture()
{
    return {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(250, 200, 10)};
}

std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<COLORREF>& colors, int bpp, bool topDown)
{
    std::vector<COLORREF> palette;
    // Distinct colours in first-seen order; a pixel's byte is its position in this list, so at
    // most 256 distinct colours fit.
    if (bpp == 8)
        for (COLORREF c : colors)
            if (std::find(palette.begin(), palette.end(), c) == palette.end())
                palette.push_back(c);
    // Rows are padded to 4 bytes: width 3 at 24 bpp gives (72 + 31) / 32 * 4 = 12 bytes, 9 of
    // colour and 3 of padding; at 8 bpp, 4 bytes with 1 of padding.
    const size_t stride = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
    // 14 bytes of file header, 40 of info header, 4 per palette entry.
    const size_t offset = 14 + 40 + palette.size() * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // File size, a reserved zero, then the offset of the pixel data.
    Add32(b, uint32_t(offset + stride * size_t(height)));
    Add32(b, 0);
    Add32(b, uint32_t(offset));
    AddInfoHeader(b, width, topDown ? -height : height, bpp, uint32_t(stride * size_t(height)), uint32_t(palette.size()));
    for (COLORREF c : palette) {
        // Each palette entry is blue, green, red and a zero byte.
        b.push_back(GetBValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetRValue(c));
        b.push_back(0);
    }
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // A bottom-up file stores the picture's last row first, so fileRow 0 is y = height - 1.
        const int y = topDown ? fileRow : height - 1 - fileRow;
        size_t written = 0;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colors[size_t(y) * size_t(width) + size_t(x)];
            if (bpp == 8) {
                b.push_back(uint8_t(std::find(palette.begin(), palette.end(), c) - palette.begin()));
                written += 1;
            } else {
                b.push_back(GetBValue(c));
                b.push_back(GetGValue(c));
                b.push_back(GetRValue(c));
                written += 3;
            }
        }
        for (; written < stride; ++written)
            b.push_back(0xEE); // padding bytes that must be skipped
    }
    return b;
}

std::vector<uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF (*color)(int, int, int), bool (*opaque)(int, int, int))
{
    std::vector<std::vector<uint8_t>> images;
    for (int s : sizes) {
        const size_t stride = ((size_t(s) * 24 + 31) / 32) * 4, maskStride = ((size_t(s) + 31) / 32) * 4;
        std::vector<uint8_t> img;
        // The height is doubled because an icon image stacks its colour rows and its AND mask;
        // size 0 is accepted for uncompressed data.
        AddInfoHeader(img, s, 2 * s, 24, 0, 0);
        for (int row = 0; row < s; ++row) {
            const int y = s - 1 - row;
            size_t written = 0;
            for (int x = 0; x < s; ++x, written += 3) {
                // A transparent pixel is black with its mask bit set, so the screen shows through
                // unchanged.
                const COLORREF c = opaque(x, y, s) ? color(x, y, s) : 0;
                img.push_back(GetBValue(c));
                img.push_back(GetGValue(c));
                img.push_back(GetRValue(c));
            }
            for (; written < stride; ++written)
                img.push_back(0);
        }
        for (int row = 0; row < s; ++row) {
            const int y = s - 1 - row;
            std::vector<uint8_t> mask(maskStride, 0);
            for (int x = 0; x < s; ++x)
                if (!opaque(x, y, s))
                    mask.at(size_t(x) / 8) |= uint8_t(0x80 >> (x % 8));
            img.insert(img.end(), mask.begin(), mask.end());
        }
        images.push_back(std::move(img));
    }
    std::vector<uint8_t> file;
    // Icon directory: reserved 0, type 1 for icons, then the image count.
    Add16(file, 0);
    Add16(file, 1);
    Add16(file, uint32_t(sizes.size()));
    // The first image starts after the 6-byte directory and one 16-byte entry per image.
    size_t offset = 6 + 16 * sizes.size();
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A width byte of 0 stands for 256.
        const uint8_t side = uint8_t(sizes[i] >= 256 ? 0 : sizes[i]);
        file.push_back(side);
        file.push_back(side);
        // Colour count and reserved bytes are 0, followed by one plane and 24 bits.
        file.push_back(0);
        file.push_back(0);
        Add16(file, 1);
        Add16(file, 24);
        Add32(file, uint32_t(images[i].size()));
        Add32(file, uint32_t(offset));
        offset += images[i].size();
    }
    for (const auto& img : images)
        file.insert(file.end(), img.begin(), img.end());
    return file;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = ::testing::TempDir() + name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned; the same name is overwritten on each call.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

HBITMAP LoadBmpFile(const std::string& path)
{
    const auto wide = VornUtility::ToWide(path);
    // Gives null when the file cannot be loaded, which the missing-file test relies on.
    return static_cast<HBITMAP>(LoadImageW(nullptr, wide.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

std::string Hex(COLORREF c)
{
    char buf[16];
    // Prints the raw COLORREF, so pure red shows as 0x0000FF.
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(c));
    return buf;
}

HFONT MakeFont(int height, LPCWSTR face, int weight, bool underline, DWORD pitch)
{
    // Width 0 lets the font mapper choose; italic and strike-out are off, with outline precision
    // and ClearType quality.
    return CreateFontW(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, pitch, face);
}

// The surface starts as kPaper; glyphs are kInk, and in OPAQUE mode their cells are painted kCell.
TextSurface::TextSurface(int w, int h, HFONT f, int mode) : surface(w, h, kPaper), font(f)
{
    old = SelectObject(surface.dc, font);
    SetTextColor(surface.dc, kInk);
    SetBkColor(surface.dc, kCell);
    SetBkMode(surface.dc, mode);
}

// The font is deselected before it is deleted; the surface member is destroyed afterwards.
TextSurface::~TextSurface()
{
    SelectObject(surface.dc, old);
    DeleteObject(font);
}

TEXTMETRICW TextSurface::Metrics()
{
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(surface.dc, &tm));
    return tm;
}

int TextSurface::Width(LPCWSTR text)
{
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(surface.dc, text, int(std::char_traits<WCHAR>::length(text)), &size));
    return size.cx;
}

Box TextSurface::Draw(LPCWSTR text, RECT box, UINT format)
{
    // Refilling first keeps an earlier Draw from widening the bounds; in OPAQUE mode the kCell
    // background counts as ink too.
    surface.Fill(kPaper);
    // Length -1 makes DrawTextW read up to the terminating null.
    DrawTextW(surface.dc, text, -1, &box, format);
    return InkBounds(surface, kPaper);
}

std::string Describe(const Box& b)
{
    if (b.empty)
        return "empty";
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d, %d)-(%d, %d)", b.left, b.top, b.right, b.bottom);
    return buf;
}

} // namespace gdi_test
