#pragma once
// A user whose local application-data folder has letters outside the ANSI code page: a fresh folder
// named in Greek and Japanese is made the "Local AppData" shell folder of the current user (the
// per-user registry value the system reads) for one test, then the old value comes back and the
// folder goes.

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wintest {

class WideFolder {
public:
    WideFolder();
    ~WideFolder();
    WideFolder(const WideFolder&) = delete;
    WideFolder& operator=(const WideFolder&) = delete;

    // The folder, empty when it could not be made and registered.
    const std::filesystem::path& Path() const { return path; }
    // The names in the parent folder, which must show no name mangled through the code page.
    std::vector<std::wstring> SiblingNames() const;

private:
    struct SavedValue {
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    std::filesystem::path path;
    std::optional<SavedValue> saved;
    bool registered = false;
};

// True when the text cannot be written in the ANSI code page without a substitute.
bool OutsideAnsiCodePage(const std::wstring& text);

// The whole file's bytes, opened by its wide name; nullopt when it cannot be read.
std::optional<std::string> ReadWide(const std::filesystem::path& path);

} // namespace wintest
