/*
 * Counts and edge columns over every group's live aliens; destroyed records stay in their groups,
 * so each loop tests alive.
 */
#include "game/Formation.h"

#include <algorithm>

namespace MyGame {

int32_t CountAlive(const Formation& formation)
{
    int32_t count = 0;
    for (const AlienGroup& group : formation)
        for (const Alien& alien : group)
            count += alien.alive ? 1 : 0;
    return count;
}

int32_t LeftmostColumn(const Formation& formation)
{
    int32_t column = 13;
    for (const AlienGroup& group : formation)
        for (const Alien& alien : group)
            if (alien.alive)
                column = std::min(column, alien.col);
    // Example: live aliens in columns 4 and 9 only give 4 here and 9 from RightmostColumn.
    return column;
}

int32_t RightmostColumn(const Formation& formation)
{
    int32_t column = 1;
    for (const AlienGroup& group : formation)
        for (const Alien& alien : group)
            if (alien.alive)
                column = std::max(column, alien.col);
    return column;
}

} // namespace MyGame
