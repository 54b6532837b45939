// The demonstration form in a real window on a private X display, driven with real X input; the
// demo prints one line per event it handles.
#include "DemoWindow.h"

namespace {

using demo_e2e::DemoWindow;

TEST_F(DemoWindow, ButtonsTypingMenusAndClosingWork)
{
    Click(170, 25);
    EXPECT_TRUE(WaitForLine("click Disegnato")) << test_support::ReadBytes(log);
    Click(60, 25);
    EXPECT_TRUE(WaitForLine("click Semplice")) << test_support::ReadBytes(log);
    Click(410, 25);
    Click(60, 25);
    EXPECT_TRUE(WaitForLine("click Semplice", 2));
    EXPECT_EQ(Count("click Spento"), 0) << "the disabled button stays silent";

    Click(300, 93);
    display.XDoTool({"type", "--delay", "50", "abcdefghijkl"});
    display.XDoTool({"key", "Return"});
    EXPECT_TRUE(WaitForLine("enter ABCDEFGHIJ")) << "ten capitals, Enter swallowed: " << test_support::ReadBytes(log);

    display.XDoTool({"key", "alt+o"});
    display.XDoTool({"key", "o"});
    EXPECT_TRUE(WaitForLine("menu Opzione 1")) << test_support::ReadBytes(log);

    display.XDoTool({"key", "alt+F4"});
    EXPECT_TRUE(WaitForLine("close"));
    std::optional<int> code = program.Wait();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}

} // namespace
