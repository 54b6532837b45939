// The finished game into the leaderboard, and the lines the ticker shows.
#include "game/Game.h"
#include "leaderboard/GameRecord.h"
#include "leaderboard/Leaderboard.h"
#include "leaderboard/PlayerName.h"

namespace MyGame {

void Game::UpdateLeaderboard()
{
    VornUtility::Leaderboard board(VornUtility::ProgramFolder);
    board.AddEntry(score, VornUtility::GameEntryText(VornUtility::PlayerName, level));
    leaderboardLines = board.Load();
}

void Game::LoadLeaderboard()
{
    leaderboardLines = VornUtility::Leaderboard(VornUtility::ProgramFolder).Load();
}

} // namespace MyGame
