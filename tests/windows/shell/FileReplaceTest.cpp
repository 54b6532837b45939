// The atomic replace on the system's own file calls. What the system does only now and then (a
// replace that fails half way) is answered by a double of ReplaceFileW that leaves the files as the
// documentation says each failure leaves them; the file's bytes must survive every one.
#include "platform/shell/AtomicFile.h"
#include "platform/shell/FileReader.h"
#include "platform/shell/ReplaceCall.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::ReplaceFileContents;
using platform::ReplaceResult;

namespace {

std::optional<std::string> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 (L"varnocle-replace-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()));
        ASSERT_TRUE(fs::create_directory(folder));
        target = folder / L"Classifica.txt";
        std::ofstream(target, std::ios::binary) << "old";
    }
    void TearDown() override
    {
        platform::UseReplaceCall(ReplaceFileW);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Every name in the folder but the target's, with its bytes ("<folder>" for a folder).
    std::vector<std::pair<std::wstring, std::string>> Others() const
    {
        std::vector<std::pair<std::wstring, std::string>> others;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != target)
                others.emplace_back(entry.path().filename().native(),
                                    entry.is_directory() ? std::string("<folder>") : Bytes(entry.path()).value_or("?"));
        return others;
    }

    fs::path folder;
    fs::path target;
    std::error_code error;
};

TEST_F(FileReplace, AReaderHoldingTheFileDoesNotStopAReplace)
{
    platform::FileReader reader(target);
    ASSERT_TRUE(reader.IsOpen()) << reader.error.message();
    ASSERT_EQ(ReplaceFileContents(target, "new", error), ReplaceResult::Replaced) << error.value();
    std::string bytes;
    EXPECT_TRUE(reader.ReadAll(bytes));
    EXPECT_EQ(bytes, "old") << "the reader goes on with the file it opened";
    EXPECT_EQ(Bytes(target), "new");

    EXPECT_FALSE(platform::FileReader(folder).IsOpen()) << "a folder is not read";
}

// What the double does to the files before it answers with its error.
enum class Leaves { BothInPlace, OldDeleted, OldRenamed, OldDeletedAndNameTaken };

DWORD answer = 0;
Leaves leaves = Leaves::BothInPlace;

BOOL WINAPI ReplaceDouble(LPCWSTR replaced, LPCWSTR, LPCWSTR backup, DWORD, LPVOID, LPVOID)
{
    EXPECT_EQ(backup, nullptr) << "no backup name: the errors below mean what they say only then";
    switch (leaves) {
    case Leaves::BothInPlace: break;
    case Leaves::OldDeleted: DeleteFileW(replaced); break;
    case Leaves::OldRenamed: MoveFileW(replaced, (std::wstring(replaced) + L".moved").c_str()); break;
    case Leaves::OldDeletedAndNameTaken:
        DeleteFileW(replaced);
        CreateDirectoryW(replaced, nullptr); // so that finishing the move fails as well
        break;
    }
    SetLastError(answer);
    return FALSE;
}

TEST_F(FileReplace, EveryDocumentedFailureOfTheReplaceKeepsTheBytes)
{
    struct Case {
        const char* name;
        DWORD error;
        Leaves leaves;
        ReplaceResult result;
        std::string inPlace; // the target's bytes afterwards
        std::vector<std::pair<std::wstring, std::string>> others;
    };
    const std::wstring moved = L"Classifica.txt.moved";
    const Case cases[] = {
        {"1175 ERROR_UNABLE_TO_REMOVE_REPLACED: both files keep their names", ERROR_UNABLE_TO_REMOVE_REPLACED,
         Leaves::BothInPlace, ReplaceResult::WriteFailed, "old", {}},
        {"1176 ERROR_UNABLE_TO_MOVE_REPLACEMENT: the old file is gone, the move is finished",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT, Leaves::OldDeleted, ReplaceResult::Replaced, "new", {}},
        {"1177 ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the old file has another name, the move is finished",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, Leaves::OldRenamed, ReplaceResult::Replaced, "new", {{moved, "old"}}},
        {"a plain failure: both files keep their names", ERROR_ACCESS_DENIED, Leaves::BothInPlace,
         ReplaceResult::WriteFailed, "old", {}},
    };
    platform::UseReplaceCall(ReplaceDouble);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, bytes] : Others())
            fs::remove(folder / name);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "old";
        answer = c.error;
        leaves = c.leaves;

        EXPECT_EQ(ReplaceFileContents(target, "new", error), c.result);
        EXPECT_EQ(Bytes(target), c.inPlace);
        EXPECT_EQ(Others(), c.others) << "no temporary left, nothing else touched";
        if (c.result != ReplaceResult::Replaced) {
            EXPECT_EQ(error, std::error_code(int(c.error), std::system_category()));
        }
    }
}

// When the name cannot be had even after the old file left it, the temporary holds the only copy
// of the bytes: it stays.
TEST_F(FileReplace, TheOnlyCopyIsNeverDeleted)
{
    platform::UseReplaceCall(ReplaceDouble);
    answer = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
    leaves = Leaves::OldDeletedAndNameTaken;
    EXPECT_EQ(ReplaceFileContents(target, "new", error), ReplaceResult::WriteFailed);
    EXPECT_TRUE(error);
    EXPECT_TRUE(fs::is_directory(target));
    const auto others = Others();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].second, "new") << "the temporary, kept";
}

} // namespace
