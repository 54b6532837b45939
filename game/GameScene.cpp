// What the player sees and what the game reads: HUD texts, the title picture and its animation, the
// leaderboard ticker, and the input poll.
#include "game/Game.h"
#include "toolkit/TextRules.h"

namespace MyGame {

using VornUtility::NumberText;
using VornUtility::ZeroPadded;

void Game::UpdateHud()
{
    cellScore->SetText("Punteggio: " + ZeroPadded(score, 5));
    cellLevel->SetText("Livello: " + ZeroPadded(level, 2));
    cellLives->SetText("Vite: " + NumberText(lives));
}

void Game::ShowTitle()
{
    ClearPlayfield();
    SetTile(51, Sprite::GreenAlien);
    for (int i = 1; i < 8; ++i)
        SetTile(TitleRing[i], Sprite::WhiteAlien);
    SetTile(TitleCannonTile, Sprite::Cannon);
    cellMessage->SetText("");
}

namespace {

bool StepTitleRing(TileGrid& tiles, int tile, bool carry)
{
    if (carry) {
        tiles.SetTile(tile, Sprite::GreenAlien);
        return false;
    }
    if (tiles.TileSprite(tile) == Sprite::GreenAlien) {
        tiles.SetTile(tile, Sprite::WhiteAlien);
        return true;
    }
    return false;
}

} // namespace

void Game::StepTitleAnimation()
{
    // Only while the title picture is up: after a game the playfield keeps the last picture.
    if (tiles->TileSprite(TitleCannonTile) != Sprite::Cannon)
        return;
    bool carry = false;
    for (int tile : TitleRing)
        carry = StepTitleRing(*tiles, tile, carry);
    StepTitleRing(*tiles, TitleRing[0], carry); // closes the ring from the last tile to the first
}

void Game::StepTicker()
{
    auto lines = static_cast<int32_t>(leaderboardLines.size());
    if (lines == 0)
        return;
    if (leaderboardIndex > lines - 1) {
        cellTicker->SetText("");
        leaderboardIndex = 0;
        return;
    }
    cellTicker->SetText("Classifica: " + NumberText(leaderboardIndex + 1) + "\xB0 Punteggio "
                        + leaderboardLines[static_cast<size_t>(leaderboardIndex)]);
    leaderboardIndex += 1;
}

InputCode Game::PollInput()
{
    InputCode code = InputCode::None;
    JoystickState state;
    if (joystickEnabled) {
        state.id = FindJoystick(*devices.joysticks);
        if (state.id != -1)
            state.capsValid = devices.joysticks->JoyGetDevCaps(static_cast<uint32_t>(state.id), state.caps) == 0;
    }
    // The joystick is read afresh for each check whose key part failed.
    auto holds = [&](int key, auto joystickCondition) {
        if (devices.keyboard->MainWindowIsForeground() && devices.keyboard->GetKeyState(key) < 0)
            return true;
        return state.capsValid && ReadJoystick(*devices.joysticks, state, state.id) && joystickCondition();
    };
    if (holds(KeyLeft, [&] { return state.x < 0; }))
        code = InputCode::Left;
    if (holds(KeyUp, [&] { return state.y < 0; }))
        code = InputCode::Up;
    if (holds(KeyRight, [&] { return state.x > 0; }))
        code = InputCode::Right;
    if (holds(KeyDown, [&] { return state.y > 0; }))
        code = InputCode::Down;
    if (holds(KeyLeftControl, [&] { return state.buttons != 0; }))
        return InputCode::Fire;
    return code;
}

} // namespace MyGame
