#pragma once
// The software rasteriser: every pixel operation of GDI on 32-bit pixel stores. One generic path
// evaluates any ternary raster operation (pattern, source, destination) with the colour <->
// monochrome conversions; fills, copies and stretches all go through it, so a raster operation
// behaves the same whichever call asked for it.

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// A pixel store seen through a device context. Pixels 0x00RRGGBB; a monochrome canvas holds only
// 0x000000 and 0xFFFFFF. `origin` is where logical (0, 0) lies and `clip` what may be touched, both
// in canvas coordinates.
struct Canvas {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool monochrome = false;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};

    uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * width; }
};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

inline uint32_t PixelFromColorRef(COLORREF c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF ColorRefFromPixel(uint32_t p)
{
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
// A colour on a monochrome canvas: the nearer of black and white.
uint32_t MonochromeOf(uint32_t pixel);
// `c` as it lands on `canvas`.
uint32_t PixelFor(const Canvas& canvas, COLORREF c);

// The result of ternary raster operation `rop` (its high word's low byte indexes the truth table
// with pattern as bit 2, source as bit 1, destination as bit 0), bitwise on every colour bit.
uint32_t Rop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t destination);
// Whether `rop` reads the source or the pattern at all.
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);

// Where source pixels come from and how they convert to the destination's format.
struct BlitSource {
    const Canvas* canvas = nullptr;
    RECT rect{0, 0, 0, 0};        // canvas coordinates; a negative width or height mirrors
    uint32_t background = kWhite; // the source DC's background colour, as a pixel (colour -> mono)
};

struct BlitColors {
    uint32_t pattern = kBlack;    // the brush colour, already in the destination's format
    uint32_t text = kBlack;       // destination text colour: where mono 0 lands on colour
    uint32_t background = kWhite; // destination background colour: where mono 1 lands on colour
};

// Applies `rop` to every pixel of `dstRect` (canvas coordinates, may be mirrored) within the clip,
// reading the source through nearest-neighbour scaling from `source` (null when the operation reads
// no source). Destination pixels whose source pixel lies outside the source canvas stay untouched.
// Returns the rectangle changed, in canvas coordinates (empty when nothing changed).
RECT RasterOp(Canvas& dst, RECT dstRect, const BlitSource* source, const BlitColors& colors, DWORD rop);

// Turns the fast paths beside the generic path on or off (on by default), so that tests and
// benchmarks can compare the two.
void SetRasterFastPaths(bool enabled);

// Covers one pixel (canvas coordinates, clipped) with `pixel` at opacity `alpha` (0..255); on a
// monochrome canvas a pixel at least half covered takes `pixel` whole.
void CoverPixel(Canvas& dst, int x, int y, uint32_t pixel, unsigned alpha);

// Rectangle helpers.
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

} // namespace platform::gdi
