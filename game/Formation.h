#pragma once
// The aliens: records grouped as the builders add them. Every pass that draws or tests aliens walks
// the groups from the last to the first and, inside a group, the records from the first to the last,
// so where two live aliens share a tile the earlier group's one is seen and the later one is hit first.

#include <cstdint>
#include <vector>

#include "game/Sprite.h"

namespace MyGame {

struct Alien {
    int32_t col = 0;
    int32_t row = 0;
    int32_t prevCol = 0; // 0: not drawn yet
    int32_t prevRow = 0;
    Sprite sprite = Sprite::Empty;
    int32_t hitsLeft = 0; // a hit when it is 0 destroys the alien
    bool scorePerHit = false;
    bool alive = true; // destroyed aliens stay in their group
};

using AlienGroup = std::vector<Alien>;
using Formation = std::vector<AlienGroup>;

int32_t CountAlive(const Formation& formation);
// Only live aliens count; an empty formation is never at an edge (13 and 1).
int32_t LeftmostColumn(const Formation& formation);
int32_t RightmostColumn(const Formation& formation);

} // namespace MyGame
