#include "leaderboard/LocalFolders.h"

#include "platform/codec/Utf8.h"

#include <shlobj.h>

#include <filesystem>
#include <system_error>

namespace VornUtility {

std::string LocalAppDataFolder()
{
    WCHAR buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return {};
    // Back to the folder's own bytes: keeping only the low byte of each unit would name another
    // folder as soon as the path holds a letter such as é.
    return platform::PathFromWide(buffer);
}

std::string WithTrailingSeparator(const std::string& text)
{
    if (text.empty() || text.back() == '/')
        return text;
    return text + '/';
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool EnsureFolder(const std::string& path)
{
    if (Exists(path))
        return true;
    // Another copy of the program may make the same folder at the same moment: a folder that is
    // there afterwards counts as made (create_directory reports that without an error).
    std::error_code error;
    std::filesystem::create_directory(path, error);
    return !error;
}

} // namespace VornUtility
