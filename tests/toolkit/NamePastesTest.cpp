// The name box's paste rule, whichever key asks for the paste: the system's edit control pastes
// Shift+Insert without sending WM_PASTE to the box's procedure.
#include "ToolkitTestSupport.h"

#include "TestHost.h"
#include "toolkit/dialogs/NameCharacters.h"

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::ToolkitTest;

class NamePastes : public ToolkitTest {};

HWND Field(HWND parent, int y)
{
    return CreateWindowExW(0, WIDE("Edit"), WIDE(""), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, y, 200,
                           24, parent, nullptr, nullptr, nullptr);
}

WideString TextOf(HWND field)
{
    WCHAR text[64] = {};
    GetWindowTextW(field, text, 64);
    return text;
}

TEST_F(NamePastes, EveryPasteKeyGoesThroughTheRule)
{
    CountingForm form;
    form.Create();
    form.Show();
    const HWND source = Field(form.handle, 10);
    const HWND box = Field(form.handle, 50);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(box, nullptr);
    FilterNamePastes(box);
    // The clipboard gets a name with a letter whose capital needs two bytes, from a field of its own.
    SetWindowTextW(source, WIDE("\u0142rossi!"));
    SendMessageW(source, EM_SETSEL, 0, -1);
    SendMessageW(source, WM_COPY, 0, 0);
    testhost::FocusWindow(form.handle);

    const struct {
        const char* name;
        UINT modifier;
        UINT key;
    } pastes[] = {{"Ctrl+V", VK_LCONTROL, 'V'}, {"Shift+Insert", VK_LSHIFT, VK_INSERT}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        SetWindowTextW(box, WIDE(""));
        SetFocus(box);
        testhost::ProcessPending();
        testhost::KeyDown(paste.modifier);
        testhost::Key(paste.key);
        testhost::KeyUp(paste.modifier);
        testhost::ProcessPending();
        EXPECT_EQ(TextOf(box), WIDE("ROSSI!"));
    }
    DestroyWindow(form.handle);
}

} // namespace
