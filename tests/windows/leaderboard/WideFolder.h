#pragma once
// A user whose local application-data folder has letters outside the ANSI code page: a fresh folder
// named in Greek and Japanese is made the "Local AppData" shell folder of the current user (the
// per-user registry value the system reads) for one test, then the old value comes back and the
// folder goes. That value is the user's own profile, which a case stopped halfway would leave
// pointing at a deleted folder: it is changed only in the Wine prefix the build made for its tests,
// and anywhere else the folder refuses and touches nothing.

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
    // Why the profile was left alone, empty where it could be changed.
    const std::string& Refusal() const { return refusal; }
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
    std::string refusal;
};

// Empty when this program runs in the build's own Wine prefix, which the test runner names in
// VARNOCLE_TEST_WINEPREFIX and the prefix names in its marker file (cmake/toolchains/wine-run makes
// it with the prefix); otherwise why not.
std::string OutsideTheBuildsPrefix();

// True when the text cannot be written in the ANSI code page without a substitute.
bool OutsideAnsiCodePage(const std::wstring& text);

// The whole file's bytes, opened by its wide name; nullopt when it cannot be read.
std::optional<std::string> ReadWide(const std::filesystem::path& path);

} // namespace wintest
