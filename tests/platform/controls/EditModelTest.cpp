// The edit control's model on its own: undo and its typing runs, the length limit, single-line
// pastes and the caret's steps over words and line breaks.
#include "platform/controls/EditModel.h"

#include <gtest/gtest.h>

namespace controls_test {
namespace {

using platform::controls::EditModel;
using Text = EditModel::Text;

// Each letter goes in as its own one-character replacement, as typing does, so the model can join
// them into one run.
void Type(EditModel& m, const Text& letters)
{
    for (char16_t c : letters)
        m.ReplaceSelection(Text(1, c));
}

TEST(EditModelTest, UndoTakesBackARunOfTypingAsOneChangeAndThenRedoesIt)
{
    EditModel m;
    m.SetText(u"go ");
    m.MoveCaret(3, false);
    Type(m, u"far");
    // The first Undo drops the whole run "far" and puts the caret back at 3, where the run began.
    m.Undo();
    EXPECT_EQ(m.text(), u"go ");
    EXPECT_EQ(m.caret(), 3u);
    // A second Undo redoes the change, restoring both the text and the caret at the run's end, 6.
    m.Undo();
    EXPECT_EQ(m.text(), u"go far");
    EXPECT_EQ(m.caret(), 6u);

    // Moving the caret ends the run; a pasted word, or typing over a selection, is a change of its own.
    m.MoveCaret(0, false);
    Type(m, u"x");
    // Undo now takes back only the pasted "yz", leaving the "x" typed just before it.
    m.ReplaceSelection(u"yz");
    m.Undo();
    EXPECT_EQ(m.text(), u"xgo far");
    Type(m, u"q");
    m.Select(0, 1);
    // Typing w over the selected x is a change of its own, so Undo restores "xqgo far" and keeps
    // the q typed before.
    Type(m, u"w");
    m.Undo();
    EXPECT_EQ(m.text(), u"xqgo far");

    m.SetText(u"new");
    EXPECT_FALSE(m.CanUndo()) << "a text set by the program cannot be undone";
    Type(m, u"a");
    // Emptying the buffer between a and b means Undo takes back only b, leaving "anew".
    m.EmptyUndo();
    Type(m, u"b");
    m.Undo();
    EXPECT_EQ(m.text(), u"anew") << "the buffer emptied, the next letter starts a new run";
}

TEST(EditModelTest, TheLimitCountsTheTextLeftBesideTheSelection)
{
    struct Case {
        const char* what;
        const char16_t* text;
        size_t limit;
        size_t selStart, selEnd;
        size_t count;
        bool fits;
        size_t room;
    };
    // Room is the limit minus the text outside the selection: "hello" with limit 5 and 1..3
    // selected keeps 3 characters, so room is 2 and 2 new ones fit. Text already over the limit
    // gives room 0, and then even zero characters fail to fit.
    const Case cases[] = {
        {"room to spare", u"hello", 8, 5, 5, 3, true, 3},
        {"one too many", u"hello", 8, 5, 5, 4, false, 3},
        {"the selection makes room", u"hello", 5, 1, 3, 2, true, 2},
        {"full", u"hello", 5, 5, 5, 1, false, 0},
        {"full, nothing added", u"hello", 5, 5, 5, 0, true, 0},
        {"over a limit lowered later", u"hello", 3, 5, 5, 0, false, 0},
    };
    for (const Case& c : cases) {
        EditModel m;
        m.SetText(c.text);
        m.SetLimit(c.limit);
        m.Select(c.selStart, c.selEnd);
        EXPECT_EQ(m.Fits(c.count), c.fits) << c.what;
        EXPECT_EQ(m.Room(), c.room) << c.what;
    }
    EditModel m;
    // A limit of 0 reads back as kNoLimit.
    m.SetLimit(0);
    EXPECT_EQ(m.limit(), EditModel::kNoLimit);
}

TEST(EditModelTest, ASingleLineKeepsTheFirstLineOfWhatReplacesTheSelection)
{
    // A single-line model keeps only what comes before the first break, so text that starts with a
    // break becomes empty; a multi-line model keeps all of it.
    EXPECT_EQ(EditModel(false).Fitted(u"one\r\ntwo"), u"one");
    EXPECT_EQ(EditModel(false).Fitted(u"\ntwo"), u"");
    EXPECT_EQ(EditModel(true).Fitted(u"one\r\ntwo"), u"one\r\ntwo");
}

TEST(EditModelTest, TheCaretStepsOverLineBreaksAndWords)
{
    EditModel m(true);
    m.SetText(u"ab\r\ncd  ef");
    EXPECT_EQ(m.Next(2), 4u) << "CR LF is one step";
    EXPECT_EQ(m.Previous(4), 2u);
    // Steps clamp at both ends: Previous(0) stays at 0, and Next at the length, 10, stays there.
    EXPECT_EQ(m.Previous(0), 0u);
    EXPECT_EQ(m.Next(10), 10u);
    // In "ab\r\ncd  ef" the break sits at 2..3, "cd" at 4, two spaces at 6..7 and "ef" at 8; a
    // word step lands on the start of the next word, past the spaces that trail the one before.
    EXPECT_EQ(m.WordRight(0), 4u);
    EXPECT_EQ(m.WordRight(4), 8u);
    EXPECT_EQ(m.WordLeft(8), 4u);
    EXPECT_EQ(m.WordLeft(4), 0u);

    // Position 5 lies inside "cd", so the word selected spans 4..6.
    m.SelectWord(5);
    EXPECT_EQ(m.SelStart(), 4u);
    EXPECT_EQ(m.SelEnd(), 6u);
    EXPECT_EQ(m.Selected(), u"cd");
}

TEST(EditModelTest, DeletingWithoutASelectionTakesTheNeighbour)
{
    EditModel m(true);
    m.SetText(u"ab\r\nc");
    m.MoveCaret(4, false);
    // With the caret at 4, just after CR LF, the backward neighbour is the whole two-character
    // break.
    ASSERT_TRUE(m.SelectNeighbour(false));
    m.ReplaceSelection(u"");
    EXPECT_EQ(m.text(), u"abc") << "backspace after a line break takes CR and LF";
    m.MoveCaret(3, false);
    EXPECT_FALSE(m.SelectNeighbour(true)) << "nothing after the end";
    m.MoveCaret(0, false);
    EXPECT_FALSE(m.SelectNeighbour(false)) << "nothing before the start";
}

TEST(EditModelTest, SetSelTakesNegativeEndsAsTheWin32MessageDoes)
{
    EditModel m;
    m.SetText(u"hello");
    // An end of -1 runs to the end of the text, while a start of -1 removes the selection and
    // keeps the caret where it was.
    m.SetSel(1, -1);
    EXPECT_EQ(m.Selected(), u"ello");
    m.SetSel(-1, 0);
    EXPECT_FALSE(m.HasSelection());
    EXPECT_EQ(m.caret(), 5u) << "dropped where the caret was";
    // An end past the text is clamped to 5, and anchor and caret keep the order they were given
    // in, so the anchor can lie after the caret.
    m.SetSel(9, 2);
    EXPECT_EQ(m.anchor(), 5u);
    EXPECT_EQ(m.caret(), 2u);
}

TEST(EditModelTest, OnlyASingleLinePasswordFieldShowsItsMask)
{
    // Only the single-line model shows the mask; the multi-line one shows its text as it is.
    EditModel single;
    single.SetText(u"pin");
    single.SetPasswordChar(u'*');
    EXPECT_EQ(single.Shown(), u"***");
    EditModel multi(true);
    multi.SetText(u"pin");
    multi.SetPasswordChar(u'*');
    EXPECT_EQ(multi.Shown(), u"pin");
}

} // namespace
} // namespace controls_test
