/*
 * Tests for ReplaceFileContents, FileReader and FileLock, each run in a fresh scratch folder. The
 * fixture exposes that folder as root and keeps one error_code that the replace calls fill in.
 * EntriesInRoot counts what is left in root, so a test can show that no temporary file was left
 * beside the target. The checks cover exact bytes (including CR, NUL and 0xFF), a kept mode, a
 * followed symlink, refusals of folders, pipes and bad parents with specific errors, a reader
 * keeping the file it opened, and lock exclusion.
 */
#include "FileBytes.h"
#include "ScratchFolder.h"
#include "platform/shell/AtomicFile.h"
#include "platform/shell/FileLock.h"
#include "platform/shell/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ReplaceFileContents;
using platform::ReplaceResult;
using test_support::ReadBytes;
using test_support::WriteBytes;

namespace {

class FileReplace : public ::testing::Test {
protected:
    // An empty root means the scratch folder could not be made; root + "/data.txt" would then name
    // a file at the filesystem root.
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    size_t EntriesInRoot() const
    {
        // Only the top level is counted. A leftover temporary beside data.txt would raise the
        // count by one.
        return static_cast<size_t>(std::distance(fs::directory_iterator(root), fs::directory_iterator()));
    }

    test_support::ScratchFolder scratch{"varnocle-replace"};
    // This depends on declaration order: scratch is initialised before root, so Path() is read
    // from a folder that already exists.
    const std::string root = scratch.Path();
    std::error_code error;
};

TEST_F(FileReplace, NewAndExistingFilesGetExactlyTheBytesAndNoTemporaryIsLeft)
{
    const std::string path = root + "/data.txt";
    // The length 9 is given explicitly because the embedded NUL would otherwise cut the string to
    // 4 bytes ("a\r\nb").
    const std::string bytes("a\r\nb\0c\xFF\r\n", 9);
    ASSERT_EQ(ReplaceFileContents(path, bytes, error), ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(path), bytes);

    chmod(path.c_str(), 0640);
    ASSERT_EQ(ReplaceFileContents(path, "", error), ReplaceResult::Replaced);
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadBytes(path), "");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its mode";
    // The one entry is data.txt; a temporary left by either replace would make the count 2.
    EXPECT_EQ(EntriesInRoot(), 1u);
}

TEST_F(FileReplace, ALinkIsFollowedAndStaysALink)
{
    fs::create_directory(root + "/real");
    WriteBytes(root + "/real/data.txt", "old");
    // The relative target is resolved from link.txt's own folder, so it points at real/data.txt.
    fs::create_symlink("real/data.txt", root + "/link.txt");
    ASSERT_EQ(ReplaceFileContents(root + "/link.txt", "new", error), ReplaceResult::Replaced);
    // Both checks together show the bytes went through the link to its target and the link itself
    // was not replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(root + "/link.txt"));
    EXPECT_EQ(ReadBytes(root + "/real/data.txt"), "new");
}

TEST_F(FileReplace, WhatCannotBeWrittenIsRefusedAndLeftAlone)
{
    fs::create_directory(root + "/folder");
    EXPECT_EQ(ReplaceFileContents(root + "/folder", "x", error), ReplaceResult::NotOpened);
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(root + "/folder"));

    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
    // Opening a FIFO for writing with no reader can block, so a hang here would mean the pipe was
    // opened.
    EXPECT_EQ(ReplaceFileContents(root + "/pipe", "x", error), ReplaceResult::NotOpened) << "and does not block";
    EXPECT_TRUE(fs::is_fifo(root + "/pipe"));

    WriteBytes(root + "/file", "x");
    EXPECT_EQ(ReplaceFileContents(root + "/file/data.txt", "x", error), ReplaceResult::NotOpened);
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_EQ(ReplaceFileContents(root + "/missing/data.txt", "x", error), ReplaceResult::NotOpened);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(ReadBytes(root + "/file"), "x");
    // The three entries are folder, pipe and file: none of the refused calls created anything, not
    // even the missing parent.
    EXPECT_EQ(EntriesInRoot(), 3u);
}

// A reader that opened the file before a replace reads the old file whole; what cannot be read (a
// folder, a pipe: it must not block, a missing file) is not opened and says why.
TEST_F(FileReplace, AReaderKeepsTheFileItOpenedAndRefusesWhatIsNoFile)
{
    const std::string path = root + "/data.txt";
    const std::string old(100000, 'o');
    ASSERT_TRUE(WriteBytes(path, old));
    // The reader is opened before the replace, so it holds the old file.
    platform::FileReader held(path);
    ASSERT_TRUE(held.IsOpen()) << held.error.message();
    ASSERT_EQ(ReplaceFileContents(path, "new", error), ReplaceResult::Replaced);
    std::string bytes = "kept:";
    // ReadAll appends to its argument, hence the "kept:" prefix, which must survive in front of
    // the 100000 old bytes.
    EXPECT_TRUE(held.ReadAll(bytes));
    EXPECT_TRUE(bytes == "kept:" + old) << "the old file, appended whole";
    // The string is cleared because ReadAll appends.
    bytes.clear();
    EXPECT_TRUE(platform::FileReader(path).ReadAll(bytes));
    EXPECT_EQ(bytes, "new");

    fs::create_directory(root + "/folder");
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
    // Unlike the replace case, a pipe is refused here with invalid_argument.
    const std::pair<std::string, std::errc> refused[] = {
        {root + "/folder", std::errc::is_a_directory},
        {root + "/pipe", std::errc::invalid_argument},
        {root + "/missing", std::errc::no_such_file_or_directory},
    };
    for (const auto& [name, reason] : refused) {
        platform::FileReader reader(name);
        EXPECT_FALSE(reader.IsOpen()) << name;
        EXPECT_EQ(reader.error, reason) << name;
        EXPECT_FALSE(reader.ReadAll(bytes)) << name;
    }
}

TEST(FileLock, ExcludesAnotherHolderUntilReleased)
{
    const test_support::ScratchFolder scratch("varnocle-lock");
    ASSERT_FALSE(scratch.Path().empty());
    const std::string path = scratch.Path() + "/data.lock";
    {
        platform::FileLock first(path, 0);
        ASSERT_TRUE(first.Held());
        // Both locks live in the same process; only the second one's argument differs (20 rather
        // than 0).
        platform::FileLock second(path, 20);
        EXPECT_FALSE(second.Held()) << "the lock belongs to an open file, not to the process";
    }
    // Both locks above were destroyed at the end of the block, so the path can be locked again.
    platform::FileLock again(path, 0);
    EXPECT_TRUE(again.Held());
    // A lock file under a missing folder cannot be opened, so the lock is not held.
    EXPECT_FALSE(platform::FileLock(scratch.Path() + "/missing/data.lock", 0).Held());
}

} // namespace
