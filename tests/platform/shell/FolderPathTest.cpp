/*
 * Tests SHGetFolderPathW for CSIDL_LOCAL_APPDATA as it resolves on a POSIX system. An absolute
 * XDG_DATA_HOME is used first; otherwise HOME/.local/share; otherwise the password entry's home.
 * Missing levels are created with mode 0700, and existing ones are left alone. The fixture pairs a
 * scratch folder with overrides of both variables. Folder() calls the API and turns the wide
 * result back into bytes with PathFromWide, so results compare directly with the strings that were
 * set. Further tests cover a non-ASCII round trip and several failures.
 */
#include <shlobj.h>

#include "EnvironmentOverride.h"
#include "ScratchFolder.h"
#include "platform/codec/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder and its own XDG_DATA_HOME and HOME, restored afterwards.
class LocalAppData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    // The call's result, back in the path's own bytes; nullopt when it failed.
    static std::optional<std::string> Folder()
    {
        WCHAR buffer[MAX_PATH];
        // The buffer is pre-filled with a non-NUL marker so that, on failure, the check below
        // proves the call actually wrote an empty string.
        buffer[0] = u'?';
        const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer);
        if (FAILED(result)) {
            EXPECT_EQ(buffer[0], WCHAR(0)) << "a failure leaves an empty text";
            return std::nullopt;
        }
        return platform::PathFromWide(buffer);
    }

    static unsigned Mode(const std::string& path)
    {
        struct stat info {};
        // Gives 0 when stat fails, which matches none of the expected modes, so a missing level
        // fails its check.
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    test_support::ScratchFolder scratch{"varnocle-shell"};
    const std::string root = scratch.Path();
    const test_support::EnvironmentOverride xdgDataHome{"XDG_DATA_HOME"};
    const test_support::EnvironmentOverride homeVariable{"HOME"};
};

TEST_F(LocalAppData, XdgDataHomeWhenAbsoluteCreatedWithPrivateParents)
{
    chmod(root.c_str(), 0755);
    const std::string base = root + "/a/b/share";
    xdgDataHome.Set(base + "/");
    homeVariable.Set(root + "/home");

    EXPECT_EQ(Folder(), base) << "no trailing separator";
    for (const std::string& level : {root + "/a", root + "/a/b", base})
        EXPECT_EQ(Mode(level), 0700u) << level;
    EXPECT_EQ(Mode(root), 0755u) << "a level that existed is left alone";
    EXPECT_FALSE(fs::exists(root + "/home"));
}

TEST_F(LocalAppData, HomeLocalShareWhenXdgDataHomeIsUnsetEmptyOrRelative)
{
    const std::string home = root + "/home";
    homeVariable.Set(home);
    // Casting the nullptr lets the braced list deduce const char* for all three elements.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        if (xdg)
            xdgDataHome.Set(xdg);
        else
            xdgDataHome.Set(std::nullopt);
        EXPECT_EQ(Folder(), home + "/.local/share") << (xdg ? xdg : "(unset)");
        EXPECT_TRUE(fs::is_directory(home + "/.local/share"));
    }
    // This is checked relative to the current directory: a relative XDG value must not have been
    // created there.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(LocalAppData, PasswordEntryHomeWhenHomeIsUnset)
{
    passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string expected = std::string(entry->pw_dir) + "/.local/share";
    // With both variables unset the call would create this folder under the user's real home, so
    // the test only runs where it already exists.
    if (!fs::is_directory(expected))
        GTEST_SKIP() << "would create " << expected << " in the real home folder";
    xdgDataHome.Set(std::nullopt);
    homeVariable.Set(std::nullopt);
    EXPECT_EQ(Folder(), expected);
}

TEST_F(LocalAppData, NonAsciiFolderComesBackAsUtf16AndAsItsOwnBytes)
{
    const std::string base = root + "/jos\xC3\xA9";
    xdgDataHome.Set(base);
    WCHAR buffer[MAX_PATH];
    // The API is called directly, instead of through Folder(), so the raw wide buffer can be
    // inspected.
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer), S_OK);
    const std::basic_string<WCHAR> wide(buffer);
    EXPECT_EQ(wide.substr(wide.size() - 4), std::basic_string<WCHAR>(u"jos\u00E9"));
    EXPECT_EQ(platform::PathFromWide(wide), base);
    EXPECT_TRUE(fs::is_directory(base));

    const std::string latin1 = root + "/jos\xE9"; // not UTF-8: still the same folder on the way back
    xdgDataHome.Set(latin1);
    EXPECT_EQ(Folder(), latin1);
    EXPECT_TRUE(fs::is_directory(latin1));
}

TEST_F(LocalAppData, Failures)
{
    // The path is more than 300 bytes past root, longer than a MAX_PATH buffer can hold.
    const std::string tooLong = root + "/" + std::string(150, 'x') + "/" + std::string(150, 'y');
    xdgDataHome.Set(tooLong);
    EXPECT_EQ(Folder(), std::nullopt) << "a path longer than the buffer";
    // Only the first level is checked; its absence shows no level of the path was made before the
    // failure.
    EXPECT_FALSE(fs::exists(root + "/" + std::string(150, 'x'))) << "nothing made for a path that cannot be returned";

    std::ofstream(root + "/file") << "x";
    xdgDataHome.Set(root + "/file");
    EXPECT_EQ(Folder(), std::nullopt) << "a file where the folder goes";
    xdgDataHome.Set(root + "/file/share");
    EXPECT_EQ(Folder(), std::nullopt) << "a file where a parent goes";

    // Root is a valid folder, so the failures below come only from the id and from the null
    // buffer.
    xdgDataHome.Set(root);
    WCHAR buffer[MAX_PATH];
    EXPECT_TRUE(FAILED(SHGetFolderPathW(nullptr, 0x001A, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        << "a folder id this program never asks for";
    EXPECT_TRUE(FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr)));
}

} // namespace
