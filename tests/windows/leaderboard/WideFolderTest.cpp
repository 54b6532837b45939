// The leaderboard and the shell services on Windows, for a user whose data folder has letters
// outside the ANSI code page: every name must reach the system wide.
#include "WideFolder.h"

#include "leaderboard/Leaderboard.h"
#include "platform/shell/AtomicFile.h"
#include "platform/shell/FileLock.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace fs = std::filesystem;
using platform::ReplaceFileContents;
using platform::ReplaceResult;

namespace {

// The folder member is built before SetUp runs, so each test gets its own redirected folder, and
// SetUp's assertions stop a test before it writes anything when the redirect was refused or
// failed.
class WideDataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(folder.Refusal(), "") << "refused to change the user's Local AppData shell folder";
        ASSERT_FALSE(folder.Path().empty()) << "no folder, or the shell folder could not be set";
        // A name that fits the code page would pass even through narrow calls, so the tests would
        // prove nothing.
        ASSERT_TRUE(wintest::OutsideAnsiCodePage(folder.Path().native())) << "the name must not fit the code page";
        wchar_t reported[MAX_PATH] = {};
        // SHGFP_TYPE_CURRENT reads the folder as currently set, so it reflects the value the
        // fixture just wrote.
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, reported), S_OK);
        ASSERT_EQ(fs::path(reported), folder.Path()) << "the system reports the redirected folder";
    }

    fs::path ScoreFolder() const { return folder.Path() / L"Varnocle" / L"Score"; }

    std::vector<std::wstring> ScoreEntries() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(ScoreFolder()))
            names.push_back(entry.path().filename().native());
        // Sorted so the comparison does not depend on the order the directory lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    wintest::WideFolder folder;
};

TEST_F(WideDataFolder, SaveAndLoadUseTheFolderByItsWideName)
{
    VornUtility::Leaderboard leaderboard("Varnocle");
    // Appending L"" adds the trailing separator that DataFolder's path ends with.
    EXPECT_EQ(leaderboard.DataFolder(), ScoreFolder() / L"");
    ASSERT_TRUE(leaderboard.Save({"00000010 ANNA", "00000300 BEA"}));
    // The file holds the highest score first with CRLF line ends, though the lines were given in
    // ascending order.
    EXPECT_EQ(wintest::ReadWide(ScoreFolder() / L"Classifica.txt"), "00000300 BEA\r\n00000010 ANNA\r\n");
    EXPECT_EQ(leaderboard.Load(), (std::vector<std::string>{"00000300 BEA", "00000010 ANNA"}));
    EXPECT_FALSE(leaderboard.failed);
    EXPECT_FALSE(leaderboard.unreadable);

    // A '?' is what a letter forced through the code page becomes, so any such sibling shows a
    // narrow call was made.
    for (const std::wstring& name : folder.SiblingNames())
        EXPECT_EQ(name.find(L'?'), std::wstring::npos) << "a folder named through the code page appeared";
}

TEST_F(WideDataFolder, AddEntryKeepsTheBestTenAndLeavesOnlyTheFileAndItsLock)
{
    VornUtility::Leaderboard leaderboard("Varnocle");
    // Scores run 10 to 120; keeping the best ten drops 10 and 20, so the list runs from 120 (P12)
    // down to 30 (P3).
    for (int32_t score = 1; score <= 12; ++score)
        ASSERT_TRUE(leaderboard.AddEntry(score * 10, std::string("P").append(std::to_string(score))));
    const std::vector<std::string> lines = leaderboard.Load();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "00000120 P12");
    EXPECT_EQ(lines.back(), "00000030 P3");
    // The lock file itself stays after AddEntry.
    EXPECT_EQ(ScoreEntries(), (std::vector<std::wstring>{L"Classifica.lock", L"Classifica.txt"}))
        << "no temporary file is left behind";
}

TEST_F(WideDataFolder, TheLockExcludesASecondHolderUntilItIsReleased)
{
    const fs::path lockPath = folder.Path() / L"\x0394.lock";
    {
        // A patience of 0 tries once; the second holder below fails even after 20 ms because first
        // still holds the lock.
        platform::FileLock first(lockPath, 0);
        ASSERT_TRUE(first.Held());
        EXPECT_TRUE(fs::exists(lockPath));
        platform::FileLock second(lockPath, 20);
        EXPECT_FALSE(second.Held()) << "a second handle, as another process has";
    }
    // first's scope has ended, so the lock is free again.
    platform::FileLock again(lockPath, 0);
    EXPECT_TRUE(again.Held());
    // A lock in a missing folder cannot be made, and Held reports that rather than throwing.
    EXPECT_FALSE(platform::FileLock(folder.Path() / L"missing" / L"x.lock", 0).Held());
}

TEST_F(WideDataFolder, ReplaceKeepsTheFileAttributesAndRefusesWhatMayNotBeWritten)
{
    const fs::path data = folder.Path() / L"\x65E5\x672C.txt";
    std::error_code error;
    ASSERT_EQ(ReplaceFileContents(data, "first", error), ReplaceResult::Replaced) << "a new file";
    ASSERT_TRUE(SetFileAttributesW(data.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Six bytes with a CR LF and an embedded null check that the contents are written byte for
    // byte, with no text-mode translation.
    ASSERT_EQ(ReplaceFileContents(data, std::string("a\r\nb\0c", 6), error), ReplaceResult::Replaced);
    EXPECT_EQ(wintest::ReadWide(data), std::string("a\r\nb\0c", 6));
    EXPECT_NE(GetFileAttributesW(data.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the replaced file keeps its attributes";

    // Setting only READONLY also clears HIDDEN; the replacement is then refused and the old bytes
    // stay.
    ASSERT_TRUE(SetFileAttributesW(data.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReplaceFileContents(data, "refused", error), ReplaceResult::NotOpened);
    EXPECT_EQ(wintest::ReadWide(data), std::string("a\r\nb\0c", 6));

    // A folder as the target and a file in a missing folder are both refused before anything is
    // written.
    EXPECT_EQ(ReplaceFileContents(folder.Path(), "x", error), ReplaceResult::NotOpened) << "a folder";
    EXPECT_EQ(ReplaceFileContents(folder.Path() / L"missing" / L"x.txt", "x", error), ReplaceResult::NotOpened);
    // Only the one data file remains in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

} // namespace
