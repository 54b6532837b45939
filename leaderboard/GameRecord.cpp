/*
 * Formats the text of a finished game's entry and adds it to the program's leaderboard under its
 * lock, then reads the file back for the ticker.
 */
#include "leaderboard/GameRecord.h"

#include "leaderboard/Leaderboard.h"
#include "leaderboard/Ranking.h"
#include "toolkit/TextRules.h"

namespace VornUtility {

std::string GameEntryText(const std::string& name, int32_t level)
{
    constexpr size_t nameWidth = 12;
    return PadRight(name, ' ', nameWidth) + " Livello " + NumberText(level);
}

RecordedGame RecordGame(int32_t score, int32_t level, const std::string& name)
{
    Leaderboard leaderboard(ProgramFolder);
    RecordedGame recorded;
    if (!leaderboard.AddEntry(score, GameEntryText(name, level)))
        recorded.notSaved = leaderboard.problem;
    // This runs after notSaved is taken, because Load clears problem. It also runs when the add
    // failed.
    recorded.lines = leaderboard.Load();
    return recorded;
}

} // namespace VornUtility
