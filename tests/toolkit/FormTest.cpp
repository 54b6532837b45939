// Forms: class names and ids, the styles the layer receives, creation order, closing and the quit
// message, client size and centring.
#include "ToolkitTestSupport.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/Label.h"
#include "toolkit/WindowProcedure.h"

#include <memory>

namespace {

using namespace VornUtility;
using toolkit_test::ClassRegistered;
using toolkit_test::CountingForm;
using toolkit_test::PumpMessages;
using toolkit_test::ToolkitTest;

// CountingForm objects are created and their real windows are read back with Win32 calls: class
// names, style bits, brushes, painted pixels, sizes and z-order. A form registers a class named
// "Window" plus the id counter as it stands before the form takes its id, and its flags become the
// style values given to the window. WM_CLOSE goes through the Closing handler; an accepted close
// destroys the window, and only the main window's destruction posts the quit message that
// PumpMessages reports. Owner and dialog are linked through DialogOpened, which disables the owner
// until the dialog is gone.
class Forms : public ToolkitTest {};

// The name a class must have for a given value of the id counter.
WideString ClassNameFor(int32_t number) { return WIDE("Window") + NumberWideText(number); }

TEST_F(Forms, ClassNamesCarryTheIdCounterAndIdsFollowIt)
{
    CountingForm first;
    first.Create();
    // The class takes the counter value before the form's id is taken: with the counter at 10, the
    // class is Window10 and the id 11.
    EXPECT_EQ(WideString(first.windowClass.lpszClassName), ClassNameFor(first.id - 1));
    EXPECT_TRUE(ClassRegistered(ClassNameFor(first.id - 1)));

    Label a(&first, "a"), b(&first, "b"), c(&first, "c");
    a.Create();
    b.Create();
    c.Create();
    CountingForm second;
    second.Create();
    // The three labels take one id each at Create, so the second form's id is first.id + 4 and its
    // class uses the value just before, first.id + 3.
    EXPECT_EQ(second.id, first.id + 4);
    EXPECT_EQ(WideString(second.windowClass.lpszClassName), ClassNameFor(first.id + 3));
}

// One row of the style table: the flags to set before Create and the expected style and extended
// style, without the bits the system adds.
struct StyleCase {
    const char* name;
    bool minimizeBox;
    bool maximizeBox;
    bool dialog;
    bool topMost;
    bool modalFrame;
    bool enabled;
    DWORD style;
    DWORD exStyle;
};

// Cases are named by what they show, in the test names and in failure messages.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class FormStyles : public Forms, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(FormStyles, TheLayerReceivesTheStyleValues)
{
    const StyleCase& c = GetParam();
    // The dialog flag goes to the constructor; the other flags are plain fields that Create reads.
    CountingForm form(c.dialog);
    form.minimizeBox = c.minimizeBox;
    form.maximizeBox = c.maximizeBox;
    form.topMost = c.topMost;
    form.modalFrame = c.modalFrame;
    form.enabled = c.enabled;
    form.Create();
    ASSERT_NE(form.handle, nullptr);
    // The system adds WS_CLIPSIBLINGS to every top-level window and WS_EX_WINDOWEDGE to a captioned one.
    EXPECT_EQ(DWORD(GetWindowLongW(form.handle, GWL_STYLE)), c.style | WS_CLIPSIBLINGS) << std::hex << c.style;
    EXPECT_EQ(DWORD(GetWindowLongW(form.handle, GWL_EXSTYLE)), c.exStyle | WS_EX_WINDOWEDGE) << std::hex << c.exStyle;
}

// Neighbouring rows differ in one or two flags, so a wrong bit points at its flag: Disabled and
// MinimizeOnly differ only in enabled and by 0x08000000 in style, and the two dialog rows with
// both boxes differ in topMost and by 0x08 in the extended style.
INSTANTIATE_TEST_SUITE_P(Table, FormStyles,
    ::testing::Values(
        StyleCase{"MinimizeAndMaximize", true, true, false, true, false, true, 0x10CF0000, 0},
        StyleCase{"MinimizeOnly", true, false, false, true, false, true, 0x10CA0000, 0},
        StyleCase{"NoBoxes", false, false, false, true, false, true, 0x10C80000, 0},
        StyleCase{"Disabled", true, false, false, true, false, false, 0x18CA0000, 0},
        StyleCase{"TopMostDialog", true, true, true, true, false, true, 0x10C90000, 0x89},
        StyleCase{"ModalFrameDialog", true, true, true, false, true, true, 0x10C90080, 0x81},
        StyleCase{"ModalFrameDialogWithoutBoxes", false, false, true, false, true, true, 0x10C80080, 0x81}),
    ::testing::PrintToStringParamName());

TEST_F(Forms, BackgroundBrushIsTheButtonFaceUnlessAColourIsSetBeforeCreate)
{
    CountingForm plain;
    plain.Create();
    // With no colour set, the class uses the system button-face brush.
    EXPECT_EQ(plain.windowClass.hbrBackground, GetSysColorBrush(COLOR_BTNFACE));

    CountingForm black;
    black.SetBackColor(0);
    // A colour set before Create becomes the class's own solid brush, holding 0 here, and
    // paintBackground stays false because the class brush paints the background.
    black.Create();
    EXPECT_NE(black.windowClass.hbrBackground, GetSysColorBrush(COLOR_BTNFACE));
    LOGBRUSH brush{};
    ASSERT_NE(GetObjectW(black.windowClass.hbrBackground, sizeof(LOGBRUSH), &brush), 0);
    EXPECT_EQ(brush.lbColor, 0u);
    EXPECT_FALSE(black.paintBackground);
}

TEST_F(Forms, ABackColourSetOnALiveFormIsPaintedAndRepaintedWithEveryPaint)
{
    CountingForm form;
    form.Create();
    // On a live form the class brush is already fixed, so the form sets paintBackground and paints
    // the colour itself: the first and last captured pixels are red.
    form.SetBackColor(RGB(200, 0, 0));
    EXPECT_TRUE(form.paintBackground);
    int w = 0, h = 0;
    auto shown = toolkit_test::CaptureClient(form.handle, w, h);
    EXPECT_EQ(shown[0], RGB(200, 0, 0));
    EXPECT_EQ(shown.back(), RGB(200, 0, 0));

    // Changing the field directly and forcing a repaint shows each paint reads backColor anew: the
    // centre turns blue.
    form.backColor = RGB(0, 0, 200);
    InvalidateRect(form.handle, nullptr, TRUE);
    UpdateWindow(form.handle);
    shown = toolkit_test::CaptureClient(form.handle, w, h);
    EXPECT_EQ(shown[size_t(h / 2) * size_t(w) + size_t(w / 2)], RGB(0, 0, 200));
}

TEST_F(Forms, InitializeControlsRunsOnceInsideCreateBeforeCreatedIsSet)
{
    CountingForm form;
    form.Create();
    // A second Create does nothing: InitializeControls ran once, before created was set, with the
    // handle already known, and the first form became the main window.
    form.Create();
    EXPECT_EQ(form.initializeCalls, 1);
    EXPECT_FALSE(form.createdDuringInitialize);
    EXPECT_NE(form.handleDuringInitialize, nullptr) << "WM_CREATE found the form while it was the newest element";
    EXPECT_EQ(form.handleDuringInitialize, form.handle);
    EXPECT_TRUE(form.created);
    EXPECT_EQ(mainWindowHandle, form.handle);
}

TEST_F(Forms, ARefusedCloseKeepsTheWindowAndAnAcceptedOneEndsTheLoopForTheMainWindowOnly)
{
    CountingForm main;
    main.Create();
    CountingForm dialog(true);
    dialog.Create();
    ASSERT_EQ(mainWindowHandle, main.handle);

    main.closeAnswer = false;
    // A refused close answers 1 and leaves the window alive; canCloseCalls shows Closing was asked
    // once.
    EXPECT_EQ(SendMessageW(main.handle, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(IsWindow(main.handle));
    EXPECT_EQ(main.canCloseCalls, 1);

    // The dialog's close is accepted, so its window goes and destroyed is set, but PumpMessages
    // sees no quit message.
    SendMessageW(dialog.handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog.handle));
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_FALSE(PumpMessages()) << "a dialog's destruction does not end the loop";

    main.closeAnswer = true;
    // Accepting the main window's close destroys it and posts the quit message.
    SendMessageW(main.handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main.handle));
    EXPECT_TRUE(PumpMessages()) << "the main window's destruction posts the quit message";
}

TEST_F(Forms, WithoutAClosingHandlerTheWindowIsDestroyed)
{
    CountingForm form;
    // With no Closing handler the close counts as accepted.
    form.OnClosing = nullptr;
    form.Create();
    SendMessageW(form.handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form.handle));
}

TEST_F(Forms, SetClientSizeGrowsTheWindowByItsFrame)
{
    CountingForm form;
    form.SetClientSize(640, 480);
    // Before Create the call changes nothing, and width keeps its value of 400.
    EXPECT_EQ(form.width, 400) << "before Create nothing changes";
    form.Create();
    // On a live form the outer size grows by the frame so that the client area is exactly 640 x
    // 480.
    form.SetClientSize(640, 480);
    RECT client{};
    GetClientRect(form.handle, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
}

TEST_F(Forms, CenterOnScreenUsesTheScreenAndTheOuterSize)
{
    CountingForm form;
    form.width = 601;
    form.height = 301;
    form.Create();
    // The outer size is centred: on a 1920-wide screen the 601-wide window goes to x (1920 - 601)
    // / 2 = 659 in integer division.
    form.CenterOnScreen();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    auto [w, h] = form.GetSize();
    EXPECT_EQ(form.x, (screenWidth - w) / 2);
    EXPECT_EQ(form.y, (screenHeight - h) / 2);
    RECT outer{};
    GetWindowRect(form.handle, &outer);
    EXPECT_EQ(outer.left, form.x);
    EXPECT_EQ(outer.top, form.y);
}

int closingCalls = 0;
bool CountClosing(GUIElement*)
{
    ++closingCalls;
    return true;
}

TEST_F(Forms, DeletingAFormClosesItsWindowOnlyWhenItWasMade)
{
    closingCalls = 0;
    {
        // A form that was never created has no window to close, so its deletion runs no Closing.
        CountingForm form;
        form.OnClosing = &CountClosing;
    }
    EXPECT_EQ(closingCalls, 0);

    HWND window = nullptr;
    {
        CountingForm form;
        form.OnClosing = &CountClosing;
        // Deleting a created form runs Closing once and destroys the window.
        form.Create();
        window = form.handle;
    }
    EXPECT_EQ(closingCalls, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Forms, ADialogStaysInFrontOfItsOwnerWhenTheOwnerIsActivated)
{
    CountingForm owner;
    owner.Create();
    CountingForm dialog(true);
    dialog.topMost = false;
    dialog.Create();
    // Opening the dialog disables its owner.
    owner.DialogOpened(&dialog);
    EXPECT_FALSE(IsWindowEnabled(owner.handle));

    // Activating the owner must not raise it above its dialog; the loop below checks the z-order
    // after the messages are handled.
    SetForegroundWindow(owner.handle);
    PumpMessages();
    // Walk down the z-order from the dialog: the owner must come after it.
    bool ownerBelow = false;
    for (HWND w = GetWindow(dialog.handle, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        ownerBelow = ownerBelow || w == owner.handle;
    EXPECT_TRUE(ownerBelow);
}

TEST_F(Forms, ADeletedDialogLeavesNoLinkBehind)
{
    CountingForm owner;
    owner.Create();
    // Held on the heap so that it can be deleted while the owner lives.
    auto dialog = std::make_unique<CountingForm>(true);
    dialog->Create();
    owner.DialogOpened(dialog.get());
    SetForegroundWindow(dialog->handle);
    PumpMessages();
    ASSERT_EQ(activeForm, dialog.get());

    // Deleting the active dialog clears the owner's modalChild and openDialogs, enables the owner
    // again and moves activation elsewhere.
    dialog.reset();
    EXPECT_EQ(owner.modalChild, nullptr);
    EXPECT_TRUE(owner.openDialogs.empty());
    EXPECT_TRUE(IsWindowEnabled(owner.handle));
    EXPECT_NE(activeForm, static_cast<Form*>(nullptr)) << "the owner took the activation back";
    SetForegroundWindow(owner.handle);
    PumpMessages();
    EXPECT_EQ(activeForm, &owner);
}

} // namespace
