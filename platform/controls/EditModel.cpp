// The text, selection and undo of an edit control.
#include "platform/controls/EditModel.h"

namespace platform::controls {

namespace {

bool IsWordChar(char16_t c)
{
    return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

} // namespace

void EditModel::SetText(Text newText)
{
    text_ = std::move(newText);
    // The caret and anchor go to 0, and any pending undo and typing run are dropped.
    anchor_ = caret_ = 0;
    canUndo_ = false;
    typingRun_ = false;
}

EditModel::Text EditModel::Shown() const
{
    // Only a single-line field is masked; a multi-line one shows its text even with a mask set.
    if (passwordChar_ && !multiline_)
        return Text(text_.size(), passwordChar_);
    return text_;
}

void EditModel::MoveCaret(size_t to, bool extend)
{
    typingRun_ = false;
    caret_ = std::min(to, text_.size());
    if (!extend)
        anchor_ = caret_;
}

void EditModel::Select(size_t from, size_t to)
{
    anchor_ = std::min(from, text_.size());
    caret_ = std::min(to, text_.size());
}

void EditModel::SetSel(long start, long end)
{
    if (start < 0) {
        // A negative start collapses the selection onto the caret and ignores `end`.
        anchor_ = caret_;
        return;
    }
    Select(size_t(start), end < 0 ? text_.size() : size_t(end));
}

void EditModel::SelectWord(size_t index)
{
    index = std::min(index, text_.size());
    size_t a = index;
    // Example: in "ab cd", index 4 selects 3 to 5 ("cd"). Index 2, on the space, selects 0 to 2
    // ("ab").
    while (a > 0 && IsWordChar(text_[a - 1]))
        --a;
    size_t b = index;
    while (b < text_.size() && IsWordChar(text_[b]))
        ++b;
    Select(a, b);
}

bool EditModel::SelectNeighbour(bool forward)
{
    // Forward moves the caret and backward moves the anchor, through Next and Previous, so a
    // "\r\n" is taken whole.
    if (!HasSelection()) {
        if (forward)
            caret_ = Next(caret_);
        else
            anchor_ = Previous(anchor_);
    }
    return HasSelection();
}

EditModel::Text EditModel::Fitted(Text insert) const
{
    if (!multiline_) {
        const size_t cut = insert.find_first_of(u"\r\n");
        if (cut != Text::npos)
            insert.resize(cut);
    }
    return insert;
}

void EditModel::ReplaceSelection(const Text& insert)
{
    const size_t start = SelStart();
    const size_t end = SelEnd();
    // Only a single character typed into an empty selection counts as typing. Within a run the
    // snapshot is not retaken, so typing "abc" is undone back to the text before 'a'.
    const bool typing = insert.size() == 1 && start == end;
    if (!(typing && typingRun_)) {
        undoText_ = text_;
        undoAnchor_ = anchor_;
        undoCaret_ = caret_;
        canUndo_ = true;
    }
    typingRun_ = typing;
    text_.replace(start, end - start, insert);
    anchor_ = caret_ = start + insert.size();
}

void EditModel::Undo()
{
    if (!canUndo_)
        return;
    // Swapping keeps the undone state as the new undo, so a second Undo redoes; `canUndo_` stays
    // true.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    typingRun_ = false;
}

void EditModel::EmptyUndo()
{
    canUndo_ = false;
    typingRun_ = false;
}

size_t EditModel::Previous(size_t i) const
{
    if (i == 0)
        return 0;
    // Steps back over "\r\n" as one position, so the caret never lands between its two characters.
    if (i >= 2 && text_[i - 1] == u'\n' && text_[i - 2] == u'\r')
        return i - 2;
    return i - 1;
}

size_t EditModel::Next(size_t i) const
{
    if (i >= text_.size())
        return text_.size();
    if (text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

size_t EditModel::WordLeft(size_t i) const
{
    // Skips spaces and breaks backward, then the word before them, ending at that word's first
    // letter.
    while (i > 0 && !IsWordChar(text_[i - 1]))
        --i;
    while (i > 0 && IsWordChar(text_[i - 1]))
        --i;
    return i;
}

size_t EditModel::WordRight(size_t i) const
{
    // Skips the rest of the current word, then the spaces and breaks after it, ending at the next
    // word's start.
    while (i < text_.size() && IsWordChar(text_[i]))
        ++i;
    while (i < text_.size() && !IsWordChar(text_[i]))
        ++i;
    return i;
}

} // namespace platform::controls
