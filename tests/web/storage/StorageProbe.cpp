// A page of the leaderboard alone, built for the browser, that storage_test.py drives from two tabs:
// main reports what the folder held before it ran, and the page calls the leaderboard through the
// exported functions below (with ccall's async option, since they wait for the browser).
#include "leaderboard/Leaderboard.h"
#include "leaderboard/GameRecord.h"
#include "platform/shell/FileLock.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string answer; // what the last call hands the page, valid until the next call
std::unique_ptr<platform::FileLock> holding;

const char* Joined(const std::vector<std::string>& lines)
{
    answer.clear();
    for (const std::string& line : lines)
        answer += line + "\n";
    return answer.c_str();
}

std::filesystem::path LockPath()
{
    VornUtility::Leaderboard leaderboard(VornUtility::ProgramFolder);
    return leaderboard.DataFolder() / VornUtility::LeaderboardLockName;
}

} // namespace

// Tells the page that main runs, with the lines the folder held before it.
EM_JS(void, probe_started, (const char* lines), { window.probeLinesAtStart = UTF8ToString(lines); });

extern "C" {

// The leaderboard's lines, one per line.
EMSCRIPTEN_KEEPALIVE const char* probe_lines()
{
    return Joined(VornUtility::Leaderboard(VornUtility::ProgramFolder).Load());
}

// "saved", or "failed: " and the reason the leaderboard gives.
EMSCRIPTEN_KEEPALIVE const char* probe_add(int score, const char* name)
{
    VornUtility::Leaderboard leaderboard(VornUtility::ProgramFolder);
    answer = leaderboard.AddEntry(score, name) ? "saved" : "failed: " + leaderboard.problem.reason.message();
    return answer.c_str();
}

// Takes the leaderboard's lock and keeps it until probe_let_go; 1 when it is held.
EMSCRIPTEN_KEEPALIVE int probe_hold(int patienceMs)
{
    holding = std::make_unique<platform::FileLock>(LockPath(), patienceMs);
    return holding->Held() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void probe_let_go() { holding.reset(); }

} // extern "C"

int main()
{
    // What the page's folder held when main started: loaded from storage before it, or not at all.
    probe_started(probe_lines());
    return 0;
}
