// Each control, menu and the question box of the demonstration form, driven with real X input the
// way a player would: clicks, typing, the menu keys and both ways of answering a question.
#include "DemoWindow.h"

#include <map>
#include <vector>

namespace {

using demo_e2e::DemoWindow;

// Where things are on the form, in client coordinates (see the demo's layout).
constexpr int kTextBoxX = 300;
constexpr int kTextBoxY = 93;
constexpr int kAskX = 520;
constexpr int kAskY = 25;

// The question box's buttons sit right-aligned in its bottom band: 75 by 23 pixels, 8 apart, 14
// from the right edge and 11 from the bottom.
constexpr int kBoxButtonWidth = 75;
constexpr int kBoxButtonGap = 8;
constexpr int kBoxMargin = 14;
constexpr int kBoxBandBelow = 11;
constexpr int kBoxButtonHeight = 23;

class DemoInput : public DemoWindow {
protected:
    void Keys(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            display.XDoTool({"key", "--delay", "50", key});
    }

    // Opens the question box with the "Domanda" button and waits until it has the keyboard.
    std::string OpenQuestion()
    {
        Click(kAskX, kAskY);
        std::optional<std::string> box = display.FindWindow("^Domanda$");
        if (!box)
            return {};
        EXPECT_TRUE(WaitActive(*box)) << "the question box never took the focus";
        return *box;
    }

    // Waits, without helping, until the desktop has made `target` the active window.
    bool WaitActive(const std::string& target) const
    {
        return e2e::WaitUntil([&] {
            const std::string active = display.XDoTool({"getactivewindow"}).output;
            return active.substr(0, active.find('\n')) == target;
        });
    }

    bool QuestionGone() const
    {
        return e2e::WaitUntil([&] { return display.XDoTool({"search", "--onlyvisible", "--name", "^Domanda$"}).output.empty(); });
    }
};

// Enter reports the box's text as it stands, so each step is read back through it.
TEST_F(DemoInput, TheTextBoxTakesCapitalsBackspaceAndStopsAtItsLimit)
{
    Click(kTextBoxX, kTextBoxY);
    display.XDoTool({"type", "--delay", "50", "abc"});
    Keys({"Return"});
    EXPECT_TRUE(WaitForLine("enter ABC")) << "typed in lower case, shown in capitals: " << test_support::ReadBytes(log);
    Keys({"BackSpace", "Return"});
    EXPECT_TRUE(WaitForLine("enter AB")) << test_support::ReadBytes(log);
    display.XDoTool({"type", "--delay", "50", "xyzuvwklmnop"});
    Keys({"Return"});
    EXPECT_TRUE(WaitForLine("enter ABXYZUVWKL")) << "ten characters at most: " << test_support::ReadBytes(log);
    // Room made at the limit by Backspace is filled again, and no further.
    Keys({"BackSpace"});
    display.XDoTool({"type", "--delay", "50", "qr"});
    Keys({"Return"});
    EXPECT_TRUE(WaitForLine("enter ABXYZUVWKQ")) << test_support::ReadBytes(log);
    // Leaving the box reports the change once.
    Click(60, 25);
    EXPECT_TRUE(WaitForLine("click Semplice")) << test_support::ReadBytes(log);
    EXPECT_TRUE(WaitForLine("text ABXYZUVWKQ")) << test_support::ReadBytes(log);
    EXPECT_EQ(Count("text ABXYZUVWKQ"), 1);
}

struct ButtonCase {
    int x;
    int y;
    const char* line;
};

TEST_F(DemoInput, EachEnabledButtonAnswersAClickAndSpace)
{
    const ButtonCase cases[] = {
        {60, 25, "click Semplice"},
        {170, 25, "click Disegnato"},
        {290, 25, "click Immagine"},
    };
    for (const ButtonCase& c : cases) {
        Click(c.x, c.y);
        EXPECT_TRUE(WaitForLine(c.line)) << c.line << ": " << test_support::ReadBytes(log);
        // The click left the button focused, and Space presses a focused button.
        Keys({"space"});
        EXPECT_TRUE(WaitForLine(c.line, 2)) << c.line << " by Space: " << test_support::ReadBytes(log);
    }
}

// The panel at (430, 80), 200 by 120 with a border, scrolls 0 to 100 by a tenth a page; its
// scroll bars are 17 pixels thick. A report says how far the contents moved.
TEST_F(DemoInput, TheLabelAndThePanelsScrollBarsAnswerClicks)
{
    const ButtonCase cases[] = {
        {50, 60, "label Etichetta"},
        {621, 173, "scroll -1"},  // the vertical bar's down arrow
        {621, 140, "scroll -10"}, // its track below the thumb: a page
        {621, 89, "scroll 1"},    // its up arrow
        {603, 191, "scroll -1"},  // the horizontal bar's right arrow
    };
    std::map<std::string, int> seen;
    for (const ButtonCase& c : cases) {
        Click(c.x, c.y);
        EXPECT_TRUE(WaitForLine(c.line, ++seen[c.line])) << c.line << ": " << test_support::ReadBytes(log);
    }
}

TEST_F(DemoInput, AMenuOpenedByMouseTogglesTheCheckableItem)
{
    std::optional<e2e::WindowGeometry> form = display.Geometry(window);
    ASSERT_TRUE(form);
    // The bar fills the window's top band, above the client area: "File" first, then "Opzioni".
    const int barY = clientY / 2;
    const int optionsX = 55;
    // The drop-down opens under its bar entry; its first item starts three pixels down.
    const int itemX = form->x + optionsX;
    const int itemY = form->y + clientY + 12;
    const e2e::Pixel highlight{0, 120, 215};
    for (const char* want : {"menu Opzione 1", "menu Opzione 0"}) {
        display.XDoTool({"mousemove", "--window", window, std::to_string(optionsX), std::to_string(barY), "click", "1"});
        // The entry lights up while its drop-down is open, and so does the item under the pointer
        // (looked at left of the check mark's place; the drop-down lines up with its entry).
        EXPECT_TRUE(display.WaitForPixel(form->x + 35, form->y + 2, highlight)) << "the bar entry did not open";
        display.XDoTool({"mousemove", std::to_string(itemX), std::to_string(itemY)});
        EXPECT_TRUE(display.WaitForPixel(form->x + 39, itemY, highlight)) << "no drop-down under the pointer";
        display.XDoTool({"click", "1"});
        EXPECT_TRUE(WaitForLine(want)) << want << ": " << test_support::ReadBytes(log);
    }
}

struct KeyCase {
    std::vector<std::string> keys;
    const char* line;
};

TEST_F(DemoInput, MenusOpenFromTheKeyboard)
{
    const KeyCase cases[] = {
        {{"F10", "Right", "Down", "Return"}, "menu Opzione 1"},   // the second entry, then its first item
        {{"F10", "Right", "Return", "Return"}, "menu Opzione 0"}, // Enter opens the drop-down too
        {{"alt+o", "o"}, "menu Opzione 1"},                       // the underlined letters
        {{"Alt_L", "o", "o"}, "menu Opzione 0"},                  // Alt on its own, then the letters
        {{"F10", "Right", "Down", "Down", "Right", "Return"}, "menu Annidato"}, // into a nested drop-down
        {{"alt+o", "a", "a"}, "menu Annidato"},
        {{"F10", "Escape", "Escape", "alt+f", "e"}, "menu Esci"}, // Escape leaves the bar untouched
    };
    for (const KeyCase& c : cases) {
        Keys(c.keys);
        EXPECT_TRUE(WaitForLine(c.line)) << c.line << ": " << test_support::ReadBytes(log);
    }
    EXPECT_TRUE(WaitForLine("close"));
    EXPECT_EQ(Count("menu Opzione 1"), 2) << "one command per choice: " << test_support::ReadBytes(log);
    EXPECT_EQ(Count("menu Opzione 0"), 2) << test_support::ReadBytes(log);
    EXPECT_EQ(Count("menu Annidato"), 2) << test_support::ReadBytes(log);
}

TEST_F(DemoInput, TheQuestionIsAnsweredFromTheKeyboard)
{
    const KeyCase cases[] = {
        {{"Return"}, "answer yes"},          // "S\xEC" has the focus at first
        {{"n"}, "answer no"},                // the underlined letters answer at once
        {{"s"}, "answer yes"},
        {{"Tab", "Return"}, "answer no"},    // Tab and the arrows move between the buttons
        {{"Right", "Return"}, "answer no"},
        {{"Tab", "Tab", "Return"}, "answer yes"},
        {{"Right", "Left", "Return"}, "answer yes"},
        // A Yes/No box has no Cancel: Escape and the desktop's close request answer nothing.
        {{"Escape", "s"}, "answer yes"},
        {{"alt+F4", "s"}, "answer yes"},
    };
    int yes = 0;
    int no = 0;
    for (const KeyCase& c : cases) {
        ASSERT_FALSE(OpenQuestion().empty()) << test_support::ReadBytes(log);
        Keys(c.keys);
        const bool isYes = std::string(c.line) == "answer yes";
        (isYes ? yes : no) += 1;
        EXPECT_TRUE(WaitForLine(c.line, isYes ? yes : no)) << c.keys.front() << ": " << test_support::ReadBytes(log);
        EXPECT_TRUE(QuestionGone());
        ASSERT_TRUE(WaitActive(window)) << "the form did not get the focus back";
    }
    EXPECT_EQ(Count("answer yes"), yes) << test_support::ReadBytes(log);
    EXPECT_EQ(Count("answer no"), no) << test_support::ReadBytes(log);
}

TEST_F(DemoInput, TheQuestionIsAnsweredWithTheMouse)
{
    struct MouseCase {
        int fromRight; // the button's centre, from the box's right edge
        const char* line;
    };
    const MouseCase cases[] = {
        {kBoxMargin + kBoxButtonWidth + kBoxButtonGap + kBoxButtonWidth / 2, "answer yes"},
        {kBoxMargin + kBoxButtonWidth / 2, "answer no"},
    };
    for (const MouseCase& c : cases) {
        const std::string box = OpenQuestion();
        ASSERT_FALSE(box.empty()) << test_support::ReadBytes(log);
        std::optional<e2e::WindowGeometry> g = display.Geometry(box);
        ASSERT_TRUE(g);
        const int x = g->width - c.fromRight;
        const int y = g->height - kBoxBandBelow - kBoxButtonHeight / 2;
        // The form waits disabled behind the box, which it overlaps: its buttons do not answer,
        // and the box stays in front with the focus.
        Click(60, 25);
        EXPECT_TRUE(WaitActive(box)) << "a click on the form took the focus from the box";
        display.XDoTool({"mousemove", "--window", box, std::to_string(x), std::to_string(y), "click", "1"});
        EXPECT_TRUE(WaitForLine(c.line)) << c.line << ": " << test_support::ReadBytes(log);
        EXPECT_TRUE(QuestionGone());
        ASSERT_TRUE(WaitActive(window)) << "the form did not get the focus back";
    }
    EXPECT_EQ(Count("answer yes") + Count("answer no"), 2) << test_support::ReadBytes(log);
    EXPECT_EQ(Count("click Semplice"), 0) << test_support::ReadBytes(log);
}

} // namespace
