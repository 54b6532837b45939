// SHGetFolderPathW for the one folder the program asks for: the user's local application data, which
// on this system is the XDG data home.

#include <shlobj.h>

#include "platform/codec/Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr HRESULT invalidArgument = static_cast<HRESULT>(0x80070057);
constexpr int folderIdMask = 0x00FF; // the high byte carries flags such as "create"

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

// XDG base directories: a relative $XDG_DATA_HOME is invalid and must be ignored.
std::string DataHome()
{
    std::string path;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        path = dataHome;
    } else {
        path = HomeFolder();
        if (path.empty())
            return {};
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        path += path == "/" ? ".local/share" : "/.local/share";
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates each missing level, parents first, private to the user as the XDG rules ask; levels that
// exist are left as they are.
bool EnsureFolderWithParents(const std::string& path)
{
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string level = path.substr(0, end);
        struct stat info {};
        if (stat(level.c_str(), &info) != 0) {
            if (errno != ENOENT || (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST))
                return false;
        }
        if (end == std::string::npos)
            break;
    }
    return IsFolder(path);
}

} // namespace

HRESULT WINAPI SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath)
{
    if (pszPath == nullptr)
        return invalidArgument;
    pszPath[0] = 0;
    if ((csidl & folderIdMask) != CSIDL_LOCAL_APPDATA)
        return invalidArgument;

    const std::string path = DataHome();
    const std::basic_string<WCHAR> wide = platform::WideFromPath(path);
    if (path.empty() || wide.size() + 1 > MAX_PATH || !EnsureFolderWithParents(path))
        return E_FAIL;
    wide.copy(pszPath, wide.size());
    pszPath[wide.size()] = 0;
    return S_OK;
}
