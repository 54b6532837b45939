// Line layout of an edit control's text.
#include "platform/controls/EditLayout.h"

namespace platform::controls {

namespace {

// Returns the index of the first break at or after `from`, or the text's length, and sets `next`
// just past that break, with "\r\n" counted as one. Example: "ab\r\ncd" from 0 returns 2 with
// `next` 4.
size_t ParagraphEnd(const std::basic_string<WCHAR>& text, size_t from, size_t& next)
{
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            next = i + 1;
            if (text[i] == u'\r' && next < text.size() && text[next] == u'\n')
                ++next;
            return i;
        }
    }
    next = text.size();
    return text.size();
}

void WrapParagraph(const std::basic_string<WCHAR>& text, size_t start, size_t end, size_t next,
                   int width, const MeasureText& measure, std::vector<EditLine>& lines)
{
    size_t lineStart = start;
    while (true) {
        // A remainder that fits, or one that is empty, closes the paragraph with the caller's
        // `next`.
        if (lineStart >= end || measure(lineStart, end) <= width) {
            lines.push_back(EditLine{lineStart, end, next});
            return;
        }
        // The longest prefix that fits, then back to the last space inside it.
        size_t fit = lineStart + 1;
        while (fit < end && measure(lineStart, fit + 1) <= width)
            ++fit;
        size_t cut = fit;
        size_t lastSpace = SIZE_MAX;
        for (size_t i = lineStart; i <= fit && i < end; ++i) {
            if (text[i] == u' ' || text[i] == u'\t')
                lastSpace = i;
        }
        // The line breaks at its last space or tab unless that falls on the line's start; in that
        // case the word is cut between letters at `fit`.
        if (lastSpace != SIZE_MAX && lastSpace > lineStart)
            cut = lastSpace;
        size_t resume = cut;
        // Spaces and tabs after the cut belong to no shown line; the next line starts after them.
        while (resume < end && (text[resume] == u' ' || text[resume] == u'\t'))
            ++resume;
        lines.push_back(EditLine{lineStart, cut, resume});
        lineStart = resume;
    }
}

} // namespace

std::vector<EditLine> LayoutEditLines(const std::basic_string<WCHAR>& text, bool multiline,
                                      int wrapWidth, const MeasureText& measure)
{
    std::vector<EditLine> lines;
    if (!multiline) {
        lines.push_back(EditLine{0, text.size(), text.size()});
        return lines;
    }
    size_t start = 0;
    while (true) {
        size_t next = 0;
        const size_t end = ParagraphEnd(text, start, next);
        if (wrapWidth > 0)
            WrapParagraph(text, start, end, next, wrapWidth, measure, lines);
        else
            lines.push_back(EditLine{start, end, next});
        if (end >= text.size())
            break;
        start = next;
        if (start >= text.size()) {
            // A text ending in a break gets a final empty line, so a caret placed after that break
            // has a line to sit on.
            lines.push_back(EditLine{start, start, start}); // the empty line after a final break
            break;
        }
    }
    return lines;
}

// Relies on lines being in rising start order. An index past the last start answers the last line,
// and an empty vector answers 0.
size_t LineOfIndex(const std::vector<EditLine>& lines, size_t index)
{
    size_t line = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].start <= index)
            line = i;
        else
            break;
    }
    return line;
}

} // namespace platform::controls
