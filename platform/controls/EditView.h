#pragma once
// How an edit control shows its model in its window: the lines laid out in the control's font, the
// part of them scrolled into view, the caret and the painting. Every function reads the control's
// style and client area from its window.
#include "platform/controls/EditLayout.h"
#include "platform/controls/EditModel.h"

#include <windows.h>

#include <vector>

namespace platform::controls {

struct EditView {
    HFONT font = nullptr; // none: the controls' default font
    size_t firstLine = 0; // the top line in view
    int xOffset = 0;      // pixels scrolled sideways
    int lineHeight = 16;
    std::vector<EditLine> lines;
};

// Lays the text out again (after a change of text, font, size or mask) and keeps the top line
// within the text.
void LayoutEdit(HWND hwnd, const EditModel& model, EditView& view);
// Scrolls so that the caret shows.
void ScrollCaretIntoView(HWND hwnd, const EditModel& model, EditView& view);
// Scrolls to the top line `first` (kept within the text) and repaints when it moved.
void ScrollEditTo(HWND hwnd, EditView& view, long first);
// WM_VSCROLL's request `code`.
void ScrollEdit(HWND hwnd, EditView& view, WORD code);
// The most lines the client area shows at once (at least one).
size_t VisibleLines(HWND hwnd, const EditView& view);
// The highest top line that still fills the client area.
size_t MaxFirstLine(HWND hwnd, const EditView& view);

// The caret position nearest the client point (x, y).
size_t IndexFromPoint(HWND hwnd, const EditModel& model, const EditView& view, int x, int y);
// The caret position `deltaLines` lines above (negative) or below the caret, as near its x as the
// line allows.
size_t VerticalTarget(HWND hwnd, const EditModel& model, const EditView& view, long deltaLines);

// The system caret for a focused field: made as tall as a line, and placed at the caret.
void MakeEditCaret(HWND hwnd, const EditModel& model, const EditView& view);
void PlaceEditCaret(HWND hwnd, const EditModel& model, const EditView& view);

// Paints the field with `background` and the view's font already selected into `hdc`: the lines
// in view and the selection, while the field has the focus or ES_NOHIDESEL.
void DrawEdit(HWND hwnd, HDC hdc, HBRUSH background, const EditModel& model, const EditView& view);

} // namespace platform::controls
