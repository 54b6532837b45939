/*
 * Points the current user's Local AppData shell folder at a freshly made folder whose name lies
 * outside the ANSI code page for one test, then puts it back. The constructor first asks
 * OutsideTheBuildsPrefix whether this is the build's own Wine prefix, and only with an empty
 * refusal does it make the folder, save the old registry value and write the new one. The
 * destructor undoes what the fields record: registered restores the saved value, or deletes the
 * value when none was saved, and a nonempty path has its tree removed. ReadWide serves both the
 * prefix check and the tests.
 */
#include "WideFolder.h"

#include <fstream>
#include <system_error>

namespace wintest {

namespace {

// The per-user key whose values the shell reads for its folders; RegCreateKeyExW below opens it,
// or makes it where it is absent.
constexpr wchar_t shellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr wchar_t localAppData[] = L"Local AppData";
// Written by cmake/toolchains/wine-run into the C: drive of each prefix it makes: the prefix's own
// host path.
constexpr wchar_t prefixMarker[] = L"C:\\varnocle-test-prefix";

std::string Utf8(const std::wstring& text)
{
    // The first call, with no buffer, only measures the UTF-8 length; a size of 0 (empty text or a
    // failed conversion) gives an empty string with no second call.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                            nullptr);
    return bytes;
}

} // namespace

std::string OutsideTheBuildsPrefix()
{
    // Only Wine's ntdll exports wine_get_version, so its absence means real Windows, where the
    // user's profile is left untouched.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return "the system is not Wine";
    // 32768 characters is the environment's limit; a length of 0 means unset or empty, and a
    // length at or above the buffer size means the value did not fit.
    std::wstring expected(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"VARNOCLE_TEST_WINEPREFIX", expected.data(),
                                                 static_cast<DWORD>(expected.size()));
    if (length == 0 || length >= expected.size())
        return "VARNOCLE_TEST_WINEPREFIX names no prefix";
    expected.resize(length);
    std::optional<std::string> marker = ReadWide(prefixMarker);
    if (!marker)
        return "this prefix has no marker C:\\varnocle-test-prefix: the build did not make it";
    // Drops the line ends the marker was written with, so a marker of "/tmp/p\r\n" compares equal
    // to "/tmp/p".
    while (!marker->empty() && (marker->back() == '\n' || marker->back() == '\r'))
        marker->pop_back();
    if (*marker != Utf8(expected))
        return "this prefix is " + *marker + ", not " + Utf8(expected);
    return {};
}

// refusal is set before the body runs, so an early return leaves it explaining why path stays
// empty.
WideFolder::WideFolder() : refusal(OutsideTheBuildsPrefix())
{
    if (!refusal.empty())
        return;
    wchar_t temp[MAX_PATH + 1] = {};
    // On failure path stays empty, which the fixture's SetUp reports.
    if (GetTempPathW(MAX_PATH + 1, temp) == 0)
        return;
    // The process id keeps the folders of concurrent test runs apart.
    const std::filesystem::path candidate = std::filesystem::path(temp) /
        (L"Varnocle-\x0394\x03BF\x03BA\x03B9\x03BC\x03AE-\x65E5\x672C-" + std::to_wstring(GetCurrentProcessId()));
    std::error_code error;
    // Clears a leftover of the same name; errors are only recorded, and create_directory returning
    // false then ends the constructor.
    std::filesystem::remove_all(candidate, error);
    if (!std::filesystem::create_directory(candidate, error))
        return;

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, shellFolders, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    DWORD type = 0;
    DWORD size = 0;
    // The first query, with no buffer, gets the size; when the value does not exist at all, saved
    // stays empty and the destructor deletes the value instead of restoring it.
    if (RegQueryValueExW(key, localAppData, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        SavedValue value{type, std::vector<BYTE>(size)};
        if (RegQueryValueExW(key, localAppData, nullptr, &value.type, value.data.data(), &size) == ERROR_SUCCESS)
            saved = std::move(value);
    }
    const std::wstring text = candidate.native();
    // The size is in bytes and includes the terminating null.
    registered = RegSetValueExW(key, localAppData, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    // path is set only once the value is written, so an empty Path() means some step failed.
    if (registered)
        path = candidate;
}

WideFolder::~WideFolder()
{
    // The registry value is put back before the folder it names is removed.
    if (registered) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, shellFolders, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            if (saved)
                RegSetValueExW(key, localAppData, 0, saved->type, saved->data.data(),
                               static_cast<DWORD>(saved->data.size()));
            else
                RegDeleteValueW(key, localAppData);
            RegCloseKey(key);
        }
    }
    if (!path.empty()) {
        std::error_code error;
        // Resets attributes so that read-only or hidden files a test left behind do not stop
        // remove_all.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path, error);
    }
}

std::vector<std::wstring> WideFolder::SiblingNames() const
{
    std::vector<std::wstring> names;
    std::error_code error;
    // The parent is the temporary folder; an error ends the listing quietly with what was
    // gathered.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        names.push_back(entry.path().filename().native());
    return names;
}

bool OutsideAnsiCodePage(const std::wstring& text)
{
    BOOL substituted = FALSE;
    char buffer[512];
    // WC_NO_BEST_FIT_CHARS stops a letter being mapped to a lookalike, so any letter the code page
    // lacks sets substituted; a conversion that fails with 0 also counts as outside.
    const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                            buffer, sizeof buffer, nullptr, &substituted);
    return written == 0 || substituted;
}

std::optional<std::string> ReadWide(const std::filesystem::path& path)
{
    // Opening at the end makes tellg the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    // A short or failed read gives nullopt, not partial bytes.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

} // namespace wintest
