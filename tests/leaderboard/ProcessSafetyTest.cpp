/*
 * Checks the leaderboard file when several processes use it: a saving process killed at random
 * moments must leave either the old or the new file whole, and two processes adding at once must
 * keep every result. Each test forks children that run their own Leaderboard on the shared file,
 * and pipes decide when the parent or the children may go on. The parent judges the file only
 * after waitpid has reaped the children.
 */
#include "leaderboard/GameRecord.h"
#include "leaderboard/Ranking.h"

#include "ScratchDataHome.h"

#include <algorithm>
#include <csignal>
#include <random>

using namespace VornUtility;

namespace {

using Lines = std::vector<std::string>;

class ProcessSafety : public ScratchDataHome {};

// Long lines make each save take long enough for many kills to land in the middle of one.
Lines FullList(char name)
{
    Lines lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(EntryLine(1000 * (10 - i), std::string(2000, name)));
    return lines;
}

TEST_F(ProcessSafety, KilledWhileSavingLeavesTheOldOrTheNewFileWhole)
{
    const Lines first = FullList('A');
    const Lines second = FullList('B');
    const std::string firstBytes = WithLineEnds(first);
    const std::string secondBytes = WithLineEnds(second);
    // The child's first save writes the second list over this first one, so even the first kill
    // can land while one whole list is being replaced by the other.
    ASSERT_TRUE(Leaderboard(ProgramFolder).Save(first));

    // A fixed seed makes the delays, and so a failing round, repeat from run to run.
    std::mt19937 random(20260612);
    std::uniform_int_distribution<int> delayUs(0, 2000);
    int seenFirst = 0;
    int seenSecond = 0;
    constexpr int kills = 200;
    for (int round = 0; round < kills; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Leaderboard leaderboard(ProgramFolder);
            // The child saves second, first, second, ... without end and never leaves this block;
            // only SIGKILL stops it.
            for (bool odd = false;; odd = !odd) {
                leaderboard.Save(odd ? first : second);
                if (ready[1] >= 0) { // from the first save on, a kill may find a save under way
                    (void)!write(ready[1], "x", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        // With its own write end closed, the parent's read returns either the child's byte or end
        // of file if the child dies first.
        close(ready[1]);
        char byte;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        // The kill lands between 0 and 2000 microseconds after the child's first save finished,
        // somewhere in a later save.
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        // Reaping the child first means no save is still changing the file while it is read.
        waitpid(child, nullptr, 0);

        const std::string bytes = Read(FilePath());
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "after kill " << round << " the file holds " << bytes.size() << " bytes";
        (bytes == firstBytes ? seenFirst : seenSecond)++;
    }
    // Seeing both lists over 200 kills shows the kills landed at different points of the
    // alternation, not always on the same list.
    EXPECT_GT(seenFirst, 0);
    EXPECT_GT(seenSecond, 0);
    const Lines loaded = Leaderboard(ProgramFolder).Load();
    EXPECT_TRUE(loaded == first || loaded == second);
}

TEST_F(ProcessSafety, TwoProcessesAddingAtOnceKeepEveryResult)
{
    constexpr int rounds = 4;
    constexpr int perProcess = 5; // ten in all: every one fits
    for (int round = 0; round < rounds; ++round) {
        // Each round starts without a file, so one round's results cannot fill the next.
        std::filesystem::remove(FilePath());
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t children[2];
        Lines expected;
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < perProcess; ++i)
                expected.push_back(EntryLine(100 * (p * perProcess + i + 1), GameEntryText(p ? "PIPPO" : "PLUTO", 1)));
            // Each child keeps the p it was forked with, so child 0 adds 100 to 500 as PLUTO and
            // child 1 adds 600 to 1000 as PIPPO.
            children[p] = fork();
            ASSERT_GE(children[p], 0);
            if (children[p] == 0) {
                close(start[1]);
                char byte;
                (void)!read(start[0], &byte, 1); // both wait here, then go together
                int failures = 0;
                for (int i = 0; i < perProcess; ++i)
                    failures += !Leaderboard(ProgramFolder).AddEntry(100 * (p * perProcess + i + 1),
                                                                     GameEntryText(p ? "PIPPO" : "PLUTO", 1));
                // _exit ends the child without running the exit-time handlers it inherited from
                // the test process.
                _exit(failures);
            }
        }
        close(start[0]);
        close(start[1]); // releases both at once
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        // Sorted in EntryOrder, the ten expected lines are the only list Load may return if no
        // result was lost or overwritten.
        std::sort(expected.begin(), expected.end(), EntryOrder);
        ASSERT_EQ(Leaderboard(ProgramFolder).Load(), expected) << "round " << round;
    }
}

} // namespace
