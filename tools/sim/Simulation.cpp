#include "tools/sim/Simulation.h"

#include "leaderboard/PlayerName.h"
#include "tools/sim/NameEntryModel.h"

namespace VarnocleSim {

using MyGame::Sprite;

Simulation::Simulation(std::optional<uint32_t> seed)
    : random(seed),
      game(MyGame::GameElements{&tiles, &cellScore, &cellLevel, &cellLives, &cellMessage, &cellTicker,
                                &buttonPlay, &itemInfiniteLives, &window},
           MyGame::GameDevices{&clock, &random, &keyboard, &joysticks, &sound})
{
    sound.keep = false; // a whole game plays thousands of cues; only their count is kept
    game.UpdateHud();
    game.LoadLeaderboard();
    game.ShowTitle();
}

bool Simulation::ClickPlay()
{
    if (buttonPlay.text == "ABBANDONA") {
        game.AbandonGame();
        return false;
    }
    game.StartGame();
    return true;
}

void Simulation::ChooseInfiniteLives()
{
    if (!itemInfiniteLives.enabled)
        return;
    itemInfiniteLives.checked = !itemInfiniteLives.checked;
    game.infiniteLives = itemInfiniteLives.checked;
}

void Simulation::ChooseJoystick()
{
    itemJoystick.checked = !itemJoystick.checked;
    game.joystickEnabled = itemJoystick.checked;
}

void Simulation::HandleNameEntry(const std::optional<std::string>& name)
{
    if (!window.nameEntryOpen)
        return;
    if (name) {
        NameEntryModel entry;
        for (char character : *name)
            entry.Type(character);
        if (!entry.PressEnter())
            return; // an empty name is ignored and the entry stays open
        VornUtility::PlayerName = entry.text;
    }
    window.nameEntryOpen = false;
    game.UpdateLeaderboard();
}

void Simulation::RunTick()
{
    clock.Advance(TickMs);
    game.Tick();
    ++tick;
}

char TileCharacter(Sprite sprite)
{
    switch (sprite) {
    case Sprite::Empty: return '.';
    case Sprite::WhiteAlien: return 'W';
    case Sprite::GreenAlien: return 'G';
    case Sprite::YellowAlien: return 'Y';
    case Sprite::Boss: return 'B';
    case Sprite::Cannon: return 'A';
    case Sprite::Shot: return '|';
    case Sprite::FrameTopLeft:
    case Sprite::FrameTopRight:
    case Sprite::FrameBottomLeft:
    case Sprite::FrameBottomRight: return '+';
    case Sprite::FrameLeft: return '[';
    case Sprite::FrameRight: return ']';
    case Sprite::FrameTop: return '-';
    case Sprite::FrameBottom: return '_';
    }
    return '?';
}

std::string Simulation::Frame() const
{
    std::string frame;
    frame.reserve(400);
    frame += "tick=" + std::to_string(tick) + " score=" + std::to_string(game.score)
             + " level=" + std::to_string(game.level) + " lives=" + std::to_string(game.lives)
             + " state=" + MyGame::GameStateName(game.State()) + " message=\"" + cellMessage.text
             + "\" button=\"" + buttonPlay.text + "\"\n";
    for (int row = 0; row < MyGame::GridSize; ++row) {
        for (int col = 0; col < MyGame::GridSize; ++col)
            frame += TileCharacter(tiles.TileSprite(MyGame::TileIndex(col, row)));
        frame += '\n';
    }
    frame += '\n';
    return frame;
}

} // namespace VarnocleSim
