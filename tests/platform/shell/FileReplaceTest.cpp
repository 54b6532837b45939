#include "FileBytes.h"
#include "ScratchFolder.h"
#include "platform/shell/AtomicFile.h"
#include "platform/shell/FileLock.h"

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
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    size_t EntriesInRoot() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(root), fs::directory_iterator()));
    }

    test_support::ScratchFolder scratch{"varnocle-replace"};
    const std::string root = scratch.Path();
};

TEST_F(FileReplace, NewAndExistingFilesGetExactlyTheBytesAndNoTemporaryIsLeft)
{
    const std::string path = root + "/data.txt";
    const std::string bytes("a\r\nb\0c\xFF\r\n", 9);
    ASSERT_EQ(ReplaceFileContents(path, bytes), ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(path), bytes);

    chmod(path.c_str(), 0640);
    ASSERT_EQ(ReplaceFileContents(path, ""), ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(path), "");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its mode";
    EXPECT_EQ(EntriesInRoot(), 1u);
}

TEST_F(FileReplace, ALinkIsFollowedAndStaysALink)
{
    fs::create_directory(root + "/real");
    WriteBytes(root + "/real/data.txt", "old");
    fs::create_symlink("real/data.txt", root + "/link.txt");
    ASSERT_EQ(ReplaceFileContents(root + "/link.txt", "new"), ReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(root + "/link.txt"));
    EXPECT_EQ(ReadBytes(root + "/real/data.txt"), "new");
}

TEST_F(FileReplace, WhatCannotBeWrittenIsRefusedAndLeftAlone)
{
    fs::create_directory(root + "/folder");
    EXPECT_EQ(ReplaceFileContents(root + "/folder", "x"), ReplaceResult::NotOpened);
    EXPECT_TRUE(fs::is_directory(root + "/folder"));

    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReplaceFileContents(root + "/pipe", "x"), ReplaceResult::NotOpened) << "and does not block";
    EXPECT_TRUE(fs::is_fifo(root + "/pipe"));

    WriteBytes(root + "/file", "x");
    EXPECT_EQ(ReplaceFileContents(root + "/file/data.txt", "x"), ReplaceResult::NotOpened);
    EXPECT_EQ(ReplaceFileContents(root + "/missing/data.txt", "x"), ReplaceResult::NotOpened);
    EXPECT_EQ(ReadBytes(root + "/file"), "x");
    EXPECT_EQ(EntriesInRoot(), 3u);
}

TEST(FileLock, ExcludesAnotherHolderUntilReleased)
{
    const test_support::ScratchFolder scratch("varnocle-lock");
    ASSERT_FALSE(scratch.Path().empty());
    const std::string path = scratch.Path() + "/data.lock";
    {
        platform::FileLock first(path, 0);
        ASSERT_TRUE(first.Held());
        platform::FileLock second(path, 20);
        EXPECT_FALSE(second.Held()) << "the lock belongs to an open file, not to the process";
    }
    platform::FileLock again(path, 0);
    EXPECT_TRUE(again.Held());
    EXPECT_FALSE(platform::FileLock(scratch.Path() + "/missing/data.lock", 0).Held());
}

} // namespace
