#include "ControlsTestSupport.h"

#include <algorithm>

namespace controls_test {
namespace {

constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL;

class QuestionBoxTest : public ControlsTest {
protected:
    int Ask()
    {
        return MessageBoxA(nullptr, "Vuoi realmente uscire?", "Uscita", kQuestion);
    }

    // The box is the program's active window while it is open.
    static HWND Box()
    {
        return GetActiveWindow();
    }

    static HWND ButtonOf(HWND box, int id)
    {
        return GetDlgItem(box, id);
    }

    // The key of a button's mnemonic (the letter after '&' in its text, in the system's language).
    static UINT MnemonicOf(HWND button)
    {
        WCHAR text[64]{};
        GetWindowTextW(button, text, 64);
        for (int i = 0; text[i] && text[i + 1]; ++i)
            if (text[i] == WCHAR('&')) {
                const WCHAR letter = text[i + 1];
                return letter >= WCHAR('a') && letter <= WCHAR('z') ? UINT(letter - WCHAR('a') + 'A') : UINT(letter);
            }
        ADD_FAILURE() << "the button has no mnemonic";
        return 0;
    }
};

TEST_F(QuestionBoxTest, ShowsTheQuestionWithSiAndNoWhileTheProgramIsDisabled)
{
    bool parentEnabled = true;
    WideString title;
    WideString yes;
    WideString no;
    HWND box = nullptr;
    RECT boxRect{};
    HWND owner = nullptr;
    WhenIdle({[&] {
        box = Box();
        parentEnabled = IsWindowEnabled(parent) != FALSE;
        title = TextOf(box);
        yes = TextOf(ButtonOf(box, IDYES));
        no = TextOf(ButtonOf(box, IDNO));
        GetWindowRect(box, &boxRect);
        owner = testhost::HostOwner(box);
        testhost::Key(VK_RETURN);
    }});
    EXPECT_EQ(MessageBoxA(nullptr, "Vuoi realmente uscire?", "Uscita", 0x2024), IDYES);
    EXPECT_FALSE(parentEnabled);
    EXPECT_NE(box, parent);
    EXPECT_EQ(title, WIDE("Uscita"));
    if (!testhost::UnderWine()) {
        // The buttons speak the system's language (MessageBoxExW: "a value of zero indicates that the
        // message box is to display button text in the default system language"): Italian here.
        EXPECT_EQ(yes, WIDE("&S\u00EC"));
        EXPECT_EQ(no, WIDE("&No"));
        // Our desktop keeps the box in front of the program's window; the API gives a task-modal
        // box no owner to say so.
        EXPECT_EQ(owner, parent);
    }
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, screenW / 2, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, screenH / 2, 1);

    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(parent));
}

// The box gives the activation back to the program's window by itself as it closes, which the
// program's quit question relies on: after "No" the game takes its keys again. MessageBoxW,
// MB_APPLMODAL: "The user must respond to the message box before continuing work in the window
// identified by the hWnd parameter."
TEST_F(QuestionBoxTest, GivesTheActivationBackAsItCloses)
{
    WhenIdle({[&] {
        ClearLog();
        testhost::Key('N');
    }});
    EXPECT_EQ(Ask(), IDNO);
    // Told it is active again, with nothing done but letting the messages run.
    const auto reactivated = [&] {
        const std::vector<Logged> activations = Received(WM_ACTIVATE);
        return std::any_of(activations.begin(), activations.end(),
                           [](const Logged& m) { return LOWORD(m.wParam) != WA_INACTIVE; });
    };
    for (int i = 0; i < 300 && !reactivated(); ++i)
        testhost::RunFor(10);
    EXPECT_TRUE(reactivated()) << "the program's window was not activated again";
    EXPECT_EQ(GetActiveWindow(), parent);
}

TEST_F(QuestionBoxTest, KeyboardAnswers)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        int expected;
    };
    const Case cases[] = {
        {"Enter presses Si, focused first", {VK_RETURN}, IDYES},
        {"N answers No at once", {'N'}, IDNO},
        {"Tab then Enter", {VK_TAB, VK_RETURN}, IDNO},
        {"Right then Enter", {VK_RIGHT, VK_RETURN}, IDNO},
        {"Right, Left then Enter", {VK_RIGHT, VK_LEFT, VK_RETURN}, IDYES},
        {"Tab then Space", {VK_TAB, VK_SPACE}, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysWhenIdle(c.keys);
        EXPECT_EQ(Ask(), c.expected);
    }
    // The Yes button's mnemonic ("&S\u00EC" in Italian) answers Yes at once.
    WhenIdle({[] { testhost::Key(MnemonicOf(ButtonOf(Box(), IDYES))); }});
    EXPECT_EQ(Ask(), IDYES);
}

// MessageBoxW: "If the message box has no Cancel button, pressing ESC will have no effect".
TEST_F(QuestionBoxTest, EscapeGivesNoAnswer)
{
    KeysWhenIdle({VK_ESCAPE, 'N'});
    EXPECT_EQ(Ask(), IDNO);
}

TEST_F(QuestionBoxTest, EnterPressesTheDefaultButton)
{
    KeysWhenIdle({VK_RETURN});
    EXPECT_EQ(MessageBoxA(nullptr, "?", "Uscita", kQuestion | MB_DEFBUTTON2), IDNO);
}

// A dialog's close request is its Cancel command, as Escape is (dialog boxes' default processing of
// WM_CLOSE), so a Yes/No box ignores it too and waits for an answer.
TEST_F(QuestionBoxTest, TheCloseRequestGivesNoAnswer)
{
    WhenIdle({[] { testhost::RequestClose(Box()); }, [] { testhost::Key('N'); }});
    EXPECT_EQ(Ask(), IDNO);
}

TEST_F(QuestionBoxTest, ClickingNoAnswersNoAndTheDisabledWindowTakesNoClicks)
{
    WhenIdle({
        [&] { testhost::Click(parent, 20, 20); },
        [&] {
            HWND no = ButtonOf(Box(), IDNO);
            testhost::Click(no, 10, 10);
        },
    });
    EXPECT_EQ(Ask(), IDNO);
    EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());
}

TEST_F(QuestionBoxTest, TimersKeepTickingWhileItIsOpen)
{
    SetTimer(parent, 1, 30, nullptr);
    int ticks = 0;
    bool enabledDuringTicks = false;
    CurrentHook() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_TIMER) {
            enabledDuringTicks = enabledDuringTicks || IsWindowEnabled(hwnd);
            if (++ticks == 10)
                testhost::Key('N');
        }
        return false;
    };
    EXPECT_EQ(Ask(), IDNO);
    KillTimer(parent, 1);
    EXPECT_GE(ticks, 10);
    EXPECT_FALSE(enabledDuringTicks);
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(QuestionBoxTest, AWindowDisabledBeforeStaysDisabled)
{
    HWND other = CreateWindowExW(0, WIDE("ControlsTestParent"), WIDE("Altro"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200,
                                 100, nullptr, nullptr, nullptr, nullptr);
    EnableWindow(other, FALSE);
    WhenIdle({[] { testhost::Key(VK_RETURN); }});
    EXPECT_EQ(Ask(), IDYES);
    EXPECT_FALSE(IsWindowEnabled(other));
    EXPECT_TRUE(IsWindowEnabled(parent));
    DestroyWindow(other);
}

} // namespace
} // namespace controls_test
