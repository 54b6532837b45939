#pragma once
// The leaderboard file Classifica.txt in <local application data>/<subfolder>/Score/: at most 10
// lines, best first, CR LF after each. A short-lived value: make one for a task and drop it; nothing
// is cached, every call finds the folder again and reads or writes the file whole.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace VornUtility {

class Leaderboard {
public:
    explicit Leaderboard(std::string subfolder);

    // The leaderboard folder with a trailing separator, each of its two levels created if missing (one
    // level at a time; a file of that name counts as present). Empty when it cannot be had. Without a
    // local application-data folder it is looked up below the current directory.
    std::filesystem::path DataFolder();

    // Every line of the file, in file order. Clears `failed` and `unreadable` first; sets `failed`
    // when there is no data folder, `unreadable` when the file exists but could not be read whole.
    // No file gives no lines.
    std::vector<std::string> Load();

    // Ranks the lines (EntryOrder), keeps the first 10 and replaces the file with them. True when the
    // folder was there and every line was written; on a failure the previous file stays whole.
    bool Save(std::vector<std::string> lines);

    // Adds the line of `score` and `text` to the file (EntryLine), keeping the best 10. The load, the
    // append and the save hold a lock that other copies of the program also take, so results saved at
    // the same moment are all kept. When the file is there but cannot be read, nothing is written, so
    // its results are not lost. True when the data folder was there at the load and at the save.
    bool AddEntry(int32_t score, const std::string& text);

    std::string subfolder;
    bool failed = false;
    bool unreadable = false;
};

// The file's name in the data folder, and the lock file's, which a rename of the file leaves alone.
inline constexpr char LeaderboardFileName[] = "Classifica.txt";
inline constexpr char LeaderboardLockName[] = "Classifica.lock";
inline constexpr size_t LeaderboardMaxLines = 10;

} // namespace VornUtility
