// Replays, through the ordinary build, every committed seed and every input that once found a fault:
// each fault stays fixed without clang or libFuzzer. A broken invariant aborts with its target's
// message, so the failing test names the input it was replaying.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fuzz {

// Test names and failures show the target by its name.
void PrintTo(const NamedTarget& target, std::ostream* out)
{
    *out << target.name;
}

} // namespace fuzz

namespace {

class Replay : public ::testing::TestWithParam<fuzz::NamedTarget> {};

std::vector<std::filesystem::path> InputsOf(const std::string& name)
{
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        const auto dir = std::filesystem::path(VARNOCLE_FUZZ_INPUTS) / folder / name;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST_P(Replay, EveryCommittedInputKeepsTheInvariants)
{
    const auto inputs = InputsOf(GetParam().name);
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "replaying %s\n", path.c_str());
        EXPECT_EQ(GetParam().run(bytes.data(), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(fuzz::AllTargets),
                         [](const auto& param) { return std::string(param.param.name); });

// The leaderboard target holds AddEntry to its word: a write that fails (a file size limit stops it,
// as a full disk would) breaks "the entry is added" before anything else is looked at. The child's
// standard error goes to a pipe, which no file size limit cuts short.
TEST(LeaderboardTarget, AFailedWriteBreaksTheEntryIsAdded)
{
    fuzz::ScratchDataHome(); // made here, so the child's abort leaves nothing behind
    // A score, a text of 60 letters and an empty file: the new file's 71 bytes pass the limit of 40.
    std::vector<uint8_t> input = {100, 0, 0, 0, 60};
    input.insert(input.end(), 60, 'A');
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40, 40};
        if (setrlimit(RLIMIT_FSIZE, &limit) == 0)
            fuzz::LeaderboardFile(input.data(), input.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << said;
    EXPECT_NE(said.find("the entry is added"), std::string::npos) << said;
}

} // namespace
