// The seven formation types and the bonus alien.
#include "game/Game.h"
#include "game/Random.h"

namespace MyGame {

namespace {

// One row of aliens on every second column from firstCol to 10. Example: firstCol 4 gives columns
// 4, 6, 8 and 10, so four aliens; firstCol 2 gives five. An alien with hitsLeft 0 is destroyed by
// one hit.
struct GroupLayout {
    int32_t row;
    int32_t firstCol; // columns firstCol, firstCol + 2, ... 10
    Sprite sprites[5]; // in column order; a single entry repeats for every column
    int32_t hitsLeft;
    bool scorePerHit;
};

constexpr Sprite W = Sprite::WhiteAlien;
constexpr Sprite G = Sprite::GreenAlien;
constexpr Sprite Y = Sprite::YellowAlien;
// Marks the second sprite slot so that AppendGroups repeats the first sprite for every column.
constexpr Sprite N = Sprite::Empty; // repeat the first sprite

constexpr GroupLayout Type1[] = {{2, 4, {W, G, Y, W}, 0, false}, {3, 4, {W, G, Y, W}, 0, false}};
constexpr GroupLayout Type2[] = {{2, 2, {Y, W, G, Y, W}, 0, false}, {3, 2, {Y, W, G, Y, W}, 0, false}};
// The white and green groups share the tiles of row 2. HitTest walks groups last to first, so a
// shot meets the green alien first. With hitsLeft 1 and no scorePerHit, that alien only loses its
// hit, and the shot goes on to destroy the white one in the same test. A second shot destroys the
// green alien.
constexpr GroupLayout Type3[] = {{2, 4, {W, N}, 0, false}, {2, 4, {G, N}, 1, false}, {3, 4, {Y, N}, 0, false}};
constexpr GroupLayout Type4[] = {{2, 2, {W, N}, 0, false}, {2, 2, {G, N}, 1, false}, {3, 2, {Y, N}, 0, false}};
constexpr GroupLayout Type5[] = {
    {2, 4, {W, N}, 0, false}, {2, 4, {G, N}, 1, false}, {3, 4, {W, N}, 0, false}, {3, 4, {G, N}, 1, false}};
constexpr GroupLayout Type6[] = {
    {2, 2, {W, N}, 0, false}, {2, 2, {G, N}, 1, false}, {3, 2, {W, N}, 0, false}, {3, 2, {G, N}, 1, false}};

template <size_t Count>
void AppendGroups(Formation& formation, const GroupLayout (&layouts)[Count])
{
    for (const GroupLayout& layout : layouts) {
        AlienGroup group;
        // i indexes the sprites. Starting at column 2, it reaches 4, so all five entries are used.
        for (int32_t col = layout.firstCol, i = 0; col <= 10; col += 2, ++i) {
            Sprite sprite = layout.sprites[1] == N ? layout.sprites[0] : layout.sprites[i];
            // prevCol 0 tells DrawFormation that the alien has never been drawn.
            group.push_back(Alien{col, layout.row, 0, 0, sprite, layout.hitsLeft, layout.scorePerHit, true});
        }
        formation.push_back(group);
    }
}

} // namespace

// Resets the direction to left and drops any shot before drawing the new formation at once. A type
// outside 1..7 leaves the formation empty.
void Game::BuildLevel(int32_t type)
{
    formation.clear();
    formationDirection = 0;
    shotCol = 0;
    shotRow = 0;
    switch (type) {
    case 1: AppendGroups(formation, Type1); break;
    case 2: AppendGroups(formation, Type2); break;
    case 3: AppendGroups(formation, Type3); break;
    case 4: AppendGroups(formation, Type4); break;
    case 5: AppendGroups(formation, Type5); break;
    case 6: AppendGroups(formation, Type6); break;
    // The boss scores 10 on each of its 20 counted hits and stops the shot each time. The 21st hit
    // destroys it.
    case 7: formation.push_back(AlienGroup{Alien{10, 4, 0, 0, Sprite::Boss, 20, true, true}}); break;
    default: break;
    }
    DrawFormation();
}

// Example: a side draw of 1 sets direction 0 and starts at column 13, and a draw of 2 moves right
// from column 1. Rows range over 2..11. Colours 1..3 are the three alien sprites. The alien is not
// drawn here; the caller draws it.
void Game::SpawnBonusAlien()
{
    formation.clear();
    int32_t colour = devices.random->Rand() % 3 + 1;
    int32_t row = RandomInRange(*devices.random, 1, 10) + 1;
    int32_t side = RandomInRange(*devices.random, 1, 2);
    formationDirection = side - 1;
    int32_t column = formationDirection == 0 ? 13 : 1;
    formation.push_back(AlienGroup{Alien{column, row, 0, 0, static_cast<Sprite>(colour), 0, false, true}});
}

} // namespace MyGame
