// The real program on a private X display, driven with real X input and read back from the screen.
#include "Harness.h"
#include "ProgramStart.h"

#include "resources/Resources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

using e2e::Pixel;

constexpr int ClientWidth = 640;
constexpr int ClientHeight = 480;

// A pixel of the sprite sheet as the program draws it: cell `sprite`, (x, y) inside the cell.
Pixel SheetPixel(int sprite, int x, int y)
{
    const VarnocleResources::Entry* sheet = VarnocleResources::find(1011, VarnocleResources::Kind::Bitmap);
    auto le32 = [&](size_t at) {
        int32_t v = 0;
        std::memcpy(&v, sheet->data + at, 4);
        return v;
    };
    const int32_t offset = le32(10);
    const int32_t width = le32(18);
    const int32_t height = le32(22);
    const int32_t rows = height < 0 ? -height : height;
    const int32_t stride = (width * 3 + 3) / 4 * 4;
    const int32_t px = sprite * 27 + x;
    const int32_t row = height < 0 ? y : rows - 1 - y;
    const unsigned char* p = sheet->data + offset + size_t(row) * size_t(stride) + size_t(px) * 3;
    return Pixel{p[2], p[1], p[0]};
}

// The first pixel of a cell that is not black, so a test looks where the sprite shows.
std::pair<int, int> VisiblePoint(int sprite)
{
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 27; ++x)
            if (!(SheetPixel(sprite, x, y) == Pixel{0, 0, 0}))
                return {x, y};
    return {13, 13};
}

class GameE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::optional<e2e::WindowGeometry> g =
            e2e::StartProgram(display, {VARNOCLE_PROGRAM}, extraEnvironment, data.Path(), program, window);
        ASSERT_TRUE(g);
        ASSERT_EQ(g->width, ClientWidth);
        // The host window holds the menu band above the client area.
        left = g->x;
        band = g->y;
        top = g->y + g->height - ClientHeight;
    }

    // Root coordinates of a point inside tile (col, row).
    std::pair<int, int> TilePoint(int col, int row, int x, int y) const
    {
        return {left + 20 + 27 * col + x, top + 72 + 27 * row + y};
    }

    bool WaitForSprite(int col, int row, int sprite) const
    {
        const auto [x, y] = VisiblePoint(sprite);
        const auto [rx, ry] = TilePoint(col, row, x, y);
        return display.WaitForPixel(rx, ry, SheetPixel(sprite, x, y));
    }

    void ClickClient(int x, int y) const
    {
        display.XDoTool({"mousemove", std::to_string(left + x), std::to_string(top + y), "click", "1"});
    }

    void Key(const std::string& keys) const { display.XDoTool({"key", "--clearmodifiers", keys}); }

    // The screen's pixels in a rectangle of the client area (client coordinates).
    std::vector<Pixel> ClientPixels(int x0, int y0, int x1, int y1) const
    {
        std::vector<Pixel> out;
        if (std::optional<e2e::Image> screen = display.Screenshot())
            for (int y = top + y0; y < top + y1; ++y)
                for (int x = left + x0; x < left + x1; ++x)
                    out.push_back(screen->At(x, y));
        return out;
    }

    // Starts a game and holds the fire key in column 1, which fires whenever the shot is free, until
    // the formation has landed three times; returns the name form that asks for the name.
    std::optional<std::string> LoseAGame() const
    {
        if (!WaitForSprite(7, 6, 12))
            return std::nullopt;
        ClickClient(519, 176);
        if (!WaitForSprite(1, 13, 12))
            return std::nullopt;
        display.XDoTool({"keydown", "Control_L"});
        std::optional<std::string> nameForm = display.FindWindow("^Classifica$", std::chrono::minutes(8));
        display.XDoTool({"keyup", "Control_L"});
        return nameForm;
    }

    // Holds the fire key in column 1 until the score cell changes: the game has a score to record.
    bool ScoreAPoint() const
    {
        const std::vector<Pixel> before = ClientPixels(430, 30, 610, 52);
        display.XDoTool({"keydown", "Control_L"});
        const bool scored = e2e::WaitUntil([&] { return ClientPixels(430, 30, 610, 52) != before; });
        display.XDoTool({"keyup", "Control_L"});
        return scored;
    }

    // The desktop minimises a dialog that blocks the main window; a click on the main window, and
    // separately the desktop's close request to it, bring the dialog back in front with the focus.
    void MinimiseAndBringBack(const std::string& dialog) const
    {
        display.XDoTool({"windowminimize", dialog});
        ClickClient(5, 5);
        EXPECT_TRUE(display.WaitActive(dialog)) << "a click on the main window";
        display.XDoTool({"windowminimize", dialog});
        EXPECT_TRUE(display.RequestClose(window));
        EXPECT_TRUE(display.WaitActive(dialog)) << "the main window's close request";
        EXPECT_FALSE(display.FindWindow("^Uscita$", e2e::Milliseconds(300))) << "the main window took the request";
    }

    bool Gone(const std::string& title) const
    {
        return e2e::WaitUntil([&] { return !display.FindWindow(title, e2e::Milliseconds(200)); });
    }

    e2e::VirtualDisplay display;
    test_support::ScratchFolder data;
    std::map<std::string, std::string> extraEnvironment; // for the program, set before SetUp
    e2e::Child program;
    std::string window;
    int left = 0;
    int band = 0; // the menu band's top, root coordinates
    int top = 0;
};

TEST_F(GameE2E, TitleScreenThenPlayStartsAGameAndTheCannonAnswersTheArrows)
{
    // The title picture: the cannon on tile 97, the green alien on 51, the walls on the border.
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    EXPECT_TRUE(WaitForSprite(6, 3, 2));
    EXPECT_TRUE(WaitForSprite(0, 5, 7));
    // The play button is white on red.
    EXPECT_TRUE(display.WaitForPixel(left + 472, top + 159, Pixel{255, 0, 0}));

    ClickClient(519, 176);
    ASSERT_TRUE(WaitForSprite(1, 13, 12)) << "the cannon waits in the bottom row's first column";
    // Held, the arrow walks the cannon to the right wall, where it stays to be seen.
    display.XDoTool({"keydown", "Right"});
    EXPECT_TRUE(WaitForSprite(13, 13, 12));
    display.XDoTool({"keyup", "Right"});
}

TEST_F(GameE2E, TheCloseQuestionAnsweredNoThenYes)
{
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    Key("alt+F4");
    std::optional<std::string> question = display.FindWindow("^Uscita$");
    ASSERT_TRUE(question);
    Key("n");
    ASSERT_TRUE(e2e::WaitUntil([&] { return !display.FindWindow("^Uscita$", e2e::Milliseconds(200)); }));
    EXPECT_TRUE(program.Running());

    ClickClient(519, 276); // "Chiudi"
    ASSERT_TRUE(display.FindWindow("^Uscita$"));
    Key("s");
    EXPECT_EQ(program.Wait(), std::optional<int>(0));
}

TEST_F(GameE2E, TheFileMenuByKeyboardAndByMouseAsksBeforeExiting)
{
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    Key("alt+f");
    Key("e");
    ASSERT_TRUE(display.FindWindow("^Uscita$")) << "Alt+F, E chooses Esci";
    Key("n");
    ASSERT_TRUE(e2e::WaitUntil([&] { return !display.FindWindow("^Uscita$", e2e::Milliseconds(200)); }));

    // "File" at the band's left end, then its one item right below the band.
    display.XDoTool({"mousemove", std::to_string(left + 15), std::to_string(band + 8), "click", "1"});
    display.XDoTool({"mousemove", std::to_string(left + 30), std::to_string(top + 10), "click", "1"});
    ASSERT_TRUE(display.FindWindow("^Uscita$")) << "File, Esci by mouse";
    Key("s");
    EXPECT_EQ(program.Wait(), std::optional<int>(0));
}

TEST_F(GameE2E, InfoOpensTheAboutBoxAndEscapeClosesIt)
{
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    ClickClient(519, 226); // "Info"
    std::optional<std::string> about = display.FindWindow("^Info\\.\\.\\.$");
    ASSERT_TRUE(about);
    Key("Escape");
    EXPECT_TRUE(e2e::WaitUntil([&] { return !display.FindWindow("^Info\\.\\.\\.$", e2e::Milliseconds(200)); }));
}

TEST_F(GameE2E, TheAboutBoxComesBackFromMinimisedAndItsAltF4LeavesNoMenuBehind)
{
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    ClickClient(519, 176);
    ASSERT_TRUE(WaitForSprite(1, 13, 12));
    ClickClient(519, 226); // "Info", during the game
    std::optional<std::string> about = display.FindWindow("^Info\\.\\.\\.$");
    ASSERT_TRUE(about);
    ASSERT_TRUE(display.WaitActive(*about));
    MinimiseAndBringBack(*about);

    // The desktop keeps Alt+F4 for itself: the box sees Alt go down and goes away, and the release
    // reaches the main window, which must not take it for a lone Alt and enter its menu bar.
    display.XDoTool({"keydown", "Alt_L"});
    display.XDoTool({"key", "F4"});
    ASSERT_TRUE(Gone("^Info\\.\\.\\.$"));
    display.XDoTool({"keyup", "Alt_L"});
    display.XDoTool({"keydown", "Right"});
    EXPECT_TRUE(WaitForSprite(13, 13, 12));
    display.XDoTool({"keyup", "Right"});
    // By now the release has long been handled: no entry of the bar is highlighted (above the
    // entries' text the bar has its own colour, as at its empty right end).
    std::optional<e2e::Image> screen = display.Screenshot();
    ASSERT_TRUE(screen);
    const Pixel bar = screen->At(left + ClientWidth - 3, band + 2);
    for (int x = left + 1; x < left + 200; ++x)
        ASSERT_EQ(screen->At(x, band + 2), bar) << "the menu bar is in menu mode, at x " << x - left;

    Key("alt+F4");
    EXPECT_TRUE(display.FindWindow("^Uscita$")) << "with the box gone the main window asks before closing";
    Key("n");
}

TEST_F(GameE2E, ANameFormOverTheAboutBoxTakesEveryKeyAndKeepsTheMainWindowBlocked)
{
    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    ClickClient(519, 176);
    ASSERT_TRUE(WaitForSprite(1, 13, 12));
    ASSERT_TRUE(ScoreAPoint());
    ClickClient(519, 226); // "Info": the box stays open until the game is lost
    std::optional<std::string> about = display.FindWindow("^Info\\.\\.\\.$");
    ASSERT_TRUE(about);
    std::optional<std::string> nameForm = display.FindWindow("^Classifica$", std::chrono::minutes(8));
    ASSERT_TRUE(nameForm) << "the game did not end with a score";
    display.XDoTool({"type", "mar"}); // at once: the first key must not be lost
    ASSERT_TRUE(display.WaitActive(*nameForm));

    // Closing the about box leaves the main window disabled while the name form is open: "Info"
    // opens no second box, and the click brings the name form forward.
    std::optional<e2e::WindowGeometry> box = display.Geometry(*about);
    ASSERT_TRUE(box);
    display.XDoTool({"mousemove", std::to_string(box->x + 399), std::to_string(box->y + 262), "click", "1"});
    ASSERT_TRUE(Gone("^Info\\.\\.\\.$"));
    ClickClient(519, 226);
    EXPECT_FALSE(display.FindWindow("^Info\\.\\.\\.$", e2e::Milliseconds(1500)));
    EXPECT_TRUE(display.WaitActive(*nameForm));

    MinimiseAndBringBack(*nameForm);
    display.XDoTool({"type", "io"});
    Key("Return");
    const std::string file = data.Path() + "/Varnocle/Score/Classifica.txt";
    EXPECT_TRUE(e2e::WaitUntil([&] { return test_support::ReadBytes(file).find(" MARIO ") != std::string::npos; }))
        << test_support::ReadBytes(file);
    ASSERT_TRUE(Gone("^Classifica$"));
    Key("alt+F4");
    EXPECT_TRUE(display.FindWindow("^Uscita$"));
    Key("n");
}

// Alt+F4 on the name form, as a desktop that keeps the shortcut does it: the form sees Alt go down,
// the desktop holds the keyboard (so Alt's release reaches no program) and closes the form. The
// dialogs opened afterwards take their keys as the keyboard has them: Escape, and then Enter, close
// the about box.
TEST_F(GameE2E, AfterAltF4ClosesTheNameFormTheAboutBoxTakesEscapeAndEnter)
{
    const std::optional<std::string> nameForm = LoseAGame();
    ASSERT_TRUE(nameForm) << "the game did not end with a score";
    ASSERT_TRUE(display.WaitActive(*nameForm));
    display.XDoTool({"keydown", "Alt_L"});
    {
        e2e::KeyboardGrab desktop(display);
        ASSERT_TRUE(desktop.Held());
        display.XDoTool({"keyup", "Alt_L"});
        ASSERT_TRUE(display.RequestClose(*nameForm));
        ASSERT_TRUE(Gone("^Classifica$"));
    }

    for (const char* key : {"Escape", "Return"}) {
        SCOPED_TRACE(key);
        ClickClient(519, 226); // "Info"
        std::optional<std::string> about = display.FindWindow("^Info\\.\\.\\.$");
        ASSERT_TRUE(about);
        ASSERT_TRUE(display.WaitActive(*about));
        display.XDoTool({"key", key});
        ASSERT_TRUE(Gone("^Info\\.\\.\\.$"));
    }
}

// With no sound device at all (SDL finds no driver of that name), the game plays on, silent.
class GameWithoutSoundE2E : public GameE2E {
protected:
    GameWithoutSoundE2E() { extraEnvironment["SDL_AUDIODRIVER"] = "no-such-driver"; }
};

TEST_F(GameWithoutSoundE2E, ALostGameRecordsTheNameTypedInLowerCaseInCapitals)
{
    const std::optional<std::string> nameForm = LoseAGame();
    ASSERT_TRUE(nameForm) << "the game did not end with a score";
    display.XDoTool({"type", "mario"});
    Key("Return");
    const std::string file = data.Path() + "/Varnocle/Score/Classifica.txt";
    ASSERT_TRUE(e2e::WaitUntil([&] { return test_support::ReadBytes(file).find("MARIO") != std::string::npos; }));
    EXPECT_EQ(test_support::ReadBytes(file).find("mario"), std::string::npos);
}

// A sound clip of the program's as the audio device carries it: the WAVE resource converted by SDL
// to the format the program opens the device with (16-bit, stereo, 44100 Hz).
std::string DeviceSamples(unsigned id)
{
    const VarnocleResources::Entry* wave = VarnocleResources::find(id, VarnocleResources::Kind::Wave);
    if (!wave)
        return {};
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave->data, int(wave->size)), 1, &spec, &samples, &length))
        return {};
    SDL_AudioCVT cvt{};
    std::string converted;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, 44100) >= 0) {
        std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult));
        std::memcpy(buffer.data(), samples, length);
        cvt.buf = buffer.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) == 0)
            converted.assign(reinterpret_cast<const char*>(buffer.data()), size_t(cvt.len_cvt));
    }
    SDL_FreeWAV(samples);
    return converted;
}

// A file another process keeps writing, read as it grows.
class GrowingFile {
public:
    explicit GrowingFile(std::string path) : path_(std::move(path)) {}
    const std::string& Read()
    {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(std::streamoff(bytes_.size()));
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            bytes_.append(chunk, size_t(in.gcount()));
        return bytes_;
    }
    // Where `pattern` first occurs at or after `from`, reading on until it does or `timeout` passes.
    std::optional<size_t> WaitFor(const std::string& pattern, size_t from, e2e::Milliseconds timeout)
    {
        size_t searched = from;
        std::optional<size_t> found;
        e2e::WaitUntil([&] {
            const std::string& bytes = Read();
            const size_t at = bytes.find(pattern, searched);
            if (at != std::string::npos)
                found = at;
            else if (bytes.size() >= pattern.size())
                searched = std::max(searched, bytes.size() - pattern.size() + 1);
            return found.has_value();
        }, timeout);
        return found;
    }

private:
    std::string path_;
    std::string bytes_;
};

// SDL's file-writing audio driver stands in for the sound card: the file holds what was heard.
class GameSoundE2E : public GameE2E {
protected:
    GameSoundE2E()
    {
        extraEnvironment["SDL_AUDIODRIVER"] = "disk";
        extraEnvironment["SDL_DISKAUDIOFILE"] = output;
    }
    const std::string output = data.Path() + "/heard.raw";
};

TEST_F(GameSoundE2E, TheHitAndThenTheLandingAreHeardWholeInTheDeviceFormat)
{
    const std::string hit = DeviceSamples(1010);
    const std::string landing = DeviceSamples(1009);
    // 0.24 s and 0.57 s of 16-bit stereo at 44100 Hz.
    ASSERT_EQ(hit.size(), 20992u * 2);
    ASSERT_EQ(landing.size(), 50428u * 2);

    ASSERT_TRUE(WaitForSprite(7, 6, 12));
    ClickClient(519, 176);
    ASSERT_TRUE(WaitForSprite(1, 13, 12));
    // Fire held in column 1 meets the formation's first alien within seconds; then the player lets
    // go and the formation marches down to the cannon's row.
    GrowingFile heard(output);
    display.XDoTool({"keydown", "Control_L"});
    const std::optional<size_t> hitAt = heard.WaitFor(hit, 0, std::chrono::seconds(60));
    display.XDoTool({"keyup", "Control_L"});
    ASSERT_TRUE(hitAt) << "no hit heard in " << heard.Read().size() << " bytes";
    // The device opens for the first sound: nothing but silence comes before the hit.
    EXPECT_EQ(heard.Read().substr(0, *hitAt).find_first_not_of('\0'), std::string::npos);

    const std::optional<size_t> landingAt = heard.WaitFor(landing, *hitAt + hit.size(), std::chrono::minutes(3));
    EXPECT_TRUE(landingAt) << "no landing heard after the hit, in " << heard.Read().size() << " bytes";
}

} // namespace

namespace {

TEST(GameWithoutDisplay, SaysWhyInOneLineAndFails)
{
    test_support::ScratchFolder scratch;
    const std::string errors = scratch.Path() + "/stderr.txt";
    e2e::Child program({VARNOCLE_PROGRAM},
                       e2e::ChildEnvironment({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"VARNOCLE_BACKEND", ""},
                                              {"XDG_DATA_HOME", scratch.Path()}}),
                       "/dev/null", errors);
    const std::optional<int> code = program.Wait();
    ASSERT_TRUE(code);
    EXPECT_NE(*code, 0);
    const std::string text = test_support::ReadBytes(errors);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_EQ(text.rfind("varnocle: ", 0), 0u) << text;
}

} // namespace
