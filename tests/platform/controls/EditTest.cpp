#include "ControlsTestSupport.h"

namespace controls_test {
namespace {

namespace hl = platform::headless;

constexpr int kEditId = 9;

class EditTest : public ControlsTest {
protected:
    HWND Edit(DWORD style, const WCHAR* text = u"", int w = 200, int h = 24)
    {
        HWND edit = Child(u"edit", text, WS_TABSTOP | WS_BORDER | style, 10, 10, w, h, kEditId, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        hl::ProcessPending();
        return edit;
    }

    std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    void ShiftPress(UINT vk, int times = 1)
    {
        hl::KeyDown(VK_LSHIFT);
        for (int i = 0; i < times; ++i)
            hl::Key(vk);
        hl::KeyUp(VK_LSHIFT);
        hl::ProcessPending();
    }
};

// The caret is the system's: it shows while the field has the focus, blinks on the clock, and is
// gone once the focus leaves, to another window of the program or with the keyboard to another
// program, however long one waits.
TEST_F(EditTest, TheCaretBlinksWhileFocusedAndGoesWithTheFocus)
{
    HWND other = CreateWindowExW(0, u"Static", u"altra", WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 400, 100, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND edit = Edit(ES_AUTOHSCROLL);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const uint32_t ink = uint32_t(GetRValue(text)) << 16 | uint32_t(GetGValue(text)) << 8 | GetBValue(text);
    auto caretShown = [&] {
        hl::ProcessPending();
        return hl::PresentedPixel(edit, 2, 8) == ink;
    };
    const uint64_t blink = 530; // the caret's half period, the system's default
    EXPECT_TRUE(caretShown()) << "an empty focused field shows its caret at the left";
    hl::Advance(blink);
    EXPECT_FALSE(caretShown()) << "it blinks";
    hl::Advance(blink);
    EXPECT_TRUE(caretShown());

    const std::pair<const char*, std::function<void()>> leaving[] = {
        {"another window of the program", [&] { SetFocus(other); }},
        {"another program", [] { hl::FocusOtherProgram(); }},
    };
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        SetFocus(edit);
        EXPECT_TRUE(caretShown());
        leave();
        EXPECT_FALSE(caretShown());
        hl::Advance(blink);
        EXPECT_FALSE(caretShown());
        hl::Advance(blink);
        EXPECT_FALSE(caretShown());
    }
    DestroyWindow(other);
}

TEST_F(EditTest, LimitRefusesTheEleventhCharacter)
{
    HWND edit = Edit(ES_AUTOHSCROLL | ES_UPPERCASE);
    SendMessageW(edit, EM_LIMITTEXT, 10, 0);
    TypeText(u"abcdefghijk");
    EXPECT_EQ(TextOf(edit), u"ABCDEFGHIJ");
    // With a selection the replacement still fits.
    SendMessageW(edit, EM_SETSEL, 0, 1);
    TypeText(u"z");
    EXPECT_EQ(TextOf(edit), u"ZBCDEFGHIJ");
}

TEST_F(EditTest, CaseAndDigitStylesFilterTypedCharacters)
{
    struct Case {
        DWORD style;
        std::u16string typed;
        std::u16string expected;
    };
    const Case cases[] = {
        {ES_UPPERCASE, u"ciao \u00e0\u00e8", u"CIAO \u00c0\u00c8"},
        {ES_LOWERCASE, u"CiAO \u00c0", u"ciao \u00e0"},
        {ES_UPPERCASE | ES_LOWERCASE, u"aB", u"AB"},
        {ES_NUMBER, u"a1b2 3", u"123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND edit = Edit(ES_AUTOHSCROLL | c.style);
        TypeText(c.typed);
        EXPECT_EQ(TextOf(edit), c.expected);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ReadOnlyRefusesTypingAndAsksForStaticColours)
{
    HWND edit = Edit(ES_AUTOHSCROLL | ES_READONLY, u"fisso");
    TypeText(u"x");
    Press(VK_BACK);
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(edit), u"fisso");
    ClearLog();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    EXPECT_FALSE(Received(WM_CTLCOLORSTATIC).empty());
    EXPECT_TRUE(Received(WM_CTLCOLOREDIT).empty());

    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    Press(VK_END);
    TypeText(u"!");
    EXPECT_EQ(TextOf(edit), u"fisso!");
    ClearLog();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    EXPECT_FALSE(Received(WM_CTLCOLOREDIT).empty());
}

TEST_F(EditTest, KeyboardEditingAndSelection)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    TypeText(u"hello world");
    Press(VK_HOME);
    ShiftPress(VK_RIGHT, 5);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 5}));
    TypeText(u"J");
    EXPECT_EQ(TextOf(edit), u"J world");

    Press(VK_END);
    Press(VK_BACK);
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(edit), u"J wol");
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 4}));

    ShiftPress(VK_HOME);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 4}));
    Press(VK_RIGHT);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 4})) << "Right without Shift collapses to the end";

    // Enter, Escape and Tab are no text in a single-line field.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(TextOf(edit), u"J wol");
    EXPECT_FALSE(Received(WM_COMMAND).empty()) << "changes are reported with EN_CHANGE";
}

TEST_F(EditTest, MouseDragSelectsAndClickPlacesTheCaret)
{
    HWND edit = Edit(ES_AUTOHSCROLL, u"abcdef");
    hl::MouseDown(edit, 0, 5);
    hl::MouseMove(edit, 150, 5);
    hl::MouseUp(edit, 150, 5);
    hl::ProcessPending();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 6}));

    hl::Advance(1000);
    hl::Click(edit, 0, 5);
    hl::ProcessPending();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
}

TEST_F(EditTest, ClipboardCopyCutAndPasteGoThroughTheHost)
{
    HWND source = Edit(ES_AUTOHSCROLL, u"Varnocle");
    Press('A', VK_LCONTROL);
    Press('C', VK_LCONTROL);
    EXPECT_EQ(hl::ClipboardText(), u"Varnocle");

    Press('X', VK_LCONTROL);
    EXPECT_EQ(TextOf(source), u"");

    HWND target = Edit(ES_AUTOHSCROLL, u"<>");
    SetWindowPos(target, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(target, EM_SETSEL, 1, 1);
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(target), u"<Varnocle>");

    // A limit cuts what is pasted.
    SendMessageW(target, EM_LIMITTEXT, 5, 0);
    SetWindowTextW(target, u"");
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(target), u"Varno");
}

WNDPROC pasteBase = nullptr;
int pastesSeen = 0;
bool refusePastes = false;

LRESULT CALLBACK WatchPastes(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PASTE) {
        ++pastesSeen;
        if (refusePastes)
            return 0;
    }
    return CallWindowProcW(pasteBase, hwnd, msg, wParam, lParam);
}

// Ctrl+V and Shift+Insert paste through WM_PASTE, so a subclass sees (and may refuse) every paste,
// and pasted text takes the field's case style as typed text does.
TEST_F(EditTest, PastesGoThroughWmPasteAndTakeTheCaseStyle)
{
    Edit(ES_AUTOHSCROLL, u"CiAo \u00e0\u00c8");
    Press('A', VK_LCONTROL);
    Press('C', VK_LCONTROL);
    struct Case {
        DWORD style;
        std::u16string expected;
    };
    const Case cases[] = {
        {ES_UPPERCASE, u"CIAO \u00c0\u00c8"},
        {ES_LOWERCASE, u"ciao \u00e0\u00e8"},
        {0, u"CiAo \u00e0\u00c8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND edit = Edit(ES_AUTOHSCROLL | c.style);
        pasteBase = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPastes)));
        pastesSeen = 0;
        Press('V', VK_LCONTROL);
        EXPECT_EQ(TextOf(edit), c.expected);
        SetWindowTextW(edit, u"");
        Press(VK_INSERT, VK_LSHIFT);
        EXPECT_EQ(TextOf(edit), c.expected);
        EXPECT_EQ(pastesSeen, 2);

        refusePastes = true;
        SetWindowTextW(edit, u"");
        Press('V', VK_LCONTROL);
        refusePastes = false;
        EXPECT_EQ(TextOf(edit), u"") << "the subclass refused it";
        DestroyWindow(edit);
    }
}

// The host's clipboard and primary selection carry LF line ends; the field keeps CR LF.
TEST_F(EditTest, ClipboardTextCarriesTheHostsLineEnds)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, u"uno\r\ndue", 200, 80);
    Press('A', VK_LCONTROL);
    Press('C', VK_LCONTROL);
    EXPECT_EQ(hl::ClipboardText(), u"uno\ndue");

    hl::SetClipboardText(u"tre\nquattro\r\ncinque");
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), u"tre\r\nquattro\r\ncinque");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);

    HWND line = Edit(ES_AUTOHSCROLL);
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(line), u"tre") << "a single line keeps the first line";
}

TEST_F(EditTest, SelectedTextBecomesTheHostsPrimarySelection)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, u"prima\r\nseconda", 200, 80);
    const std::u16string before = hl::PrimarySelectionText();
    SendMessageW(edit, EM_SETSEL, 0, 5);
    EXPECT_EQ(hl::PrimarySelectionText(), before) << "the program's own selecting hands nothing out";
    SendMessageW(edit, EM_SETSEL, 0, 0);
    ShiftPress(VK_END);
    EXPECT_EQ(hl::PrimarySelectionText(), u"prima");

    hl::MouseDown(edit, 0, 5);
    hl::MouseMove(edit, 190, 40);
    hl::MouseUp(edit, 190, 40);
    hl::ProcessPending();
    EXPECT_EQ(hl::PrimarySelectionText(), u"prima\nseconda");

    Edit(ES_AUTOHSCROLL | ES_PASSWORD, u"segreto");
    Press('A', VK_LCONTROL);
    EXPECT_EQ(hl::PrimarySelectionText(), u"prima\nseconda") << "a password field hands nothing out";
}

// Accents above capitals reach higher than a font's ascent says; a single-line field as tall as
// the name form's shows them whole, below its top edge.
TEST_F(EditTest, AccentsAboveCapitalsShowWholeInASingleLineField)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t paper = uint32_t(GetRValue(window)) << 16 | uint32_t(GetGValue(window)) << 8 | GetBValue(window);
    // The first client row with ink, or -1.
    auto firstInkRow = [&](HWND edit) {
        RECT client{};
        GetClientRect(edit, &client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (hl::SurfacePixel(edit, x, y) != paper)
                    return y;
        return -1;
    };
    HFONT arial = CreateFontW(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    const std::pair<const char*, HFONT> fonts[] = {{"default", nullptr}, {"Arial 14", arial}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        HWND edit = Edit(ES_AUTOHSCROLL, u"EA", 115, 25);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetFocus(parent); // no caret
        hl::ProcessPending();
        const int plainTop = firstInkRow(edit);
        SetWindowTextW(edit, u"\u00c8\u00c0");
        hl::ProcessPending();
        const int accentTop = firstInkRow(edit);
        EXPECT_GT(accentTop, 0) << "nothing is cut at the top edge";
        EXPECT_LT(accentTop, plainTop) << "the accents show above the capitals";
        DestroyWindow(edit);
    }
    DeleteObject(arial);
}

TEST_F(EditTest, UndoTakesBackTheLastChangeAndThenRedoesIt)
{
    HWND edit = Edit(ES_AUTOHSCROLL, u"base");
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    Press(VK_END);
    TypeText(u" uno");
    Press(VK_LEFT);
    TypeText(u"X");
    EXPECT_EQ(TextOf(edit), u"base unXo");
    Press('Z', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), u"base uno") << "only the last run of typing goes";
    Press('Z', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), u"base unXo");
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), u"base uno");
}

TEST_F(EditTest, PasswordFieldShowsMaskAndNeverCopies)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    TypeText(u"segreto");
    SendMessageW(edit, EM_SETPASSWORDCHAR, u'*', 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    EXPECT_EQ(TextOf(edit), u"segreto");
    Press('A', VK_LCONTROL);
    Press('C', VK_LCONTROL);
    EXPECT_NE(hl::ClipboardText(), u"segreto");
}

WNDPROC editProc = nullptr;

LRESULT CALLBACK SwallowX(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR && (wParam == u'x' || wParam == VK_RETURN))
        return 1;
    return CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, CharactersSwallowedByASubclassNeverReachTheControl)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, u"", 200, 80);
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowX)));
    TypeText(u"axb");
    Press(VK_RETURN);
    TypeText(u"c");
    EXPECT_EQ(TextOf(edit), u"abc");
}

TEST_F(EditTest, MultiLineWrapsWordsUnlessItScrollsSideways)
{
    const WCHAR* text = u"uno due tre quattro cinque sei sette otto nove dieci";
    HWND wrapped = Edit(ES_MULTILINE | ES_AUTOVSCROLL, text, 80, 100);
    EXPECT_GT(SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    HWND sideways = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, text, 80, 100);
    EXPECT_EQ(SendMessageW(sideways, EM_GETLINECOUNT, 0, 0), 1);

    // Enter types a line break in a multi-line field.
    SetWindowTextW(sideways, u"");
    TypeText(u"a");
    Press(VK_RETURN);
    TypeText(u"b");
    EXPECT_EQ(TextOf(sideways), u"a\r\nb");
    EXPECT_EQ(SendMessageW(sideways, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditTest, ArrowsMoveBetweenLinesOfAMultiLineField)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, u"abc\r\nabc\r\nabc", 200, 80);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    Press(VK_DOWN);
    Press(VK_END);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{8, 8}));
    Press(VK_DOWN);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, WPARAM(-1), 0), 2);
    ShiftPress(VK_UP, 2);
    EXPECT_EQ(Selection(edit).first, 3u) << "the column is kept on the way up";
    Press(VK_HOME, VK_LCONTROL);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
    Press(VK_DELETE);
    Press(VK_END, VK_LCONTROL);
    Press(VK_BACK);
    EXPECT_EQ(TextOf(edit), u"bc\r\nabc\r\nab");
    // Backspace at the start of a line joins it to the one above, break and all.
    Press(VK_HOME);
    Press(VK_BACK);
    EXPECT_EQ(TextOf(edit), u"bc\r\nabcab");
}

TEST_F(EditTest, VerticalScrollBarFollowsTheTextAndScrollsIt)
{
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"riga\r\n";
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, text.c_str(), 200, 100);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 30); // 31 lines: the last, empty one after the final break
    EXPECT_GT(info.nPage, 2u);
    EXPECT_EQ(info.nPos, 0);

    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), int(31 - info.nPage));

    // A click on the bar's up arrow (in the control's frame, right of its client area).
    RECT client;
    GetClientRect(edit, &client);
    const int before = GetScrollPos(edit, SB_VERT);
    hl::Click(edit, client.right + 5, 5);
    hl::ProcessPending();
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), before - 1);

    // The wheel scrolls the focused field.
    hl::Wheel(edit, 20, 20, WHEEL_DELTA);
    hl::ProcessPending();
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), before - 4);
}

} // namespace
} // namespace controls_test
