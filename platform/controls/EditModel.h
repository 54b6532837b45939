#pragma once
// What an edit control holds, apart from any window: its text, the selection, the length limit,
// the mask of a password field and one level of undo. Positions are indexes into the UTF-16 text,
// from 0 to its length; a line break "\r\n" is stepped over as one position. Plain C++: the window
// procedure (Edit.cpp) and the view (EditView) put it on the screen.
#include <algorithm>
#include <string>
#include <utility>

namespace platform::controls {

class EditModel {
public:
    using Text = std::u16string;

    static constexpr size_t kDefaultLimit = 30000;
    static constexpr size_t kNoLimit = 0x7FFFFFFE;

    explicit EditModel(bool isMultiline = false) : multiline_(isMultiline) {}

    // Replaces the whole text: the caret goes to the start, and nothing is left to undo.
    void SetText(Text newText);
    const Text& text() const { return text_; }
    // The text as shown: a single-line password field shows its mask for every letter.
    Text Shown() const;
    bool multiline() const { return multiline_; }

    char16_t passwordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t c) { passwordChar_ = c; }

    size_t limit() const { return limit_; }
    // 0 lifts the limit.
    void SetLimit(size_t count) { limit_ = count ? count : kNoLimit; }

    // The selection runs between the anchor (its fixed end) and the caret (its moving end).
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t SelStart() const { return std::min(anchor_, caret_); }
    size_t SelEnd() const { return std::max(anchor_, caret_); }
    bool HasSelection() const { return anchor_ != caret_; }
    Text Selected() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

    // Moves the caret (kept within the text); with `extend` the anchor stays and the selection grows.
    void MoveCaret(size_t to, bool extend);
    // Puts the anchor at `from` and the caret at `to`, both kept within the text.
    void Select(size_t from, size_t to);
    // EM_SETSEL: a negative start drops the selection where the caret is, a negative end selects
    // to the end of the text.
    void SetSel(long start, long end);
    // Selects the word around `index` (a run of letters that are no space or line break).
    void SelectWord(size_t index);
    // With nothing selected, selects the character (or line break) after the caret when `forward`,
    // else the one before it; true when something is selected afterwards.
    bool SelectNeighbour(bool forward);

    // What the selection may be replaced by, as the field keeps it: a single-line field keeps the
    // first line only.
    Text Fitted(Text insert) const;
    // Whether `count` characters in place of the selection keep the text within the limit, and how
    // many would.
    bool Fits(size_t count) const { return Remaining() + count <= limit_; }
    size_t Room() const { return Remaining() >= limit_ ? 0 : limit_ - Remaining(); }
    // Replaces the selection with `insert` (no limit applied) and puts the caret after it. A run
    // of letters typed one by one is undone as one change.
    void ReplaceSelection(const Text& insert);

    bool CanUndo() const { return canUndo_; }
    // Restores the text and selection before the last change; undoing again redoes it.
    void Undo();
    void EmptyUndo();

    // Caret positions one step, or one word, to either side of `i`.
    size_t Previous(size_t i) const;
    size_t Next(size_t i) const;
    size_t WordLeft(size_t i) const;
    size_t WordRight(size_t i) const;

private:
    // The length of the text without the selection.
    size_t Remaining() const { return text_.size() - (SelEnd() - SelStart()); }

    Text text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = kDefaultLimit;
    bool multiline_ = false; // fixed at creation, as on the real system
    char16_t passwordChar_ = 0;
    // One level of undo, as the desktop's edit fields have.
    bool canUndo_ = false;
    bool typingRun_ = false;
    Text undoText_;
    size_t undoAnchor_ = 0;
    size_t undoCaret_ = 0;
};

} // namespace platform::controls
