/*
 * Drives the edit control through the test host as a user would, by typing, pressing keys,
 * dragging and clicking. It then reads back the text, selection, scroll state, presented pixels
 * and the notifications the parent logged. Each case builds its field with EditTest::Edit, which
 * also gives it the focus, so keys land in the newest field. Two subclass procedures, kept in
 * file-level state, stand in front of the control to count or swallow messages. Cases under the
 * non-Windows guard use the headless backend's clipboard, primary selection, virtual clock and
 * focus switching.
 */
#include "ControlsTestSupport.h"

#ifndef _WIN32
#include "platform/backends/headless/HeadlessControl.h"
#endif

namespace controls_test {
namespace {

constexpr int kEditId = 9;

class EditTest : public ControlsTest {
protected:
    // Every field gets the same id, border and client edge at 10,10 and takes the focus at once;
    // pending messages run before the handle is returned.
    HWND Edit(DWORD style, const WCHAR* text = WIDE(""), int w = 200, int h = 24)
    {
        HWND edit = Child(WIDE("edit"), text, WS_TABSTOP | WS_BORDER | style, 10, 10, w, h, kEditId, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        testhost::ProcessPending();
        return edit;
    }

    std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0;
        DWORD end = 0;
        // EM_GETSEL fills both DWORDs through the pointers passed as wParam and lParam.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // Shift stays down for all the presses and is released before pending messages run, so each
    // key extends the same selection.
    void ShiftPress(UINT vk, int times = 1)
    {
        testhost::KeyDown(VK_LSHIFT);
        for (int i = 0; i < times; ++i)
            testhost::Key(vk);
        testhost::KeyUp(VK_LSHIFT);
        testhost::ProcessPending();
    }
};

TEST_F(EditTest, LimitRefusesTheEleventhCharacter)
{
    HWND edit = Edit(ES_AUTOHSCROLL | ES_UPPERCASE);
    // With a limit of 10 and eleven letters typed, the eleventh is refused, and ES_UPPERCASE
    // raises the other ten.
    SendMessageW(edit, EM_LIMITTEXT, 10, 0);
    TypeText(WIDE("abcdefghijk"));
    EXPECT_EQ(TextOf(edit), WIDE("ABCDEFGHIJ"));
    // With a selection the replacement still fits.
    SendMessageW(edit, EM_SETSEL, 0, 1);
    // Selecting 0..1 leaves 9 characters outside the selection, so the replacing Z still fits
    // under 10.
    TypeText(WIDE("z"));
    EXPECT_EQ(TextOf(edit), WIDE("ZBCDEFGHIJ"));
}

TEST_F(EditTest, CaseAndDigitStylesFilterTypedCharacters)
{
    struct Case {
        DWORD style;
        WideString typed;
        WideString expected;
    };
    // The case styles also convert accented letters, while ES_NUMBER drops letters and the space
    // and keeps only the digits.
    const Case cases[] = {
        {ES_UPPERCASE, WIDE("ciao \u00e0\u00e8"), WIDE("CIAO \u00c0\u00c8")},
        {ES_LOWERCASE, WIDE("CiAO \u00c0"), WIDE("ciao \u00e0")},
        {ES_NUMBER, WIDE("a1b2 3"), WIDE("123")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND edit = Edit(ES_AUTOHSCROLL | c.style);
        TypeText(c.typed);
        EXPECT_EQ(TextOf(edit), c.expected);
        // Destroyed so that each case's field is the only one, and typed text goes to it alone.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ReadOnlyRefusesTypingAndAsksForStaticColours)
{
    HWND edit = Edit(ES_AUTOHSCROLL | ES_READONLY, WIDE("fisso"));
    TypeText(WIDE("x"));
    Press(VK_BACK);
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(edit), WIDE("fisso"));
    // The log is cleared so only the colour messages of the forced repaint are checked: a
    // read-only field asks for WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
    ClearLog();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    EXPECT_FALSE(Received(WM_CTLCOLORSTATIC).empty());
    EXPECT_TRUE(Received(WM_CTLCOLOREDIT).empty());

    // EM_SETREADONLY FALSE also clears ES_READONLY from the window style, which the next line
    // reads back.
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    // Moves the caret to the end so that "!" is appended.
    Press(VK_END);
    TypeText(WIDE("!"));
    EXPECT_EQ(TextOf(edit), WIDE("fisso!"));
    ClearLog();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    EXPECT_FALSE(Received(WM_CTLCOLOREDIT).empty());
}

TEST_F(EditTest, KeyboardEditingAndSelection)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    TypeText(WIDE("hello world"));
    Press(VK_HOME);
    // Home, then five Shift+Right presses select "hello", 0..5, which J then replaces.
    ShiftPress(VK_RIGHT, 5);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 5}));
    TypeText(WIDE("J"));
    EXPECT_EQ(TextOf(edit), WIDE("J world"));

    Press(VK_END);
    Press(VK_BACK);
    Press(VK_LEFT);
    Press(VK_LEFT);
    // From "J world", Backspace at the end leaves "J worl", two Lefts reach 4, and Delete removes
    // the r there, so the caret stays at 4 in "J wol".
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(edit), WIDE("J wol"));
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 4}));

    // Shift+Home from 4 selects back to 0; the plain End after it collapses the selection at the
    // end, 5.
    ShiftPress(VK_HOME);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 4}));
    Press(VK_END);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{5, 5})) << "a move without Shift drops the selection";

    // Enter, Escape and Tab are no text in a single-line field.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(TextOf(edit), WIDE("J wol"));
    // The log was last cleared in SetUp, so it still holds the EN_CHANGE notifications of the
    // typing above.
    EXPECT_FALSE(Received(WM_COMMAND).empty()) << "changes are reported with EN_CHANGE";
}

TEST_F(EditTest, MouseDragSelectsAndClickPlacesTheCaret)
{
    HWND edit = Edit(ES_AUTOHSCROLL, WIDE("abcdef"));
    // The drag from x 0 to 150 runs past the end of the six letters, so the selection covers them
    // all.
    testhost::MouseDown(edit, 0, 5);
    testhost::MouseMove(edit, 150, 5);
    testhost::MouseUp(edit, 150, 5);
    testhost::ProcessPending();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 6}));

    // A second on the host clock passes first, longer than the default double-click time, so this
    // click counts as a single one and only places the caret.
    testhost::Advance(1000);
    testhost::Click(edit, 0, 5);
    testhost::ProcessPending();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
}

// State shared with WatchPastes: the procedure it forwards to, a count of the WM_PASTE messages
// seen, and whether to swallow them.
WNDPROC pasteBase = nullptr;
int pastesSeen = 0;
bool refusePastes = false;

// Counts every WM_PASTE; with refusePastes set it returns 0 without forwarding, so the control
// does not paste.
LRESULT CALLBACK WatchPastes(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PASTE) {
        ++pastesSeen;
        if (refusePastes)
            return 0;
    }
    return CallWindowProcW(pasteBase, hwnd, msg, wParam, lParam);
}

// Ctrl+V pastes through WM_PASTE, so a subclass sees (and may refuse) it, and pasted text takes the
// field's case style as typed text does, Shift+Insert's too.
TEST_F(EditTest, PastesGoThroughWmPasteAndTakeTheCaseStyle)
{
    // A first field copies its mixed-case text to the clipboard, and each case's field below
    // pastes it.
    Edit(ES_AUTOHSCROLL, WIDE("CiAo \u00e0\u00c8"));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    Press('C', VK_LCONTROL);
    struct Case {
        DWORD style;
        WideString expected;
    };
    const Case cases[] = {
        {ES_UPPERCASE, WIDE("CIAO \u00c0\u00c8")},
        {ES_LOWERCASE, WIDE("ciao \u00e0\u00e8")},
        {0, WIDE("CiAo \u00e0\u00c8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND edit = Edit(ES_AUTOHSCROLL | c.style);
        // SetWindowLongPtrW returns the previous procedure, which WatchPastes forwards to.
        pasteBase = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPastes)));
        // The counter is reset for each case, since one Ctrl+V must give exactly one WM_PASTE.
        pastesSeen = 0;
        Press('V', VK_LCONTROL);
        EXPECT_EQ(TextOf(edit), c.expected);
        EXPECT_EQ(pastesSeen, 1);
        SetWindowTextW(edit, WIDE(""));
        // Shift+Insert pastes too, and its text also takes the case style; only the Ctrl+V count
        // is checked.
        Press(VK_INSERT, VK_LSHIFT);
        EXPECT_EQ(TextOf(edit), c.expected);

        // Set just before the key and cleared right after Press, which has already run pending
        // messages, so only this one paste is refused.
        refusePastes = true;
        SetWindowTextW(edit, WIDE(""));
        Press('V', VK_LCONTROL);
        refusePastes = false;
        EXPECT_EQ(TextOf(edit), WIDE("")) << "the subclass refused it";
        DestroyWindow(edit);
    }
}

// Accents above capitals reach higher than a font's ascent says; a single-line field as tall as
// the name form's shows them whole, below its top edge.
TEST_F(EditTest, AccentsAboveCapitalsShowWholeInASingleLineField)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The window background as 0x00RRGGBB, the form PresentedPixel returns; any other pixel counts
    // as ink.
    const uint32_t paper = uint32_t(GetRValue(window)) << 16 | uint32_t(GetGValue(window)) << 8 | GetBValue(window);
    // The first client row with ink, or -1.
    auto firstInkRow = [&](HWND edit) {
        RECT client{};
        GetClientRect(edit, &client);
        // Rows are scanned from the top, so the first pixel that differs from the paper gives the
        // topmost row with ink.
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (testhost::PresentedPixel(edit, x, y) != paper)
                    return y;
        return -1;
    };
    // A 14-pixel Arial is tried as well as the default; a null font in WM_SETFONT selects the
    // system font.
    HFONT arial = CreateFontW(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, WIDE("Arial"));
    const std::pair<const char*, HFONT> fonts[] = {{"default", nullptr}, {"Arial 14", arial}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        // A 115 by 25 field, the height this case is about.
        HWND edit = Edit(ES_AUTOHSCROLL, WIDE("EA"), 115, 25);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetFocus(parent); // no caret
        testhost::ProcessPending();
        const int plainTop = firstInkRow(edit);
        SetWindowTextW(edit, WIDE("\u00c8\u00c0"));
        testhost::ProcessPending();
        const int accentTop = firstInkRow(edit);
        // accentTop above 0 means row 0 has no ink, so nothing is clipped at the top; accentTop
        // below plainTop means the accents reach above the capitals of "EA".
        EXPECT_GT(accentTop, 0) << "nothing is cut at the top edge";
        EXPECT_LT(accentTop, plainTop) << "the accents show above the capitals";
        DestroyWindow(edit);
    }
    DeleteObject(arial);
}

TEST_F(EditTest, UndoTakesBackTheLastChangeAndThenRedoesIt)
{
    HWND edit = Edit(ES_AUTOHSCROLL, WIDE("base"));
    // A field created with text has nothing to undo.
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    Press(VK_END);
    TypeText(WIDE(" uno"));
    Press(VK_LEFT);
    // From "base uno", Left then X gives "base unXo"; moving the caret ended the run of " uno", so
    // Undo takes back only the X.
    TypeText(WIDE("X"));
    EXPECT_EQ(TextOf(edit), WIDE("base unXo"));
    Press('Z', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), WIDE("base uno")) << "only the last run of typing goes";
    // A second Ctrl+Z redoes the X, and EM_UNDO toggles back the same way.
    Press('Z', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), WIDE("base unXo"));
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), WIDE("base uno"));
}

// The edit's own procedure, saved when SwallowX is installed.
WNDPROC editProc = nullptr;

// Answers WM_CHAR for x and for Enter with 1, so neither reaches the control; every other message
// is forwarded.
LRESULT CALLBACK SwallowX(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR && (wParam == WCHAR('x') || wParam == VK_RETURN))
        return 1;
    return CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, CharactersSwallowedByASubclassNeverReachTheControl)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WIDE(""), 200, 80);
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowX)));
    TypeText(WIDE("axb"));
    // The Enter's WM_CHAR is swallowed, so despite ES_WANTRETURN no line break goes in and the
    // text reads "abc".
    Press(VK_RETURN);
    TypeText(WIDE("c"));
    EXPECT_EQ(TextOf(edit), WIDE("abc"));
}

TEST_F(EditTest, MultiLineWrapsWordsUnlessItScrollsSideways)
{
    const WCHAR* text = WIDE("uno due tre quattro cinque sei sette otto nove dieci");
    HWND wrapped = Edit(ES_MULTILINE | ES_AUTOVSCROLL, text, 80, 100);
    // An 80-pixel field without ES_AUTOHSCROLL wraps the ten words onto more than three lines;
    // with that style the text stays on one line.
    EXPECT_GT(SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    HWND sideways = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, text, 80, 100);
    EXPECT_EQ(SendMessageW(sideways, EM_GETLINECOUNT, 0, 0), 1);

    // Enter types a line break in a multi-line field.
    SetWindowTextW(sideways, WIDE(""));
    TypeText(WIDE("a"));
    Press(VK_RETURN);
    TypeText(WIDE("b"));
    EXPECT_EQ(TextOf(sideways), WIDE("a\r\nb"));
    EXPECT_EQ(SendMessageW(sideways, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditTest, ArrowsMoveBetweenLinesOfAMultiLineField)
{
    // Lines start at 0, 5 and 10, so the end of the second line is 8.
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, WIDE("abc\r\nabc\r\nabc"), 200, 80);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    Press(VK_DOWN);
    Press(VK_END);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{8, 8}));
    Press(VK_DOWN);
    // EM_LINEFROMCHAR with -1 gives the caret's line, here the third, index 2.
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, WPARAM(-1), 0), 2);
    // Two Shift+Up presses from the third line's end, 13, reach column 3 of the first line, so the
    // selection starts at 3.
    ShiftPress(VK_UP, 2);
    EXPECT_EQ(Selection(edit).first, 3u) << "the column is kept on the way up";
    Press(VK_HOME, VK_LCONTROL);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
    Press(VK_DELETE);
    Press(VK_END, VK_LCONTROL);
    // Delete at 0 takes the first a; Ctrl+End and Backspace take the last c.
    Press(VK_BACK);
    EXPECT_EQ(TextOf(edit), WIDE("bc\r\nabc\r\nab"));
    // Backspace at the start of a line joins it to the one above, break and all.
    Press(VK_HOME);
    Press(VK_BACK);
    EXPECT_EQ(TextOf(edit), WIDE("bc\r\nabcab"));
}

TEST_F(EditTest, VerticalScrollBarFollowsTheTextAndScrollsIt)
{
    WideString text;
    for (int i = 0; i < 30; ++i)
        text += WIDE("riga\r\n");
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, text.c_str(), 200, 100);
    // SIF_ALL asks for range, page and position together.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 30); // 31 lines: the last, empty one after the final break
    EXPECT_GT(info.nPage, 2u);
    EXPECT_EQ(info.nPos, 0);

    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
    // SB_BOTTOM stops where the last page fills the view, at 31 lines minus the page; a seven-line
    // page, for example, ends at 24.
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), int(31 - info.nPage));

    // A click on the bar's up arrow (in the control's frame, right of its client area).
    RECT client;
    GetClientRect(edit, &client);
    // Starts from the bottom, so one arrow click can move up by exactly one line.
    const int before = GetScrollPos(edit, SB_VERT);
    testhost::Click(edit, client.right + 5, 5);
    testhost::ProcessPending();
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), before - 1);

    // The wheel scrolls the focused field.
    testhost::Wheel(edit, 20, 20, WHEEL_DELTA);
    testhost::ProcessPending();
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), before - 4);
}

#ifndef _WIN32
// What only the headless backend can show: the host's clipboard and primary selection as it
// holds them, another program taking the keyboard, and times on the virtual clock.
// The caret is the system's: it shows while the field has the focus, blinks on the clock, and is
// gone once the focus leaves, to another window of the program or with the keyboard to another
// program, however long one waits.
TEST_F(EditTest, TheCaretBlinksWhileFocusedAndGoesWithTheFocus)
{
    // A second top-level window of the program to move the focus to; it is destroyed at the end.
    HWND other = CreateWindowExW(0, WIDE("Static"), WIDE("altra"), WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 400, 100, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND edit = Edit(ES_AUTOHSCROLL);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const uint32_t ink = uint32_t(GetRValue(text)) << 16 | uint32_t(GetGValue(text)) << 8 | GetBValue(text);
    auto caretShown = [&] {
        testhost::ProcessPending();
        // Pixel 2,8 lies where an empty field draws its caret at the left; it counts as shown only
        // in the text colour.
        return testhost::PresentedPixel(edit, 2, 8) == ink;
    };
    const uint64_t blink = 530; // the caret's half period, the system's default
    EXPECT_TRUE(caretShown()) << "an empty focused field shows its caret at the left";
    // Each advance of one half period on the virtual clock flips the caret.
    testhost::Advance(blink);
    EXPECT_FALSE(caretShown()) << "it blinks";
    testhost::Advance(blink);
    EXPECT_TRUE(caretShown());

    const std::pair<const char*, std::function<void()>> leaving[] = {
        {"another window of the program", [&] { SetFocus(other); }},
        {"another program", [] { platform::headless::FocusOtherProgram(); }},
    };
    // Each way of leaving first refocuses the field and sees the caret, then checks that it stays
    // hidden across two half periods, which would otherwise bring it back.
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        SetFocus(edit);
        EXPECT_TRUE(caretShown());
        leave();
        EXPECT_FALSE(caretShown());
        testhost::Advance(blink);
        EXPECT_FALSE(caretShown());
        testhost::Advance(blink);
        EXPECT_FALSE(caretShown());
    }
    DestroyWindow(other);
}

TEST_F(EditTest, ClipboardCopyCutAndPasteGoThroughTheHost)
{
    HWND source = Edit(ES_AUTOHSCROLL, WIDE("Varnocle"));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    Press('C', VK_LCONTROL);
    EXPECT_EQ(platform::headless::ClipboardText(), WIDE("Varnocle"));

    // The selection made for the copy is still there, so Ctrl+X empties the field.
    Press('X', VK_LCONTROL);
    EXPECT_EQ(TextOf(source), WIDE(""));

    HWND target = Edit(ES_AUTOHSCROLL, WIDE("<>"));
    // The second field moves down so it does not cover the first at 10,10.
    SetWindowPos(target, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The caret goes between < and >, so the paste lands inside them.
    SendMessageW(target, EM_SETSEL, 1, 1);
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(target), WIDE("<Varnocle>"));

    // A limit cuts what is pasted.
    SendMessageW(target, EM_LIMITTEXT, 5, 0);
    SetWindowTextW(target, WIDE(""));
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(target), WIDE("Varno"));
}

// The host's clipboard and primary selection carry LF line ends; the field keeps CR LF.
TEST_F(EditTest, ClipboardTextCarriesTheHostsLineEnds)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WIDE("uno\r\ndue"), 200, 80);
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    Press('C', VK_LCONTROL);
    // The copy turns each CR LF into LF on the host clipboard.
    EXPECT_EQ(platform::headless::ClipboardText(), WIDE("uno\ndue"));

    // LF and CR LF from the host both become CR LF in the field, giving three lines.
    platform::headless::SetClipboardText(WIDE("tre\nquattro\r\ncinque"));
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(edit), WIDE("tre\r\nquattro\r\ncinque"));
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);

    // The new single-line field takes the focus, so Ctrl+V pastes there and keeps only the first
    // line.
    HWND line = Edit(ES_AUTOHSCROLL);
    Press('V', VK_LCONTROL);
    EXPECT_EQ(TextOf(line), WIDE("tre")) << "a single line keeps the first line";
}

TEST_F(EditTest, SelectedTextBecomesTheHostsPrimarySelection)
{
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WIDE("prima\r\nseconda"), 200, 80);
    // Kept from before any selecting, to show that EM_SETSEL from the program leaves the primary
    // selection alone.
    const WideString before = platform::headless::PrimarySelectionText();
    SendMessageW(edit, EM_SETSEL, 0, 5);
    EXPECT_EQ(platform::headless::PrimarySelectionText(), before) << "the program's own selecting hands nothing out";
    SendMessageW(edit, EM_SETSEL, 0, 0);
    // A selection made with the user's keys, Shift+End here, is handed to the host.
    ShiftPress(VK_END);
    EXPECT_EQ(platform::headless::PrimarySelectionText(), WIDE("prima"));

    testhost::MouseDown(edit, 0, 5);
    // The drag over both lines hands them out with the host's LF line end.
    testhost::MouseMove(edit, 190, 40);
    testhost::MouseUp(edit, 190, 40);
    testhost::ProcessPending();
    EXPECT_EQ(platform::headless::PrimarySelectionText(), WIDE("prima\nseconda"));

    Edit(ES_AUTOHSCROLL | ES_PASSWORD, WIDE("segreto"));
    // Selecting all of a password field leaves the primary selection as the drag set it.
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    EXPECT_EQ(platform::headless::PrimarySelectionText(), WIDE("prima\nseconda")) << "a password field hands nothing out";
}

TEST_F(EditTest, PasswordFieldShowsMaskAndNeverCopies)
{
    HWND edit = Edit(ES_AUTOHSCROLL);
    TypeText(WIDE("segreto"));
    // The mask is set after typing; the text read back still holds the plain letters.
    SendMessageW(edit, EM_SETPASSWORDCHAR, WCHAR('*'), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), WCHAR('*'));
    EXPECT_EQ(TextOf(edit), WIDE("segreto"));
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    Press('C', VK_LCONTROL);
    // Only inequality is checked: copying a masked field must not put its text on the clipboard.
    EXPECT_NE(platform::headless::ClipboardText(), WIDE("segreto"));
}
#endif

} // namespace
} // namespace controls_test
