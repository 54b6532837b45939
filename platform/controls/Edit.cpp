// The "edit" class: single- and multi-line text fields with caret, selection, clipboard and an
// optional vertical scroll bar.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/EditLayout.h"
#include "platform/controls/SystemProcs.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int kMargin = 2;
// A single-line field keeps its line this far below its top edge, room permitting: accents above
// capitals reach up to a pixel above the font's ascent, and must show whole.
constexpr int kTopMargin = 2;
constexpr size_t kDefaultLimit = 30000;
constexpr size_t kNoLimit = 0x7FFFFFFE;

struct EditState {
    WideString text;
    size_t anchor = 0; // the fixed end of the selection
    size_t caret = 0;  // the moving end, where the caret shows
    size_t limit = kDefaultLimit;
    bool multiline = false; // fixed at creation, as on the real system
    WCHAR passwordChar = 0;
    HFONT font = nullptr;
    bool mouseSelecting = false;
    // One level of undo, as the desktop's edit fields have: the text before the last change (a
    // run of typed letters counts as one change); undoing again restores what was undone.
    bool canUndo = false;
    bool typingRun = false;
    WideString undoText;
    size_t undoAnchor = 0;
    size_t undoCaret = 0;
    size_t firstLine = 0;
    int xOffset = 0;
    int lineHeight = 16;
    std::vector<EditLine> lines;
    WideString published; // the selection last handed to the host as its primary selection
};

StateTable<EditState> edits;

size_t SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

bool Wraps(HWND hwnd, const EditState& s)
{
    return s.multiline && !(StyleOf(hwnd) & ES_AUTOHSCROLL);
}

// The text as shown: a password field shows its mask character for every letter.
WideString Shown(const EditState& s)
{
    if (s.passwordChar && !s.multiline)
        return WideString(s.text.size(), s.passwordChar);
    return s.text;
}

// Where the text goes in the client area: inside the side margins and, for a single line, below
// the top margin when the field is tall enough for it.
RECT TextArea(HWND hwnd, const EditState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    rc.left += kMargin;
    rc.right -= kMargin;
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (!s.multiline)
        rc.top += std::clamp(int(rc.bottom) - s.lineHeight, 0, kTopMargin);
    return rc;
}

size_t VisibleLines(HWND hwnd, const EditState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int rows = rc.bottom / std::max(1, s.lineHeight);
    return size_t(std::max(1, rows));
}

// A DC for measuring with the control's font, kept for one operation.
class MeasureDC {
public:
    explicit MeasureDC(const EditState& s) : dc_(CreateCompatibleDC(nullptr))
    {
        old_ = SelectObject(dc_, s.font ? s.font : DefaultControlFont());
    }
    ~MeasureDC()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

int Width(HDC dc, const WideString& shown, size_t from, size_t to)
{
    if (to <= from)
        return 0;
    return TextWidth(dc, shown.c_str() + from, int(to - from));
}

void UpdateScrollBar(HWND hwnd, const EditState& s)
{
    if (!(StyleOf(hwnd) & WS_VSCROLL))
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = int(s.lines.size()) - 1;
    info.nPage = UINT(VisibleLines(hwnd, s));
    info.nPos = int(s.firstLine);
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

size_t MaxFirstLine(HWND hwnd, const EditState& s)
{
    const size_t visible = VisibleLines(hwnd, s);
    return s.lines.size() > visible ? s.lines.size() - visible : 0;
}

void Layout(HWND hwnd, EditState& s)
{
    MeasureDC dc(s);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    s.lineHeight = std::max<int>(1, tm.tmHeight);
    const WideString shown = Shown(s);
    const RECT area = TextArea(hwnd, s);
    const int wrap = Wraps(hwnd, s) ? std::max<int>(1, area.right - area.left) : 0;
    s.lines = LayoutEditLines(shown, s.multiline, wrap,
                              [&](size_t from, size_t to) { return Width(dc.get(), shown, from, to); });
    s.firstLine = std::min(s.firstLine, MaxFirstLine(hwnd, s));
    UpdateScrollBar(hwnd, s);
}

int AlignOffset(HWND hwnd, int lineWidth, int areaWidth)
{
    const DWORD style = StyleOf(hwnd);
    if (lineWidth >= areaWidth)
        return 0;
    if (style & ES_RIGHT)
        return areaWidth - lineWidth;
    if (style & ES_CENTER)
        return (areaWidth - lineWidth) / 2;
    return 0;
}

// The caret position's x inside the text area, before scrolling.
int CaretX(HWND hwnd, EditState& s, HDC dc, const WideString& shown, size_t index)
{
    const RECT area = TextArea(hwnd, s);
    const EditLine& line = s.lines[LineOfIndex(s.lines, index)];
    const int lineWidth = Width(dc, shown, line.start, line.end);
    return AlignOffset(hwnd, lineWidth, area.right - area.left) +
           Width(dc, shown, line.start, std::min(index, line.end));
}

void ScrollCaretIntoView(HWND hwnd, EditState& s)
{
    const size_t line = LineOfIndex(s.lines, s.caret);
    if (s.multiline) {
        const size_t visible = VisibleLines(hwnd, s);
        if (line < s.firstLine)
            s.firstLine = line;
        else if (line >= s.firstLine + visible)
            s.firstLine = line - visible + 1;
    }
    if (!Wraps(hwnd, s)) {
        MeasureDC dc(s);
        const WideString shown = Shown(s);
        const RECT area = TextArea(hwnd, s);
        const int width = area.right - area.left;
        const int x = CaretX(hwnd, s, dc.get(), shown, s.caret);
        if (x < s.xOffset)
            s.xOffset = std::max(0, x - width / 4);
        else if (x > s.xOffset + width - 1)
            s.xOffset = x - width + width / 4;
    } else {
        s.xOffset = 0;
    }
    UpdateScrollBar(hwnd, s);
}

size_t IndexFromPoint(HWND hwnd, EditState& s, int x, int y)
{
    const RECT area = TextArea(hwnd, s);
    long row = y < area.top ? -1 : (y - area.top) / s.lineHeight;
    long lineIndex = long(s.firstLine) + row;
    lineIndex = std::clamp<long>(lineIndex, 0, long(s.lines.size()) - 1);
    const EditLine& line = s.lines[size_t(lineIndex)];
    MeasureDC dc(s);
    const WideString shown = Shown(s);
    const int lineWidth = Width(dc.get(), shown, line.start, line.end);
    const int target = x - area.left + s.xOffset - AlignOffset(hwnd, lineWidth, area.right - area.left);
    size_t best = line.start;
    int previous = 0;
    for (size_t i = line.start + 1; i <= line.end; ++i) {
        const int w = Width(dc.get(), shown, line.start, i);
        if (target >= (previous + w) / 2)
            best = i;
        else
            break;
        previous = w;
    }
    return best;
}

void Changed(HWND hwnd, EditState& s)
{
    // Keep the window manager's copy of the text current, so every way of reading it agrees.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, LPARAM(s.text.c_str()));
    Layout(hwnd, s);
    ScrollCaretIntoView(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_UPDATE);
    if (edits.Find(hwnd))
        NotifyParent(hwnd, EN_CHANGE);
}

// Text the user selects, with the mouse or the keyboard, becomes the host's primary selection, as
// in every X program (a middle click pastes it elsewhere). A password field never hands it out.
void PublishSelection(EditState& s)
{
    if (s.passwordChar || SelStart(s) == SelEnd(s)) {
        s.published.clear(); // selecting the same text again hands it out again
        return;
    }
    WideString selected = s.text.substr(SelStart(s), SelEnd(s) - SelStart(s));
    if (selected == s.published)
        return;
    s.published = std::move(selected);
    WritePrimarySelection(s.published);
}

void Moved(HWND hwnd, EditState& s)
{
    ScrollCaretIntoView(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    PublishSelection(s);
}

// Replaces the selection with `insert`; false when the length limit refuses it.
bool ReplaceSelection(HWND hwnd, EditState& s, WideString insert, bool applyLimit)
{
    if (!s.multiline) {
        // A single-line field keeps the first line of what is pasted into it.
        const size_t cut = insert.find_first_of(u"\r\n");
        if (cut != WideString::npos)
            insert.resize(cut);
    }
    const size_t start = SelStart(s);
    const size_t end = SelEnd(s);
    const size_t remaining = s.text.size() - (end - start);
    if (applyLimit && remaining + insert.size() > s.limit) {
        if (remaining >= s.limit) {
            NotifyParent(hwnd, EN_MAXTEXT);
            return false;
        }
        insert.resize(s.limit - remaining);
        NotifyParent(hwnd, EN_MAXTEXT);
        if (!edits.Find(hwnd))
            return false;
    }
    const bool typing = insert.size() == 1 && start == end;
    if (!(typing && s.typingRun)) {
        s.undoText = s.text;
        s.undoAnchor = s.anchor;
        s.undoCaret = s.caret;
        s.canUndo = true;
    }
    s.typingRun = typing;
    s.text.replace(start, end - start, insert);
    s.anchor = s.caret = start + insert.size();
    Changed(hwnd, s);
    return true;
}

size_t PreviousPosition(const EditState& s, size_t i)
{
    if (i == 0)
        return 0;
    if (i >= 2 && s.text[i - 1] == u'\n' && s.text[i - 2] == u'\r')
        return i - 2;
    return i - 1;
}

size_t NextPosition(const EditState& s, size_t i)
{
    if (i >= s.text.size())
        return s.text.size();
    if (s.text[i] == u'\r' && i + 1 < s.text.size() && s.text[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

bool IsWordChar(WCHAR c)
{
    return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

size_t WordLeft(const EditState& s, size_t i)
{
    while (i > 0 && !IsWordChar(s.text[i - 1]))
        --i;
    while (i > 0 && IsWordChar(s.text[i - 1]))
        --i;
    return i;
}

size_t WordRight(const EditState& s, size_t i)
{
    while (i < s.text.size() && IsWordChar(s.text[i]))
        ++i;
    while (i < s.text.size() && !IsWordChar(s.text[i]))
        ++i;
    return i;
}

void CopySelection(const EditState& s)
{
    // A password field never hands its text out.
    if (s.passwordChar || SelStart(s) == SelEnd(s))
        return;
    WriteClipboardText(s.text.substr(SelStart(s), SelEnd(s) - SelStart(s)));
}

void Paste(HWND hwnd, EditState& s)
{
    if (ReadOnly(hwnd))
        return;
    WideString clip;
    if (!ReadClipboardText(clip) || clip.empty())
        return;
    // Pasted letters take the field's case as typed ones do.
    const DWORD style = StyleOf(hwnd);
    if (style & ES_UPPERCASE)
        std::transform(clip.begin(), clip.end(), clip.begin(), ToUpperChar);
    else if (style & ES_LOWERCASE)
        std::transform(clip.begin(), clip.end(), clip.begin(), ToLowerChar);
    ReplaceSelection(hwnd, s, clip, true);
}

// The paste keys send WM_PASTE, so that a procedure subclassing the field sees every paste.
void RequestPaste(HWND hwnd)
{
    SendMessageW(hwnd, WM_PASTE, 0, 0);
}

void DeleteSelectionOr(HWND hwnd, EditState& s, bool forward)
{
    if (ReadOnly(hwnd))
        return;
    if (SelStart(s) == SelEnd(s)) {
        if (forward)
            s.caret = NextPosition(s, s.caret);
        else
            s.anchor = PreviousPosition(s, s.anchor);
        if (SelStart(s) == SelEnd(s))
            return;
    }
    ReplaceSelection(hwnd, s, WideString(), false);
}

// Moves the caret; with Shift the anchor stays and the selection grows.
void Undo(HWND hwnd, EditState& s)
{
    if (!s.canUndo || ReadOnly(hwnd))
        return;
    std::swap(s.text, s.undoText);
    std::swap(s.anchor, s.undoAnchor);
    std::swap(s.caret, s.undoCaret);
    s.typingRun = false;
    Changed(hwnd, s);
}

void MoveCaret(HWND hwnd, EditState& s, size_t to, bool extend)
{
    s.typingRun = false;
    s.caret = std::min(to, s.text.size());
    if (!extend)
        s.anchor = s.caret;
    Moved(hwnd, s);
}

size_t VerticalTarget(HWND hwnd, EditState& s, long deltaLines)
{
    const size_t line = LineOfIndex(s.lines, s.caret);
    const long target = std::clamp<long>(long(line) + deltaLines, 0, long(s.lines.size()) - 1);
    MeasureDC dc(s);
    const WideString shown = Shown(s);
    const RECT area = TextArea(hwnd, s);
    const int x = CaretX(hwnd, s, dc.get(), shown, s.caret) - s.xOffset + area.left;
    const long row = target - long(s.firstLine);
    return IndexFromPoint(hwnd, s, x, int(area.top) + int(row) * s.lineHeight + s.lineHeight / 2);
}

bool KeyDown(HWND hwnd, EditState& s, WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const size_t lineIndex = LineOfIndex(s.lines, s.caret);
    const EditLine& line = s.lines[lineIndex];
    switch (key) {
    case VK_LEFT:
        if (!shift && SelStart(s) != SelEnd(s) && !ctrl)
            MoveCaret(hwnd, s, SelStart(s), false);
        else
            MoveCaret(hwnd, s, ctrl ? WordLeft(s, s.caret) : PreviousPosition(s, s.caret), shift);
        return true;
    case VK_RIGHT:
        if (!shift && SelStart(s) != SelEnd(s) && !ctrl)
            MoveCaret(hwnd, s, SelEnd(s), false);
        else
            MoveCaret(hwnd, s, ctrl ? WordRight(s, s.caret) : NextPosition(s, s.caret), shift);
        return true;
    case VK_HOME:
        MoveCaret(hwnd, s, ctrl ? 0 : line.start, shift);
        return true;
    case VK_END:
        MoveCaret(hwnd, s, ctrl ? s.text.size() : line.end, shift);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!s.multiline)
            return key == VK_UP || key == VK_DOWN;
        const long page = long(VisibleLines(hwnd, s));
        const long delta = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
        if (key == VK_PRIOR || key == VK_NEXT) {
            const long first = std::clamp<long>(long(s.firstLine) + delta, 0, long(MaxFirstLine(hwnd, s)));
            const size_t target = VerticalTarget(hwnd, s, delta);
            s.firstLine = size_t(first);
            MoveCaret(hwnd, s, target, shift);
        } else {
            MoveCaret(hwnd, s, VerticalTarget(hwnd, s, delta), shift);
        }
        return true;
    }
    case VK_DELETE:
        if (shift) {
            CopySelection(s);
            if (!ReadOnly(hwnd) && SelStart(s) != SelEnd(s))
                ReplaceSelection(hwnd, s, WideString(), false);
        } else {
            DeleteSelectionOr(hwnd, s, true);
        }
        return true;
    case VK_INSERT:
        if (ctrl)
            CopySelection(s);
        else if (shift)
            RequestPaste(hwnd);
        return true;
    default:
        break;
    }
    if (ctrl && GetKeyState(VK_MENU) >= 0) {
        switch (key) {
        case 'A':
            s.anchor = 0;
            s.caret = s.text.size();
            Moved(hwnd, s);
            return true;
        case 'C':
            CopySelection(s);
            return true;
        case 'X':
            CopySelection(s);
            if (!ReadOnly(hwnd) && !s.passwordChar && SelStart(s) != SelEnd(s))
                ReplaceSelection(hwnd, s, WideString(), false);
            return true;
        case 'V':
            RequestPaste(hwnd);
            return true;
        case 'Z':
            Undo(hwnd, s);
            return true;
        default:
            break;
        }
    }
    return false;
}

void TypeChar(HWND hwnd, EditState& s, WCHAR c)
{
    const DWORD style = StyleOf(hwnd);
    if (c == 8) {
        DeleteSelectionOr(hwnd, s, false);
        return;
    }
    if (ReadOnly(hwnd))
        return;
    if (c == u'\r' || c == u'\n') {
        if (s.multiline)
            ReplaceSelection(hwnd, s, WideString(u"\r\n"), true);
        return;
    }
    if (c == u'\t') {
        // Tab types into a multi-line field that still has the focus; elsewhere it moved the focus.
        if (s.multiline && GetFocus() == hwnd)
            ReplaceSelection(hwnd, s, WideString(1, c), true);
        return;
    }
    if (c < 0x20 || c == 0x7F)
        return;
    if ((style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    if (style & ES_UPPERCASE)
        c = ToUpperChar(c);
    else if (style & ES_LOWERCASE)
        c = ToLowerChar(c);
    ReplaceSelection(hwnd, s, WideString(1, c), true);
}

// The system caret shows where typing goes, only while the field has the focus: made when the
// focus comes, destroyed when it goes.
void PlaceCaret(HWND hwnd, EditState& s)
{
    MeasureDC dc(s);
    const RECT area = TextArea(hwnd, s);
    const size_t caretLine = LineOfIndex(s.lines, s.caret);
    const int x = area.left - s.xOffset + CaretX(hwnd, s, dc.get(), Shown(s), s.caret);
    const int y = int(area.top) + (int(caretLine) - int(s.firstLine)) * s.lineHeight;
    SetCaretPos(x, y);
}

void MakeCaret(HWND hwnd, EditState& s)
{
    CreateCaret(hwnd, nullptr, 1, s.lineHeight);
    PlaceCaret(hwnd, s);
    ShowCaret(hwnd);
}

void Paint(HWND hwnd, HDC hdc)
{
    EditState* state = edits.Find(hwnd);
    if (!state)
        return;
    HGDIOBJ oldFont = SelectObject(hdc, state->font ? state->font : DefaultControlFont());
    const bool plain = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
    HBRUSH brush = ControlColor(hwnd, hdc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    if (!(state = edits.Find(hwnd)))
        return;
    EditState& s = *state;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, brush);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));

    const WideString shown = Shown(s);
    const RECT area = TextArea(hwnd, s);
    const bool focused = GetFocus() == hwnd;
    const bool showSelection = focused || (StyleOf(hwnd) & ES_NOHIDESEL);
    const size_t selStart = SelStart(s);
    const size_t selEnd = SelEnd(s);
    const size_t visible = VisibleLines(hwnd, s) + 1;
    for (size_t i = s.firstLine; i < s.lines.size() && i < s.firstLine + visible; ++i) {
        const EditLine& line = s.lines[i];
        const int y = int(area.top) + int(i - s.firstLine) * s.lineHeight;
        const int lineWidth = Width(hdc, shown, line.start, line.end);
        const int x0 = area.left - s.xOffset + AlignOffset(hwnd, lineWidth, area.right - area.left);
        if (line.end > line.start)
            TextOutW(hdc, x0, y, shown.c_str() + line.start, int(line.end - line.start));
        if (showSelection && selStart < selEnd) {
            const size_t a = std::max(selStart, line.start);
            const size_t b = std::min(selEnd, line.end);
            if (a < b) {
                const int xa = x0 + Width(hdc, shown, line.start, a);
                const int xb = x0 + Width(hdc, shown, line.start, b);
                FillSolid(hdc, RECT{xa, y, xb, y + s.lineHeight}, GetSysColor(COLOR_HIGHLIGHT));
                const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                const int oldMode = SetBkMode(hdc, TRANSPARENT);
                TextOutW(hdc, xa, y, shown.c_str() + a, int(b - a));
                SetBkMode(hdc, oldMode);
                SetTextColor(hdc, oldText);
            }
        }
    }
    SelectObject(hdc, oldFont);
    if (focused)
        PlaceCaret(hwnd, s);
}

void ScrollTo(HWND hwnd, EditState& s, long first)
{
    first = std::clamp<long>(first, 0, long(MaxFirstLine(hwnd, s)));
    if (size_t(first) == s.firstLine)
        return;
    s.firstLine = size_t(first);
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void VScroll(HWND hwnd, EditState& s, WORD code)
{
    const long page = long(VisibleLines(hwnd, s));
    const long first = long(s.firstLine);
    switch (code) {
    case SB_LINEUP: ScrollTo(hwnd, s, first - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, first + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, first - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, first + page); break;
    case SB_TOP: ScrollTo(hwnd, s, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, s, long(MaxFirstLine(hwnd, s))); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(hwnd, SB_VERT, &info))
            ScrollTo(hwnd, s, info.nTrackPos);
        break;
    }
    default:
        break;
    }
}

LRESULT GetText(const EditState& s, WPARAM capacity, LPARAM buffer)
{
    WCHAR* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || capacity == 0)
        return 0;
    const size_t count = std::min<size_t>(s.text.size(), capacity - 1);
    std::copy_n(s.text.c_str(), count, out);
    out[count] = 0;
    return LRESULT(count);
}

} // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        EditState& s = edits.Make(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs) {
            s.multiline = (cs->style & ES_MULTILINE) != 0;
            if (cs->style & ES_PASSWORD)
                s.passwordChar = u'*';
            if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
                s.text = cs->lpszName;
        }
    }
    EditState* state = edits.Find(hwnd);
    if (!state)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    EditState& s = *state;

    switch (msg) {
    case WM_NCDESTROY:
        edits.Drop(hwnd);
        break;
    case WM_CREATE:
        Layout(hwnd, s);
        return 0;
    case WM_SIZE:
        Layout(hwnd, s);
        ScrollCaretIntoView(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (s.multiline ? DLGC_WANTALLKEYS : 0);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc); });
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        Layout(hwnd, s);
        if (GetFocus() == hwnd)
            MakeCaret(hwnd, s); // as tall as the new font's lines
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return LRESULT(s.font);
    case WM_SETTEXT: {
        const WCHAR* text = reinterpret_cast<const WCHAR*>(lParam);
        s.text = text ? text : u"";
        s.anchor = s.caret = 0;
        s.firstLine = 0;
        s.xOffset = 0;
        s.canUndo = false;
        s.typingRun = false;
        DefWindowProcW(hwnd, WM_SETTEXT, 0, LPARAM(s.text.c_str()));
        Layout(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!s.multiline)
            NotifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        return GetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return LRESULT(s.text.size());
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        MakeCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(hwnd, s, wParam))
            return 0;
        break;
    case WM_CHAR:
        TypeChar(hwnd, s, WCHAR(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (!(state = edits.Find(hwnd)))
            return 0;
        const size_t index = IndexFromPoint(hwnd, *state, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (msg == WM_LBUTTONDBLCLK) {
            size_t a = index;
            while (a > 0 && IsWordChar(state->text[a - 1]))
                --a;
            size_t b = index;
            while (b < state->text.size() && IsWordChar(state->text[b]))
                ++b;
            state->anchor = a;
            state->caret = b;
            Moved(hwnd, *state);
            return 0;
        }
        MoveCaret(hwnd, *state, index, (wParam & MK_SHIFT) != 0);
        state->mouseSelecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.mouseSelecting)
            MoveCaret(hwnd, s, IndexFromPoint(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (s.mouseSelecting) {
            s.mouseSelecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        s.mouseSelecting = false;
        return 0;
    case WM_VSCROLL:
        VScroll(hwnd, s, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (s.multiline) {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            ScrollTo(hwnd, s, long(s.firstLine) - 3L * notches);
            return 0;
        }
        break;
    case WM_COPY:
        CopySelection(s);
        return 0;
    case WM_CUT:
        CopySelection(s);
        if (!ReadOnly(hwnd) && SelStart(s) != SelEnd(s))
            ReplaceSelection(hwnd, s, WideString(), false);
        return 0;
    case WM_PASTE:
        Paste(hwnd, s);
        return 0;
    case EM_UNDO:
        Undo(hwnd, s);
        return TRUE;
    case EM_CANUNDO:
        return s.canUndo;
    case EM_EMPTYUNDOBUFFER:
        s.canUndo = false;
        s.typingRun = false;
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd) && SelStart(s) != SelEnd(s))
            ReplaceSelection(hwnd, s, WideString(), false);
        return 0;
    case EM_GETSEL: {
        const DWORD start = DWORD(SelStart(s));
        const DWORD end = DWORD(SelEnd(s));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return LRESULT(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL: {
        const long start = long(int(wParam));
        const long end = long(int(lParam));
        if (start < 0) {
            s.anchor = s.caret;
        } else {
            s.anchor = std::min<size_t>(size_t(start), s.text.size());
            s.caret = end < 0 ? s.text.size() : std::min<size_t>(size_t(end), s.text.size());
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_REPLACESEL: {
        const WCHAR* text = reinterpret_cast<const WCHAR*>(lParam);
        ReplaceSelection(hwnd, s, WideString(text ? text : u""), false);
        return 0;
    }
    case EM_SCROLLCARET:
        Moved(hwnd, s);
        return TRUE;
    case EM_LIMITTEXT:
        s.limit = wParam ? size_t(wParam) : kNoLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(s.limit);
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, LONG(wParam ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        s.passwordChar = WCHAR(wParam);
        Layout(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return s.passwordChar;
    case EM_GETLINECOUNT:
        return LRESULT(s.lines.size());
    case EM_LINEFROMCHAR: {
        const long index = long(int(wParam));
        return LRESULT(LineOfIndex(s.lines, index < 0 ? s.caret : size_t(index)));
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
