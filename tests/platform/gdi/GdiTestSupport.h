#pragma once
// Fixtures for GDI tests: a colour bitmap selected into a memory DC, pixel reads as COLORREF, the
// bounding box of whatever differs from a background, and .bmp / .ico files built in memory.

#include "toolkit/TextRules.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gdi_test {

class MemorySurface {
public:
    MemorySurface(int width, int height, COLORREF fill);
    ~MemorySurface();
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;

    COLORREF At(int x, int y) const;
    std::vector<COLORREF> All() const;
    void Fill(COLORREF color);

private:
    HGDIOBJ previous = nullptr;
};

// COLORREF pixels of any bitmap.
std::vector<COLORREF> BitmapColors(HBITMAP bitmap, int& width, int& height);
// Sets a bitmap's pixels from COLORREFs.
void SetBitmapColors(HBITMAP bitmap, const std::vector<COLORREF>& colors);

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // exclusive right and bottom
    bool empty = true;
};
// The box of every pixel not equal to `background`.
Box InkBounds(const MemorySurface& surface, COLORREF background);

// Six colours in 3 x 2, top row first: the odd width pads every row of a .bmp.
std::vector<COLORREF> SamplePicture();

// A bottom-up (or top-down) BITMAPINFOHEADER .bmp of `colors` (row-major, top row first); for 8 bpp
// the palette is built from the distinct colours.
std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<COLORREF>& colors, int bitsPerPixel,
    bool topDown = false);
// A .ico with one 24-bpp image per size; `opaque(x, y, size)` decides the AND mask, `color` the pixel.
std::vector<uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF (*color)(int x, int y, int size),
    bool (*opaque)(int x, int y, int size));

// Writes `bytes` to a file of that name in the tests' temporary folder; answers its path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
// LoadImageW of a .bmp file as a DIB section; null when it does not load.
HBITMAP LoadBmpFile(const std::string& path);

std::string Hex(COLORREF c);

// Text fixtures: paper, ink and the cell colour of opaque text.
constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr COLORREF kInk = RGB(0, 0, 120);
constexpr COLORREF kCell = RGB(200, 230, 200);

HFONT MakeFont(int height, LPCWSTR face, int weight = FW_NORMAL, bool underline = false, DWORD pitch = DEFAULT_PITCH);

// A surface with a font selected (deleted with it), ink colour set and a chosen background mode.
struct TextSurface {
    TextSurface(int w, int h, HFONT f, int mode);
    ~TextSurface();
    TextSurface(const TextSurface&) = delete;
    TextSurface& operator=(const TextSurface&) = delete;
    TEXTMETRICW Metrics();
    int Width(LPCWSTR text);
    // Fills with paper, draws and answers the box of the ink.
    Box Draw(LPCWSTR text, RECT box, UINT format);
    MemorySurface surface;
    HFONT font;
    HGDIOBJ old = nullptr;
};

std::string Describe(const Box& b);

} // namespace gdi_test
