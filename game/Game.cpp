/*
 * A timer-driven state machine. Tick moves the ticker and the title animation, ends a pause once
 * its stopwatch passes its length, and during play steps the player by time and the shots and
 * formation by tick count. The state is held in flags: gameRunning, three pauses and bonusActive,
 * with the title told from game over by the title cannon tile. LevelCleared, EndBonusRound and the
 * End...Pause methods carry play from level to level. All drawing goes through the element
 * adapters and all timing through the devices' clock.
 */
#include "game/Game.h"

namespace MyGame {

const char* GameStateName(GameState state)
{
    switch (state) {
    case GameState::Title: return "Title";
    case GameState::Over: return "Over";
    case GameState::Playing: return "Playing";
    case GameState::BonusRound: return "BonusRound";
    case GameState::LifeLostPause: return "LifeLostPause";
    case GameState::LevelDonePause: return "LevelDonePause";
    case GameState::BonusPause: return "BonusPause";
    }
    // Reached only for a value outside the enumeration.
    return "Title";
}

Game::Game(const GameElements& elements, const GameDevices& gameDevices)
    : tiles(elements.tiles), cellScore(elements.cellScore), cellLevel(elements.cellLevel),
      cellLives(elements.cellLives), cellMessage(elements.cellMessage), cellTicker(elements.cellTicker),
      buttonPlay(elements.buttonPlay), itemInfiniteLives(elements.itemInfiniteLives),
      mainWindow(elements.mainWindow), devices(gameDevices)
{
}

// The checks run in priority order, so a pause flag hides bonusActive. When no game runs, the
// title shows the cannon on its tile and game over does not.
GameState Game::State() const
{
    if (!gameRunning)
        return tiles->TileSprite(TitleCannonTile) == Sprite::Cannon ? GameState::Title : GameState::Over;
    if (lifeLostPause)
        return GameState::LifeLostPause;
    if (levelDonePause)
        return GameState::LevelDonePause;
    if (bonusPause)
        return GameState::BonusPause;
    return bonusActive ? GameState::BonusRound : GameState::Playing;
}

bool Game::WatchShows(const Stopwatch& watch, int64_t moreThanMs) const
{
    return watch.Shows(devices.clock->NowMs(), moreThanMs);
}

void Game::RestartWatch(Stopwatch& watch)
{
    watch.Restart(devices.clock->NowMs());
}

void Game::Tick()
{
    // The stopwatches are stamped on the first tick, not in the constructor, so their first
    // intervals count from the first tick.
    if (!watchesStamped) {
        watchesStamped = true;
        RestartWatch(playerWatch);
        RestartWatch(pauseWatch);
        RestartWatch(titleWatch);
        RestartWatch(tickerWatch);
    }
    // A tick that arrives while another is still running returns at once.
    if (tickBusy)
        return;
    tickBusy = true;

    if (!gameRunning) {
        // While no game runs, the cannon position stays at column 1, row 13.
        cannonCol = 1;
        cannonRow = 13;
    }
    if (WatchShows(tickerWatch, TickerStepMs)) {
        RestartWatch(tickerWatch);
        StepTicker();
    }
    // A pause ends only while its game runs: a game abandoned in the last tick of a pause stays
    // abandoned, instead of drawing the next formation over the title or running its game over.
    if (gameRunning && lifeLostPause && WatchShows(pauseWatch, LifeLostPauseMs))
        EndLifeLostPause();
    if (gameRunning && levelDonePause && WatchShows(pauseWatch, LevelDonePauseMs))
        EndLevelPause();
    if (gameRunning && bonusPause && WatchShows(pauseWatch, BonusPauseMs))
        EndBonusPause();
    if (!gameRunning && WatchShows(titleWatch, TitleFrameMs)) {
        StepTitleAnimation();
        RestartWatch(titleWatch);
    }

    if (gameRunning) {
        if (!lifeLostPause && !levelDonePause && !bonusPause) {
            // Shots and formation count ticks, so their speed follows the timer's rate. A step
            // runs once its counter exceeds the limit and then resets to 0, so a limit of N gives
            // a step every N + 1 ticks. The player moves by elapsed time instead.
            formationTicks += 1;
            shotTicks += 1;
            if (WatchShows(playerWatch, PlayerStepMs))
                PlayerStep();
            if (shotTicks > ShotStepTicks) {
                ShotStep();
                shotTicks = 0;
            }
            if (formationTicks > FormationStepTicks) {
                FormationStep();
                formationTicks = 0;
            }
        }
    } else {
        // Outside a game the counters and the bonus and pause flags reset, so the next StartGame
        // begins clean.
        shotTicks = 0;
        formationTicks = 0;
        bonusCount = 0;
        lifeLostPause = false;
        levelDonePause = false;
        bonusPause = false;
        bonusActive = false;
    }
    tickBusy = false;
}

void Game::StartGame()
{
    // The lives are fixed at the start, and the option's menu item stays disabled until the game
    // ends or is abandoned.
    lives = infiniteLives ? 999 : 3;
    score = 0;
    level = 1;
    itemInfiniteLives->SetEnabled(false);
    StartLevel(false);
    gameRunning = true;
    buttonPlay->SetText("ABBANDONA");
    mainWindow->Focus();
}

void Game::AbandonGame()
{
    gameRunning = false;
    buttonPlay->SetText("GIOCA");
    ShowTitle();
    itemInfiniteLives->SetEnabled(true);
}

// With skipBuild the playfield is cleared but no level formation is built; EndBonusPause uses this
// for the bonus round.
void Game::StartLevel(bool skipBuild)
{
    UpdateHud();
    ClearPlayfield();
    if (!skipBuild)
        BuildLevel(level);
    cellMessage->SetText("");
}

void Game::ClearPlayfield()
{
    // Only tiles tagged "1" are blanked, so the other tiles keep their picture between levels.
    for (int tile = 0; tile < TileCount; ++tile)
        if (tiles->TileTag(tile) == "1")
            tiles->SetTile(tile, Sprite::Empty);
}

void Game::SetTile(int tile, Sprite sprite)
{
    tiles->SetTile(tile, sprite);
}

Sprite Game::TileSprite(int col, int row) const
{
    return tiles->TileSprite(TileIndex(col, row));
}

void Game::PlayResourceSound(uint16_t id)
{
    devices.sound->PlayResourceSound(id);
}

// The flow from level to level.

void Game::LevelCleared()
{
    // Example: clearing level 2 starts the bonus pause; EndBonusPause runs the bonus round, and
    // EndBonusRound moves to level 3 with a level-done pause. Clearing level 7 ends the game as
    // completed.
    if (level == 2 || level == 4) {
        bonusPause = true; // the level number stays until the bonus round is over
    } else if (level == 7) {
        GameOver();
        cellMessage->SetText("Gioco completato!");
    } else {
        level += 1;
        cellMessage->SetText("Livello completato");
        levelDonePause = true;
    }
    RestartWatch(pauseWatch);
    // The callers zero the tick counters of the steps still to come in this tick.
}

void Game::BonusKill()
{
    bonusCount += 1;
}

void Game::EndBonusRound()
{
    level += 1;
    cellMessage->SetText("Bonus completato");
    bonusActive = false;
    levelDonePause = true;
    RestartWatch(pauseWatch);
}

void Game::EndLifeLostPause()
{
    lifeLostPause = false;
    // With one life left the loss ends the game; otherwise a life is taken and the same level is
    // rebuilt.
    if (lives == 1) {
        GameOver();
    } else {
        lives -= 1;
        StartLevel(false);
    }
}

void Game::EndLevelPause()
{
    // The level was already raised by LevelCleared or EndBonusRound, so this builds the next one.
    StartLevel(false);
    levelDonePause = false;
}

void Game::EndBonusPause()
{
    StartLevel(true);
    bonusPause = false;
    cellMessage->SetText("Bonus...");
    bonusActive = true;
    // The kill counter restarts for each bonus round; BonusKill adds to it.
    bonusCount = 0;
}

void Game::GameOver()
{
    cellMessage->SetText("Fine gioco!");
    buttonPlay->SetText("GIOCA");
    gameRunning = false;
    itemInfiniteLives->SetEnabled(true);
    // A zero or negative score, or an infinite-lives game, ends without the name entry.
    if (score <= 0 || infiniteLives)
        return;
    mainWindow->OpenNameEntry();
}

} // namespace MyGame
