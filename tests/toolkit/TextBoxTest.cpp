// The text box: styles as the layer receives them, the length limit, capitals, and a swallowed Enter.
#include "ToolkitTestSupport.h"

#include "toolkit/TextBox.h"

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::ToolkitTest;

class TextBoxes : public ToolkitTest {};

// Sends each byte synchronously as WM_CHAR with a repeat count of 1. The unsigned char cast keeps
// bytes above 0x7F from sign-extending into a huge WPARAM.
void Type(TextBox& box, const std::string& characters)
{
    for (char c : characters)
        SendMessageW(box.handle, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

// One row of the style table: the flags are copied onto the box before Create, style is the exact
// GWL_STYLE value expected, and border is checked separately through WS_EX_CLIENTEDGE.
struct BoxCase {
    const char* name;
    bool multiline, readOnly, verticalScroll, wordWrap, upperCase, lowerCase, alignRight, alignCenter, border;
    DWORD style;
};

// Cases are named by what they show, in the test names and in failure messages.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class TextBoxStyles : public TextBoxes, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TextBoxStyles, TheLayerReceivesTheComputedStyle)
{
    const BoxCase& c = GetParam();
    CountingForm form;
    form.Create();
    TextBox box(&form, "");
    box.multiline = c.multiline;
    box.readOnly = c.readOnly;
    box.verticalScroll = c.verticalScroll;
    box.wordWrap = c.wordWrap;
    box.upperCase = c.upperCase;
    box.lowerCase = c.lowerCase;
    box.alignRight = c.alignRight;
    box.alignCenter = c.alignCenter;
    box.border = c.border;
    box.Create();
    ASSERT_NE(box.handle, nullptr);
    // Compared whole, so any extra or missing bit fails; the expected value is printed in hex on
    // failure.
    EXPECT_EQ(DWORD(GetWindowLongW(box.handle, GWL_STYLE)), c.style) << std::hex << c.style;
    EXPECT_EQ(DWORD(GetWindowLongW(box.handle, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, c.border ? DWORD(WS_EX_CLIENTEDGE) : 0u);
}

// Rows that set two conflicting flags pin down which one the computed style keeps.
// PrintToStringParamName names each instance after its name field through PrintTo.
INSTANTIATE_TEST_SUITE_P(Table, TextBoxStyles,
    ::testing::Values(BoxCase{"SingleLine", false, false, false, false, false, false, false, false, true, 0x50810080},
        BoxCase{"ReadOnlyMultilineWrapped", true, true, true, true, false, false, false, false, true, 0x50A11844},
        BoxCase{"ReadOnlyMultilineUnwrapped", true, true, true, false, false, false, false, false, true, 0x50A118C4},
        BoxCase{"UpperCaseWinsOverLowerCase", false, false, false, false, true, true, false, false, true, 0x50810088},
        BoxCase{"LowerCaseRightWinsOverCenterBorderless", false, false, false, false, false, true, true, true, false, 0x50010092}),
    ::testing::PrintToStringParamName());

// The limit is set while the box has no window yet, and Create must carry it over: of the 14
// letters typed, only the first 10 are kept, all capitalised.
TEST_F(TextBoxes, TheLimitSetBeforeCreateHoldsTypingToTenCapitals)
{
    CountingForm form;
    form.Create();
    TextBox box(&form, "");
    box.upperCase = true;
    box.SetMaxLength(10);
    box.Create();
    Type(box, "abcdefghijklmn");
    EXPECT_EQ(box.GetTextNarrow(), "ABCDEFGHIJ");
}

// Without SetMaxLength all 14 typed characters stay, in their own case.
TEST_F(TextBoxes, WithoutALimitTypingIsNotCut)
{
    CountingForm form;
    form.Create();
    TextBox box(&form, "");
    box.Create();
    Type(box, "abcdefghijklmn");
    EXPECT_EQ(box.GetTextNarrow(), "abcdefghijklmn");
}

// Returning false refuses the character; only Enter and Tab are refused.
bool RefuseEnterAndTab(GUIElement*, int32_t code) { return code != VK_RETURN && code != VK_TAB; }

TEST_F(TextBoxes, ARefusedCharacterIsAnsweredWithOne)
{
    CountingForm form;
    form.Create();
    TextBox box(&form, "");
    box.OnKeyPress = &RefuseEnterAndTab;
    box.Create();
    EXPECT_EQ(SendMessageW(box.handle, WM_CHAR, VK_RETURN, 1), 1);
    EXPECT_EQ(SendMessageW(box.handle, WM_CHAR, VK_TAB, 1), 1);
}

// The box is multiline here, and its text ends as abc with nothing between b and c, so neither
// refused character reached the control.
TEST_F(TextBoxes, ACharacterRefusedByOnKeyPressNeverReachesTheEditControl)
{
    CountingForm form;
    form.Create();
    TextBox box(&form, "");
    box.multiline = true;
    box.OnKeyPress = &RefuseEnterAndTab;
    box.Create();
    Type(box, "ab");
    EXPECT_EQ(SendMessageW(box.handle, WM_CHAR, VK_RETURN, 1), 1);
    EXPECT_EQ(SendMessageW(box.handle, WM_CHAR, VK_TAB, 1), 1);
    Type(box, "c");
    EXPECT_EQ(box.GetTextNarrow(), "abc");
}

// Create alone leaves the password character unset; the '*' shows only after ApplyStyle.
TEST_F(TextBoxes, APasswordBoxShowsItsTextUntilApplyStyle)
{
    CountingForm form;
    form.Create();
    TextBox box(&form, "secret");
    box.password = true;
    box.Create();
    EXPECT_EQ(SendMessageW(box.handle, EM_GETPASSWORDCHAR, 0, 0), 0);
    box.ApplyStyle();
    EXPECT_EQ(SendMessageW(box.handle, EM_GETPASSWORDCHAR, 0, 0), '*');
}

} // namespace
