#include "tools/sim/Autopilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace VarnocleSim {

using MyGame::Game;
using MyGame::InputCode;

namespace {

constexpr int ShotEvery = 9;
constexpr int FormationEvery = 17;
constexpr int PlayerEvery = 6; // more than 150 ms at 30 ms a tick
constexpr int Snapshots = 12;
constexpr int NoHit = 1 << 30;

struct Position {
    int32_t col;
    int32_t row;
};

// Where the live aliens will be after each of the next formation steps, as occupancy bits per row.
struct Lookahead {
    std::array<std::array<uint16_t, 15>, Snapshots + 1> occupied{};
    int firstFormationStep = 0; // tick offset of the next formation step
    int firstShotStep = 0;

    bool Occupied(int snapshot, int col, int row) const
    {
        if (snapshot > Snapshots || row < 0 || row > 14)
            return false;
        return (occupied[static_cast<size_t>(snapshot)][static_cast<size_t>(row)] >> col) & 1u;
    }

    // Formation steps that run at ticks before `tick`.
    int StepsBefore(int tick) const
    {
        return tick > firstFormationStep ? (tick - firstFormationStep + FormationEvery - 1) / FormationEvery : 0;
    }

    // Follows a shot standing at (col, row) from tick `from` on; `fired` says it was just placed by a
    // player step of that tick, so it is tested there at once. Returns the tick it meets an alien,
    // or NoHit; `endTick` receives the tick at which the shot is gone either way.
    int Fly(int col, int row, int from, bool fired, int& endTick) const
    {
        endTick = NoHit;
        if (fired && Occupied(StepsBefore(from), col, row)) {
            endTick = from;
            return from;
        }
        int shot = firstShotStep;
        while (shot < from)
            shot += ShotEvery;
        int formationStep = firstFormationStep;
        int index = 0;
        while (formationStep < from) {
            formationStep += FormationEvery;
            ++index;
        }
        for (int guard = 0; guard < 64; ++guard) {
            if (shot <= formationStep) {
                row -= 1;
                if (row == 1) {
                    endTick = shot;
                    return NoHit;
                }
                if (Occupied(StepsBefore(shot), col, row)) {
                    endTick = shot;
                    return shot;
                }
                shot += ShotEvery;
            } else {
                ++index;
                if (index > Snapshots)
                    return NoHit;
                if (Occupied(index, col, row)) {
                    endTick = formationStep;
                    return formationStep;
                }
                formationStep += FormationEvery;
            }
        }
        return NoHit;
    }
};

void Mark(Lookahead& ahead, int snapshot, const std::vector<Position>& aliens)
{
    for (const Position& alien : aliens)
        if (alien.row >= 0 && alien.row <= 14 && alien.col >= 0 && alien.col <= 14)
            ahead.occupied[static_cast<size_t>(snapshot)][static_cast<size_t>(alien.row)] |=
                static_cast<uint16_t>(1u << alien.col);
}

// One formation move on the live positions, as the formation step makes it.
void Move(std::vector<Position>& aliens, int32_t& direction, bool bonus)
{
    if (aliens.empty())
        return;
    int32_t left = 13, right = 1;
    for (const Position& alien : aliens) {
        left = std::min(left, alien.col);
        right = std::max(right, alien.col);
    }
    bool atEdge = direction == 0 ? left == 1 : right == 13;
    if (atEdge && bonus) {
        aliens.clear();
        return;
    }
    int32_t dCol = atEdge ? 0 : (direction == 0 ? -1 : 1);
    int32_t dRow = atEdge ? 1 : 0;
    if (atEdge)
        direction = direction == 0 ? 1 : 0;
    for (Position& alien : aliens) {
        alien.col += dCol;
        alien.row = std::min(alien.row + dRow, 13);
    }
}

} // namespace

InputCode Autopilot::Decide(const Game& game, int64_t tickTimeMs)
{
    if (!game.gameRunning) {
        held = InputCode::None;
        return held;
    }
    if (game.playerWatch.Shows(tickTimeMs, MyGame::PlayerStepMs))
        held = Plan(game, tickTimeMs);
    return held;
}

InputCode Autopilot::Plan(const Game& game, int64_t)
{
    Lookahead ahead;
    ahead.firstShotStep = std::max(0, MyGame::ShotStepTicks - game.shotTicks);
    ahead.firstFormationStep = std::max(0, MyGame::FormationStepTicks - game.formationTicks);

    std::vector<Position> aliens;
    for (const MyGame::AlienGroup& group : game.formation)
        for (const MyGame::Alien& alien : group)
            if (alien.alive)
                aliens.push_back({alien.col, alien.row});
    int32_t direction = game.formationDirection;
    Mark(ahead, 0, aliens);
    for (int snapshot = 1; snapshot <= Snapshots; ++snapshot) {
        Move(aliens, direction, game.bonusActive);
        Mark(ahead, snapshot, aliens);
    }

    // The shot in flight must be gone before the next one can be fired.
    int freeAfter = -1;
    if (game.shotRow != 0) {
        int endTick = NoHit;
        ahead.Fly(game.shotCol, game.shotRow, 0, false, endTick);
        freeAfter = endTick;
    }

    // Player steps run at ticks 0, 6, 12, ... from here (this tick runs one). Try each step as the
    // firing one, with the cannon walked to any column it can reach by then.
    int bestHit = NoHit;
    int bestCol = game.cannonCol;
    int bestStep = 0;
    for (int step = 0; step < 24; ++step) {
        int fireTick = step * PlayerEvery;
        if (fireTick <= freeAfter)
            continue;
        for (int col = 1; col <= 13; ++col) {
            if (std::abs(col - game.cannonCol) > step)
                continue;
            int endTick = 0;
            int hit = ahead.Fly(col, 12, fireTick, true, endTick);
            if (hit < bestHit || (hit == bestHit && std::abs(col - game.cannonCol) < std::abs(bestCol - game.cannonCol))) {
                bestHit = hit;
                bestCol = col;
                bestStep = step;
            }
        }
        if (bestHit != NoHit && bestHit < fireTick)
            break; // later steps cannot do better
    }

    if (bestHit == NoHit) {
        // Nothing in reach yet: wait under the lowest alien.
        int32_t lowestRow = -1;
        for (const MyGame::AlienGroup& group : game.formation)
            for (const MyGame::Alien& alien : group)
                if (alien.alive && (alien.row > lowestRow
                                    || (alien.row == lowestRow && std::abs(alien.col - game.cannonCol)
                                                                  < std::abs(bestCol - game.cannonCol)))) {
                    lowestRow = alien.row;
                    bestCol = alien.col;
                }
        bestStep = 1;
    }
    if (bestStep == 0 && bestCol == game.cannonCol)
        return InputCode::Fire;
    if (bestCol > game.cannonCol)
        return InputCode::Right;
    if (bestCol < game.cannonCol)
        return InputCode::Left;
    return InputCode::None;
}

std::set<int> KeysFor(InputCode code)
{
    switch (code) {
    case InputCode::Left: return {MyGame::KeyLeft};
    case InputCode::Right: return {MyGame::KeyRight};
    case InputCode::Up: return {MyGame::KeyUp};
    case InputCode::Down: return {MyGame::KeyDown};
    case InputCode::Fire: return {MyGame::KeyLeftControl};
    case InputCode::None: break;
    }
    return {};
}

} // namespace VarnocleSim
