#include "leaderboard/GameRecord.h"
#include "leaderboard/Ranking.h"

#include "ScratchDataHome.h"

#include <algorithm>
#include <csignal>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace VornUtility;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class HostileFile : public ScratchDataHome {
protected:
    // Everything in the folder with its bytes, to show that a failure changed nothing.
    std::vector<std::pair<std::string, std::string>> Snapshot() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& name : FolderEntries(ScoreFolder())) {
            const std::string path = ScoreFolder() + name;
            entries.emplace_back(name, fs::is_regular_file(path) ? Read(path) : "<folder>");
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

TEST_F(HostileFile, HandEditedLinesAreRankedAndWrittenBackAsTheyAre)
{
    const std::string megabyte = "00000500 " + std::string(1 << 20, 'M');
    const Lines odd = {
        megabyte,
        "\xFF\xFE high bytes rank first",
        "00000300 \xE8\xE9 accented",
        "no score at all",
        "",
        "00000100 A",
        "00000200 B",
        "00000250 C",
        "00000260 D",
        "00000270 E",
        "00000280 F",
        "00000290 G",
        "00000310 H",
        "00000320 I",
        "00000330 with a NUL",
    };
    MakeScoreFolder();
    std::string bytes;
    for (const std::string& line : odd)
        bytes += line + (line == "00000330 with a NUL" ? std::string("\0tail\r\n", 7) : "\r\n");
    bytes.resize(bytes.size() - 2); // and no line end after the last line
    Write(FilePath(), bytes);

    Leaderboard leaderboard(ProgramFolder);
    EXPECT_EQ(leaderboard.Load(), odd);
    EXPECT_TRUE(leaderboard.AddEntry(305, GameEntryText("NEW", 2)));

    Lines all = odd;
    all.push_back(EntryLine(305, GameEntryText("NEW", 2)));
    std::sort(all.begin(), all.end(), EntryOrder);
    all.resize(10);
    EXPECT_EQ(all.front(), odd[1]);
    EXPECT_NE(std::find(all.begin(), all.end(), megabyte), all.end());
    EXPECT_TRUE(Read(FilePath()) == WithLineEnds(all)) << "the ten best, bytes as they were read";
}

// Whatever a caller hands in, a line stays one line: a control character inside it is written as
// a blank, so a line feed cannot split it and a NUL cannot cut it when it is read back.
TEST_F(HostileFile, ControlCharactersInsideALineAreWrittenAsBlanks)
{
    const std::string name("A\nB\rC\0D\x1F\x7F\xFF", 9);
    const std::string blanked("A B C D \x7F\xFF", 9);
    Leaderboard leaderboard(ProgramFolder);
    ASSERT_TRUE(leaderboard.AddEntry(100, GameEntryText(name, 3)));
    ASSERT_TRUE(leaderboard.AddEntry(50, GameEntryText("NEXT", 1)));
    const Lines expected = {EntryLine(100, GameEntryText(blanked, 3)), EntryLine(50, GameEntryText("NEXT", 1))};
    EXPECT_EQ(Read(FilePath()), WithLineEnds(expected));
}

// A line feed would make two lines of one result (eleven in a full file), a NUL would cut it when
// read back: both are written as blanks.
TEST_F(HostileFile, ALineFeedOrANulInsideALineIsWrittenAsABlank)
{
    MakeScoreFolder();
    Lines ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(EntryLine(900 - i, GameEntryText("OLD", 1)));
    Write(FilePath(), WithLineEnds(ten));

    Leaderboard leaderboard(ProgramFolder);
    EXPECT_TRUE(leaderboard.AddEntry(950, std::string("A\nB\0C\r\nD", 8)));
    Lines expected = {"00000950 A B C  D"};
    expected.insert(expected.end(), ten.begin(), ten.begin() + 9);
    EXPECT_TRUE(Read(FilePath()) == WithLineEnds(expected)) << Read(FilePath());
    EXPECT_EQ(leaderboard.Load(), expected);
}

// Lines are ranked as they are written: a control character ranked before it became a blank would
// leave the file out of order in its own terms ("A Z" after "A B").
TEST_F(HostileFile, LinesAreRankedAsTheyAreWritten)
{
    MakeScoreFolder();
    Write(FilePath(), "00000100 A\x0C" "B\r\n");

    Leaderboard leaderboard(ProgramFolder);
    EXPECT_TRUE(leaderboard.AddEntry(100, "A\nZ"));
    const Lines expected = {"00000100 A Z", "00000100 A B"};
    EXPECT_EQ(Read(FilePath()), WithLineEnds(expected));
    EXPECT_EQ(leaderboard.Load(), expected);
}

TEST_F(HostileFile, AFolderWhereTheFileGoesIsNeitherReadNorReplaced)
{
    MakeScoreFolder();
    fs::create_directory(FilePath());
    Write(FilePath() + "/inside", "kept");
    const auto before = Snapshot();

    Leaderboard leaderboard(ProgramFolder);
    EXPECT_TRUE(leaderboard.Load().empty());
    EXPECT_FALSE(leaderboard.failed);
    EXPECT_TRUE(leaderboard.unreadable);
    EXPECT_FALSE(leaderboard.AddEntry(100, "X"));
    EXPECT_FALSE(leaderboard.Save({"00000100 X"}));
    EXPECT_EQ(Read(FilePath() + "/inside"), "kept");
    auto after = Snapshot();
    std::erase_if(after, [](const auto& entry) { return entry.first == LeaderboardLockName; });
    EXPECT_EQ(after, before);
}

TEST_F(HostileFile, AFileWhereAFolderGoes)
{
    // A file named Score counts as present; the file below it can then be neither read nor written.
    fs::create_directory(root + "/Varnocle");
    Write(root + "/Varnocle/Score", "not a folder");
    Leaderboard leaderboard(ProgramFolder);
    EXPECT_TRUE(leaderboard.Load().empty());
    EXPECT_FALSE(leaderboard.failed);
    EXPECT_FALSE(leaderboard.Save({"00000100 X"}));
    leaderboard.AddEntry(100, "X");
    EXPECT_EQ(Read(root + "/Varnocle/Score"), "not a folder");
    EXPECT_EQ(FolderEntries(root + "/Varnocle"), Lines{"Score"});

    // A file named Varnocle: the level below it cannot be made, so there is no data folder.
    fs::remove_all(root + "/Varnocle");
    Write(root + "/Varnocle", "not a folder either");
    EXPECT_EQ(leaderboard.DataFolder().native(), "");
    EXPECT_TRUE(leaderboard.Load().empty());
    EXPECT_TRUE(leaderboard.failed);
    EXPECT_FALSE(leaderboard.AddEntry(100, "X"));
    EXPECT_FALSE(leaderboard.Save({"00000100 X"}));
    EXPECT_TRUE(leaderboard.failed);
    EXPECT_EQ(Read(root + "/Varnocle"), "not a folder either");
}

// The permission cases run in a child process as an ordinary user: as root, permissions would not
// stop anything. The child gets the files' owner bits, so the same modes mean the same as root and
// as any other user.
class Permissions : public HostileFile {
protected:
    void SetUp() override
    {
        HostileFile::SetUp();
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            userId = nobody ? nobody->pw_uid : 65534;
            groupId = nobody ? nobody->pw_gid : 65534;
        }
    }

    void GiveAway(const std::string& path) const
    {
        if (userId) {
            ASSERT_EQ(chown(path.c_str(), *userId, *groupId), 0) << path;
        }
    }

    // In the child, as the ordinary user: 1 when AddEntry says it added the line, 0 when it says it
    // did not and names the file and the system's reason, 2 when it says it did not without that;
    // 99: the child could not become the ordinary user.
    int AddEntryAsUser() const
    {
        return InChild([this] {
            if (userId && (setgroups(0, nullptr) != 0 || setgid(*groupId) != 0 || setuid(*userId) != 0))
                return 99;
            Leaderboard leaderboard(ProgramFolder);
            if (leaderboard.AddEntry(900, "NEW"))
                return 1;
            const bool told = leaderboard.problem.path == fs::path(FilePath()) &&
                              leaderboard.problem.reason == std::errc::permission_denied;
            return told ? 0 : 2;
        });
    }

    std::optional<uid_t> userId;
    std::optional<gid_t> groupId;
};

TEST_F(Permissions, AFileThatCannotBeReadOrWrittenStaysAsItWas)
{
    struct Case {
        const char* name;
        unsigned fileMode;
        unsigned folderMode;
    };
    const Case cases[] = {
        {"file not readable: nothing written, or its results would be lost", 0200, 0700},
        {"file read-only, folder writable: a rename would get past it", 0400, 0700},
        {"folder takes no new file", 0600, 0500},
        {"folder cannot be entered", 0600, 0000},
    };
    const std::string content = WithLineEnds({"00001000 OLD ONE", "00000010 OLD TWO"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root + "/Varnocle");
        MakeScoreFolder();
        Write(FilePath(), content);
        ASSERT_NO_FATAL_FAILURE(GiveAway(root + "/Varnocle"));
        ASSERT_NO_FATAL_FAILURE(GiveAway(ScoreFolder()));
        ASSERT_NO_FATAL_FAILURE(GiveAway(FilePath()));
        const auto before = Snapshot();
        chmod(FilePath().c_str(), c.fileMode);
        chmod(ScoreFolder().c_str(), c.folderMode);

        const int result = AddEntryAsUser();
        if (result == 99)
            GTEST_SKIP() << "cannot switch to an ordinary user to test permissions";
        EXPECT_EQ(result, 0) << "the result is not in the file: AddEntry says so, and why";

        chmod(ScoreFolder().c_str(), 0700);
        struct stat info {};
        ASSERT_EQ(stat(FilePath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.fileMode) << "the same file, not a replacement";
        chmod(FilePath().c_str(), 0600);
        auto after = Snapshot();
        std::erase_if(after, [](const auto& entry) { return entry.first == LeaderboardLockName; });
        EXPECT_EQ(after, before);
    }
}

TEST_F(HostileFile, AFullDiskPartWayLeavesThePreviousFileWhole)
{
    Leaderboard leaderboard(ProgramFolder);
    const Lines old = {"00000001 OLD"};
    ASSERT_TRUE(leaderboard.Save(old));
    const auto before = Snapshot();

    // A file size limit stops the write part-way, as a full disk would.
    const int result = InChild([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        Lines many;
        for (int i = 0; i < 10; ++i)
            many.push_back(EntryLine(1000 + i, GameEntryText("LONG NAME", 7)));
        Leaderboard full(ProgramFolder);
        if (full.Save(many))
            return 1;
        return full.problem.reason == std::errc::file_too_large ? 0 : 2;
    });
    ASSERT_NE(result, 99) << "no file size limit";
    EXPECT_EQ(result, 0) << "the failure is reported, with the system's reason";
    EXPECT_EQ(Snapshot(), before) << "the old file whole, and no temporary file left behind";
}

} // namespace
