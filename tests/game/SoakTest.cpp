// A million ticks of random keys, clicks, option changes and timer jitter on the rules alone, with
// the game's invariants checked after every tick. Half the games are played by the runner's
// autopilot with random keys mixed in, so that the later levels and the bonus rounds are reached.
#include <random>

#include "GameFixture.h"
#include "game/Input.h"
#include "game/Random.h"
#include "tools/sim/Autopilot.h"

namespace MyGame::Testing {
namespace {

// Enough ticks for the run to hold more than 50 games and reach level 7, as checked at the end.
constexpr int SoakTicks = 1000000;

class SoakTest : public GameFixture {
protected:
    // Empty when every invariant holds, else the first one broken.
    std::string Broken(const Game& played) const
    {
        // Each hit is worth 10 points, so any other remainder means a broken score.
        if (played.score < 0 || played.score % 10 != 0)
            return "score " + std::to_string(played.score);
        if (played.lives < 0)
            return "lives " + std::to_string(played.lives);
        // With no shot both coordinates are 0, with a shot both are nonzero; row 1 is never used,
        // row 12 is the launch row and 13 the last column.
        if ((played.shotRow == 0) != (played.shotCol == 0) || played.shotRow == 1 || played.shotRow < 0 || played.shotRow > 12
            || played.shotCol < 0 || played.shotCol > 13)
            return "shot at " + std::to_string(played.shotCol) + "," + std::to_string(played.shotRow);
        if (played.cannonCol < 1 || played.cannonCol > 13 || played.cannonRow != 13)
            return "cannon at " + std::to_string(played.cannonCol) + "," + std::to_string(played.cannonRow);
        for (const AlienGroup& group : played.formation)
            for (const Alien& alien : group)
                if (alien.alive && (alien.col < 1 || alien.col > 13 || alien.row < 1 || alien.row > 13))
                    return "alien at " + std::to_string(alien.col) + "," + std::to_string(alien.row);
        // Frame tiles must keep their starting sprites, and shot tiles are counted in the same
        // pass over the grid.
        int shots = 0;
        for (int row = 0; row < GridSize; ++row)
            for (int col = 0; col < GridSize; ++col) {
                Sprite sprite = At(col, row);
                bool border = row == 0 || row == 14 || col == 0 || col == 14;
                if (border && sprite != InitialSprite(col, row))
                    return "frame tile " + std::to_string(col) + "," + std::to_string(row);
                shots += sprite == Sprite::Shot;
            }
        // A scoring hit on the big red alien leaves its tile showing the shot until the alien moves.
        bool boss = played.level == 7 && CountAlive(played.formation) > 0;
        if (shots > (boss ? 2 : 1))
            return std::to_string(shots) + " shots";
        // At most one of the three pauses may be active while a game runs.
        int pauses = played.lifeLostPause + played.levelDonePause + played.bonusPause;
        if (played.gameRunning && pauses > 1)
            return "two pauses at once";
        GameState state = played.State();
        if (state < GameState::Title || state > GameState::BonusPause)
            return "state";
        // The play button reads ABBANDONA exactly while a game runs, and the infinite-lives item
        // is disabled exactly then.
        if (played.gameRunning != (buttonPlay.text == "ABBANDONA") || played.gameRunning == itemInfiniteLives.enabled)
            return "button or menu item out of step";
        if (played.gameRunning && (played.level < 1 || played.level > 7))
            return "level " + std::to_string(played.level);
        return "";
    }
};

TEST_F(SoakTest, RandomPlayKeepsEveryInvariant)
{
    // Keeps the leaderboard that name entries write inside this test's own folder.
    TemporaryDataHome dataHome;
    // Seeding both the test's dice and the game's random source with one fixed value makes any
    // failure repeat on rerun.
    const uint32_t seed = 20261212;
    std::mt19937 dice(seed);
    SeededRandom gameRandom(seed);
    Game soaked(GameElements{&tiles, &cellScore, &cellLevel, &cellLives, &cellMessage, &cellTicker, &buttonPlay,
                             &itemInfiniteLives, &window},
                GameDevices{&clock, &gameRandom, &keyboard, &joysticks, &sound});
    soaked.ShowTitle();
    sound.keep = false;
    joysticks.caps[0] = JoystickCaps{0, 65535, 0, 65535, 0, 65535};

    const int keys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeyLeftControl, KeyRightControl};
    int games = 0, nameEntries = 0, maxLevel = 0;
    bool piloted = false;
    VarnocleSim::Autopilot autopilot;
    // Gives a value in 0..sides−1.
    auto roll = [&](uint32_t sides) { return dice() % sides; };
    for (int tick = 1; tick <= SoakTicks; ++tick) {
        // In a piloted game 9 ticks in 10 use the autopilot and the rest fall through to random
        // keys.
        if (piloted && soaked.gameRunning && roll(10) != 0) {
            keyboard.down.clear();
            // The autopilot decides for the time of the coming tick, 30 ms ahead.
            InputCode code = autopilot.Decide(soaked, clock.nowMs + 30);
            if (code == InputCode::Fire)
                keyboard.down.insert(KeyLeftControl);
            else if (code != InputCode::None)
                keyboard.down.insert(code == InputCode::Left ? KeyLeft : KeyRight);
        } else if (roll(8) == 0) {
            keyboard.down.clear();
            for (int key : keys)
                if (roll(key == KeyLeftControl ? 2 : 4) == 0)
                    keyboard.down.insert(key);
        }
        if (roll(50) == 0)
            keyboard.foreground = piloted || roll(4) != 0;
        if (buttonPlay.text == "ABBANDONA") {
            // Abandoning a piloted game is ten times rarer, so its games last long enough to reach
            // the later levels.
            if (roll(piloted ? 40000 : 4000) == 0)
                soaked.AbandonGame();
        } else if (!window.nameEntryOpen && roll(300) == 0) {
            soaked.StartGame();
            piloted = roll(2) == 0;
            ++games;
        }
        // The option changes only while its menu item is enabled, that is, while no game runs.
        if (roll(3000) == 0 && itemInfiniteLives.enabled)
            soaked.infiniteLives = !soaked.infiniteLives;
        if (roll(3000) == 0)
            soaked.joystickEnabled = !soaked.joystickEnabled;
        if (roll(100) == 0) {
            // Draws 0, 1 or 2 devices and a random position for joystick 0, sometimes with button
            // value 1.
            joysticks.devices = roll(3);
            joysticks.answers[0] = roll(2) == 0;
            joysticks.positions[0] = JoystickPosition{static_cast<uint32_t>(dice() % 65536),
                                                      static_cast<uint32_t>(dice() % 65536), 0, roll(4) == 0 ? 1u : 0u};
        }
        // Closes an open name entry on the next tick and records the score.
        if (window.nameEntryOpen) {
            window.nameEntryOpen = false;
            soaked.UpdateLeaderboard();
            ++nameEntries;
        }
        // The timer is not exact: ticks come 20 to 40 ms apart.
        clock.Advance(20 + roll(21));
        soaked.Tick();
        maxLevel = std::max(maxLevel, soaked.level);

        std::string broken = Broken(soaked);
        if (!broken.empty()) {
            // Reports the tick and seed so the broken state can be found again.
            FAIL() << "tick " << tick << " (seed " << seed << "): " << broken;
        }
    }
    // These checks show the random starts happened often and the autopilot reached the last level.
    EXPECT_GT(games, 50);
    EXPECT_EQ(maxLevel, 7);
    RecordProperty("games", games);
    RecordProperty("nameEntries", nameEntries);
    RecordProperty("maxLevel", maxLevel);
}

} // namespace
} // namespace MyGame::Testing
