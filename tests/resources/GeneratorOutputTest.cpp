// The committed files are exactly what the generator writes, and exactly what the library embeds.

#include "ResourceFiles.h"
#include "ScratchFolder.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>


namespace fs = std::filesystem;
using namespace resourcetest;

namespace {

// The committed resource folder, supplied as a build-time macro.
const fs::path kResources = VARNOCLE_RESOURCE_DIR;

// Every generated file under `root`, by path relative to it; build scripts and headers are not.
std::map<std::string, Bytes> GeneratedFiles(const fs::path& root)
{
    // extension() includes the dot and is case-sensitive, so only these exact lowercase suffixes
    // count.
    static const std::set<std::string> kinds{".ico", ".bmp", ".wav", ".png"};
    std::map<std::string, Bytes> files;
    // Keys are generic (forward-slash) paths relative to root, so the generated and committed
    // trees compare by the same names, e.g. "icons/hicolor/16x16/apps/varnocle.png".
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && kinds.count(entry.path().extension().string()))
            files[fs::relative(entry.path(), root).generic_string()] = ReadFile(entry.path());
    return files;
}

int RunGenerator(const fs::path& out)
{
    // Each argument is wrapped in single quotes so that spaces in the paths survive the shell.
    const std::string command = std::string("'") + VARNOCLE_RESGEN + "' '" + out.string() + "'";
    // The result is std::system's raw status; the callers only compare it with 0.
    return std::system(command.c_str());
}

} // namespace

TEST(GeneratorOutput, CommittedFilesAreTheGeneratorsOutputByteForByte)
{
    const test_support::ScratchFolder scratch("varnocle-resgen");
    ASSERT_FALSE(scratch.Path().empty());
    ASSERT_EQ(RunGenerator(scratch.Path()), 0);

    const auto generated = GeneratedFiles(scratch.Path());
    const auto committed = GeneratedFiles(kResources);
    ASSERT_EQ(generated.size(), 11u) << "the icon, 4 bitmaps, 3 sounds and 3 PNG icons";
    // Generated files are checked against committed ones here, and committed against generated
    // below. Together the two loops make the file sets equal and every shared file byte-identical.
    for (const auto& [name, bytes] : generated) {
        auto found = committed.find(name);
        ASSERT_NE(found, committed.end()) << name << " is not committed";
        EXPECT_TRUE(found->second == bytes) << name << " differs from the generator's output; rerun varnocle-resgen";
    }
    for (const auto& [name, bytes] : committed)
        EXPECT_TRUE(generated.count(name)) << name << " is committed but no longer generated";
}

TEST(GeneratorOutput, RefusesToRunWithoutAnOutputFolder)
{
    // The generator is run with no folder argument, and its stderr is discarded to keep the test
    // log quiet.
    const std::string command = std::string("'") + VARNOCLE_RESGEN + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

TEST(EmbeddedTable, HoldsEveryResourceUnderItsNumberWithTheCommittedBytes)
{
    using VarnocleResources::Kind;
    // Eight entries: the PNG files are not embedded, so the table holds only the icon, the four
    // bitmaps and the three sounds.
    const std::map<unsigned, std::pair<Kind, std::string>> expected{
        {1005, {Kind::Icon, "varnocle.ico"}},      {1006, {Kind::Bitmap, "banner-about.bmp"}},
        {1007, {Kind::Bitmap, "banner.bmp"}},      {1008, {Kind::Wave, "fire.wav"}},
        {1009, {Kind::Wave, "landing.wav"}},       {1010, {Kind::Wave, "hit.wav"}},
        {1011, {Kind::Bitmap, "sprites.bmp"}},     {1012, {Kind::Bitmap, "controls.bmp"}},
    };
    ASSERT_EQ(VarnocleResources::count(), expected.size());
    // The begin/end range must agree with count().
    ASSERT_EQ(static_cast<size_t>(VarnocleResources::end() - VarnocleResources::begin()), expected.size());
    for (const VarnocleResources::Entry* e = VarnocleResources::begin(); e != VarnocleResources::end(); ++e) {
        auto want = expected.find(e->id);
        ASSERT_NE(want, expected.end()) << e->id;
        EXPECT_EQ(e->kind, want->second.first) << e->id;
        EXPECT_EQ(e->file, want->second.second) << e->id;
        const Bytes file = ReadFile(kResources / e->file);
        // Sizes are compared first, so the std::equal below reads only e->size bytes from e->data.
        ASSERT_EQ(e->size, file.size()) << e->file;
        EXPECT_TRUE(std::equal(file.begin(), file.end(), e->data)) << e->file;
        // find must return this very entry pointer.
        EXPECT_EQ(VarnocleResources::find(e->id, e->kind), e);
    }
}

TEST(EmbeddedTable, FindsNothingUnderAWrongNumberOrKind)
{
    using VarnocleResources::Kind;
    // 1004 and 1013 lie just outside the table's ids. 1005 and 1011 exist but under other kinds,
    // so find must match both id and kind.
    EXPECT_EQ(VarnocleResources::find(1004, Kind::Icon), nullptr);
    EXPECT_EQ(VarnocleResources::find(1005, Kind::Bitmap), nullptr);
    EXPECT_EQ(VarnocleResources::find(1011, Kind::Wave), nullptr);
    EXPECT_EQ(VarnocleResources::find(1013, Kind::Bitmap), nullptr);
}
