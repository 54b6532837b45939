#pragma once
// A game on stand-in elements and a virtual clock, with helpers to drive ticks and to place aliens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "TemporaryDataHome.h"
#include "game/Game.h"
#include "StandIns.h"
#include "TileArray.h"

namespace MyGame::Testing {

// Answers from a queue (then 0), so a test chooses every random draw.
class QueuedRandom : public RandomSource {
public:
    int32_t Rand() override
    {
        ++draws;
        if (values.empty())
            return 0;
        int32_t value = values.front();
        values.pop_front();
        return value;
    }
    std::deque<int32_t> values;
    int draws = 0;
};

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
        : game(GameElements{&tiles, &cellScore, &cellLevel, &cellLives, &cellMessage, &cellTicker, &buttonPlay,
                            &itemInfiniteLives, &window},
               GameDevices{&clock, &random, &keyboard, &joysticks, &sound})
    {
        game.ShowTitle();
    }

    // One timer tick, 30 ms after the last.
    void RunTicks(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            game.Tick();
        }
    }

    // Runs ticks until `done` holds, at most `limit`; returns the ticks run.
    template <typename Condition>
    int RunUntil(Condition done, int limit = 100000)
    {
        int ticks = 0;
        while (!done() && ticks < limit) {
            RunTicks();
            ++ticks;
        }
        return ticks;
    }

    void Hold(std::set<int> keys) { keyboard.down = std::move(keys); }

    Sprite At(int col, int row) const { return tiles.TileSprite(TileIndex(col, row)); }

    // A formation of single-alien groups, drawn as a builder would.
    void PlaceAliens(std::initializer_list<Alien> aliens)
    {
        game.formation.clear();
        for (const Alien& alien : aliens)
            game.formation.push_back(AlienGroup{alien});
        game.DrawFormation();
    }

    static Alien Make(int col, int row, Sprite sprite = Sprite::WhiteAlien, int hitsLeft = 0, bool scorePerHit = false)
    {
        return Alien{col, row, 0, 0, sprite, hitsLeft, scorePerHit, true};
    }

    // Puts the shot at (col, row) as a shot step would have drawn it.
    void PlaceShot(int col, int row)
    {
        game.shotCol = col;
        game.shotRow = row;
        game.SetTile(col, row, Sprite::Shot);
    }

    TileArray tiles;
    TextHolder cellScore, cellLevel, cellLives, cellMessage, cellTicker;
    TextHolder buttonPlay{"GIOCA"};
    ItemHolder itemInfiniteLives;
    WindowRecorder window;
    ManualClock clock{1000000};
    QueuedRandom random;
    HeldKeys keyboard;
    JoystickModel joysticks;
    SoundLog sound;
    Game game;
};

// The leaderboard goes to a folder of the test's own.
class TemporaryDataHome : public test_support::TemporaryDataHome {
public:
    std::filesystem::path File() const { return std::filesystem::path(Path()) / "Varnocle" / "Score" / "Classifica.txt"; }
};

} // namespace MyGame::Testing
