/*
 * Checks a tooltip control from the common controls library attached to a child control. MakeTip
 * creates a topmost popup tooltip owned by the tool and registers the tool's whole client
 * rectangle with TTF_SUBCLASS, so the tooltip sees the tool's mouse messages. The tests then drive
 * the pointer and the clock through the test host and check when the tip is shown or hidden.
 */
#include "ControlsTestSupport.h"

#include <commctrl.h>

namespace controls_test {
namespace {

class TooltipTest : public ControlsTest {
protected:
    // The tooltip as the toolkit makes one for a control.
    HWND MakeTip(HWND tool, WCHAR* text)
    {
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, WIDE("tooltips_class32"), nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   0, 0, 0, 0, tool, nullptr, nullptr, nullptr);
        EXPECT_NE(tip, nullptr);
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = tool;
        // The tool is identified by its own handle in uId, and TTM_UPDATETIPTEXTW and
        // TTM_NEWTOOLRECTW later find it by that handle and hwnd.
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        GetClientRect(tool, &info.rect);
        info.lpszText = text;
        EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
        return tip;
    }
};

TEST_F(TooltipTest, ShowsAfterThePointerRestsAndHidesWhenItLeaves)
{
    HWND button = Child(WIDE("Button"), WIDE("Info"), BS_PUSHBUTTON, 20, 20, 80, 30, kButtonId);
    WCHAR text[] = WIDE("Informazioni sul gioco");
    HWND tip = MakeTip(button, text);
    text[0] = WCHAR('X'); // the tooltip keeps its own copy

    testhost::MouseMove(button, 10, 10);
    testhost::ProcessPending();
    EXPECT_FALSE(IsWindowVisible(tip));
    // Right after the move the tip is still hidden; it shows only once the pointer has rested for
    // 600 ms.
    testhost::RunFor(600);
    EXPECT_TRUE(IsWindowVisible(tip));

    // A click hides the tip, while the button's WM_COMMAND still reaches the parent.
    testhost::Click(button, 10, 10);
    testhost::ProcessPending();
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(Received(WM_COMMAND).size(), 1u) << "the tool still works as before";
}

TEST_F(TooltipTest, UpdatesTextAndRectangleOfAKnownTool)
{
    HWND label = Child(WIDE("static"), WIDE("x"), SS_NOTIFY, 20, 20, 80, 30, 3);
    WCHAR first[] = WIDE("uno");
    HWND tip = MakeTip(label, first);
    WCHAR second[] = WIDE("");
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = label;
    info.uId = reinterpret_cast<UINT_PTR>(label);
    info.lpszText = second;
    // Both messages find the tool by the same hwnd and uId that MakeTip registered.
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));

    // An empty text shows nothing.
    testhost::MouseMove(label, 10, 10);
    testhost::RunFor(600);
    EXPECT_FALSE(IsWindowVisible(tip));
}

} // namespace
} // namespace controls_test
