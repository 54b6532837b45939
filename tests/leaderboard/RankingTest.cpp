/*
 * Tests how result lines are built and ranked, and RecordGame, which adds a result to the file and
 * gives back the ranked list with any save failure. EntryLine puts an eight-digit score before the
 * text from GameEntryText, so comparing whole lines with EntryOrder ranks by score first and then
 * by the text's bytes. The GameRecording cases go through the file in a scratch data home, so call
 * order matters: the second RecordGame sees the first result.
 */
#include "leaderboard/GameRecord.h"
#include "leaderboard/PlayerName.h"
#include "leaderboard/Ranking.h"

#include "ScratchDataHome.h"

#include <algorithm>

using namespace VornUtility;

TEST(Ranking, EntryOrderIsDescendingUnsignedByteOrder)
{
    struct Case {
        std::string a, b;
        bool aFirst;
        const char* why;
    };
    // EntryOrder(a, b) is true when a ranks first; it compares raw bytes as unsigned and so ranks
    // any line, not only well-formed results.
    const Case cases[] = {
        {"00000200 A", "00000100 Z", true, "higher score first"},
        {"00000100 Z", "00000200 A", false, "lower score after"},
        {"00000100 B", "00000100 A", true, "equal score: greater name first"},
        {"00000100 MARIOX", "00000100 MARIO ", true, "a letter is greater than a blank"},
        {"abc", "ab", true, "the longer of prefix and line first"},
        {"ab", "abc", false, "the prefix after"},
        {"\xE9", "z", true, "a byte above 127 is greater, not negative"},
        {"\x80", "\x7F", true, "unsigned comparison at the sign boundary"},
        {"x", "", true, "any line before an empty one"},
        {"same", "same", false, "equal lines: neither first"},
        {"", "", false, "two empty lines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryOrder(c.a, c.b), c.aFirst) << c.why;
}

TEST(Ranking, ResultLines)
{
    // Score padded to 8 digits, a blank, the name padded to 12, a blank, then the level: 8 + 1 +
    // 12 + 1 + 9 = 31 characters.
    EXPECT_EQ(EntryLine(1230, GameEntryText("MARIO", 3)), "00001230 MARIO        Livello 3");
    EXPECT_EQ(EntryLine(1230, GameEntryText("MARIO", 3)).size(), 31u);
    EXPECT_EQ(EntryLine(0, GameEntryText("", 1)), "00000000              Livello 1") << "an empty name is 12 blanks";
    EXPECT_EQ(GameEntryText("ABCDEFGHIJ", 10), "ABCDEFGHIJ   Livello 10") << "10 letters, 2 blanks of padding";
    // 123456789 has nine digits; only its last eight, 23456789, are kept.
    EXPECT_EQ(EntryLine(123456789, "X"), "23456789 X") << "only the last 8 digits";
    EXPECT_EQ(EntryLine(99999999, "X"), "99999999 X");
    EXPECT_EQ(EntryLine(2147483647, "X"), "47483647 X");

    EXPECT_EQ(PadRight("AB", '.', 4), "AB..");
    EXPECT_EQ(PadRight("ABCDE", '.', 4), "ABCDE") << "a longer text comes back whole";
    EXPECT_EQ(PadRight("", ' ', 0), "");
}

TEST(Ranking, ResultsRankAsTheGameExpects)
{
    const std::string nine = EntryLine(500, GameEntryText("ANNA", 9));
    const std::string ten = EntryLine(500, GameEntryText("ANNA", 10));
    const std::string zed = EntryLine(500, GameEntryText("ZOE", 1));
    const std::string cut = EntryLine(123456789, GameEntryText("BIG", 7)); // ranks as 23456789
    const std::string best = EntryLine(30000000, GameEntryText("A", 1));
    std::vector<std::string> lines = {ten, nine, cut, zed, best};
    std::sort(lines.begin(), lines.end(), EntryOrder);
    // best's 30000000 beats cut's kept 23456789 though cut's score was larger; at 500, ZOE beats
    // ANNA, and "Livello 9" ranks above "Livello 10" because '9' is greater than '1' byte by byte.
    EXPECT_EQ(lines, (std::vector<std::string>{best, cut, zed, nine, ten}));
}

class GameRecording : public ScratchDataHome {};

TEST_F(GameRecording, AddsTheResultAndGivesBackTheListForTheTicker)
{
    EXPECT_TRUE(PlayerName.empty()) << "no name before the first one is confirmed";
    // An empty name still gives a line, with twelve blanks where the name goes.
    RecordedGame recorded = RecordGame(40, 2, "");
    EXPECT_EQ(recorded.lines, (std::vector<std::string>{"00000040              Livello 2"}));
    EXPECT_FALSE(recorded.notSaved);
    recorded = RecordGame(1230, 3, "MARIO");
    EXPECT_EQ(recorded.lines,
              (std::vector<std::string>{"00001230 MARIO        Livello 3", "00000040              Livello 2"}));
    // The list given back matches the file line for line.
    EXPECT_EQ(Read(FilePath()), WithLineEnds(recorded.lines));
}

TEST_F(GameRecording, AResultThatCannotBeSavedIsReportedWithThePathAndTheReason)
{
    // A file where the program's folder belongs leaves the Score folder impossible to create, so
    // nothing is saved.
    Write(root + "/Varnocle", "a file where the program's folder goes");
    const RecordedGame recorded = RecordGame(40, 2, "ANNA");
    EXPECT_TRUE(recorded.lines.empty());
    ASSERT_TRUE(recorded.notSaved);
    // notSaved names the folder that could not be made, not the results file, together with the
    // system's reason.
    EXPECT_EQ(recorded.notSaved->path, std::filesystem::path(root + "/Varnocle/Score"));
    EXPECT_EQ(recorded.notSaved->reason, std::errc::not_a_directory);
}
