// The seven formation types, the bonus alien and its random draws.
#include <set>

#include "GameFixture.h"
#include "game/Random.h"

namespace MyGame::Testing {
namespace {

// '?' stands for any sprite that is not an alien, which makes a stray sprite show up in a
// mismatched description.
char Letter(Sprite sprite)
{
    switch (sprite) {
    case Sprite::WhiteAlien: return 'W';
    case Sprite::GreenAlien: return 'G';
    case Sprite::YellowAlien: return 'Y';
    case Sprite::Boss: return 'B';
    default: return '?';
    }
}

// "row 2: 4W 6G | row 3: ..." with "+h" for absorbed hits and "$" for scoring ones.
std::string Describe(const Formation& formation)
{
    std::string text;
    for (const AlienGroup& group : formation) {
        if (!text.empty())
            text += " | ";
        text += "row " + std::to_string(group.front().row) + ":";
        for (const Alien& alien : group) {
            EXPECT_EQ(alien.row, group.front().row);
            EXPECT_TRUE(alien.alive);
            EXPECT_EQ(alien.prevCol, alien.col) << "drawn once by the builder";
            text += " " + std::to_string(alien.col) + Letter(alien.sprite);
            if (alien.hitsLeft)
                text += "+" + std::to_string(alien.hitsLeft);
            if (alien.scorePerHit)
                text += "$";
        }
    }
    return text;
}

// One formation type, the groups it builds, and what the playfield shows of them.
struct TypeCase {
    int type;
    const char* groups;
    int occupiedTiles;
    int points; // 10 for every record and for every scoring absorbed hit
    const char* seen; // what the tiles of rows 2..4 show, columns 1..13
};

// Type 3 traced: 12 records on 8 tiles, since the green group hides under the whites in row 2; 12
// * 10 = 120 points, its absorbed hits not scoring. Type 7 is one boss of 20 scoring hits: 10 +
// 200 = 210.
const TypeCase typeCases[] = {
    {1, "row 2: 4W 6G 8Y 10W | row 3: 4W 6G 8Y 10W", 8, 80, "...W.G.Y.W... ...W.G.Y.W... ............."},
    {2, "row 2: 2Y 4W 6G 8Y 10W | row 3: 2Y 4W 6G 8Y 10W", 10, 100,
     ".Y.W.G.Y.W... .Y.W.G.Y.W... ............."},
    {3, "row 2: 4W 6W 8W 10W | row 2: 4G+1 6G+1 8G+1 10G+1 | row 3: 4Y 6Y 8Y 10Y", 8, 120,
     "...W.W.W.W... ...Y.Y.Y.Y... ............."},
    {4, "row 2: 2W 4W 6W 8W 10W | row 2: 2G+1 4G+1 6G+1 8G+1 10G+1 | row 3: 2Y 4Y 6Y 8Y 10Y", 10, 150,
     ".W.W.W.W.W... .Y.Y.Y.Y.Y... ............."},
    {5, "row 2: 4W 6W 8W 10W | row 2: 4G+1 6G+1 8G+1 10G+1 | row 3: 4W 6W 8W 10W | row 3: 4G+1 6G+1 8G+1 10G+1", 8,
     160, "...W.W.W.W... ...W.W.W.W... ............."},
    {6,
     "row 2: 2W 4W 6W 8W 10W | row 2: 2G+1 4G+1 6G+1 8G+1 10G+1 | row 3: 2W 4W 6W 8W 10W | row 3: 2G+1 4G+1 6G+1 "
     "8G+1 10G+1",
     10, 200, ".W.W.W.W.W... .W.W.W.W.W... ............."},
    {7, "row 4: 10B+20$", 1, 210, "............. ............. .........B..."},
};

class FormationTest : public GameFixture {};

TEST_F(FormationTest, EachTypeBuildsItsTableAndShowsTheEarlierGroupOnSharedTiles)
{
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        game.ClearPlayfield();
        game.formationDirection = 1;
        // A drawn shot and a nonzero direction show that BuildLevel resets both.
        PlaceShot(3, 12);
        game.BuildLevel(c.type);
        EXPECT_EQ(Describe(game.formation), c.groups);
        EXPECT_EQ(game.formationDirection, 0);
        EXPECT_EQ(game.shotRow, 0);
        EXPECT_EQ(game.shotCol, 0);

        std::set<std::pair<int, int>> occupied;
        int points = 0;
        for (const AlienGroup& group : game.formation)
            for (const Alien& alien : group) {
                occupied.insert({alien.col, alien.row});
                // 10 for the record itself, plus 10 for each absorbed hit only when that alien
                // scores per hit.
                points += 10 + (alien.scorePerHit ? 10 * alien.hitsLeft : 0);
            }
        EXPECT_EQ(static_cast<int>(occupied.size()), c.occupiedTiles);
        EXPECT_EQ(points, c.points);

        std::string seen;
        for (int row = 2; row <= 4; ++row) {
            if (row > 2)
                seen += ' ';
            for (int col = 1; col <= 13; ++col)
                seen += At(col, row) == Sprite::Empty ? '.' : Letter(At(col, row));
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(FormationTest, AnUnknownTypeBuildsNothing)
{
    // Level 3 is built first so a full formation has to be emptied; the shot's tile stays drawn
    // even though shotRow goes back to 0.
    for (int type : {0, 8, -1}) {
        game.ClearPlayfield();
        game.BuildLevel(3);
        game.ClearPlayfield();
        game.formationDirection = 1;
        PlaceShot(5, 7);
        game.BuildLevel(type);
        EXPECT_TRUE(game.formation.empty()) << type;
        EXPECT_EQ(game.formationDirection, 0);
        EXPECT_EQ(game.shotRow, 0);
        EXPECT_EQ(At(5, 7), Sprite::Shot) << "nothing is drawn or erased";
    }
}

TEST_F(FormationTest, EdgesAndCountsUseLiveAliensOnly)
{
    Formation formation{{GameFixture::Make(3, 2), GameFixture::Make(9, 2)}, {GameFixture::Make(6, 5)}};
    EXPECT_EQ(CountAlive(formation), 3);
    EXPECT_EQ(LeftmostColumn(formation), 3);
    EXPECT_EQ(RightmostColumn(formation), 9);
    formation[0][0].alive = false;
    formation[0][1].alive = false;
    EXPECT_EQ(LeftmostColumn(formation), 6);
    EXPECT_EQ(RightmostColumn(formation), 6);
    formation[1][0].alive = false;
    EXPECT_EQ(CountAlive(formation), 0);
    // An empty formation gives leftmost 13 and rightmost 1, so neither edge is reached.
    EXPECT_EQ(LeftmostColumn(formation), 13) << "an empty formation is never at an edge";
    EXPECT_EQ(RightmostColumn(formation), 1);
}

TEST_F(FormationTest, BonusAlienComesFromThreeDrawsInOrder)
{
    struct Case {
        int32_t colour, row, side;
        Sprite sprite;
        int expectedRow, expectedCol, direction;
    };
    // As the cases show, the colour follows the first draw mod 3, the row is 2 plus the second
    // draw mod 10, and an odd third draw enters from the left at column 1, an even one from the
    // right at column 13.
    const Case cases[] = {
        {0, 0, 0, Sprite::WhiteAlien, 2, 13, 0},
        {4, 9, 1, Sprite::GreenAlien, 11, 1, 1},
        {32767, 32767, 32767, Sprite::GreenAlien, 9, 1, 1},
        {5, 12, 32766, Sprite::YellowAlien, 4, 13, 0},
    };
    for (const Case& c : cases) {
        PlaceShot(4, 6);
        game.formation = {{GameFixture::Make(2, 2)}, {GameFixture::Make(4, 2)}};
        random.values = {c.colour, c.row, c.side};
        random.draws = 0;
        game.SpawnBonusAlien();
        ASSERT_EQ(game.formation.size(), 1u);
        ASSERT_EQ(game.formation[0].size(), 1u);
        const Alien& alien = game.formation[0][0];
        EXPECT_EQ(random.draws, 3);
        EXPECT_EQ(alien.sprite, c.sprite);
        EXPECT_EQ(alien.row, c.expectedRow);
        EXPECT_EQ(alien.col, c.expectedCol);
        EXPECT_EQ(game.formationDirection, c.direction);
        EXPECT_EQ(alien.hitsLeft, 0);
        EXPECT_FALSE(alien.scorePerHit);
        // prevCol 0: a bonus alien starts undrawn, unlike a built formation.
        EXPECT_EQ(alien.prevCol, 0);
        EXPECT_EQ(game.shotRow, 6) << "the shot is left alone";
    }
}

TEST(RandomTest, RangesAndRepeatability)
{
    QueuedRandom queued;
    queued.values = {4, 7};
    EXPECT_EQ(RandomInRange(queued, 3, 5), 4); // 4 % 3 + 1 = 2, shifted by 2
    // 7 % 10 + 1 = 8 in the range 1..10.
    EXPECT_EQ(RandomInRange(queued, 1, 10), 8);

    SeededRandom first(42), second(42), other(43);
    bool differs = false;
    for (int i = 0; i < 5000; ++i) {
        int32_t value = first.Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        ASSERT_EQ(value, second.Rand());
        // Equal seeds give equal sequences; seed 43 has to differ from 42 at least once in 5000
        // draws.
        differs = differs || value != other.Rand();
    }
    EXPECT_TRUE(differs);
}

TEST_F(FormationTest, BonusAliensStartOnlyOnTheSidesOfRowsTwoToEleven)
{
    SeededRandom seeded(7);
    // Shares the fixture's elements and devices but takes a seeded generator, so the draws are
    // real rather than queued.
    Game bonus(GameElements{&tiles, &cellScore, &cellLevel, &cellLives, &cellMessage, &cellTicker, &buttonPlay,
                            &itemInfiniteLives, &window},
               GameDevices{&clock, &seeded, &keyboard, &joysticks, &sound});
    std::set<int> rows, cols;
    for (int i = 0; i < 2000; ++i) {
        bonus.SpawnBonusAlien();
        const Alien& alien = bonus.formation[0][0];
        rows.insert(alien.row);
        cols.insert(alien.col);
        // The starting side and the direction always agree: direction 0 enters at column 13,
        // otherwise at column 1.
        EXPECT_EQ(alien.col, bonus.formationDirection == 0 ? 13 : 1);
    }
    EXPECT_EQ(rows, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(cols, (std::set<int>{1, 13}));
}

} // namespace
} // namespace MyGame::Testing
