#include "leaderboard/LocalFolders.h"

#include "platform/shell/PathText.h"

#include <shlobj.h>

#include <system_error>

namespace VornUtility {

std::filesystem::path LocalAppDataFolder()
{
    WCHAR buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return {};
    // In the system's own form: keeping only the low byte of each unit would name another folder as
    // soon as the path holds a letter such as é.
    return platform::PathFromSystemText(buffer);
}

std::filesystem::path WithTrailingSeparator(const std::filesystem::path& path)
{
    // Appending an empty name adds a separator unless the path already ends with one.
    return path.empty() ? path : path / "";
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool EnsureFolder(const std::filesystem::path& path, std::error_code& error)
{
    error.clear();
    if (Exists(path))
        return true;
    // Another copy of the program may make the same folder at the same moment: a folder that is
    // there afterwards counts as made (create_directory reports that without an error).
    std::filesystem::create_directory(path, error);
    return !error;
}

} // namespace VornUtility
