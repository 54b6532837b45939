#pragma once
// The game: its members and operations, run by the main form's 30 ms timer through Tick. The rules
// reach the screen and the machine only through GameElements and GameDevices, so the same code runs
// in the main form, in tests and in the headless runner.
//
// The variables the game keeps for the whole process (the cannon, the tick counters, the pause and
// bonus flags, the ticker position and the four stopwatches) are members here as well: the program
// has one game, and tests and the runner get a fresh set with each Game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Formation.h"
#include "game/GameDevices.h"
#include "game/GameElements.h"
#include "game/Input.h"
#include "game/Sprite.h"
#include "game/Stopwatch.h"
#include "leaderboard/Leaderboard.h"

namespace MyGame {

// The states of the flow, read from gameRunning, the pause flags and bonusActive.
enum class GameState { Title, Over, Playing, BonusRound, LifeLostPause, LevelDonePause, BonusPause };

const char* GameStateName(GameState state);

// Sound resources played by the game.
constexpr uint16_t SoundLanding = 1009;
constexpr uint16_t SoundHit = 1010;

// The game's timings, in milliseconds of its clock: each stopwatch must show more than its time.
constexpr int64_t PlayerStepMs = 150;       // between two moves of the cannon
constexpr int64_t TitleFrameMs = 1000;      // between two frames of the title animation
constexpr int64_t TickerStepMs = 5000;      // between two steps of the ticker
constexpr int64_t LifeLostPauseMs = 2000;   // after an alien lands
constexpr int64_t LevelDonePauseMs = 3000;  // after a level or a bonus round
constexpr int64_t BonusPauseMs = 3000;      // before a bonus round
// The shot and the formation move on the tick their counter passes this many ticks.
constexpr int32_t ShotStepTicks = 8;
constexpr int32_t FormationStepTicks = 16;

// The title picture: eight aliens in a clockwise ring around a cannon on tile 97.
constexpr int TitleCannonTile = 97;
constexpr int TitleRing[8] = {51, 53, 85, 115, 143, 141, 109, 79};

class Game {
public:
    Game(const GameElements& elements, const GameDevices& devices);

    // The timer's work, every 30 ms, also on the title screen.
    void Tick();

    // The play button: StartGame under "GIOCA", AbandonGame under "ABBANDONA".
    void StartGame();
    void AbandonGame();

    void StartLevel(bool skipBuild);
    void ClearPlayfield();
    void SetTile(int tile, Sprite sprite);
    void SetTile(int col, int row, Sprite sprite) { SetTile(TileIndex(col, row), sprite); }
    Sprite TileSprite(int col, int row) const;

    // Formations.
    void BuildLevel(int32_t type);
    void SpawnBonusAlien();

    // The three steps of a running tick and what they use.
    void PlayerStep();
    void ShotStep();
    void FormationStep();
    bool MoveCannon();
    bool MoveFormation();
    bool ShiftFormation(int32_t dCol, int32_t dRow);
    bool DrawFormation();

    // Hits, lives and the flow.
    bool HitTest();
    // After the shot is drawn on a tile: a hit counts in the bonus round, or clears the level
    // when it took the last alien.
    void ResolveShot();
    void LoseLife();
    void LevelCleared();
    void BonusKill();
    void EndBonusRound();
    void EndLifeLostPause();
    void EndLevelPause();
    void EndBonusPause();
    void GameOver();

    // Scene and HUD.
    void UpdateHud();
    void ShowTitle();
    void StepTitleAnimation();
    void StepTicker();

    InputCode PollInput();
    void PlayResourceSound(uint16_t id);

    // Run by the owner of the name entry when the entry goes away: records the finished game with
    // PlayerName and reloads leaderboardLines. Gives what kept the result out of the file, if
    // anything did; the game goes on the same either way, and telling the player is the owner's.
    std::optional<VornUtility::FileProblem> UpdateLeaderboard();
    // Fills leaderboardLines from the file, as the main form does at start-up.
    void LoadLeaderboard();

    GameState State() const;

    // The main form's game members.
    bool gameRunning = false;
    int32_t level = 0;
    int32_t score = 0;
    int32_t lives = 0;
    Formation formation;
    int32_t formationDirection = 0; // 0: left, 1: right
    int32_t shotCol = 0;
    int32_t shotRow = 0; // 0: no shot in flight
    bool joystickEnabled = false;
    bool infiniteLives = false;
    std::vector<std::string> leaderboardLines;

    // The game's process-wide variables.
    int32_t cannonCol = 1;
    int32_t cannonRow = 13;
    int32_t formationTicks = 0;
    int32_t shotTicks = 0;
    bool tickBusy = false;
    bool lifeLostPause = false;
    bool levelDonePause = false;
    bool bonusPause = false;
    bool bonusActive = false;
    int32_t bonusCount = 0;
    int32_t leaderboardIndex = 0;
    Stopwatch tickerWatch;
    Stopwatch titleWatch;
    Stopwatch pauseWatch;
    Stopwatch playerWatch;
    bool watchesStamped = false;

private:
    // The two branches met by a shot; true for a destroying hit.
    bool ApplyHit(Alien& alien);
    bool WatchShows(const Stopwatch& watch, int64_t moreThanMs) const;
    void RestartWatch(Stopwatch& watch);

    TileGrid* tiles;
    TextCell* cellScore;
    TextCell* cellLevel;
    TextCell* cellLives;
    TextCell* cellMessage;
    TextCell* cellTicker;
    TextCell* buttonPlay;
    MenuItemSwitch* itemInfiniteLives;
    MainWindow* mainWindow;
    GameDevices devices;
};

} // namespace MyGame
