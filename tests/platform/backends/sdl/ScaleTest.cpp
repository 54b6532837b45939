// Big screens: the scale chosen for a screen, host and core coordinates, and enlarged pixels.
#include "platform/backends/sdl/SdlScale.h"
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace platform::sdl;

TEST(ScaleTest, TheLargestScaleAtWhichTheFirstWindowFitsTwoThirdsOfTheScreen)
{
    // The game's main window with its menu band, and smaller programs' windows.
    constexpr SIZE game{640, 500};
    constexpr SIZE small{320, 240};
    struct Case {
        SIZE screen;
        SIZE window;
        int requested;
        int scale;
    };
    const Case cases[] = {
        {{1024, 768}, game, 0, 1},
        {{1920, 1080}, game, 0, 1},
        {{2560, 1440}, game, 0, 1}, // 1000 rows do not fit in 960
        {{2560, 1440}, {640, 480}, 0, 2}, // without its band it would
        {{3840, 2160}, game, 0, 2}, // 1920 x 1500 would not fit in 2560 x 1440
        {{1920, 1500}, game, 0, 2}, // 1280 x 1000: exactly two thirds
        {{1919, 1500}, game, 0, 1},
        {{1920, 1499}, game, 0, 1},
        {{5120, 2880}, game, 0, 3},
        {{7680, 4320}, game, 0, 5}, // only a scale the user asks for is bounded
        {{640, 480}, game, 0, 1},
        {{1024, 768}, small, 0, 2},
        {{1920, 1080}, small, 0, 3},
        {{1920, 1080}, {1900, 20}, 0, 1}, // a window wider than two thirds of the screen
        {{0, 0}, game, 0, 1},
        {{1920, 1080}, {0, 0}, 0, 1}, // no window shown yet
        {{3840, 2160}, game, 1, 1},
        {{1024, 768}, game, 4, 4},
        {{1024, 768}, {0, 0}, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(c.requested, c.screen, c.window), c.scale)
            << c.window.cx << " x " << c.window.cy << " on " << c.screen.cx << " x " << c.screen.cy << ", asked for "
            << c.requested;
}

TEST(ScaleTest, HostPixelsMapToTheCorePixelThatHoldsThem)
{
    struct Case {
        int host;
        int scale;
        int core;
    };
    const Case cases[] = {
        {0, 1, 0}, {-7, 1, -7}, {5, 2, 2}, {4, 2, 2}, {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2},
        {11, 3, 3}, {-4, 3, -2}, {-3, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCore(c.host, c.scale), c.core) << c.host << " at scale " << c.scale;
}

TEST(ScaleTest, AWindowTheDesktopMovedOffTheGridKeepsItsPlaceAndLendsItToOwnedWindows)
{
    Scaling scaling;
    scaling.Fix(2);
    void* main = reinterpret_cast<void*>(0x10);
    void* dropDown = reinterpret_cast<void*>(0x20);

    // A new window with no owner lies on the grid.
    SDL_Rect host = scaling.ToHost(RECT{100, 100, 740, 600}, scaling.Offset(nullptr));
    EXPECT_EQ((std::array{host.x, host.y, host.w, host.h}), (std::array{200, 200, 1280, 1000}));

    // The desktop put the content at (201, 220): the core hears (100, 110), and that position
    // maps back to the same host pixels, so telling it back does not move the window.
    const POINT core = scaling.Moved(main, 201, 221);
    EXPECT_EQ(core.x, 100);
    EXPECT_EQ(core.y, 110);
    host = scaling.ToHost(RECT{100, 110, 740, 610}, scaling.Offset(main));
    EXPECT_EQ((std::array{host.x, host.y}), (std::array{201, 221}));

    // A drop-down 20 core pixels below the owner's top lies 40 host pixels below it.
    const POINT offset = scaling.Offset(main);
    scaling.Keep(dropDown, offset);
    host = scaling.ToHost(RECT{110, 130, 210, 180}, scaling.Offset(dropDown));
    EXPECT_EQ((std::array{host.x, host.y, host.w, host.h}), (std::array{221, 261, 200, 100}));

    // Left of and above the screen's origin too.
    const POINT left = scaling.Moved(main, -3, -4);
    EXPECT_EQ((std::array{left.x, left.y}), (std::array<LONG, 2>{-2, -2}));
    host = scaling.ToHost(RECT{-2, -2, 0, 0}, scaling.Offset(main));
    EXPECT_EQ((std::array{host.x, host.y}), (std::array{-3, -4}));

    scaling.Forget(main);
    EXPECT_EQ(scaling.Offset(main).x, 0);
}

// The desktop holds the main window full screen: its picture is centred at the largest scale that
// fits, the mouse maps through it, a drop-down lies against the enlarged picture at its scale, and
// the size asked for again gives the plain view back.
TEST(ScaleTest, AWindowTheDesktopHoldsAtItsOwnSizeShowsItsPictureCentredAtTheScaleThatFits)
{
    Scaling scaling;
    scaling.Fix(1);
    void* main = reinterpret_cast<void*>(0x10);
    void* dropDown = reinterpret_cast<void*>(0x20);
    scaling.Place(main, RECT{100, 100, 740, 600});
    scaling.Keep(main, POINT{0, 0});
    EXPECT_FALSE(scaling.TakeClear(main));

    // Full screen on 1920 x 1080: the desktop moves the content to the corner and sizes it.
    scaling.Moved(main, 0, 0);
    scaling.Resized(main, 1920, 1080);
    EXPECT_TRUE(scaling.Held(main));
    EXPECT_TRUE(scaling.TakeClear(main));
    View view = scaling.ViewOf(main);
    EXPECT_EQ((std::array{view.scale, int(view.origin.x), int(view.origin.y)}), (std::array{2, 320, 40}));
    POINT core = scaling.PointToCore(main, 320 + 2 * 519 + 1, 40 + 2 * 196);
    EXPECT_EQ((std::array{core.x, core.y}), (std::array<LONG, 2>{519, 196}));
    core = scaling.PointToCore(main, 319, 39); // on the black border
    EXPECT_EQ((std::array{core.x, core.y}), (std::array<LONG, 2>{-1, -1}));

    // The File menu's drop-down, 20 core pixels below the band's corner.
    scaling.Place(dropDown, RECT{0, 20, 80, 45});
    scaling.Lend(dropDown, main);
    const SDL_Rect host = scaling.Placement(dropDown, RECT{0, 20, 80, 45});
    EXPECT_EQ((std::array{host.x, host.y, host.w, host.h}), (std::array{320, 80, 160, 50}));
    EXPECT_EQ(scaling.ViewOf(dropDown).scale, 2);
    scaling.Resized(dropDown, 160, 50); // its own size: not held
    EXPECT_FALSE(scaling.Held(dropDown));
    scaling.Forget(dropDown);

    // A screen that holds the picture less than once still shows it at scale 1, from the corner.
    scaling.Resized(main, 600, 400);
    view = scaling.ViewOf(main);
    EXPECT_EQ((std::array{view.scale, int(view.origin.x), int(view.origin.y)}), (std::array{1, 0, 0}));

    // Back at the size asked for.
    scaling.Resized(main, 640, 500);
    EXPECT_FALSE(scaling.Held(main));
    view = scaling.ViewOf(main);
    EXPECT_EQ((std::array{view.scale, int(view.origin.x), int(view.origin.y)}), (std::array{1, 0, 0}));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using HostSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class CopyScaledTest : public ::testing::TestWithParam<Uint32> {
protected:
    void SetUp() override
    {
        // Every pixel different, so that a block copied from its neighbour shows.
        from.Resize(5, 4);
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x)
                from.Row(y)[x] = 0x00102030u + uint32_t(x) * 0x00200000u + uint32_t(y) * 0x00002000u;
    }

    // The host pixel as 0x00RRGGBB.
    static uint32_t HostPixel(SDL_Surface* surface, int x, int y)
    {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        uint32_t value = 0;
        std::memcpy(&value, row + size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }

    platform::Surface from;
};

TEST_P(CopyScaledTest, EachChangedPixelBecomesABlockAndNothingElseIsWritten)
{
    constexpr uint32_t untouched = 0x00FF00FF;
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // One host column and row short of the whole picture: its last core column does not fit.
        HostSurface to(SDL_CreateRGBSurfaceWithFormat(0, 5 * scale - 1, 4 * scale + 1, 32, GetParam()));
        ASSERT_TRUE(to);
        SDL_FillRect(to.get(), nullptr, SDL_MapRGB(to->format, 0xFF, 0x00, 0xFF));

        const SDL_Rect written = CopyScaled(from, RECT{1, -2, 9, 3}, to.get(), scale);
        EXPECT_EQ((std::array{written.x, written.y, written.w, written.h}),
                  (std::array{scale, 0, 3 * scale, 3 * scale}));
        for (int y = 0; y < to->h; ++y)
            for (int x = 0; x < to->w; ++x) {
                const int cx = x / scale;
                const int cy = y / scale;
                const bool inside = cx >= 1 && cx < 4 && cy < 3;
                ASSERT_EQ(HostPixel(to.get(), x, y), inside ? from.Row(cy)[cx] : untouched)
                    << "host pixel " << x << ", " << y;
            }
    }
}

TEST_P(CopyScaledTest, APictureCentredInABiggerWindowIsWrittenPastItsOrigin)
{
    HostSurface to(SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, GetParam()));
    ASSERT_TRUE(to);
    SDL_FillRect(to.get(), nullptr, SDL_MapRGB(to->format, 0xFF, 0x00, 0xFF));
    // At scale 2 from (3, 2): the 5 x 4 picture fills host columns 3..12 and rows 2..9.
    const SDL_Rect written = CopyScaled(from, RECT{0, 0, 5, 4}, to.get(), 2, POINT{3, 2});
    EXPECT_EQ((std::array{written.x, written.y, written.w, written.h}), (std::array{3, 2, 10, 8}));
    for (int y = 0; y < to->h; ++y)
        for (int x = 0; x < to->w; ++x) {
            const bool inside = x >= 3 && x < 13 && y >= 2 && y < 10;
            ASSERT_EQ(HostPixel(to.get(), x, y), inside ? from.Row((y - 2) / 2)[(x - 3) / 2] : 0x00FF00FFu)
                << "host pixel " << x << ", " << y;
        }
    // Clipped where the window ends: from (9, 6) only 3 x 3 core pixels fit.
    const SDL_Rect clipped = CopyScaled(from, RECT{0, 0, 5, 4}, to.get(), 2, POINT{9, 6});
    EXPECT_EQ((std::array{clipped.x, clipped.y, clipped.w, clipped.h}), (std::array{9, 6, 6, 6}));
}

TEST_P(CopyScaledTest, ARectangleOutsideThePictureWritesNothing)
{
    HostSurface to(SDL_CreateRGBSurfaceWithFormat(0, 10, 8, 32, GetParam()));
    ASSERT_TRUE(to);
    const SDL_Rect written = CopyScaled(from, RECT{5, 0, 8, 4}, to.get(), 2);
    EXPECT_EQ(written.w, 0);
    EXPECT_EQ(CopyScaled(from, RECT{2, 2, 2, 4}, to.get(), 2).w, 0);
}

// The desktop's own format, and one that needs converting.
INSTANTIATE_TEST_SUITE_P(Formats, CopyScaledTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888),
                         [](const ::testing::TestParamInfo<Uint32>& format) {
                             return format.param == SDL_PIXELFORMAT_RGB888 ? std::string("Xrgb") : std::string("Abgr");
                         });

} // namespace
