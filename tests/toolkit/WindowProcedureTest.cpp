// The window procedure: command routing for buttons, owner drawing, Tab navigation, key swallowing,
// timers of other elements, cursors and the wheel's scroll target.
#include "ToolkitTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"
#include "toolkit/WindowProcedure.h"
#include "toolkit/panels/PanelChildren.h"

#include <algorithm>

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::MemoryCanvas;
using toolkit_test::PumpMessages;
using toolkit_test::ToolkitTest;

class Dispatch : public ToolkitTest {};

// Shared by the click tests and reset before each count; clicked holds the element OnClick last
// received.
int clicks = 0;
GUIElement* clicked = nullptr;
void CountClick(GUIElement* element)
{
    ++clicks;
    clicked = element;
}

TEST_F(Dispatch, EveryButtonNotificationIsOneClick)
{
    CountingForm form;
    form.Create();
    Button button(&form, "Info");
    button.OnClick = &CountClick;
    button.Create();
    ASSERT_NE(button.handle, nullptr);
    clicks = 0;
    // MAKEWPARAM puts the control id in the low word and the notification code in the high word.
    // Codes 5 and 0x1234 count just as BN_CLICKED does.
    for (WORD code : {WORD(BN_CLICKED), WORD(5), WORD(0x1234)})
        SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(button.id, code), reinterpret_cast<LPARAM>(button.handle));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(clicked, &button) << "OnClick gets the element itself";

    Label label(&form, "not clickable");
    label.Create();
    SendMessageW(form.handle, WM_COMMAND, MAKEWPARAM(label.id, 0), reinterpret_cast<LPARAM>(label.handle));
    EXPECT_EQ(clicks, 3);
}

TEST_F(Dispatch, AClickOnTheButtonWindowReachesOnClick)
{
    CountingForm form;
    form.Create();
    Button button(&form, "GIOCA");
    button.ownerDraw = true;
    button.OnClick = &CountClick;
    button.Create();
    clicks = 0;
    // A real press and release on the button window. PumpMessages delivers anything queued on the
    // way before the count is read.
    SendMessageW(button.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages();
    EXPECT_EQ(clicks, 1);
}

// state goes into itemState. frame is expected on the border pixels, and text must appear on at
// least one pixel.
struct DrawCase {
    const char* name;
    UINT state;
    COLORREF frame;
    COLORREF text;
};

// Cases are named by what they show, in the test names and in failure messages.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class OwnerDrawing : public Dispatch, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OwnerDrawing, FrameAndTextColoursFollowTheState)
{
    const DrawCase& c = GetParam();
    CountingForm form;
    form.Create();
    Button button(&form, "WWWW");
    button.ownerDraw = true;
    button.Create();

    // The handler is expected to fill with the DC's background colour and, for an enabled button,
    // to draw with its text colour. Afterwards the DC's text colour must be as the test set it.
    const COLORREF background = RGB(0, 128, 0);
    const COLORREF textColour = RGB(0, 0, 255);
    MemoryCanvas canvas(80, 30, RGB(255, 255, 255));
    SetBkColor(canvas.dc, background);
    SetTextColor(canvas.dc, textColour);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(button.id);
    item.itemState = c.state;
    item.hwndItem = button.handle;
    item.hDC = canvas.dc;
    item.rcItem = RECT{0, 0, 80, 30};
    EXPECT_EQ(SendMessageW(form.handle, WM_DRAWITEM, WPARAM(button.id), reinterpret_cast<LPARAM>(&item)), TRUE);

    EXPECT_EQ(canvas.At(0, 0), c.frame);
    EXPECT_EQ(canvas.At(79, 29), c.frame);
    EXPECT_EQ(canvas.At(40, 0), c.frame);
    // (2, 2) shows the background, so the frame stays within the outer two pixels.
    EXPECT_EQ(canvas.At(2, 2), background);
    auto pixels = canvas.Pixels();
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), c.text), 0) << "text drawn in its colour";
    EXPECT_EQ(GetTextColor(canvas.dc), textColour) << "the system's dc keeps its colours";
}

// For Selected, the frame is 0xFFFFFF minus the text colour. RGB(0, 0, 255) is 0xFF0000 as a
// COLORREF, which gives 0x00FFFF, each channel inverted. The disabled rows expect the same values
// whether or not Selected is also set.
INSTANTIATE_TEST_SUITE_P(States, OwnerDrawing,
    ::testing::Values(DrawCase{"Normal", 0, RGB(0, 0, 255), RGB(0, 0, 255)},
        DrawCase{"Selected", ODS_SELECTED, 0xFFFFFF - RGB(0, 0, 255), RGB(0, 0, 255)},
        DrawCase{"Disabled", ODS_DISABLED, 0x696969, 0x969696},
        DrawCase{"DisabledAndSelected", ODS_DISABLED | ODS_SELECTED, 0x696969, 0x969696}),
    ::testing::PrintToStringParamName());

TEST_F(Dispatch, OwnerDrawingIgnoresOtherControlTypesAndUnknownIds)
{
    CountingForm form;
    form.Create();
    Button button(&form, "x");
    button.Create();
    MemoryCanvas canvas(20, 20, RGB(255, 255, 255));
    DRAWITEMSTRUCT item{};
    item.CtlType = 1; // a menu
    item.hDC = canvas.dc;
    item.rcItem = RECT{0, 0, 20, 20};
    // A non-button control type is refused with FALSE, even with the button's own id.
    EXPECT_EQ(SendMessageW(form.handle, WM_DRAWITEM, WPARAM(button.id), reinterpret_cast<LPARAM>(&item)), FALSE);
    item.CtlType = ODT_BUTTON;
    // An id that no element has is refused too, and the canvas keeps its white fill.
    EXPECT_EQ(SendMessageW(form.handle, WM_DRAWITEM, WPARAM(button.id + 100000), reinterpret_cast<LPARAM>(&item)), FALSE);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
}

TEST_F(Dispatch, TabMovesTheFocusForwardAndShiftTabBackward)
{
    CountingForm form;
    form.Create();
    Button first(&form, "1"), second(&form, "2"), third(&form, "3");
    // The buttons are placed apart so they do not overlap at the default position.
    first.x = 0;
    second.x = 90;
    third.x = 180;
    first.Create();
    second.Create();
    third.Create();
    // The form is brought to the front and the queue pumped before focusing, so the focus can be
    // set and read back.
    SetForegroundWindow(form.handle);
    second.Focus();
    PumpMessages();
    // Asserted because both moves below are counted from the second button.
    ASSERT_EQ(GetFocus(), second.handle);

    // Tab is sent to the focused button itself, and the procedure moves the focus on to the next
    // button.
    SendMessageW(second.handle, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), third.handle);

    // Shift is held through the host around the send, so it is down when the key arrives.
    toolkit_test::HoldShift(true);
    SendMessageW(third.handle, WM_KEYDOWN, VK_TAB, 0);
    toolkit_test::HoldShift(false);
    EXPECT_EQ(GetFocus(), second.handle);
}

int routedTicks = 0;
void CountRoutedTick(Timer*) { ++routedTicks; }

TEST_F(Dispatch, ATimerMessageWithTheIdOfAnotherElementDoesNothing)
{
    CountingForm form;
    form.Create();
    Label label(&form, "x");
    label.Create();
    Timer timer(&form, 1000);
    timer.OnTick = &CountRoutedTick;
    // Create gives the timer its id. The clock is never advanced, so only the WM_TIMER messages
    // sent here can tick it.
    timer.Create();
    routedTicks = 0;
    // The label's id and an id no element has both return 0, without ticking the timer.
    EXPECT_EQ(SendMessageW(form.handle, WM_TIMER, WPARAM(label.id), 0), 0);
    EXPECT_EQ(SendMessageW(form.handle, WM_TIMER, WPARAM(999999), 0), 0);
    EXPECT_EQ(routedTicks, 0) << "no timer ticks for another element's id";
    EXPECT_EQ(label.GetTextNarrow(), "x");
    SendMessageW(form.handle, WM_TIMER, WPARAM(timer.id), 0);
    EXPECT_EQ(routedTicks, 1) << "the timer's own id reaches it";
}

TEST_F(Dispatch, TheHandCursorIsShownOverTheClientAreaOnly)
{
    CountingForm form;
    form.Create();
    Label label(&form, "link");
    label.Create();
    label.SetHandCursor(true);
    // With HTCLIENT in the low word of lParam, the message is answered TRUE and the host shows the
    // hand cursor.
    EXPECT_EQ(SendMessageW(label.handle, WM_SETCURSOR, WPARAM(label.handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(platform::headless::Cursor(), platform::StockCursor::Hand);
    // Over the caption, the answer is FALSE.
    EXPECT_EQ(SendMessageW(label.handle, WM_SETCURSOR, WPARAM(label.handle), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)), FALSE);
}

int scrolledBy = 0;
void RecordScroll(PanelChildren*, int32_t delta) { scrolledBy = delta; }

TEST_F(Dispatch, TheWheelOverAnotherElementScrollsTheLastClickedPanel)
{
    CountingForm form;
    form.Create();
    PanelChildren panel(&form);
    panel.verticalScroll = true;
    panel.OnVScroll = &RecordScroll;
    panel.Create();
    Label label(&form, "elsewhere");
    label.x = 300;
    label.Create();

    // A click inside the panel makes it the wheel's scroll target.
    SendMessageW(panel.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(scrollTarget, &panel);
    SendMessageW(panel.handle, WM_VSCROLL, SB_BOTTOM, 0);
    // Asserted because the wheel check below is counted from 91.
    ASSERT_EQ(GetScrollPos(panel.handle, SB_VERT), 91);

    scrolledBy = 0;
    // One notch of WHEEL_DELTA, sent to the label, moves the target panel from 91 to 81, and
    // OnVScroll receives 10.
    EXPECT_EQ(SendMessageW(label.handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0);
    EXPECT_EQ(GetScrollPos(panel.handle, SB_VERT), 81) << "one page up";
    EXPECT_EQ(scrolledBy, 10);

    SendMessageW(label.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(scrollTarget, nullptr) << "a click elsewhere clears the target";
}

int hotKeyCalls = 0;
Form* hotKeyForm = nullptr;
void RecordHotKey(Form* form, int32_t, int32_t)
{
    ++hotKeyCalls;
    hotKeyForm = form;
}

TEST_F(Dispatch, AHotKeyRunsItsEntryOnlyForAnIdInTheTable)
{
    CountingForm form;
    // Added before Create, so the entry is already in the table when the form is made.
    form.hotKeys.push_back(HotKey{MOD_CONTROL, 'K', &RecordHotKey});
    form.Create();
    SetForegroundWindow(form.handle);
    PumpMessages();
    hotKeyCalls = 0;
    // With one entry in the table, only id 1 runs it; ids 2 and 0 run nothing.
    SendMessageW(form.handle, WM_HOTKEY, 2, 0);
    SendMessageW(form.handle, WM_HOTKEY, 0, 0);
    EXPECT_EQ(hotKeyCalls, 0);
    SendMessageW(form.handle, WM_HOTKEY, 1, 0);
    EXPECT_EQ(hotKeyCalls, 1);
    EXPECT_EQ(hotKeyForm, &form);
}

// The form's table is registered while it is in front, so the combination pressed then runs its
// entry; once another program has the foreground the form has let it go.
TEST_F(Dispatch, AFormsHotKeysRunWhilstItIsInFront)
{
    namespace hl = platform::headless;
    CountingForm form;
    form.hotKeys.push_back(HotKey{MOD_CONTROL | MOD_ALT, 'K', &RecordHotKey});
    form.Create();
    SetForegroundWindow(form.handle);
    PumpMessages();
    // Ctrl+Alt+K is pressed and released through the host, then the queue is pumped so the hot-key
    // message is handled.
    auto press = [] {
        hl::KeyDown(VK_LCONTROL);
        hl::KeyDown(VK_LMENU);
        hl::Key('K');
        hl::KeyUp(VK_LMENU);
        hl::KeyUp(VK_LCONTROL);
        PumpMessages();
    };
    hotKeyCalls = 0;
    press();
    EXPECT_EQ(hotKeyCalls, 1);
    EXPECT_EQ(hotKeyForm, &form);

    // Another program takes the foreground, and pumping lets the form react before the same press
    // is tried again.
    hl::FocusOtherProgram();
    PumpMessages();
    press();
    EXPECT_EQ(hotKeyCalls, 1);
    hl::FocusWindow(form.handle);
    PumpMessages();
}

TEST_F(Dispatch, ScreenSaverCommandsAreRefusedOnlyWhenBlocked)
{
    CountingForm form;
    form.Create();
    // blockScreenSaver is the toolkit's shared switch; while it is set, both commands are refused
    // with -1.
    blockScreenSaver = true;
    EXPECT_EQ(SendMessageW(form.handle, WM_SYSCOMMAND, SC_SCREENSAVE, 0), -1);
    EXPECT_EQ(SendMessageW(form.handle, WM_SYSCOMMAND, SC_MONITORPOWER, 2), -1);
    // Cleared again so that later tests run with it off; the same command is then no longer
    // refused.
    blockScreenSaver = false;
    EXPECT_NE(SendMessageW(form.handle, WM_SYSCOMMAND, SC_SCREENSAVE, 0), -1);
}

int previewed = 0;
bool CountPreview(GUIElement*, int32_t)
{
    ++previewed;
    return true;
}

TEST_F(Dispatch, APreviewingParentSeesItsChildrensCharactersButCannotSwallowThem)
{
    CountingForm form;
    form.Create();
    form.previewChildKeys = true;
    // The handler counts the character, then answers false, which would refuse it if the answer
    // were used.
    form.OnKeyPress = [](GUIElement* element, int32_t code) { return CountPreview(element, code) && false; };
    Label label(&form, "x");
    label.Create();
    previewed = 0;
    // 1 is the answer for a refused character; here the child's own handling decides the result.
    EXPECT_NE(SendMessageW(label.handle, WM_CHAR, 'a', 1), 1) << "the parent's answer is ignored";
    EXPECT_EQ(previewed, 1);
    form.previewChildKeys = false;
    SendMessageW(label.handle, WM_CHAR, 'a', 1);
    EXPECT_EQ(previewed, 1);
}

} // namespace
