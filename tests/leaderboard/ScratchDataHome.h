#pragma once
// A fresh local application-data folder for each test (XDG_DATA_HOME points into it), removed
// afterwards, and helpers to read, write and run things in a child process.

#include "leaderboard/Leaderboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ScratchDataHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnocle-lb-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::permissions(root, std::filesystem::perms(0755));
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            savedDataHome = old;
        UseDataHome(root);
    }

    void TearDown() override
    {
        if (savedDataHome)
            setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        // Tests take permissions away; give them back so that everything can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root, ignored);
    }

    void UseDataHome(const std::string& path)
    {
        dataHome = path;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }

    std::string ScoreFolder() const { return dataHome + "/Varnocle/Score/"; }
    std::string FilePath() const { return ScoreFolder() + "Classifica.txt"; }

    void MakeScoreFolder() const { std::filesystem::create_directories(ScoreFolder()); }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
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

    std::string root;
    std::string dataHome;
    std::optional<std::string> savedDataHome;
};
