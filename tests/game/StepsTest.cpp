// The tick: its cadences, the cannon, the shot and the formation's moves.
#include <vector>

#include "GameFixture.h"
#include "game/Input.h"

namespace MyGame::Testing {
namespace {

class StepsTest : public GameFixture {
protected:
    // A started game whose first tick stamped the watches; the formation is type 1.
    void Start()
    {
        RunTicks(1);
        game.StartGame();
    }

    // A started game with one alien far to the right, out of the way of the first column.
    void StartWithDistantAlien()
    {
        Start();
        game.ClearPlayfield();
        PlaceAliens({Make(13, 2)});
    }

    // Ticks (counted from the first after the call) at which `value()` changed, over `count` ticks.
    template <typename Value>
    std::vector<int> ChangeTicks(Value value, int count)
    {
        std::vector<int> ticks;
        auto last = value();
        for (int tick = 1; tick <= count; ++tick) {
            RunTicks();
            auto now = value();
            if (now != last)
                ticks.push_back(tick);
            last = now;
        }
        return ticks;
    }
};

TEST_F(StepsTest, PlayerStepsNeedMoreThan150Milliseconds)
{
    StartWithDistantAlien();
    Hold({KeyRight});
    EXPECT_EQ(ChangeTicks([&] { return game.cannonCol; }, 40), (std::vector<int>{6, 12, 18, 24, 30, 36}));
}

TEST_F(StepsTest, FormationStepsEverySeventeenthTick)
{
    Start();
    EXPECT_EQ(ChangeTicks([&] { return game.formation[0][0].col * 100 + game.formation[0][0].row; }, 70),
              (std::vector<int>{17, 34, 51, 68}));
}

TEST_F(StepsTest, ShotStepsEveryNinthTickFromRowTwelveToRowTwo)
{
    StartWithDistantAlien();
    Hold({KeyLeftControl});
    RunTicks(6); // the shot is launched by this tick's player step
    ASSERT_EQ(game.shotRow, 12);
    Hold({});
    std::vector<int> ticks = ChangeTicks([&] { return game.shotRow; }, 120);
    EXPECT_EQ(ticks, (std::vector<int>{3, 12, 21, 30, 39, 48, 57, 66, 75, 84, 93}))
        << "the shot ends at the eleventh shot step after its launch";
    EXPECT_EQ(game.shotCol, 0);
    for (int row = 1; row <= 13; ++row)
        EXPECT_NE(At(1, row), Sprite::Shot) << row;
}

TEST_F(StepsTest, AShotLaunchedInAShotStepTickMovesAtOnce)
{
    StartWithDistantAlien();
    Hold({KeyLeftControl});
    RunTicks(5);
    game.shotTicks = 8; // the sixth tick counts it to 9 and runs the shot step after the player step
    RunTicks(1);
    EXPECT_EQ(game.shotRow, 11);
    EXPECT_EQ(At(1, 12), Sprite::Empty);
    EXPECT_EQ(At(1, 11), Sprite::Shot);
}

TEST_F(StepsTest, CannonStaysInsideAndStopsWhileFireIsHeld)
{
    StartWithDistantAlien();
    Hold({KeyLeft});
    RunTicks(12);
    EXPECT_EQ(game.cannonCol, 1);
    EXPECT_EQ(At(1, 13), Sprite::Cannon) << "drawn at the first player step of the level";

    game.cannonCol = 12;
    Hold({KeyRight});
    RunTicks(18);
    EXPECT_EQ(game.cannonCol, 13);
    EXPECT_EQ(At(13, 13), Sprite::Cannon);

    Hold({KeyLeft, KeyLeftControl});
    RunTicks(6);
    ASSERT_NE(game.shotRow, 0);
    EXPECT_EQ(game.cannonCol, 13) << "firing does not move the cannon";
    RunTicks(12);
    EXPECT_EQ(game.cannonCol, 13) << "fire held while the shot flies: no shot, no move";
    EXPECT_EQ(game.shotCol, 13);
}

TEST_F(StepsTest, FormationTurnsAtTheWallsOneRowDownWithoutMovingSideways)
{
    Start();
    game.ClearPlayfield();
    game.formationDirection = 0;
    PlaceAliens({Make(2, 5), Make(2, 6)}); // the lower row is the later group
    game.FormationStep();
    EXPECT_EQ(At(1, 5), Sprite::WhiteAlien);
    game.FormationStep();
    EXPECT_EQ(game.formation[0][0].col, 1);
    EXPECT_EQ(game.formation[0][0].row, 6);
    EXPECT_EQ(game.formationDirection, 1);
    EXPECT_EQ(At(1, 6), Sprite::WhiteAlien) << "the upper row moves into the lower row's old tile";
    EXPECT_EQ(At(1, 7), Sprite::WhiteAlien);
    EXPECT_EQ(At(1, 5), Sprite::Empty);
    game.FormationStep();
    EXPECT_EQ(game.formation[0][0].col, 2);

    // Only live aliens count for the edge.
    game.formation[0][0].alive = false;
    game.formation[1][0].col = 12;
    game.formation[0][0].col = 13;
    EXPECT_FALSE(game.MoveFormation());
    EXPECT_EQ(game.formation[1][0].col, 13);
}

TEST_F(StepsTest, WhileNoGameRunsTheCannonGoesBackToColumnOneAndNothingMoves)
{
    Start();
    game.cannonCol = 9;
    game.AbandonGame();
    RunTicks(40);
    EXPECT_EQ(game.cannonCol, 1);
    EXPECT_EQ(game.shotTicks, 0);
    EXPECT_EQ(game.formationTicks, 0);
}

TEST_F(StepsTest, ATickEnteredWhileBusyChangesNothing)
{
    Start();
    RunTicks(3);
    game.tickBusy = true;
    int formationTicks = game.formationTicks, shotTicks = game.shotTicks;
    clock.Advance(10000);
    game.Tick();
    EXPECT_EQ(game.formationTicks, formationTicks);
    EXPECT_EQ(game.shotTicks, shotTicks);
    EXPECT_TRUE(game.tickBusy);
    EXPECT_EQ(cellTicker.text, "");
}

TEST(StopwatchTest, StrictlyMoreThanTheIntervalAndNeverWhenNegative)
{
    Stopwatch watch;
    watch.Restart(5000);
    EXPECT_FALSE(watch.Shows(5150, 150));
    EXPECT_TRUE(watch.Shows(5151, 150));
    EXPECT_EQ(watch.ElapsedMs(4000), -1000);
    EXPECT_FALSE(watch.Shows(4000, 150)) << "a clock set back waits until it passes the stamp again";
}

} // namespace
} // namespace MyGame::Testing
