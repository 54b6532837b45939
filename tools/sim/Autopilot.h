#pragma once
// The runner's player: before each tick it chooses the keys to hold, from what a player sees (the
// formation, the shot, the cannon) and the game's cadences. It looks ahead for the shot that meets
// an alien soonest and walks the cannon there; nothing it does reaches past the key state.

#include <cstdint>
#include <set>

#include "game/Game.h"

namespace VarnocleSim {

class Autopilot {
public:
    // The code to hold for the tick that runs at `tickTimeMs`; unchanged from the last call unless
    // that tick runs a player step.
    MyGame::InputCode Decide(const MyGame::Game& game, int64_t tickTimeMs);

private:
    MyGame::InputCode Plan(const MyGame::Game& game, int64_t tickTimeMs);
    MyGame::InputCode held = MyGame::InputCode::None;
};

// The virtual keys a player holds for an input code.
std::set<int> KeysFor(MyGame::InputCode code);

} // namespace VarnocleSim
