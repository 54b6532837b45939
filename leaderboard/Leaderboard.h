#pragma once
// The leaderboard file Classifica.txt in <local application data>/<subfolder>/Score/: at most 10
// lines, best first, CR LF after each. A short-lived value: make one for a task and drop it; nothing
// is cached, every call finds the folder again and reads or writes the file whole.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VornUtility {

// What stopped a read or a write of the leaderboard: the file or folder, and the system's reason.
struct FileProblem {
    std::filesystem::path path;
    std::error_code reason;
};

class Leaderboard {
public:
    explicit Leaderboard(std::string subfolder);

    // The leaderboard folder with a trailing separator, each of its two levels created if missing (one
    // level at a time; a file of that name counts as present). Empty when it cannot be had, and then
    // `problem` names the level that could not be made. Without a local application-data folder it
    // is looked up below the current directory.
    std::filesystem::path DataFolder();

    // Every line of the file, in file order. Clears `failed`, `unreadable` and `problem` first; sets
    // `failed` when there is no data folder, `unreadable` when the file exists but could not be read
    // whole, and `problem` in both cases. No file gives no lines.
    std::vector<std::string> Load();

    // Ranks the lines (EntryOrder), keeps the first 10 and replaces the file with them. True when the
    // folder was there and every line was written; on a failure the previous file stays whole and
    // `problem` says why.
    bool Save(std::vector<std::string> lines);

    // Adds the line of `score` and `text` to the file (EntryLine), keeping the best 10. The load, the
    // append and the save hold a lock that other copies of the program also take, so results saved at
    // the same moment are all kept. When the file is there but cannot be read, nothing is written, so
    // its results are not lost. True when the line is in the file; otherwise `problem` says why.
    bool AddEntry(int32_t score, const std::string& text);

    std::string subfolder;
    bool failed = false;
    bool unreadable = false;
    FileProblem problem; // the last failure of Load, Save or AddEntry; empty after a success
};

// The file's name in the data folder, and the lock file's, which a rename of the file leaves alone.
inline constexpr char LeaderboardFileName[] = "Classifica.txt";
inline constexpr char LeaderboardLockName[] = "Classifica.lock";
inline constexpr size_t LeaderboardMaxLines = 10;

} // namespace VornUtility
