#pragma once
// Line layout of an edit control's text: where each shown line starts and ends, with word wrap.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::controls {

struct EditLine {
    size_t start = 0; // first character of the line
    size_t end = 0;   // one past its last shown character (line break excluded)
    size_t next = 0;  // where the following line starts
};

// Width in pixels of text[from, to) as shown.
using MeasureText = std::function<int(size_t from, size_t to)>;

// Splits `text` at its line breaks ("\r\n", or a lone "\n" or "\r"); with `wrapWidth` > 0 also
// wraps each paragraph at word boundaries (a word longer than the width is cut between letters).
// Always answers at least one line.
std::vector<EditLine> LayoutEditLines(const std::basic_string<WCHAR>& text, bool multiline,
                                      int wrapWidth, const MeasureText& measure);

// The line holding `index` (a caret position): the last line whose start is at or before it.
size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index);

} // namespace platform::controls
