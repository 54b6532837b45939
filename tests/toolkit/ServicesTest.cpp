// The message loop, the question box and the shell's "open" service.
#include "ToolkitTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"
#include "toolkit/ApplicationServices.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/WindowProcedure.h"

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::ToolkitTest;

// Resets the headless backend's hooks after each test, so a later test starts with no idle
// callback and with opened addresses succeeding.
class Services : public ToolkitTest {
protected:
    void TearDown() override
    {
        platform::headless::SetIdleHook(nullptr);
        platform::headless::SetUrlOpens(true);
        ToolkitTest::TearDown();
    }
};

// The dialog's close is queued before the loop starts. The idle hook runs only once the queue is
// empty; it checks that only the dialog is gone, and on its first call it queues the main window's
// close. A single idle call shows the loop returned as soon as the main window was destroyed.
TEST_F(Services, TheLoopEndsWithTheMainWindowAndNotWithADialog)
{
    CountingForm main;
    main.Create();
    CountingForm dialog(true);
    dialog.Create();
    PostMessageW(dialog.handle, WM_CLOSE, 0, 0);
    bool dialogGoneFirst = false;
    int idleCalls = 0;
    platform::headless::SetIdleHook([&] {
        // Reached only while the loop still waits: the dialog is gone, the main window is not.
        dialogGoneFirst = !IsWindow(dialog.handle) && IsWindow(main.handle);
        if (++idleCalls == 1)
            PostMessageW(main.handle, WM_CLOSE, 0, 0);
    });
    RunMessageLoop(&main);
    EXPECT_TRUE(dialogGoneFirst);
    EXPECT_FALSE(IsWindow(main.handle));
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(Services, OpenDocumentHandsTheAddressToTheDesktop)
{
    // Drains the addresses recorded by earlier tests, so the next take holds only this call's
    // address.
    platform::headless::TakeOpenedUrls();
    EXPECT_TRUE(OpenDocument("mailto:someone@example.org"));
    auto opened = platform::headless::TakeOpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:someone@example.org");

    // While the desktop refuses, OpenDocument reports false for any address, the empty one
    // included.
    platform::headless::SetUrlOpens(false);
    EXPECT_FALSE(OpenDocument("https://example.org/Varnocle.asp"));
    EXPECT_FALSE(OpenDocument(""));
}

TEST_F(Services, AskYesNoAnswersTrueOnlyForYes)
{
    platform::headless::SetIdleHook([] { platform::headless::Key(VK_RETURN); });
    EXPECT_TRUE(AskYesNo("Vuoi realmente uscire?", "Uscita")) << "Enter takes the default button, Yes";
    platform::headless::SetIdleHook([] { platform::headless::Key('N', u"n"); });
    EXPECT_FALSE(AskYesNo("Vuoi realmente uscire?", "Uscita"));
}

} // namespace
