// The finished game into the leaderboard, and the lines the ticker shows.
#include "game/Game.h"
#include "leaderboard/GameRecord.h"
#include "leaderboard/Leaderboard.h"
#include "leaderboard/PlayerName.h"

namespace MyGame {

std::optional<VornUtility::FileProblem> Game::UpdateLeaderboard()
{
    VornUtility::RecordedGame recorded = VornUtility::RecordGame(score, level, VornUtility::PlayerName);
    leaderboardLines = std::move(recorded.lines);
    return recorded.notSaved;
}

void Game::LoadLeaderboard()
{
    leaderboardLines = VornUtility::Leaderboard(VornUtility::ProgramFolder).Load();
}

} // namespace MyGame
