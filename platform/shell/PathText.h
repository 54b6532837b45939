#pragma once
// File names in the system's own form. A std::filesystem::path holds bytes on POSIX and UTF-16 on
// Windows, and the standard library opens it as such, so a name the system gave is never narrowed
// through a code page that may not hold its letters.

#include <windows.h>

#include <filesystem>

namespace platform {

// The path the system handed over as NUL-terminated wide text (SHGetFolderPathW's buffer).
std::filesystem::path PathFromSystemText(const WCHAR* text);

} // namespace platform
