// The layout, scrolling, caret and painting of an edit control.
#include "platform/controls/EditView.h"

#include "platform/controls/ControlSupport.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Gap in pixels kept clear at both sides of the text. TextArea takes it off the left and right of
// the client area, so the text, the caret and every hit test use the same inset.
constexpr int kMargin = 2;
// A single-line field keeps its line this far below its top edge, room permitting: accents above
// capitals reach up to a pixel above the font's ascent, and must show whole.
constexpr int kTopMargin = 2;

// True when lines break at the text area's width. Only a multiline field without ES_AUTOHSCROLL
// wraps. Otherwise LayoutEdit passes a wrap width of 0, and ScrollCaretIntoView scrolls sideways
// instead.
bool Wraps(HWND hwnd, const EditModel& model)
{
    return model.multiline() && !(StyleOf(hwnd) & ES_AUTOHSCROLL);
}

// Where the text goes in the client area: inside the side margins and, for a single line, below
// the top margin when the field is tall enough for it.
RECT TextArea(HWND hwnd, const EditModel& model, const EditView& view)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    rc.left += kMargin;
    rc.right -= kMargin;
    // A client area narrower than both margins would give a negative width, so the right edge is
    // held at the left and the width becomes zero.
    if (rc.right < rc.left)
        rc.right = rc.left;
    // The shift is clamped to [0, kTopMargin] from bottom minus one line. With 16 px lines, a
    // field 17 px tall moves its text down 1 px, one 15 px tall not at all, and one 30 px tall the
    // full 2.
    if (!model.multiline())
        rc.top += std::clamp(int(rc.bottom) - view.lineHeight, 0, kTopMargin);
    return rc;
}

// A DC for measuring with the control's font, kept for one operation.
class MeasureDC {
public:
    // Selects the view's font, or the controls' default when it has none, into a memory DC. The
    // previous object is kept so the destructor can put it back before deleting the DC.
    explicit MeasureDC(const EditView& view) : dc_(CreateCompatibleDC(nullptr))
    {
        old_ = SelectObject(dc_, view.font ? view.font : DefaultControlFont());
    }
    ~MeasureDC()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    // Copying is deleted so that each DC is restored and deleted by exactly one object.
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Pixel width of shown[from, to) in dc's font. An empty or reversed range gives 0 without
// measuring.
int Width(HDC dc, const EditModel::Text& shown, size_t from, size_t to)
{
    if (to <= from)
        return 0;
    return TextWidth(dc, shown.c_str() + from, int(to - from));
}

// Only a field with WS_VSCROLL has a bar to update. Ten lines with four visible give range 0..9,
// page 4 and the thumb at firstLine.
void UpdateScrollBar(HWND hwnd, const EditView& view)
{
    if (!(StyleOf(hwnd) & WS_VSCROLL))
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = int(view.lines.size()) - 1;
    info.nPage = UINT(VisibleLines(hwnd, view));
    info.nPos = int(view.firstLine);
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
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
int CaretX(HWND hwnd, const EditModel& model, const EditView& view, HDC dc, const EditModel::Text& shown,
           size_t index)
{
    const RECT area = TextArea(hwnd, model, view);
    // An index past its line's end, such as one on a line break, is taken as the line's end, so
    // the caret sits just after the last shown character. The line's own alignment shift is added.
    const EditLine& line = view.lines[LineOfIndex(view.lines, index)];
    const int lineWidth = Width(dc, shown, line.start, line.end);
    return AlignOffset(hwnd, lineWidth, area.right - area.left) +
           Width(dc, shown, line.start, std::min(index, line.end));
}

} // namespace

// The count comes from integer division of the client height, with the line height floored at 1 so
// it never divides by zero. A 50 px area with 16 px lines shows 3, and a field shorter than one
// line still counts as showing 1.
size_t VisibleLines(HWND hwnd, const EditView& view)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int rows = rc.bottom / std::max(1, view.lineHeight);
    return size_t(std::max(1, rows));
}

// Ten lines with three visible allow a top line of 7. When all the lines fit, the result is 0.
size_t MaxFirstLine(HWND hwnd, const EditView& view)
{
    const size_t visible = VisibleLines(hwnd, view);
    return view.lines.size() > visible ? view.lines.size() - visible : 0;
}

// The order matters. The line height is set first because TextArea reads it for the single-line
// top margin, and the top line is clamped only after the new lines exist.
void LayoutEdit(HWND hwnd, const EditModel& model, EditView& view)
{
    MeasureDC dc(view);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    view.lineHeight = std::max<int>(1, tm.tmHeight);
    const EditModel::Text shown = model.Shown();
    const RECT area = TextArea(hwnd, model, view);
    // A wrap width of 0 means no wrapping. A wrapping field narrower than its margins still gets a
    // width of 1.
    const int wrap = Wraps(hwnd, model) ? std::max<int>(1, area.right - area.left) : 0;
    view.lines = LayoutEditLines(shown, model.multiline(), wrap,
                                 [&](size_t from, size_t to) { return Width(dc.get(), shown, from, to); });
    // After the text shrinks, the top line is pulled back so the view does not sit past the last
    // line.
    view.firstLine = std::min(view.firstLine, MaxFirstLine(hwnd, view));
    UpdateScrollBar(hwnd, view);
}

void ScrollCaretIntoView(HWND hwnd, const EditModel& model, EditView& view)
{
    const size_t line = LineOfIndex(view.lines, model.caret());
    if (model.multiline()) {
        const size_t visible = VisibleLines(hwnd, view);
        if (line < view.firstLine)
            view.firstLine = line;
        else if (line >= view.firstLine + visible)
            view.firstLine = line - visible + 1;
    }
    // Sideways scrolling happens only when the text does not wrap. When the caret leaves on the
    // left, the view scrolls so it sits a quarter width in, floored at 0. When it leaves on the
    // right, it sits a quarter width in from the right edge. With width 100, offset 100 and caret
    // x 250, the offset becomes 175.
    if (!Wraps(hwnd, model)) {
        MeasureDC dc(view);
        const EditModel::Text shown = model.Shown();
        const RECT area = TextArea(hwnd, model, view);
        const int width = area.right - area.left;
        const int x = CaretX(hwnd, model, view, dc.get(), shown, model.caret());
        if (x < view.xOffset)
            view.xOffset = std::max(0, x - width / 4);
        else if (x > view.xOffset + width - 1)
            view.xOffset = x - width + width / 4;
    } else {
        // Wrapped lines never exceed the area's width, so any sideways offset is dropped.
        view.xOffset = 0;
    }
    UpdateScrollBar(hwnd, view);
}

void ScrollEditTo(HWND hwnd, EditView& view, long first)
{
    // Unchanged positions return early, which avoids a needless repaint.
    first = std::clamp<long>(first, 0, long(MaxFirstLine(hwnd, view)));
    if (size_t(first) == view.firstLine)
        return;
    view.firstLine = size_t(first);
    UpdateScrollBar(hwnd, view);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollEdit(HWND hwnd, EditView& view, WORD code)
{
    // Each request is routed through ScrollEditTo, so every result is clamped between 0 and
    // MaxFirstLine. A page is the number of whole lines that fit.
    const long page = long(VisibleLines(hwnd, view));
    const long first = long(view.firstLine);
    switch (code) {
    case SB_LINEUP: ScrollEditTo(hwnd, view, first - 1); break;
    case SB_LINEDOWN: ScrollEditTo(hwnd, view, first + 1); break;
    case SB_PAGEUP: ScrollEditTo(hwnd, view, first - page); break;
    case SB_PAGEDOWN: ScrollEditTo(hwnd, view, first + page); break;
    case SB_TOP: ScrollEditTo(hwnd, view, 0); break;
    case SB_BOTTOM: ScrollEditTo(hwnd, view, long(MaxFirstLine(hwnd, view))); break;
    // Both thumb codes read the live tracking position from the scroll bar itself instead of the
    // message.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(hwnd, SB_VERT, &info))
            ScrollEditTo(hwnd, view, info.nTrackPos);
        break;
    }
    default:
        break;
    }
}

size_t IndexFromPoint(HWND hwnd, const EditModel& model, const EditView& view, int x, int y)
{
    const RECT area = TextArea(hwnd, model, view);
    // A point above the text area gives row -1, the line before the top line. The clamp then keeps
    // the line number inside the text.
    long row = y < area.top ? -1 : (y - area.top) / view.lineHeight;
    long lineIndex = long(view.firstLine) + row;
    lineIndex = std::clamp<long>(lineIndex, 0, long(view.lines.size()) - 1);
    const EditLine& line = view.lines[size_t(lineIndex)];
    MeasureDC dc(view);
    const EditModel::Text shown = model.Shown();
    const int lineWidth = Width(dc.get(), shown, line.start, line.end);
    // The target is the point's x in the line's own coordinates: the area's left edge is removed,
    // the sideways scroll added back and the line's alignment shift removed.
    const int target = x - area.left + view.xOffset - AlignOffset(hwnd, lineWidth, area.right - area.left);
    size_t best = line.start;
    int previous = 0;
    // The walk moves to index i while the target lies at or past the midpoint between the previous
    // boundary and this one. A click on a character's right half therefore lands after it. With
    // boundaries 0, 8 and 16, a target of 5 gives start+1 and a target of 3 gives the line start.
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

size_t VerticalTarget(HWND hwnd, const EditModel& model, const EditView& view, long deltaLines)
{
    const size_t line = LineOfIndex(view.lines, model.caret());
    const long target = std::clamp<long>(long(line) + deltaLines, 0, long(view.lines.size()) - 1);
    MeasureDC dc(view);
    const EditModel::Text shown = model.Shown();
    const RECT area = TextArea(hwnd, model, view);
    // The caret's x is turned back into client coordinates, so IndexFromPoint can aim at the same
    // horizontal spot on the target line.
    const int x = CaretX(hwnd, model, view, dc.get(), shown, model.caret()) - view.xOffset + area.left;
    const long row = target - long(view.firstLine);
    // The point is placed in the vertical middle of the target row, so the row division in
    // IndexFromPoint picks that row exactly.
    return IndexFromPoint(hwnd, model, view, x, int(area.top) + int(row) * view.lineHeight + view.lineHeight / 2);
}

void PlaceEditCaret(HWND hwnd, const EditModel& model, const EditView& view)
{
    MeasureDC dc(view);
    const RECT area = TextArea(hwnd, model, view);
    const size_t caretLine = LineOfIndex(view.lines, model.caret());
    const int x = area.left - view.xOffset + CaretX(hwnd, model, view, dc.get(), model.Shown(), model.caret());
    // The row is counted from the top line. A caret scrolled above the view gets a negative y.
    const int y = int(area.top) + (int(caretLine) - int(view.firstLine)) * view.lineHeight;
    SetCaretPos(x, y);
}

void MakeEditCaret(HWND hwnd, const EditModel& model, const EditView& view)
{
    // The caret is 1 px wide and one line tall. It is created, then placed, and only then shown,
    // so it never appears at a stale position.
    CreateCaret(hwnd, nullptr, 1, view.lineHeight);
    PlaceEditCaret(hwnd, model, view);
    ShowCaret(hwnd);
}

void DrawEdit(HWND hwnd, HDC hdc, HBRUSH background, const EditModel& model, const EditView& view)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The whole client area is filled first, including the margins and the rows below the last
    // line.
    FillRect(hdc, &rc, background);
    // The grey colour for a disabled field is set once on the DC and applies to every line's
    // normal text.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));

    const EditModel::Text shown = model.Shown();
    const RECT area = TextArea(hwnd, model, view);
    // The selection shows only while the field has the focus or has ES_NOHIDESEL.
    const bool showSelection = GetFocus() == hwnd || (StyleOf(hwnd) & ES_NOHIDESEL);
    const size_t selStart = model.SelStart();
    const size_t selEnd = model.SelEnd();
    // One more row than fits is painted, so a partly visible last row is drawn too.
    const size_t visible = VisibleLines(hwnd, view) + 1;
    for (size_t i = view.firstLine; i < view.lines.size() && i < view.firstLine + visible; ++i) {
        const EditLine& line = view.lines[i];
        const int y = int(area.top) + int(i - view.firstLine) * view.lineHeight;
        const int lineWidth = Width(hdc, shown, line.start, line.end);
        const int x0 = area.left - view.xOffset + AlignOffset(hwnd, lineWidth, area.right - area.left);
        // Each line's normal text is drawn first. The selected part is then painted over it on its
        // highlight background.
        if (line.end > line.start)
            TextOutW(hdc, x0, y, shown.c_str() + line.start, int(line.end - line.start));
        if (showSelection && selStart < selEnd) {
            const size_t a = std::max(selStart, line.start);
            const size_t b = std::min(selEnd, line.end);
            if (a < b) {
                const int xa = x0 + Width(hdc, shown, line.start, a);
                const int xb = x0 + Width(hdc, shown, line.start, b);
                FillSolid(hdc, RECT{xa, y, xb, y + view.lineHeight}, GetSysColor(COLOR_HIGHLIGHT));
                // The previous text colour and background mode are restored, so the next line's
                // normal text keeps the colours set before the loop.
                const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                const int oldMode = SetBkMode(hdc, TRANSPARENT);
                TextOutW(hdc, xa, y, shown.c_str() + a, int(b - a));
                SetBkMode(hdc, oldMode);
                SetTextColor(hdc, oldText);
            }
        }
    }
}

} // namespace platform::controls
