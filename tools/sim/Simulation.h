#pragma once
// One game process without a window: the game on stand-in elements and devices, a virtual clock
// that each tick advances by 30 ms, the play button, the two option items and the name entry. The
// runner, its tests and the benchmark drive games through it.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "game/Game.h"
#include "game/Random.h"
#include "game/headless/StandIns.h"
#include "game/headless/TileArray.h"

namespace VarnocleSim {

// The virtual clock's start: a fixed time, so that a run with a seed repeats exactly.
constexpr int64_t ClockStartMs = 1767268800000; // 2026-01-01 12:00
constexpr int64_t TickMs = 30;

class Simulation {
public:
    // Builds the playfield as the main form does at start-up, loads the leaderboard for the ticker
    // and shows the title picture. Without a seed the random source seeds from the calendar time.
    explicit Simulation(std::optional<uint32_t> seed);

    // The play button, by its caption: starts a game under "GIOCA", abandons one under "ABBANDONA".
    // Returns true when it started a game.
    bool ClickPlay();
    // The option items: each choice toggles the check mark; "Vite infinite" is greyed during a game.
    void ChooseInfiniteLives();
    void ChooseJoystick();
    void HoldKeys(const std::set<int>& keys) { keyboard.down = keys; }

    // While the name entry is open the main window is disabled.
    bool NameEntryOpen() const { return window.nameEntryOpen; }
    // Types the name and presses Enter (when it is accepted the entry closes), or, without a name,
    // closes it from its title bar; either way the game is recorded as the entry goes.
    void HandleNameEntry(const std::optional<std::string>& name);

    // Advances the clock by one tick and runs the game's tick.
    void RunTick();

    // The status line and the 15 rows of tiles, then an empty line.
    std::string Frame() const;

    int64_t NextTickTimeMs() const { return clock.nowMs + TickMs; }

    MyGame::TileArray tiles;
    MyGame::TextHolder cellScore, cellLevel, cellLives, cellMessage, cellTicker;
    MyGame::TextHolder buttonPlay{"GIOCA"};
    MyGame::ItemHolder itemInfiniteLives;
    MyGame::ItemHolder itemJoystick;
    MyGame::WindowRecorder window;
    MyGame::ManualClock clock{ClockStartMs};
    MyGame::SeededRandom random;
    MyGame::HeldKeys keyboard;
    MyGame::JoystickModel joysticks;
    MyGame::SoundLog sound;
    MyGame::Game game;
    int64_t tick = 0;
};

char TileCharacter(MyGame::Sprite sprite);

} // namespace VarnocleSim
