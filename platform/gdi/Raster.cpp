// The generic raster path. Correctness first: every operation is evaluated per pixel from the
// truth table of its raster-operation code; faster loops may only be added next to it and tested
// against it.
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

uint32_t MonochromeOf(uint32_t pixel)
{
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // Weights are percentages, so the threshold is 128 scaled by 100: pure red scores 7650 and
    // turns black, pure green scores 15045 and turns white, and grey 0x808080 scores exactly 12800
    // and turns white.
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhite : kBlack;
}

uint32_t PixelFor(const Canvas& canvas, COLORREF c)
{
    // A COLORREF keeps red in its low byte while pixels keep it at bits 16..23, so the colour is
    // reordered before it is thresholded.
    const uint32_t p = PixelFromColorRef(c);
    return canvas.monochrome ? MonochromeOf(p) : p;
}

uint32_t Rop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t destination)
{
    // Each set bit i selects one minterm; SRCCOPY's 0xCC sets bits 2, 3, 6 and 7, all with the
    // source bit set, so the OR of their terms reduces to the source alone.
    const unsigned table = (rop >> 16) & 0xFF;
    uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        const uint32_t p = (i & 4) ? pattern : ~pattern;
        const uint32_t s = (i & 2) ? source : ~source;
        const uint32_t d = (i & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    // Complementing an operand also sets its unused top byte, hence the mask.
    return result & 0xFFFFFF;
}

bool RopUsesSource(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    // Entries with the source bit set (2, 3, 6, 7) are shifted onto those without it (0, 1, 4, 5):
    // SRCCOPY 0xCC gives 0x33 against 0x00 and reads the source, while PATCOPY 0xF0 gives 0x30
    // against 0x30 and does not.
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool RopUsesPattern(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    // Entries 4..7 are compared with 0..3: PATCOPY 0xF0 compares 0x0F with 0x00 and reads the
    // pattern, while SRCCOPY 0xCC compares 0x0C with 0x0C and does not.
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
    // Disjoint inputs collapse to the all-zero rectangle rather than leaving an inverted one.
    if (IsEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

RECT Union(const RECT& a, const RECT& b)
{
    // An empty operand acts as the identity, so accumulation can start from an all-zero rectangle
    // without pulling in the origin.
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom)};
}

namespace {

RECT CanvasBounds(const Canvas& c) { return RECT{0, 0, c.width, c.height}; }

// Maps destination offset `d` (0..dstExtent-1) to a source offset along one axis, nearest
// neighbour, mirrored when the two extents have opposite signs.
long SourceOffset(long d, long dstExtent, long srcExtent)
{
    const long dAbs = std::labs(dstExtent), sAbs = std::labs(srcExtent);
    // With 10 destination pixels over 5 source pixels, offset 3 maps to 3*5/10 = 1, and when
    // mirrored to 5-1-1 = 3.
    const long s = (d * sAbs) / dAbs;
    return ((dstExtent < 0) != (srcExtent < 0)) ? sAbs - 1 - s : s;
}

// ---- Fast paths: each must give exactly what the generic loop gives, and says no otherwise ----

bool fastPathsEnabled = true;

struct FastPathArgs {
    Canvas& dst;
    const RECT& area;    // clipped destination, canvas coordinates
    const RECT& dstRect; // as asked
    const BlitSource* source;
    const BlitColors& colors;
};

bool SolidFill(const FastPathArgs& a)
{
    // PATCOPY's result is the pattern alone, so this path never declines.
    for (LONG y = a.area.top; y < a.area.bottom; ++y) {
        uint32_t* row = a.dst.Row(int(y));
        std::fill(row + a.area.left, row + a.area.right, a.colors.pattern & 0xFFFFFF);
    }
    return true;
}

// An unscaled, unmirrored copy between stores of one kind, its source wholly inside its canvas.
bool PlainCopy(const FastPathArgs& a)
{
    const BlitSource* src = a.source;
    // A monochrome mismatch needs the colour conversions of the generic loop, so it declines.
    if (!src || !src->canvas || !src->canvas->pixels || src->canvas->monochrome != a.dst.monochrome)
        return false;
    const RECT& s = src->rect;
    const LONG w = a.dstRect.right - a.dstRect.left, h = a.dstRect.bottom - a.dstRect.top;
    // Equal positive extents rule out scaling and mirroring on either side.
    if (w <= 0 || h <= 0 || s.right - s.left != w || s.bottom - s.top != h)
        return false;
    // A destination left of 10 clipped to 15, with a source left of 0, starts reading at source
    // column 5.
    const LONG sx = s.left + (a.area.left - a.dstRect.left), sy = s.top + (a.area.top - a.dstRect.top);
    const LONG cw = a.area.right - a.area.left, ch = a.area.bottom - a.area.top;
    // The generic loop skips source pixels outside their canvas one by one, so any block reaching
    // outside the canvas declines.
    if (sx < 0 || sy < 0 || sx + cw > src->canvas->width || sy + ch > src->canvas->height)
        return false;
    for (LONG y = 0; y < ch; ++y) {
        const uint32_t* from = src->canvas->Row(int(sy + y)) + sx;
        uint32_t* to = a.dst.Row(int(a.area.top + y)) + a.area.left;
        for (LONG x = 0; x < cw; ++x)
            to[x] = from[x] & 0xFFFFFF;
    }
    return true;
}

struct FastPath {
    DWORD rop;
    bool (*run)(const FastPathArgs&);
};

constexpr FastPath kFastPaths[] = {
    {PATCOPY, SolidFill},
    {SRCCOPY, PlainCopy},
};

} // namespace

void SetRasterFastPaths(bool enabled) { fastPathsEnabled = enabled; }

RECT RasterOp(Canvas& dst, RECT dstRect, const BlitSource* source, const BlitColors& colors, DWORD rop)
{
    // Normalise the destination; a mirrored destination is expressed as a mirrored source.
    long dstW = dstRect.right - dstRect.left, dstH = dstRect.bottom - dstRect.top;
    // A zero extent on either axis changes nothing.
    if (dstW == 0 || dstH == 0 || !dst.pixels)
        return RECT{0, 0, 0, 0};
    const RECT norm{std::min(dstRect.left, dstRect.right), std::min(dstRect.top, dstRect.bottom),
        std::max(dstRect.left, dstRect.right), std::max(dstRect.top, dstRect.bottom)};
    const RECT area = Intersect(Intersect(norm, dst.clip), CanvasBounds(dst));
    if (IsEmpty(area))
        return RECT{0, 0, 0, 0};

    if (fastPathsEnabled) {
        const FastPathArgs args{dst, area, dstRect, source, colors};
        for (const FastPath& path : kFastPaths)
            if (path.rop == rop && path.run(args))
                return area;
    }

    const bool readSource = source && source->canvas && source->canvas->pixels && RopUsesSource(rop);
    // An operation that needs a source but has no readable one changes nothing.
    if (RopUsesSource(rop) && !readSource)
        return RECT{0, 0, 0, 0};
    long srcW = 0, srcH = 0, srcX0 = 0, srcY0 = 0;
    if (readSource) {
        srcW = source->rect.right - source->rect.left;
        srcH = source->rect.bottom - source->rect.top;
        if (srcW == 0 || srcH == 0)
            return RECT{0, 0, 0, 0};
        srcX0 = std::min(source->rect.left, source->rect.right);
        srcY0 = std::min(source->rect.top, source->rect.bottom);
        // Mirroring of the destination folds into the source's direction.
        if (dstW < 0)
            srcW = -srcW;
        // Mirroring folds into the sign of the source extent, because SourceOffset always receives
        // the absolute destination extent, and mirroring both sides cancels out: a destination
        // from 20 to 10 with a source from 0 to 10 reads source column 9 for its leftmost pixel.
        if (dstH < 0)
            srcH = -srcH;
    }
    const long absW = std::labs(dstW), absH = std::labs(dstH);

    RECT changed{0, 0, 0, 0};
    for (long y = area.top; y < area.bottom; ++y) {
        uint32_t* row = dst.Row(int(y));
        const uint32_t* srcRow = nullptr;
        if (readSource) {
            // Offsets are measured from the unclipped rectangle, so clipping never shifts which
            // source pixel a destination pixel reads.
            const long sy = srcY0 + SourceOffset(y - norm.top, absH, srcH);
            if (sy < 0 || sy >= source->canvas->height)
                continue;
            srcRow = source->canvas->Row(int(sy));
        }
        long first = -1, last = -1;
        for (long x = area.left; x < area.right; ++x) {
            uint32_t s = 0;
            if (readSource) {
                const long sx = srcX0 + SourceOffset(x - norm.left, absW, srcW);
                if (sx < 0 || sx >= source->canvas->width)
                    continue;
                s = srcRow[sx] & 0xFFFFFF;
                // Monochrome white (nonzero) lands on the destination background colour and black
                // on its text colour; going from colour to monochrome, only pixels equal to the
                // source background turn white.
                if (source->canvas->monochrome && !dst.monochrome)
                    s = s ? colors.background : colors.text;
                else if (!source->canvas->monochrome && dst.monochrome)
                    s = (s == (source->background & 0xFFFFFF)) ? kWhite : kBlack;
            }
            row[x] = Rop3(rop, colors.pattern, s, row[x] & 0xFFFFFF);
            if (first < 0)
                first = x;
            last = x;
        }
        // Rows with skipped pixels can leave the result smaller than the clipped area.
        if (first >= 0)
            changed = Union(changed, RECT{LONG(first), LONG(y), LONG(last + 1), LONG(y + 1)});
    }
    return changed;
}

void CoverPixel(Canvas& dst, int x, int y, uint32_t pixel, unsigned alpha)
{
    if (alpha == 0 || x < dst.clip.left || x >= dst.clip.right || y < dst.clip.top || y >= dst.clip.bottom
        || x < 0 || y < 0 || x >= dst.width || y >= dst.height)
        return;
    uint32_t& d = dst.Row(y)[x];
    if (dst.monochrome) {
        if (alpha >= 128)
            d = pixel;
        return;
    }
    if (alpha >= 255) {
        d = pixel & 0xFFFFFF;
        return;
    }
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned dc = (d >> shift) & 0xFF, sc = (pixel >> shift) & 0xFF;
        // Adding 127 rounds to nearest: source 255 over destination 0 at alpha 128 gives (32640 +
        // 127) / 255 = 128.
        const unsigned c = (sc * alpha + dc * (255 - alpha) + 127) / 255;
        out |= c << shift;
    }
    d = out;
}

} // namespace platform::gdi
