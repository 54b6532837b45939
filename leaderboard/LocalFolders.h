#pragma once
// Finding and making the folders the leaderboard lives in. Paths are narrow text holding the
// system's own bytes (UTF-8 as a rule); the separator is '/'.

#include <string>

namespace VornUtility {

// The user's local application-data folder without a trailing separator, empty when the system
// cannot give it.
std::string LocalAppDataFolder();

// The text with a '/' appended, unless it is empty or already ends with one. A backslash is an
// ordinary character in a name here, so it does not count as a separator.
std::string WithTrailingSeparator(const std::string& text);

// True if something of that name exists, a file as well as a folder; otherwise makes that one
// folder level (never its parents) and tells whether that worked.
bool EnsureFolder(const std::string& path);

// The existence test: whether anything, a file or a folder, has that name.
bool Exists(const std::string& path);

} // namespace VornUtility
