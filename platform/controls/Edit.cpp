// The "edit" class: single- and multi-line text fields with caret, selection, clipboard and an
// optional vertical scroll bar. The window procedure turns messages into changes of the model
// (EditModel) and of what the window shows of it (EditView), and tells the parent.
#include "platform/controls/ControlSupport.h"
#include "platform/controls/EditModel.h"
#include "platform/controls/EditView.h"
#include "platform/controls/SystemProcs.h"

#include <windowsx.h>

#include <algorithm>

namespace platform::controls {

namespace {

// Per-window state kept in `edits`. It is made at WM_NCCREATE and dropped at WM_NCDESTROY.
struct EditState {
    EditModel model;
    EditView view;
    // Set by a left-button press and cleared by the release or by any loss of capture. While it is
    // set, mouse moves extend the selection.
    bool mouseSelecting = false;
    WideString published; // the selection last handed to the host as its primary selection
};

StateTable<EditState> edits;

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

// Runs after every change to the text: relayout, caret scroll, repaint and both notifications.
// Moves that leave the text alone use Moved instead.
void Changed(HWND hwnd, EditState& s)
{
    // Keep the window manager's copy of the text current, so every way of reading it agrees.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, LPARAM(s.model.text().c_str()));
    LayoutEdit(hwnd, s.model, s.view);
    ScrollCaretIntoView(hwnd, s.model, s.view);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_UPDATE);
    // NotifyParent runs parent code, which may destroy the field. EN_CHANGE goes out only if the
    // field's state still exists after EN_UPDATE.
    if (edits.Find(hwnd))
        NotifyParent(hwnd, EN_CHANGE);
}

// Text the user selects, with the mouse or the keyboard, becomes the host's primary selection, as
// in every X program (a middle click pastes it elsewhere). A password field never hands it out.
void PublishSelection(EditState& s)
{
    if (s.model.passwordChar() || !s.model.HasSelection()) {
        s.published.clear(); // selecting the same text again hands it out again
        return;
    }
    WideString selected = s.model.Selected();
    // A selection whose text has not changed since the last hand-out is not written again;
    // EM_SCROLLCARET is one example.
    if (selected == s.published)
        return;
    s.published = std::move(selected);
    WritePrimarySelection(s.published);
}

// Used after the caret or selection moves while the text stays as it was. No relayout and no
// parent notification are needed, only the scroll, the repaint and the primary selection.
void Moved(HWND hwnd, EditState& s)
{
    ScrollCaretIntoView(hwnd, s.model, s.view);
    InvalidateRect(hwnd, nullptr, TRUE);
    PublishSelection(s);
}

// Replaces the selection with `insert`; false when the length limit refuses it.
bool ReplaceSelection(HWND hwnd, EditState& s, const WideString& text, bool applyLimit)
{
    // Fitted first cuts a single-line insert at its first line break, so the limit is checked
    // against what would actually be kept.
    WideString insert = s.model.Fitted(text);
    // Example: limit 10, 8 characters and nothing selected, pasting "abcd". Fits(4) is false
    // because 8 + 4 > 10. Room() is 2, so only "ab" goes in, after EN_MAXTEXT.
    if (applyLimit && !s.model.Fits(insert.size())) {
        const size_t room = s.model.Room();
        NotifyParent(hwnd, EN_MAXTEXT);
        // EN_MAXTEXT goes out even when part of the insert still fits. With no room left, or when
        // the parent destroyed the field in answer, nothing is inserted.
        if (room == 0 || !edits.Find(hwnd))
            return false;
        insert.resize(room);
    }
    s.model.ReplaceSelection(insert);
    Changed(hwnd, s);
    return true;
}

// Deleting never grows the text, so it goes through without the limit.
void ClearSelection(HWND hwnd, EditState& s)
{
    if (!ReadOnly(hwnd) && s.model.HasSelection())
        ReplaceSelection(hwnd, s, WideString(), false);
}

void CopySelection(const EditState& s)
{
    // A password field never hands its text out.
    if (s.model.passwordChar() || !s.model.HasSelection())
        return;
    WriteClipboardText(s.model.Selected());
}

void Paste(HWND hwnd, EditState& s)
{
    // Read-only fields take no paste. An empty or unreadable clipboard changes nothing either.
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
    // Unlike deletions and EM_REPLACESEL, a paste is held to the limit and cut to the room left.
    ReplaceSelection(hwnd, s, clip, true);
}

// The paste keys send WM_PASTE, so that a procedure subclassing the field sees every paste.
void RequestPaste(HWND hwnd)
{
    SendMessageW(hwnd, WM_PASTE, 0, 0);
}

// Backspace and Delete share this path. A selection is deleted as it is. Otherwise the
// neighbouring character, or a whole "\r\n", is selected first. At the text's start (backward) or
// end (forward) nothing gets selected, so nothing changes.
void DeleteSelectionOr(HWND hwnd, EditState& s, bool forward)
{
    if (ReadOnly(hwnd))
        return;
    if (s.model.SelectNeighbour(forward))
        ReplaceSelection(hwnd, s, WideString(), false);
}

void Undo(HWND hwnd, EditState& s)
{
    // Undo in a read-only field does nothing, even when an undo is held.
    if (!s.model.CanUndo() || ReadOnly(hwnd))
        return;
    s.model.Undo();
    Changed(hwnd, s);
}

// Moves the caret; with Shift the anchor stays and the selection grows.
void MoveCaret(HWND hwnd, EditState& s, size_t to, bool extend)
{
    s.model.MoveCaret(to, extend);
    Moved(hwnd, s);
}

// Answers true for a key it handled. False lets the key through to DefWindowProcW.
bool KeyDown(HWND hwnd, EditState& s, WPARAM key)
{
    // GetKeyState is negative while the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const EditModel& m = s.model;
    // The caret's line in the current layout gives Home and End their targets within that line.
    const EditLine& line = s.view.lines[LineOfIndex(s.view.lines, m.caret())];
    switch (key) {
    case VK_LEFT:
        // Left without Shift or Ctrl collapses an existing selection to its start instead of
        // stepping; Right does the same toward the end.
        if (!shift && m.HasSelection() && !ctrl)
            MoveCaret(hwnd, s, m.SelStart(), false);
        else
            MoveCaret(hwnd, s, ctrl ? m.WordLeft(m.caret()) : m.Previous(m.caret()), shift);
        return true;
    case VK_RIGHT:
        if (!shift && m.HasSelection() && !ctrl)
            MoveCaret(hwnd, s, m.SelEnd(), false);
        else
            MoveCaret(hwnd, s, ctrl ? m.WordRight(m.caret()) : m.Next(m.caret()), shift);
        return true;
    case VK_HOME:
        MoveCaret(hwnd, s, ctrl ? 0 : line.start, shift);
        return true;
    case VK_END:
        MoveCaret(hwnd, s, ctrl ? m.text().size() : line.end, shift);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        // In a single-line field, Up and Down are consumed without effect, while Page Up and Page
        // Down fall through.
        if (!m.multiline())
            return key == VK_UP || key == VK_DOWN;
        const long page = long(VisibleLines(hwnd, s.view));
        const long delta = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
        if (key == VK_PRIOR || key == VK_NEXT) {
            const long first =
                std::clamp<long>(long(s.view.firstLine) + delta, 0, long(MaxFirstLine(hwnd, s.view)));
            // The caret target is worked out before `firstLine` is changed, so it is computed from
            // the view as it was.
            const size_t target = VerticalTarget(hwnd, m, s.view, delta);
            s.view.firstLine = size_t(first);
            MoveCaret(hwnd, s, target, shift);
        } else {
            MoveCaret(hwnd, s, VerticalTarget(hwnd, m, s.view, delta), shift);
        }
        return true;
    }
    case VK_DELETE:
        // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
        if (shift) {
            CopySelection(s);
            ClearSelection(hwnd, s);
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
    // Ctrl shortcuts apply only while Alt is up. Ctrl with Alt, which AltGr also produces, is left
    // to character input.
    if (ctrl && GetKeyState(VK_MENU) >= 0) {
        switch (key) {
        case 'A':
            s.model.Select(0, m.text().size());
            Moved(hwnd, s);
            return true;
        case 'C':
            CopySelection(s);
            return true;
        case 'X':
            CopySelection(s);
            // In a password field, Ctrl+X neither copies nor deletes.
            if (!m.passwordChar())
                ClearSelection(hwnd, s);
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
    // Backspace comes as character 8. It goes before the read-only check because DeleteSelectionOr
    // makes that check itself.
    if (c == 8) {
        DeleteSelectionOr(hwnd, s, false);
        return;
    }
    if (ReadOnly(hwnd))
        return;
    // Enter inserts "\r\n" in a multi-line field and is dropped in a single-line one.
    if (c == u'\r' || c == u'\n') {
        if (s.model.multiline())
            ReplaceSelection(hwnd, s, WideString(u"\r\n"), true);
        return;
    }
    if (c == u'\t') {
        // Tab types into a multi-line field that still has the focus; elsewhere it moved the focus.
        if (s.model.multiline() && GetFocus() == hwnd)
            ReplaceSelection(hwnd, s, WideString(1, c), true);
        return;
    }
    // Other control characters and DEL are dropped. Ctrl+letter characters, whose shortcuts
    // KeyDown already acted on, therefore type nothing.
    if (c < 0x20 || c == 0x7F)
        return;
    // ES_NUMBER admits only ASCII digits. The case styles apply to whatever passes.
    if ((style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    if (style & ES_UPPERCASE)
        c = ToUpperChar(c);
    else if (style & ES_LOWERCASE)
        c = ToLowerChar(c);
    ReplaceSelection(hwnd, s, WideString(1, c), true);
}

// The system caret shows where typing goes, only while the field has the focus: made when the
// focus comes, destroyed when it goes, and placed again after every paint.
void Paint(HWND hwnd, HDC hdc)
{
    EditState* state = edits.Find(hwnd);
    if (!state)
        return;
    HGDIOBJ oldFont = SelectObject(hdc, state->view.font ? state->view.font : DefaultControlFont());
    const bool plain = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
    // The color message asks for a static look when the field is read-only or disabled. Because
    // the color call may run code that destroys the field, its state is looked up again before
    // drawing.
    HBRUSH brush = ControlColor(hwnd, hdc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    if (!(state = edits.Find(hwnd)))
        return;
    DrawEdit(hwnd, hdc, brush, state->model, state->view);
    // The old font goes back into the DC before the caret is placed.
    SelectObject(hdc, oldFont);
    if (GetFocus() == hwnd)
        PlaceEditCaret(hwnd, state->model, state->view);
}

// Copies at most `capacity` - 1 characters and always terminates. Example: capacity 4 and text
// "hello" write "hel" plus 0 and answer 3. A null buffer or zero capacity writes nothing and
// answers 0.
LRESULT GetText(const EditModel& model, WPARAM capacity, LPARAM buffer)
{
    WCHAR* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || capacity == 0)
        return 0;
    const size_t count = std::min<size_t>(model.text().size(), capacity - 1);
    std::copy_n(model.text().c_str(), count, out);
    out[count] = 0;
    return LRESULT(count);
}

} // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The state is made here from the create parameters. Multi-line is fixed at this point,
    // ES_PASSWORD masks with '*', and a window name that is a resource ordinal is not taken as
    // text.
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        EditState& s = edits.Make(hwnd);
        if (cs) {
            s.model = EditModel((cs->style & ES_MULTILINE) != 0);
            if (cs->style & ES_PASSWORD)
                s.model.SetPasswordChar(u'*');
            if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
                s.model.SetText(cs->lpszName);
        }
    }
    EditState* state = edits.Find(hwnd);
    // Messages that come before WM_NCCREATE, or after the state was dropped, get the default
    // handling only.
    if (!state)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    EditState& s = *state;

    switch (msg) {
    case WM_NCDESTROY:
        // The switch breaks rather than returning, so DefWindowProcW still sees WM_NCDESTROY. `s`
        // must not be used after the drop.
        edits.Drop(hwnd);
        break;
    case WM_CREATE:
        LayoutEdit(hwnd, s.model, s.view);
        return 0;
    case WM_SIZE:
        LayoutEdit(hwnd, s.model, s.view);
        ScrollCaretIntoView(hwnd, s.model, s.view);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // A multi-line field also asks for all keys, so Enter and Tab reach it inside a dialog.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (s.model.multiline() ? DLGC_WANTALLKEYS : 0);
    case WM_ERASEBKGND:
        // Erasing is reported as done, so no separate erase happens; Paint draws the field with
        // the control-color brush.
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc); });
    case WM_SETFONT:
        // The low word of lParam asks for a repaint.
        s.view.font = reinterpret_cast<HFONT>(wParam);
        LayoutEdit(hwnd, s.model, s.view);
        if (GetFocus() == hwnd)
            MakeEditCaret(hwnd, s.model, s.view); // as tall as the new font's lines
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return LRESULT(s.view.font);
    // SetText moves the caret to the start and clears undo, and the view scrolls back to the top.
    // Only a single-line field sends EN_CHANGE here.
    case WM_SETTEXT: {
        const WCHAR* text = reinterpret_cast<const WCHAR*>(lParam);
        s.model.SetText(text ? text : u"");
        s.view.firstLine = 0;
        s.view.xOffset = 0;
        DefWindowProcW(hwnd, WM_SETTEXT, 0, LPARAM(s.model.text().c_str()));
        LayoutEdit(hwnd, s.model, s.view);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!s.model.multiline())
            NotifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        return GetText(s.model, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return LRESULT(s.model.text().size());
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        MakeEditCaret(hwnd, s.model, s.view);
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
        // Taking the focus sends focus messages that may run code destroying the field, so the
        // state is looked up again afterwards.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (!(state = edits.Find(hwnd)))
            return 0;
        const size_t index =
            IndexFromPoint(hwnd, state->model, state->view, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (msg == WM_LBUTTONDBLCLK) {
            state->model.SelectWord(index);
            Moved(hwnd, *state);
            return 0;
        }
        // Shift-click extends from the anchor. The capture keeps drag selection going when the
        // mouse leaves the field.
        MoveCaret(hwnd, *state, index, (wParam & MK_SHIFT) != 0);
        state->mouseSelecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.mouseSelecting)
            MoveCaret(hwnd, s, IndexFromPoint(hwnd, s.model, s.view, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)),
                      true);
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
        ScrollEdit(hwnd, s.view, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (s.model.multiline()) {
            // Each notch scrolls three lines, and a positive delta moves toward the start.
            // Example: delta 240 is 2 notches, so the first line goes up by 6. A single-line field
            // passes the wheel on.
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            ScrollEditTo(hwnd, s.view, long(s.view.firstLine) - 3L * notches);
            return 0;
        }
        break;
    case WM_COPY:
        CopySelection(s);
        return 0;
    case WM_CUT:
        CopySelection(s);
        ClearSelection(hwnd, s);
        return 0;
    case WM_PASTE:
        Paste(hwnd, s);
        return 0;
    case EM_UNDO:
        Undo(hwnd, s);
        return TRUE;
    case EM_CANUNDO:
        return s.model.CanUndo();
    case EM_EMPTYUNDOBUFFER:
        s.model.EmptyUndo();
        return 0;
    case WM_CLEAR:
        ClearSelection(hwnd, s);
        return 0;
    case EM_GETSEL: {
        const DWORD start = DWORD(s.model.SelStart());
        const DWORD end = DWORD(s.model.SelEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The return value packs both ends into 16 bits each, clamped to 0xFFFF. Example: a start
        // of 70000 reads as 0xFFFF. The pointers receive the full values.
        return LRESULT(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL:
        // The parameters are read as int so that -1 arrives as negative. No caret scroll or
        // primary-selection hand-out follows.
        s.model.SetSel(long(int(wParam)), long(int(lParam)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_REPLACESEL: {
        const WCHAR* text = reinterpret_cast<const WCHAR*>(lParam);
        // Text placed by EM_REPLACESEL is not held to the limit.
        ReplaceSelection(hwnd, s, WideString(text ? text : u""), false);
        return 0;
    }
    case EM_SCROLLCARET:
        Moved(hwnd, s);
        return TRUE;
    case EM_LIMITTEXT:
        // 0 lifts the limit, as SetLimit maps it to kNoLimit.
        s.model.SetLimit(size_t(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(s.model.limit());
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, LONG(wParam ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        s.model.SetPasswordChar(WCHAR(wParam));
        // The mask changes the shown widths, so the lines are laid out again.
        LayoutEdit(hwnd, s.model, s.view);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return s.model.passwordChar();
    case EM_GETLINECOUNT:
        return LRESULT(s.view.lines.size());
    case EM_LINEFROMCHAR: {
        const long index = long(int(wParam));
        // A negative index asks for the caret's line.
        return LRESULT(LineOfIndex(s.view.lines, index < 0 ? s.model.caret() : size_t(index)));
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
