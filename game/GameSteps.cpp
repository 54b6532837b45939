// The steps of a running tick: the cannon and the shot, the formation's moves, and the hit rules.
#include "game/Game.h"

namespace MyGame {

// Fire returns at once without moving the cannon. Left and Right are -1 and +1, so they are added
// straight to the column. Example: column 13 plus Right gives 14, which is rejected.
bool Game::MoveCannon()
{
    InputCode code = PollInput();
    if (code == InputCode::Fire)
        return true;
    if (code == InputCode::Left || code == InputCode::Right) {
        int32_t column = cannonCol + static_cast<int32_t>(code);
        if (column >= 1 && column <= 13)
            cannonCol = column;
    }
    return false;
}

void Game::PlayerStep()
{
    int32_t oldCol = cannonCol;
    int32_t oldRow = cannonRow;
    RestartWatch(playerWatch);
    // A new shot starts only when none is in flight. It starts on row 12, just above the cannon,
    // and is tested for a hit at once.
    if (MoveCannon() && shotRow == 0) {
        shotRow = 12;
        shotCol = cannonCol;
        SetTile(shotCol, 12, Sprite::Shot);
        ResolveShot();
    }
    // When the cannon did not move, its tile still shows Cannon, so nothing is redrawn.
    if (TileSprite(cannonCol, cannonRow) == Sprite::Empty) {
        SetTile(oldCol, oldRow, Sprite::Empty);
        SetTile(cannonCol, cannonRow, Sprite::Cannon);
    }
}

void Game::ShotStep()
{
    if (shotRow <= 0)
        return;
    SetTile(shotCol, shotRow, Sprite::Empty);
    shotRow -= 1;
    // A shot reaching row 1 leaves the field instead of being drawn there.
    if (shotRow == 1) {
        shotRow = 0;
        shotCol = 0;
        return;
    }
    SetTile(shotCol, shotRow, Sprite::Shot);
    ResolveShot();
}

void Game::ResolveShot()
{
    if (!HitTest())
        return;
    if (bonusActive) {
        BonusKill();
    } else if (CountAlive(formation) == 0) {
        LevelCleared();
        // No formation or shot step follows in this tick.
        formationTicks = 0;
        shotTicks = 0;
    }
}

void Game::FormationStep()
{
    // The move comes first, then the draw, then the count of survivors. An alien that steps onto
    // the shot's tile is hit during the draw.
    bool landed = MoveFormation();
    if (landed && bonusActive) {
        bonusCount += 1; // a bonus alien left the field: counted, and no life lost
        landed = false;
    }
    if (DrawFormation() && bonusActive)
        bonusCount += 1;
    int32_t alive = CountAlive(formation);
    if (!bonusActive) {
        if (alive == 0)
            LevelCleared();
    } else if (bonusCount == 10) {
        EndBonusRound();
    } else if (alive == 0) {
        SpawnBonusAlien();
        DrawFormation(); // a bonus alien destroyed as it enters is not counted
    }
    if (landed)
        LoseLife();
}

bool Game::MoveFormation()
{
    // At an edge, a normal formation reverses and drops one row. Example: direction 0 with its
    // leftmost alien at column 1 turns to direction 1 and shifts by (0, 1). A bonus alien at an
    // edge is erased and removed instead, and true is returned so that FormationStep counts it.
    bool atEdge = formationDirection == 0 ? LeftmostColumn(formation) == 1 : RightmostColumn(formation) == 13;
    if (!atEdge)
        return ShiftFormation(formationDirection == 0 ? -1 : 1, 0);
    if (!bonusActive) {
        formationDirection = formationDirection == 0 ? 1 : 0;
        return ShiftFormation(0, 1);
    }
    if (!formation.empty() && !formation.front().empty()) {
        const Alien& bonusAlien = formation.front().front();
        SetTile(bonusAlien.col, bonusAlien.row, Sprite::Empty);
    }
    formation.clear();
    return true;
}

bool Game::ShiftFormation(int32_t dCol, int32_t dRow)
{
    bool landed = false;
    for (AlienGroup& group : formation) {
        for (Alien& alien : group) {
            if (!alien.alive)
                continue;
            alien.col += dCol;
            alien.row += dRow;
            // Reaching row 13, the cannon's row, or stepping onto the cannon tile counts as
            // landing.
            if (alien.row >= 13) {
                alien.row = 13;
                landed = true;
            }
            if (TileSprite(alien.col, alien.row) == Sprite::Cannon)
                landed = true;
        }
    }
    return landed;
}

bool Game::DrawFormation()
{
    bool killed = false;
    // Groups are drawn last to first, so the earlier group shows on top where groups share tiles.
    for (auto group = formation.rbegin(); group != formation.rend(); ++group) {
        for (Alien& alien : *group) {
            if (!alien.alive)
                continue;
            // Column 0 is frame, never a field position, so prevCol 0 safely means "not yet
            // drawn".
            if (alien.prevCol != 0)
                SetTile(alien.prevCol, alien.prevRow, Sprite::Empty);
            SetTile(alien.col, alien.row, alien.sprite);
            if (alien.col == shotCol && alien.row == shotRow && ApplyHit(alien))
                killed = true;
            alien.prevCol = alien.col;
            alien.prevRow = alien.row;
        }
    }
    return killed;
}

bool Game::ApplyHit(Alien& alien)
{
    // A destroying hit always ends the shot and scores 10.
    if (alien.hitsLeft == 0) {
        score += 10;
        UpdateHud();
        PlayResourceSound(SoundHit);
        alien.alive = false;
        shotCol = 0;
        shotRow = 0;
        SetTile(alien.col, alien.row, Sprite::Empty);
        return true;
    }
    if (alien.scorePerHit) {
        shotCol = 0;
        shotRow = 0;
        PlayResourceSound(SoundHit);
        score += 10;
        UpdateHud();
    }
    // Without scorePerHit the shot flies on into the aliens after this one.
    alien.hitsLeft -= 1;
    return false;
}

bool Game::HitTest()
{
    // Uses the same order as drawing. A hit that does not destroy lets the loop go on to any other
    // alien on the shot's tile.
    for (auto group = formation.rbegin(); group != formation.rend(); ++group)
        for (Alien& alien : *group)
            if (alien.alive && alien.col == shotCol && alien.row == shotRow && ApplyHit(alien))
                return true;
    return false;
}

void Game::LoseLife()
{
    // Only starts the pause and its stopwatch. The message is skipped when one life or fewer is
    // left.
    PlayResourceSound(SoundLanding);
    lifeLostPause = true;
    if (lives > 1)
        cellMessage->SetText("Ritenta..");
    RestartWatch(pauseWatch);
}

} // namespace MyGame
