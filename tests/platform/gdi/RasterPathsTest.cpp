// The fast raster paths against the generic one: identical pixels and changed rectangles over
// random stores, rectangles (inside, straddling and outside), depths and operations.
#include "platform/gdi/Raster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using platform::gdi::BlitColors;
using platform::gdi::BlitSource;
using platform::gdi::Canvas;
using platform::gdi::RasterOp;

// The canvas points into this Store's own vector. A copied Store keeps pointing at the original
// pixels until canvas.pixels is re-pointed, as done for `generic` below.
struct Store {
    std::vector<uint32_t> pixels;
    Canvas canvas;
    Store(int w, int h, bool mono, std::mt19937& rng)
    {
        pixels.resize(size_t(w) * size_t(h));
        for (auto& p : pixels)
            p = mono ? ((rng() & 1) ? 0xFFFFFFu : 0u) : (rng() & 0xFFFFFFu);
        canvas.pixels = pixels.data();
        canvas.width = w;
        canvas.height = h;
        canvas.monochrome = mono;
        canvas.clip = RECT{0, 0, w, h};
    }
};

RECT RandomRect(std::mt19937& rng, int w, int h)
{
    // Left and top fall in -3 to size+2 and the extent in 0 to 11. Rectangles can therefore be
    // empty, lie inside, straddle an edge or lie entirely outside.
    const LONG l = LONG(rng() % unsigned(w + 6)) - 3, t = LONG(rng() % unsigned(h + 6)) - 3;
    return RECT{l, t, l + LONG(rng() % 12), t + LONG(rng() % 12)};
}

TEST(RasterPathsTest, FastPathsMatchTheGenericPathExactly)
{
    std::mt19937 rng(1234);
    const DWORD rops[] = {PATCOPY, SRCCOPY, SRCAND, SRCPAINT};
    for (int i = 0; i < 2000; ++i) {
        const bool dstMono = rng() % 4 == 0, srcMono = rng() % 4 == 0;
        Store dst(10, 8, dstMono, rng);
        Store src(9, 7, srcMono, rng);
        // The clip has left/top in 0 to 2 and right/bottom in 7 to 10 and 5 to 8. It always stays
        // within the 10x8 store.
        dst.canvas.clip = RECT{LONG(rng() % 3), LONG(rng() % 3), LONG(7 + rng() % 4), LONG(5 + rng() % 4)};
        const DWORD rop = rops[rng() % 4];
        RECT target = RandomRect(rng, 10, 8);
        BlitSource source;
        source.canvas = &src.canvas;
        // The source rectangle is one of three: the target's size at the origin, a random
        // rectangle of another size, or (below) the target's size shifted by -2 to 2.
        source.rect = rng() % 2 ? RECT{0, 0, target.right - target.left, target.bottom - target.top} : RandomRect(rng, 9, 7);
        if (rng() % 2) {
            const LONG dx = LONG(rng() % 5) - 2, dy = LONG(rng() % 5) - 2;
            source.rect = RECT{dx, dy, dx + target.right - target.left, dy + target.bottom - target.top};
        }
        // Half the time the background equals the first source pixel, so at least one source pixel
        // matches it.
        source.background = rng() % 2 ? src.pixels[0] : 0x123456;
        // The first colour is 0xFFFFFF whenever the destination is monochrome, and random
        // otherwise.
        BlitColors colors{dstMono ? 0xFFFFFFu : uint32_t(rng() & 0xFFFFFFu), uint32_t(rng() & 0xFFFFFFu), uint32_t(rng() & 0xFFFFFFu)};

        Store generic = dst;
        generic.canvas.pixels = generic.pixels.data();
        // The generic path runs on the copy first and the fast path on dst second. Fast paths stay
        // switched on afterwards.
        platform::gdi::SetRasterFastPaths(false);
        const RECT slowChanged = RasterOp(generic.canvas, target, &source, colors, rop);
        platform::gdi::SetRasterFastPaths(true);
        const RECT fastChanged = RasterOp(dst.canvas, target, &source, colors, rop);

        ASSERT_EQ(dst.pixels, generic.pixels) << "case " << i << " rop " << std::hex << rop;
        ASSERT_EQ((std::vector<LONG>{fastChanged.left, fastChanged.top, fastChanged.right, fastChanged.bottom}),
            (std::vector<LONG>{slowChanged.left, slowChanged.top, slowChanged.right, slowChanged.bottom}))
            << "case " << i;
    }
}

} // namespace
