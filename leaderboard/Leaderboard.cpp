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
    if (!Exists(programFolder) && !EnsureFolder(programFolder))
        return {};
    const std::filesystem::path scoreFolder = programFolder / "Score";
    if (!Exists(scoreFolder) && !EnsureFolder(scoreFolder))
        return {};
    return WithTrailingSeparator(scoreFolder);
}

std::vector<std::string> Leaderboard::Load()
{
    failed = false;
    unreadable = false;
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
        return {};
    }
    if (!present)
        return {};
    std::vector<std::string> lines = file.ReadLines();
    unreadable = file.readFailed;
    return lines;
}

bool Leaderboard::Save(std::vector<std::string> lines)
{
    failed = false;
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
    return file.WriteLines(lines) && !failed;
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
    Save(std::move(lines));
    return !failed;
}

} // namespace VornUtility
