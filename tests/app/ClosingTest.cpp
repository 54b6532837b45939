// Every way of closing the main window asks first; No changes nothing, Yes stops the timer and ends
// the message loop.
#include "MainFormFixture.h"

#include "toolkit/Button.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"

namespace app_test {
namespace {

namespace hl = platform::headless;

enum class Way { CloseBox, ExitItem, CloseButton };

class ClosingTest : public MainFormTest, public ::testing::WithParamInterface<Way> {
protected:
    // The close box request is followed by ProcessPending so that it is handled before the test
    // checks the outcome.
    void RequestClose()
    {
        switch (GetParam()) {
        case Way::CloseBox:
            hl::RequestClose(form->handle);
            hl::ProcessPending();
            break;
        case Way::ExitItem:
            Choose(form->itemExit);
            break;
        case Way::CloseButton:
            Click(form->buttonClose);
            break;
        }
    }

    // Drains the thread's queue and dispatches every other message. It stops at the first WM_QUIT,
    // leaving anything after it queued.
    static bool QuitPosted()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return true;
            DispatchMessageW(&message);
        }
        return false;
    }
};

TEST_P(ClosingTest, NoKeepsTheGameRunningUnchanged)
{
    Click(form->buttonPlay);
    Run(1000);
    const int32_t score = form->game.score;
    const int32_t lives = form->game.lives;
    // Taken before the close so the check below can show that the clock moved while the question
    // was open.
    const uint64_t asked = hl::Now();
    AnswerCloseQuestion(false);
    RequestClose();
    EXPECT_GT(hl::Now(), asked) << "the question was open while time passed";
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_TRUE(form->timer->running);
    EXPECT_TRUE(form->game.gameRunning);
    EXPECT_EQ(form->buttonPlay->GetTextNarrow(), "ABBANDONA");
    EXPECT_EQ(form->game.lives, lives);
    // GE rather than EQ, since the game may score while the question is open; lives must stay the
    // same.
    EXPECT_GE(form->game.score, score);
    EXPECT_FALSE(QuitPosted());
    // The game goes on ticking afterwards.
    const int32_t formationTicks = form->game.formationTicks;
    Run(300);
    // A change in formationTicks shows the timer still drives the game after the No.
    EXPECT_NE(form->game.formationTicks, formationTicks);
}

TEST_P(ClosingTest, YesStopsTheTimerAndEndsTheProgram)
{
    // The answer is arranged before the close is requested, so it is ready when the question
    // comes.
    AnswerCloseQuestion(true);
    RequestClose();
    EXPECT_FALSE(form->timer->running);
    EXPECT_FALSE(IsWindow(form->handle));
    EXPECT_TRUE(QuitPosted());
}

// Runs both tests once per way, named by the lambda, for example
// EveryWay/ClosingTest.NoKeepsTheGameRunningUnchanged/ExitItem.
INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTest,
    ::testing::Values(Way::CloseBox, Way::ExitItem, Way::CloseButton),
    [](const ::testing::TestParamInfo<Way>& param) {
        switch (param.param) {
        case Way::CloseBox:
            return std::string("CloseBox");
        case Way::ExitItem:
            return std::string("ExitItem");
        case Way::CloseButton:
            return std::string("CloseButton");
        }
        // Reached only for a value outside the enum; it keeps every path returning a name.
        return std::string("Unknown");
    });

} // namespace
} // namespace app_test
