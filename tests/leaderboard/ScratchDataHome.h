#pragma once
// A fresh local application-data folder for each test (XDG_DATA_HOME points into it), removed
// afterwards, and helpers to read, write and run things in a child process.

#include "FileBytes.h"
#include "TemporaryDataHome.h"
#include "leaderboard/Leaderboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ScratchDataHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.empty());
        // Readable to the ordinary user the permission cases switch to.
        std::filesystem::permissions(root, std::filesystem::perms(0755));
    }

    void UseDataHome(const std::string& path)
    {
        dataHome = path;
        home.PointTo(path);
    }

    std::string ScoreFolder() const { return dataHome + "/Varnocle/Score/"; }
    std::string FilePath() const { return ScoreFolder() + "Classifica.txt"; }

    void MakeScoreFolder() const { std::filesystem::create_directories(ScoreFolder()); }

    static std::string Read(const std::string& path) { return test_support::ReadBytes(path); }
    static void Write(const std::string& path, const std::string& bytes)
    {
        ASSERT_TRUE(test_support::WriteBytes(path, bytes)) << path;
    }

    // The file's bytes as the program writes them: every line followed by CR LF.
    static std::string WithLineEnds(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }

    static std::vector<std::string> FolderEntries(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs body in a forked child and gives its exit code (or 128 + the signal that ended it). The
    // child leaves through _exit, so nothing of the test runner's shutdown runs twice.
    static int InChild(const std::function<int()>& body)
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    test_support::TemporaryDataHome home{"varnocle-lb"};
    const std::string root = home.Path();
    std::string dataHome = root;
};
