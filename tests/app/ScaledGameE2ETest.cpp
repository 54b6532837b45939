// The real program on big and small screens: on a big one every window is enlarged by a whole
// number, each pixel a block, and the mouse still lands where it aims. The oracle is the same
// program at scale 1 on a screen of half the size, which its own pixels see as the same screen.
#include "Harness.h"
#include "ProgramStart.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using e2e::Image;
using e2e::Pixel;

constexpr int ClientWidth = 640;
constexpr int ClientHeight = 480;
constexpr int BandHeight = 20; // the menu band above the client area, in the program's pixels

// A rectangle in the program's own pixels.
struct Area {
    int left;
    int top;
    int right;
    int bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Compares `area` of `small` (its pixels, from `smallOrigin`) with `big` (from `bigOrigin`),
// where each pixel must be a `scale` x `scale` block, except inside `moving`. Returns the
// differences found, described, empty when there is none.
std::string BlockDifferences(const Image& small, std::pair<int, int> smallOrigin, const Image& big,
                             std::pair<int, int> bigOrigin, int scale, Area area, Area moving = {0, 0, 0, 0})
{
    std::ostringstream found;
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (moving.Holds(x, y))
                continue;
            const int sx = smallOrigin.first + x;
            const int sy = smallOrigin.second + y;
            if (sx < 0 || sy < 0 || sx >= small.width || sy >= small.height)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the small picture";
            const Pixel want = small.At(sx, sy);
            for (int b = 0; b < scale; ++b)
                for (int a = 0; a < scale; ++a) {
                    const int bx = bigOrigin.first + x * scale + a;
                    const int by = bigOrigin.second + y * scale + b;
                    if (bx < 0 || by < 0 || bx >= big.width || by >= big.height)
                        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the big picture";
                    const Pixel got = big.At(bx, by);
                    if (got == want)
                        continue;
                    if (++count <= 5)
                        found << "(" << x << ", " << y << ") block pixel " << a << "," << b << ": want " << int(want.r)
                              << "," << int(want.g) << "," << int(want.b) << " got " << int(got.r) << ","
                              << int(got.g) << "," << int(got.b) << "\n";
                }
        }
    if (count > 5)
        found << "... " << count << " pixels differ\n";
    return found.str();
}

// The program on a screen of its own, started with the given arguments and environment.
class Program {
public:
    Program(int screenWidth, int screenHeight) : display(screenWidth, screenHeight) {}

    void Start(const std::vector<std::string>& arguments = {}, const std::map<std::string, std::string>& environment = {})
    {
        std::vector<std::string> argv{VARNOCLE_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::optional<e2e::WindowGeometry> g = e2e::StartProgram(display, argv, environment, data.Path(), program, window);
        ASSERT_TRUE(g);
        geometry = *g;
        scale = geometry.width / ClientWidth;
        ASSERT_GE(scale, 1) << geometry.width;
    }

    // Root coordinates of the centre of the block that shows window pixel (x, y): the menu band
    // and the client area, from the band's top left corner.
    std::pair<int, int> Root(int x, int y) const
    {
        return {geometry.x + x * scale + scale / 2, geometry.y + y * scale + scale / 2};
    }
    void Click(int x, int y) const
    {
        const auto [rx, ry] = Root(x, y);
        display.XDoTool({"mousemove", std::to_string(rx), std::to_string(ry), "click", "1"});
    }
    void Key(const std::string& keys) const { display.XDoTool({"key", "--clearmodifiers", keys}); }
    // The title screen is up once the play button shows its red face (read from the window
    // alone: a whole big screen is slow to read).
    bool WaitForTitle() const
    {
        return e2e::WaitUntil([&] {
            std::optional<Image> picture = display.Screenshot(window);
            return picture && picture->width == geometry.width &&
                   picture->At(472 * scale, (BandHeight + 159) * scale) == Pixel{255, 0, 0};
        });
    }

    e2e::VirtualDisplay display;
    test_support::ScratchFolder data;
    e2e::Child program;
    std::string window;
    e2e::WindowGeometry geometry;
    int scale = 0;
};

// Window pixels of the playfield's inside, where the title animation moves.
constexpr Area Playfield{20 + 27, BandHeight + 72 + 27, 20 + 27 * 14, BandHeight + 72 + 27 * 14};
// Window pixels of the bottom row's first tile, where a game's cannon starts.
constexpr Area CannonTile{20 + 27, BandHeight + 72 + 27 * 13, 20 + 27 * 2, BandHeight + 72 + 27 * 14};

TEST(ScaledGameE2E, OnAFourKScreenTheWindowIsDoubledAndTheDoubledPlayButtonStartsAGame)
{
    Program single(1920, 1080);
    Program doubled(3840, 2160);
    ASSERT_NO_FATAL_FAILURE(single.Start());
    ASSERT_NO_FATAL_FAILURE(doubled.Start());
    EXPECT_EQ(single.scale, 1);
    ASSERT_EQ(doubled.geometry.width, 1280);
    ASSERT_EQ(doubled.geometry.height, 1000);
    ASSERT_TRUE(single.WaitForTitle());
    ASSERT_TRUE(doubled.WaitForTitle());

    std::optional<Image> one = single.display.Screenshot(single.window);
    std::optional<Image> two = doubled.display.Screenshot(doubled.window);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(BlockDifferences(*one, {0, 0}, *two, {0, 0}, 2, {0, 0, ClientWidth, BandHeight + ClientHeight},
                               Playfield),
              "");

    // "GIOCA", aimed at in the doubled picture, starts a game there as it does in the single one.
    single.Click(519, BandHeight + 176);
    doubled.Click(519, BandHeight + 176);
    std::optional<Image> started;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        started = single.display.Screenshot(single.window);
        return started && started->At(CannonTile.left + 13, CannonTile.top + 20) != Pixel{0, 0, 0};
    })) << "the single game did not start";
    std::string differences;
    EXPECT_TRUE(e2e::WaitUntil([&] {
        std::optional<Image> now = doubled.display.Screenshot(doubled.window);
        differences = now ? BlockDifferences(*started, {0, 0}, *now, {0, 0}, 2, CannonTile) : "no picture";
        return differences.empty();
    })) << "the doubled game's cannon:\n" << differences;
}

// A dialog as it showed: where its content lay and what it held.
struct Shown {
    e2e::WindowGeometry geometry;
    Image picture;
};

// Clicks window pixel (x, y), reads the dialog titled `title` that opens, and closes it with `key`.
void ReadDialog(const Program& run, int x, int y, const std::string& title, const std::string& key, Shown& shown)
{
    run.Click(x, y);
    std::optional<std::string> box = run.display.FindWindow(title);
    ASSERT_TRUE(box) << title << " at scale " << run.scale;
    std::optional<e2e::WindowGeometry> g = run.display.Geometry(*box);
    ASSERT_TRUE(g);
    shown.geometry = *g;
    std::optional<Image> picture = run.display.Screenshot(*box);
    ASSERT_TRUE(picture);
    shown.picture = *picture;
    run.Key(key);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !run.display.FindWindow(title, e2e::Milliseconds(200)); }));
}

TEST(ScaledGameE2E, DialogsAndADropDownMenuAreDoubledWhereTheSingleOnesAre)
{
    Program single(1920, 1080);
    Program doubled(3840, 2160);
    ASSERT_NO_FATAL_FAILURE(single.Start());
    ASSERT_NO_FATAL_FAILURE(doubled.Start());
    ASSERT_EQ(doubled.scale, 2);
    ASSERT_TRUE(single.WaitForTitle());
    ASSERT_TRUE(doubled.WaitForTitle());
    Program* runs[2] = {&single, &doubled};

    // The about box ("Info") and the close question ("Chiudi"), each centred on a screen that is
    // the same in the program's pixels; the question is owned by the main window.
    struct Dialog {
        int x;
        int y;
        const char* title;
        const char* closeKey;
    };
    for (const Dialog& dialog : {Dialog{519, BandHeight + 226, "^Info\\.\\.\\.$", "Escape"},
                                 Dialog{519, BandHeight + 276, "^Uscita$", "n"}}) {
        SCOPED_TRACE(dialog.title);
        Shown shown[2];
        for (int i = 0; i < 2; ++i)
            ASSERT_NO_FATAL_FAILURE(ReadDialog(*runs[i], dialog.x, dialog.y, dialog.title, dialog.closeKey, shown[i]));
        const e2e::WindowGeometry& one = shown[0].geometry;
        const e2e::WindowGeometry& two = shown[1].geometry;
        EXPECT_EQ(two.width, 2 * one.width);
        EXPECT_EQ(two.height, 2 * one.height);
        EXPECT_EQ(two.x - doubled.geometry.x, 2 * (one.x - single.geometry.x));
        EXPECT_EQ(two.y - doubled.geometry.y, 2 * (one.y - single.geometry.y));
        EXPECT_EQ(BlockDifferences(shown[0].picture, {0, 0}, shown[1].picture, {0, 0}, 2,
                                   {0, 0, one.width, one.height}),
                  "");
    }

    // The File menu's drop-down, with the band and the picture around it: a drop-down a pixel off
    // its place shows as a difference along its edges.
    std::optional<Image> screen[2];
    for (int i = 0; i < 2; ++i) {
        runs[i]->Click(15, 8); // "File"
        const auto [x, y] = runs[i]->Root(50, BandHeight + 12);
        ASSERT_TRUE(e2e::WaitUntil([&] {
            screen[i] = runs[i]->display.Screenshot();
            return screen[i] && screen[i]->At(x, y) != Pixel{0, 0, 0};
        })) << "no drop-down at scale " << runs[i]->scale;
    }
    EXPECT_EQ(BlockDifferences(*screen[0], {single.geometry.x, single.geometry.y}, *screen[1],
                               {doubled.geometry.x, doubled.geometry.y}, 2, {0, 0, 240, BandHeight + 60}),
              "");
}

// Everything on `screen` outside `picture` (root coordinates) that is not black, described.
std::string NotBlackAround(const Image& screen, Area picture)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (!picture.Holds(x, y) && screen.At(x, y) != Pixel{0, 0, 0} && count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? "" : std::to_string(count) + " pixels, the first at " + first;
}

// The desktop offers full screen even to a window that cannot be resized: the picture is then shown
// whole at the largest scale the screen holds, centred on black, and the mouse still lands where it
// aims; leaving full screen gives the window back as it was.
TEST(ScaledGameE2E, FullScreenCentresTheWindowAtTheLargestScaleThatFitsAndLeavingItGivesItBack)
{
    Program run(1920, 1080);
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_EQ(run.scale, 1);
    ASSERT_TRUE(run.WaitForTitle());
    std::optional<Image> single = run.display.Screenshot(run.window);
    ASSERT_TRUE(single);
    const e2e::WindowGeometry before = run.geometry;

    // 640 x 500 fits 1920 x 1080 twice (three times would need 1500 rows): 1280 x 1000 at (320, 40).
    constexpr int scale = 2;
    constexpr Area shown{320, 40, 320 + ClientWidth * scale, 40 + (BandHeight + ClientHeight) * scale};
    ASSERT_TRUE(run.display.RequestFullscreen(run.window, true));
    std::optional<Image> screen;
    std::string differences = "no picture";
    EXPECT_TRUE(e2e::WaitUntil([&] {
        screen = run.display.Screenshot();
        differences = screen ? BlockDifferences(*single, {0, 0}, *screen, {shown.left, shown.top}, scale,
                                                {0, 0, ClientWidth, BandHeight + ClientHeight}, Playfield)
                             : "no picture";
        return differences.empty();
    })) << "the full screen picture:\n" << differences;
    ASSERT_TRUE(screen);
    EXPECT_EQ(NotBlackAround(*screen, shown), "");

    // "GIOCA", aimed at in the enlarged picture, starts a game.
    run.display.XDoTool({"mousemove", std::to_string(shown.left + 519 * scale + 1),
                         std::to_string(shown.top + (BandHeight + 176) * scale + 1), "click", "1"});
    const int cannonX = shown.left + (CannonTile.left + 13) * scale;
    const int cannonY = shown.top + (CannonTile.top + 20) * scale;
    EXPECT_TRUE(e2e::WaitUntil([&] {
        std::optional<Image> now = run.display.Screenshot();
        return now && now->At(cannonX, cannonY) != Pixel{0, 0, 0};
    })) << "no game started";

    // Back as it was: its place, its size and scale 1, the menu band the single one.
    ASSERT_TRUE(run.display.RequestFullscreen(run.window, false));
    std::optional<e2e::WindowGeometry> after;
    EXPECT_TRUE(e2e::WaitUntil([&] {
        after = run.display.Geometry(run.window);
        return after && after->x == before.x && after->y == before.y && after->width == before.width &&
               after->height == before.height;
    })) << (after ? std::to_string(after->width) + " x " + std::to_string(after->height) + " at " +
                        std::to_string(after->x) + ", " + std::to_string(after->y)
                  : "no geometry");
    EXPECT_TRUE(e2e::WaitUntil([&] {
        std::optional<Image> now = run.display.Screenshot(run.window);
        differences = now ? BlockDifferences(*single, {0, 0}, *now, {0, 0}, 1, {0, 0, ClientWidth, BandHeight})
                          : "no picture";
        return differences.empty();
    })) << "the menu band after full screen:\n" << differences;
}

TEST(ScaledGameE2E, TheScaleForTheScreenUnlessTheOptionOrTheVariableSetsIt)
{
    struct Case {
        int screenWidth;
        int screenHeight;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int scale;
    };
    const Case cases[] = {
        {1024, 768, {}, {}, 1},
        {3840, 2160, {}, {{"VARNOCLE_SCALE", "3"}}, 3},
        {3840, 2160, {"--scale", "1"}, {{"VARNOCLE_SCALE", "3"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight) + ", scale " +
                     std::to_string(c.scale));
        Program run(c.screenWidth, c.screenHeight);
        ASSERT_NO_FATAL_FAILURE(run.Start(c.arguments, c.environment));
        EXPECT_EQ(run.geometry.width, ClientWidth * c.scale);
        EXPECT_EQ(run.geometry.height, (BandHeight + ClientHeight) * c.scale);
    }
}

} // namespace
