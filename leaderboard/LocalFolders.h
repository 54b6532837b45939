#pragma once
// Finding and making the folders the leaderboard lives in. Paths are in the system's own form
// (platform/shell/PathText.h): bytes, UTF-8 as a rule, on POSIX; UTF-16 on Windows.

#include <filesystem>
#include <system_error>

namespace VornUtility {

// The user's local application-data folder without a trailing separator, empty when the system
// cannot give it.
std::filesystem::path LocalAppDataFolder();

// The path with a separator appended, unless it is empty or already ends with one. Only the system's
// separators count: on POSIX a backslash is an ordinary character in a name.
std::filesystem::path WithTrailingSeparator(const std::filesystem::path& path);

// True if something of that name exists, a file as well as a folder; otherwise makes that one
// folder level (never its parents) and tells whether that worked; `error` holds the system's reason
// when it did not.
bool EnsureFolder(const std::filesystem::path& path, std::error_code& error);

// The existence test: whether anything, a file or a folder, has that name.
bool Exists(const std::filesystem::path& path);

} // namespace VornUtility
