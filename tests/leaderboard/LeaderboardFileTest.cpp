/*
 * Tests the leaderboard file through Leaderboard in a scratch data home: where its folder goes,
 * how Load splits bytes into lines, and how Save and AddEntry keep the ten best in EntryOrder.
 * Each test builds its own Leaderboard for ProgramFolder, so calls share state only through the
 * file on disk. Expectations compare the whole file read back as a string, so line ends and
 * padding must match exactly. TenResults gives a full, already ranked list that several cases
 * start from.
 */
#include "leaderboard/GameRecord.h"
#include "leaderboard/LocalFolders.h"
#include "leaderboard/Ranking.h"

#include "ScratchDataHome.h"

#include <algorithm>

using namespace VornUtility;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Ten results of a full leaderboard, best first: scores 1000, 900, ... 100.
Lines TenResults()
{
    Lines lines;
    // i runs from 10 down to 1, so scores fall 1000, 900, ... 100 and the list is ranked best
    // first; the level i % 7 + 1 only varies the text, e.g. i = 10 gives level 4.
    for (int i = 10; i >= 1; --i)
        lines.push_back(EntryLine(i * 100, GameEntryText("P" + std::to_string(i), i % 7 + 1)));
    return lines;
}

class LeaderboardFile : public ScratchDataHome {};

TEST_F(LeaderboardFile, FirstLoadMakesBothFoldersOneAtATimeAndGivesNoLines)
{
    Leaderboard leaderboard(ProgramFolder);
    EXPECT_EQ(leaderboard.DataFolder().native(), root + "/Varnocle/Score/");
    // Removing the tree after construction leaves Load to create both levels itself, Varnocle
    // first and then Score below it.
    fs::remove_all(root + "/Varnocle");

    EXPECT_TRUE(leaderboard.Load().empty());
    // An absent file is not a failure: failed and unreadable both stay false and the list is
    // empty.
    EXPECT_FALSE(leaderboard.failed);
    EXPECT_FALSE(leaderboard.unreadable);
    EXPECT_TRUE(fs::is_directory(root + "/Varnocle/Score"));
    EXPECT_FALSE(fs::exists(FilePath())) << "loading writes no file";
}

TEST_F(LeaderboardFile, ReadsEveryShapeOfLineAsItIs)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    std::string fifteen;
    Lines fifteenLines;
    for (int i = 0; i < 15; ++i) {
        fifteenLines.push_back("line " + std::to_string(i));
        fifteen += fifteenLines.back() + "\r\n";
    }
    // CR LF or a bare LF ends a line, a lone CR stays inside its line, a NUL drops the rest of its
    // own line only ("ab\0cd\r\nef" gives "ab", "ef"), a last line without a line end still
    // counts, and Load keeps more than ten lines.
    const Case cases[] = {
        {"CR LF after every line", "a\r\nb\r\n", {"a", "b"}},
        {"no line end after the last line", "a\r\nb", {"a", "b"}},
        {"a blank line in the middle", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"bare LF line ends", "a\nb\n", {"a", "b"}},
        {"a CR not before an LF stays", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"a line is cut at its first NUL", std::string("ab\0cd\r\nef", 9), {"ab", "ef"}},
        {"bytes above 127", "\xB0\xE9\xFF\x80\r\n", {"\xB0\xE9\xFF\x80"}},
        {"an empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"fifteen lines are all read", fifteen, fifteenLines},
    };
    MakeScoreFolder();
    // The file is rewritten for each case and read by a fresh Leaderboard, so no case sees lines
    // from the one before.
    for (const Case& c : cases) {
        Write(FilePath(), c.bytes);
        Leaderboard leaderboard(ProgramFolder);
        EXPECT_EQ(leaderboard.Load(), c.lines) << c.name;
        EXPECT_FALSE(leaderboard.failed || leaderboard.unreadable) << c.name;
    }
}

TEST_F(LeaderboardFile, SaveWritesTheBestTenRankedWithCrLfAfterEach)
{
    Lines lines = TenResults();
    lines.push_back(EntryLine(50, GameEntryText("LOW", 1)));
    lines.push_back(EntryLine(5000, GameEntryText("TOP", 7)));
    const Lines given = lines;
    // Reversing the input shows that Save ranks what it is given instead of keeping its order.
    std::reverse(lines.begin(), lines.end());

    Leaderboard leaderboard(ProgramFolder);
    EXPECT_TRUE(leaderboard.Save(lines));
    // TOP at 5000 goes first and the ten follow; the old 100 is popped and LOW at 50 never gets
    // in, since only ten lines are kept.
    Lines expected = TenResults();
    expected.insert(expected.begin(), given.back());
    expected.pop_back();
    EXPECT_EQ(Read(FilePath()), WithLineEnds(expected));
    EXPECT_EQ(leaderboard.Load(), expected);

    EXPECT_TRUE(leaderboard.Save({}));
    EXPECT_EQ(Read(FilePath()), "") << "an empty list empties the file";
}

TEST_F(LeaderboardFile, AddEntryRanksTheNewResultIntoAFullList)
{
    struct Case {
        const char* name;
        int32_t score;
        Lines expected;
    };
    Lines higher = TenResults();
    // Inserted at index 5, the new 550 sits after 600 and before 500, and the 100 at the end drops
    // out.
    higher.insert(higher.begin() + 5, EntryLine(550, GameEntryText("NEW", 4)));
    higher.pop_back();
    const Case cases[] = {
        {"lower than all ten: not kept", 50, TenResults()},
        {"higher than the lowest: takes its place", 550, higher},
    };
    for (const Case& c : cases) {
        Leaderboard leaderboard(ProgramFolder);
        // Each case starts from a freshly saved full list, so the first case's result cannot carry
        // into the second.
        ASSERT_TRUE(leaderboard.Save(TenResults()));
        // AddEntry returns true even when the result ranks below all ten and is left out of the
        // file.
        EXPECT_TRUE(leaderboard.AddEntry(c.score, GameEntryText("NEW", 4))) << c.name;
        EXPECT_EQ(Read(FilePath()), WithLineEnds(c.expected)) << c.name;
    }
}

TEST_F(LeaderboardFile, LivesInTheDataHomesOwnBytes)
{
    // The data home's name holds bytes above 127; the folders and file must be made below it with
    // those bytes unchanged, whether or not they form valid UTF-8.
    const std::string utf8 = root + "/jos\xC3\xA9";
    UseDataHome(utf8);
    EXPECT_TRUE(Leaderboard(ProgramFolder).AddEntry(70, "X"));
    // A single result is written as the eight-digit score, a blank, the text and CR LF.
    EXPECT_EQ(Read(utf8 + "/Varnocle/Score/Classifica.txt"), "00000070 X\r\n");
    EXPECT_FALSE(fs::exists(root + "/jos\xE9")) << "the low byte of each UTF-16 unit names another folder";

    const std::string latin1 = root + "/caf\xE9"; // not UTF-8 at all
    UseDataHome(latin1);
    EXPECT_TRUE(Leaderboard(ProgramFolder).AddEntry(80, "Y"));
    EXPECT_EQ(Read(latin1 + "/Varnocle/Score/Classifica.txt"), "00000080 Y\r\n");
}

TEST_F(LeaderboardFile, WithoutADataHomeTheFolderIsBelowTheCurrentDirectory)
{
    // A data home that does not fit the system call's buffer makes the call fail.
    UseDataHome(root + "/" + std::string(150, 'x') + "/" + std::string(150, 'y'));
    // The working directory is restored before the file is read, so the change does not outlive
    // this test.
    const fs::path previous = fs::current_path();
    fs::create_directory(root + "/cwd");
    fs::current_path(root + "/cwd");
    Leaderboard leaderboard(ProgramFolder);
    // With no usable data home the folder is a relative path, resolved under the cwd made above.
    EXPECT_EQ(leaderboard.DataFolder().native(), "Varnocle/Score/");
    EXPECT_TRUE(leaderboard.AddEntry(10, "X"));
    fs::current_path(previous);
    EXPECT_EQ(Read(root + "/cwd/Varnocle/Score/Classifica.txt"), "00000010 X\r\n");
}

TEST(LocalFolders, WithTrailingSeparator)
{
    EXPECT_EQ(WithTrailingSeparator("/home/ann").native(), "/home/ann/");
    EXPECT_EQ(WithTrailingSeparator("/home/ann/").native(), "/home/ann/");
    // An empty path stays empty instead of becoming "/".
    EXPECT_EQ(WithTrailingSeparator("").native(), "");
    EXPECT_EQ(WithTrailingSeparator("a\\").native(), "a\\/") << "a backslash is part of a name here";
}

} // namespace
