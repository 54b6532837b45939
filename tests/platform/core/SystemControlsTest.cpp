// What the system controls already do: owner-drawn buttons (colours asked before the drawing, on
// the same DC, and clicks from mouse, double click and Space) and the edit control's text rules.
#include "CoreTestSupport.h"

namespace coretest {
namespace {

namespace hl = testhost;
using hl::ProcessPending;

// Each test runs against form, a visible 400 by 300 top-level window created in SetUp, which is
// the parent of the controls under test.
class SystemControls : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        form = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {100, 100, 500, 400});
        ProcessPending();
    }

    HWND Control(LPCWSTR cls, DWORD style, int id, RECT r = {10, 10, 110, 50})
    {
        // The id rides in the menu slot, as child windows take it; width and height come from the
        // rectangle, 100 by 40 by default.
        const HWND h = CreateWindowExW(0, cls, WIDE(""), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, form, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        // Draining and clearing here leaves the log with only what the test itself causes.
        ProcessPending();
        Log().clear();
        return h;
    }

    // Returns the notification codes, in order, of the WM_COMMAND messages the form received from
    // the control with this id.
    std::vector<WORD> CommandCodes(int id)
    {
        std::vector<WORD> codes;
        for (const Seen& s : Log())
            if (s.hwnd == form && s.message == WM_COMMAND && LOWORD(s.wParam) == id)
                codes.push_back(HIWORD(s.wParam));
        return codes;
    }

    HWND form = nullptr;
};

TEST_F(SystemControls, OwnerDrawnButtonAsksForColoursThenDrawsOnTheSameDC)
{
    const HWND button = Control(WIDE("Button"), WS_TABSTOP | BS_OWNERDRAW, 1001);
    // Copies the structure, because lParam points to it only while WM_DRAWITEM is being handled.
    std::vector<DRAWITEMSTRUCT> draws;
    HDC colourDc = nullptr;
    Answers()[form] = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLORBTN)
            colourDc = reinterpret_cast<HDC>(wParam);
        if (message == WM_DRAWITEM) {
            draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    };
    Log().clear();
    SetFocus(button);
    // The focus is drawn at once, as a focus change.
    EXPECT_MESSAGES(Messages(form, {WM_CTLCOLORBTN, WM_DRAWITEM}), (std::vector<UINT>{WM_CTLCOLORBTN, WM_DRAWITEM}));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemAction, UINT(ODA_FOCUS));
    EXPECT_EQ(draws[0].itemState, UINT(ODS_FOCUS));
    InvalidateRect(button, nullptr, TRUE);
    ProcessPending();
    // The paint ends with the colours asked, then the drawing (the system may ask for colours to
    // erase first).
    const std::vector<UINT> got = Messages(form, {WM_CTLCOLORBTN, WM_DRAWITEM});
    ASSERT_GE(got.size(), 2u);
    EXPECT_MESSAGES(std::vector<UINT>(got.end() - 2, got.end()), (std::vector<UINT>{WM_CTLCOLORBTN, WM_DRAWITEM}));
    ASSERT_FALSE(draws.empty());
    const DRAWITEMSTRUCT& d = draws.back();
    EXPECT_EQ(d.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(d.CtlID, 1001u);
    EXPECT_EQ(d.hwndItem, button);
    EXPECT_EQ(d.hDC, colourDc);
    // rcItem is in the button's client coordinates: 110 - 10 = 100 wide and 50 - 10 = 40 high from
    // the default rectangle.
    EXPECT_EQ(d.rcItem.left, 0);
    EXPECT_EQ(d.rcItem.top, 0);
    EXPECT_EQ(d.rcItem.right, 100);
    EXPECT_EQ(d.rcItem.bottom, 40);
    EXPECT_EQ(d.itemState, UINT(ODS_FOCUS));

    draws.clear();
    // Between press and release the button draws selected; the release clears ODS_SELECTED again.
    hl::MouseDown(button, 5, 5);
    ProcessPending();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().itemState & ODS_SELECTED, UINT(ODS_SELECTED)) << "pressed while held";
    hl::MouseUp(button, 5, 5);
    ProcessPending();
    EXPECT_EQ(draws.back().itemState & ODS_SELECTED, 0u);
}

TEST_F(SystemControls, ButtonClicksFromMouseDoubleClickAndSpace)
{
    const HWND button = Control(WIDE("Button"), WS_TABSTOP | BS_OWNERDRAW, 7);
    // The clock is moved on before the first click, while the second click below comes with no
    // advance.
    hl::Advance(1000);
    hl::Click(button, 5, 5);
    ProcessPending();
    EXPECT_EQ(CommandCodes(7), (std::vector<WORD>{BN_CLICKED}));

    Log().clear();
    hl::Click(button, 6, 5); // second click of a double click
    ProcessPending();
    EXPECT_EQ(CommandCodes(7), (std::vector<WORD>{BN_DBLCLK}));

    Log().clear();
    hl::MouseDown(button, 5, 5);
    hl::MouseUp(button, 300, 5); // released outside: no click
    ProcessPending();
    EXPECT_TRUE(CommandCodes(7).empty());

    Log().clear();
    // Space reaches the button through the focus and clicks it like the mouse does.
    SetFocus(button);
    hl::Key(VK_SPACE);
    ProcessPending();
    EXPECT_EQ(CommandCodes(7), (std::vector<WORD>{BN_CLICKED}));
}

TEST_F(SystemControls, EditKeepsItsLimitCapitalsAndReadOnly)
{
    // ES_UPPERCASE turns the typed lowercase letter into its capital; with the limit of ten, the
    // first nine B keys fit beside it and the tenth is refused.
    const HWND name = Control(WIDE("edit"), WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 3);
    SendMessageW(name, EM_LIMITTEXT, 10, 0);
    SetFocus(name);
    hl::Type(WIDE("\u00E0"));
    for (int i = 0; i < 10; ++i)
        hl::Key('B');
    hl::Key(VK_RETURN);
    ProcessPending();
    WCHAR buffer[32];
    GetWindowTextW(name, buffer, 32);
    EXPECT_EQ(WideString(buffer), WIDE("\u00C0BBBBBBBBB")) << "capitals, at most ten, Enter ignored";
    // Backspace removes the last of the ten characters, leaving 9.
    hl::Key(VK_BACK);
    ProcessPending();
    EXPECT_EQ(GetWindowTextLengthW(name), 9);

    // Read-only keeps the text at 9 characters and shows up in the style bits.
    SendMessageW(name, EM_SETREADONLY, TRUE, 0);
    hl::Key('C');
    ProcessPending();
    EXPECT_EQ(GetWindowTextLengthW(name), 9);
    EXPECT_TRUE(GetWindowLongW(name, GWL_STYLE) & ES_READONLY);
}

LRESULT CALLBACK SwallowingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Holds the edit's previous procedure, returned by SetWindowLongPtrW, so SwallowingProc can pass
// on whatever it does not keep.
WNDPROC editProc = nullptr;

LRESULT CALLBACK SwallowingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A lowercase x is answered here and never forwarded; every other message goes to the edit's
    // own procedure.
    if (message == WM_CHAR && wParam == WIDE('x'))
        return 1;
    return CallWindowProcW(editProc, hwnd, message, wParam, lParam);
}

TEST_F(SystemControls, CharactersSwallowedByASubclassNeverReachTheEdit)
{
    const HWND edit = Control(WIDE("Edit"), WS_BORDER, 4);
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwallowingProc)));
    SetFocus(edit);
    // Without Shift the keys give lowercase characters, so x is swallowed and only y reaches the
    // edit.
    hl::Key('X');
    hl::Key('Y');
    ProcessPending();
    WCHAR buffer[8];
    GetWindowTextW(edit, buffer, 8);
    EXPECT_EQ(WideString(buffer), WIDE("y"));
}

} // namespace
} // namespace coretest
