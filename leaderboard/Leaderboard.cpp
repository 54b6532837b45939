#include "leaderboard/Leaderboard.h"

#include "leaderboard/LocalFolders.h"
#include "leaderboard/Ranking.h"
#include "leaderboard/TextFile.h"
#include "platform/shell/FileLock.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace VornUtility {

namespace {

// Another copy of the program holds the lock only for one load and save; a holder that keeps it
// longer is stuck, and then the result is saved without the lock rather than not at all.
constexpr int lockPatienceMs = 3000;

} // namespace

Leaderboard::Leaderboard(std::string folderName) : subfolder(std::move(folderName)) {}

std::filesystem::path Leaderboard::DataFolder()
{
    const std::filesystem::path programFolder = LocalAppDataFolder() / subfolder;
    const std::filesystem::path scoreFolder = programFolder / "Score";
    for (const std::filesystem::path& level : {programFolder, scoreFolder}) {
        std::error_code error;
        if (!Exists(level) && !EnsureFolder(level, error)) {
            problem = {level, error};
            return {};
        }
    }
    return WithTrailingSeparator(scoreFolder);
}

std::vector<std::string> Leaderboard::Load()
{
    failed = false;
    unreadable = false;
    problem = {};
    const std::filesystem::path folder = DataFolder();
    if (folder.empty()) {
        failed = true;
        return {};
    }
    TextFile file;
    file.path = folder / LeaderboardFileName;
    std::error_code error;
    const bool present = std::filesystem::exists(file.path, error);
    if (error) { // something stands there that cannot even be looked at
        unreadable = true;
        problem = {file.path, error};
        return {};
    }
    if (!present)
        return {};
    std::vector<std::string> lines = file.ReadLines();
    unreadable = file.readFailed;
    if (unreadable)
        problem = {file.path, file.error};
    return lines;
}

bool Leaderboard::Save(std::vector<std::string> lines)
{
    failed = false;
    problem = {};
    // Ranked as they will be written, so the file is best first in its own terms.
    for (std::string& line : lines)
        line = TextFile::AsWritten(std::move(line));
    std::sort(lines.begin(), lines.end(), EntryOrder);
    if (lines.size() > LeaderboardMaxLines)
        lines.resize(LeaderboardMaxLines);
    const std::filesystem::path folder = DataFolder();
    if (folder.empty()) {
        failed = true;
        return false;
    }
    TextFile file;
    file.path = folder / LeaderboardFileName;
    if (file.WriteLines(lines))
        return true;
    problem = {file.path, file.error};
    return false;
}

bool Leaderboard::AddEntry(int32_t score, const std::string& text)
{
    std::optional<platform::FileLock> lock;
    if (const std::filesystem::path folder = DataFolder(); !folder.empty())
        lock.emplace(folder / LeaderboardLockName, lockPatienceMs);

    std::vector<std::string> lines = Load();
    if (failed || unreadable)
        return false;
    lines.push_back(EntryLine(score, text));
    return Save(std::move(lines));
}

} // namespace VornUtility
