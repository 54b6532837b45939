// The sdl backend end to end: a small Win32 program on a virtual X display, driven with real X
// input, its messages read from its log and its window read back from the screen.
#include "Harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

using e2e::Pixel;

constexpr Pixel kBlue{40, 90, 160};
constexpr Pixel kGreen{30, 160, 60};
constexpr Pixel kYellow{230, 200, 30};
constexpr Pixel kRed{220, 20, 20};

class SdlEcho : public ::testing::Test {
protected:
    // The keyboard layout the display starts with.
    virtual const char* Layout() const { return "us"; }

    void SetUp() override
    {
        ASSERT_TRUE(display.Ready()) << "Xvfb or openbox did not start";
        ASSERT_TRUE(display.SetLayout(Layout()));
        log = scratch.Path() + "/echo.log";
        // The 320 x 240 window would be doubled on this screen; these tests read it at scale 1.
        program = e2e::Child({VARNOCLE_E2E_ECHO, "--scale", "1"},
                             display.Environment({{"VARNOCLE_E2E_LOG", log}, {"VARNOCLE_BACKEND", ""}}),
                             "/dev/null", scratch.Path() + "/stderr.txt");
        std::optional<std::string> found = display.FindWindow("^Varnocle e2e echo$");
        ASSERT_TRUE(found) << "no window; stderr: " << test_support::ReadBytes(scratch.Path() + "/stderr.txt");
        window = *found;
        ASSERT_TRUE(WaitForLine("ready")) << Log();
        ASSERT_TRUE(display.Activate(window)) << "window " << window << " never became active";
        std::optional<e2e::WindowGeometry> g = display.Geometry(window);
        ASSERT_TRUE(g) << "no geometry for window " << window << "; running " << program.Running();
        geometry = *g;
        // The program paints before the tests drive it.
        ASSERT_TRUE(display.WaitForPixel(geometry.x + 160, geometry.y + 120, kBlue))
            << "window at " << geometry.x << "," << geometry.y << " " << geometry.width << "x"
            << geometry.height << " shows " << Shown(160, 120) << "; running " << program.Running()
            << "\n" << Log();
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(test_support::ReadBytes(log));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    bool HasLine(const std::string& want) const
    {
        for (const std::string& line : Lines()) {
            if (line == want)
                return true;
        }
        return false;
    }

    bool WaitForLine(const std::string& want) const
    {
        return e2e::WaitUntil([&] { return HasLine(want); });
    }

    std::string Log() const { return test_support::ReadBytes(log); }

    // The colour on screen at client coordinates, for failure messages.
    std::string Shown(int x, int y) const
    {
        std::optional<e2e::Image> screen = display.Screenshot();
        if (!screen)
            return "(no screenshot)";
        const Pixel p = screen->At(geometry.x + x, geometry.y + y);
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }

    test_support::ScratchFolder scratch;
    e2e::VirtualDisplay display;
    e2e::Child program;
    std::string log;
    std::string window;
    e2e::WindowGeometry geometry;
};

TEST_F(SdlEcho, TheWindowIsItsClientAreaAndShowsWhatWasPainted)
{
    // The desktop draws caption and frame: the host window is exactly the client area.
    EXPECT_EQ(geometry.width, 320);
    EXPECT_EQ(geometry.height, 240);
    std::optional<e2e::Image> screen = display.Screenshot();
    ASSERT_TRUE(screen);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}})
        EXPECT_EQ(screen->At(geometry.x + x, geometry.y + y), kBlue) << x << "," << y;
}

TEST_F(SdlEcho, KeysArriveAsVirtualKeysWithTheirCharacters)
{
    struct Case {
        const char* key;
        const char* line;
    };
    const Case cases[] = {
        {"Return", "keydown 0x0D"},     {"Escape", "keydown 0x1B"}, {"Tab", "keydown 0x09"},
        {"BackSpace", "keydown 0x08"},  {"Delete", "keydown 0x2E"}, {"Home", "keydown 0x24"},
        {"End", "keydown 0x23"},        {"Left", "keydown 0x25"},   {"Up", "keydown 0x26"},
        {"Right", "keydown 0x27"},      {"Down", "keydown 0x28"},   {"a", "keydown 0x41"},
        {"5", "keydown 0x35"},          {"Control_L", "keydown 0x11 L"},
        {"Control_R", "keydown 0x11 R"}, {"F10", "syskeydown 0x79"}, {"Alt_L", "syskeydown 0x12"},
    };
    for (const Case& c : cases) {
        display.XDoTool({"key", c.key});
        EXPECT_TRUE(WaitForLine(c.line)) << c.key << "\n" << Log();
    }
    // The control characters come from their keys.
    for (const char* line : {"char 13", "char 27", "char 9", "char 8"})
        EXPECT_TRUE(HasLine(line)) << line << "\n" << Log();
    EXPECT_TRUE(HasLine("keyup 0x41")) << Log();
}

// A layout with accented letters and dead keys of its own: xdotool then types them with the keys
// that have them, as a user would (for a character missing from the layout it remaps a key for a
// moment, which races with the program reading the key).
class SdlEchoFrench : public SdlEcho {
protected:
    const char* Layout() const override { return "fr"; }
};

TEST_F(SdlEchoFrench, TypingGivesCharactersIncludingAccentedLettersAndDeadKeys)
{
    display.XDoTool({"type", "--delay", "50", "Hi \xC3\xA9"});
    display.XDoTool({"key", "--delay", "50", "dead_circumflex", "e", "dead_diaeresis", "u"});
    ASSERT_TRUE(WaitForLine("char 252")) << Log();
    std::vector<std::string> chars;
    for (const std::string& line : Lines()) {
        if (line.rfind("char ", 0) == 0)
            chars.push_back(line);
    }
    EXPECT_EQ(chars, (std::vector<std::string>{"char 72", "char 105", "char 32", "char 233", "char 234",
                                               "char 252"}));

    display.XDoTool({"type", "g"});
    EXPECT_TRUE(display.WaitForPixel(geometry.x + 160, geometry.y + 120, kGreen));
}

TEST_F(SdlEcho, ClicksArriveInClientCoordinatesAndRepaint)
{
    display.XDoTool({"mousemove", "--window", window, "40", "30", "click", "1"});
    ASSERT_TRUE(WaitForLine("lbuttondown 40 30")) << Log();
    EXPECT_TRUE(display.WaitForPixel(geometry.x + 40, geometry.y + 30, kRed));
    EXPECT_TRUE(display.WaitForPixel(geometry.x + 60, geometry.y + 30, kBlue));

    display.XDoTool({"mousemove", "--window", window, "200", "100", "click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(WaitForLine("lbuttondblclk 200 100")) << Log();

    display.XDoTool({"mousemove", "--window", window, "300", "200", "click", "3"});
    EXPECT_TRUE(WaitForLine("rbuttondown 300 200")) << Log();
    EXPECT_TRUE(display.WaitForPixel(geometry.x + 160, geometry.y + 120, kYellow));
}

TEST_F(SdlEcho, TheWheelTurnsInWheelDeltaUnits)
{
    display.XDoTool({"mousemove", "--window", window, "100", "100", "click", "4"});
    EXPECT_TRUE(WaitForLine("wheel 120")) << Log();
    display.XDoTool({"click", "5"});
    EXPECT_TRUE(WaitForLine("wheel -120")) << Log();
}

TEST_F(SdlEcho, AnOwnedWindowStaysWithItsOwnerAndTakesTheFocus)
{
    display.XDoTool({"key", "F2"});
    ASSERT_TRUE(WaitForLine("owned")) << Log();
    std::optional<std::string> owned = display.FindWindow("^Varnocle e2e owned$");
    ASSERT_TRUE(owned);
    // Transient for the owner: the desktop keeps it above and groups it with the owner.
    e2e::ToolResult hint = e2e::RunTool({"xprop", "-id", *owned, "WM_TRANSIENT_FOR"}, display.Environment());
    char owner[32];
    std::snprintf(owner, sizeof owner, "0x%lx", std::stoul(window));
    EXPECT_NE(hint.output.find(owner), std::string::npos) << hint.output << " owner " << owner;
    EXPECT_TRUE(e2e::WaitUntil([&] {
        e2e::ToolResult active = display.XDoTool({"getactivewindow"});
        return active.output.substr(0, active.output.find('\n')) == *owned;
    }));
    std::optional<e2e::WindowGeometry> g = display.Geometry(*owned);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 160);
    EXPECT_EQ(g->height, 100);
    EXPECT_TRUE(display.WaitForPixel(g->x + 80, g->y + 50, kRed));
}

TEST_F(SdlEcho, TheDesktopsCloseRequestGoesThroughWmClose)
{
    // openbox binds Alt+F4 to closing the active window: a WM_DELETE_WINDOW request to the program.
    display.XDoTool({"key", "alt+F4"});
    ASSERT_TRUE(WaitForLine("destroy")) << Log();
    EXPECT_TRUE(HasLine("close"));
    EXPECT_EQ(program.Wait(), std::optional<int>(0)) << test_support::ReadBytes(scratch.Path() + "/stderr.txt");
}

TEST(SdlNoDisplay, FailsWithOneClearLine)
{
    test_support::ScratchFolder scratch;
    const std::string errors = scratch.Path() + "/stderr.txt";
    e2e::Child program({VARNOCLE_E2E_ECHO},
                       e2e::ChildEnvironment({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                              {"VARNOCLE_BACKEND", ""}, {"SDL_VIDEODRIVER", ""},
                                              {"VARNOCLE_E2E_LOG", scratch.Path() + "/echo.log"}}),
                       "/dev/null", errors);
    std::optional<int> code = program.Wait();
    ASSERT_TRUE(code);
    EXPECT_NE(*code, 0);
    const std::string text = test_support::ReadBytes(errors);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("display"), std::string::npos) << text;
}

} // namespace
