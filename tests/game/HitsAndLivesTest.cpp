// The hit rules in both variants, scoring and the sounds, and losing lives.
#include <algorithm>

#include "GameFixture.h"
#include "game/Input.h"

namespace MyGame::Testing {
namespace {

class HitsTest : public GameFixture {
protected:
    // The shot one row below (col, row), then the shot step that carries it there.
    void ShootInto(int col, int row)
    {
        // Starting one row lower makes the single ShotStep below the step that carries the shot
        // onto the alien, so the test checks the hit and not the launch.
        PlaceShot(col, row + 1);
        game.ShotStep();
    }
    // Counts only SoundHit entries, so other sounds in the log do not change the result.
    int HitSounds() const { return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), SoundHit)); }
};

// The second alien, in its own group at column 9, is out of the shot's path, so only the first
// alien is hit.
TEST_F(HitsTest, AShotDestroysALoneAlienOfEveryColour)
{
    for (Sprite sprite : {Sprite::WhiteAlien, Sprite::GreenAlien, Sprite::YellowAlien}) {
        // The loop reuses one fixture, so score and sound log are reset to keep the expectations
        // of 10 points and one sound per colour.
        game.score = 0;
        sound.played.clear();
        PlaceAliens({Make(5, 8, sprite), Make(9, 8)});
        ShootInto(5, 8);
        EXPECT_FALSE(game.formation[0][0].alive);
        EXPECT_EQ(game.score, 10);
        EXPECT_EQ(cellScore.text, "Punteggio: 00010");
        EXPECT_EQ(sound.played, (std::vector<uint16_t>{SoundHit}));
        EXPECT_EQ(At(5, 8), Sprite::Empty);
        EXPECT_EQ(At(5, 9), Sprite::Empty);
        EXPECT_EQ(game.shotRow, 0);
        EXPECT_EQ(game.shotCol, 0);
    }
}

// With hitsLeft 20 and scorePerHit set, each of the first 20 hits takes one from hitsLeft, scores
// 10 and stops the shot while the alien lives; the 21st kills it, giving 21 × 10 = 210.
TEST_F(HitsTest, TheBigRedAlienTakesTwentyOneScoringHits)
{
    PlaceAliens({Make(6, 5, Sprite::Boss, 20, true)});
    for (int hit = 1; hit <= 20; ++hit) {
        ShootInto(6, 5);
        EXPECT_TRUE(game.formation[0][0].alive);
        EXPECT_EQ(game.formation[0][0].hitsLeft, 20 - hit);
        EXPECT_EQ(game.score, 10 * hit);
        EXPECT_EQ(HitSounds(), hit);
        EXPECT_EQ(game.shotRow, 0) << "a scoring hit stops the shot";
        EXPECT_EQ(At(6, 5), Sprite::Shot) << "until the next formation step redraws the alien";
    }
    // The alien's tile still shows the shot after a scoring hit, so it is redrawn before the
    // killing shot.
    game.DrawFormation();
    EXPECT_EQ(At(6, 5), Sprite::Boss);
    ShootInto(6, 5);
    EXPECT_FALSE(game.formation[0][0].alive);
    EXPECT_EQ(game.score, 210);
    EXPECT_EQ(HitSounds(), 21);
    EXPECT_EQ(At(6, 5), Sprite::Empty);
}

TEST_F(HitsTest, AWhiteAlienOverAGreenOneTakesTwoShotsForTwentyPoints)
{
    // Two groups share tile (5,8); the green one takes two hits (hitsLeft 1), the white one dies
    // on the first.
    game.formation = {{Make(5, 8, Sprite::WhiteAlien)}, {Make(5, 8, Sprite::GreenAlien, 1)}};
    game.DrawFormation();
    EXPECT_EQ(At(5, 8), Sprite::WhiteAlien) << "the earlier group is drawn last";

    // The green alien absorbs the shot first (hitsLeft 1 → 0, no points because scorePerHit is
    // false), and the same shot then kills the white one for 10.
    ShootInto(5, 8);
    const Alien& white = game.formation[0][0];
    const Alien& green = game.formation[1][0];
    EXPECT_FALSE(white.alive);
    EXPECT_TRUE(green.alive);
    EXPECT_EQ(green.hitsLeft, 0) << "the green one met the shot first, without scoring";
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(HitSounds(), 1);
    EXPECT_EQ(At(5, 8), Sprite::Empty);

    // Redrawing brings back the green alien, now on hitsLeft 0, so one more shot kills it and the
    // total becomes 20.
    game.DrawFormation();
    EXPECT_EQ(At(5, 8), Sprite::GreenAlien);
    ShootInto(5, 8);
    EXPECT_FALSE(green.alive);
    EXPECT_EQ(game.score, 20);
    EXPECT_EQ(HitSounds(), 2);
}

// With direction 0 the formation moves one column left, so the alien at column 5 steps onto the
// shot waiting at column 4.
TEST_F(HitsTest, AFormationMovingOntoTheShotIsHitAndTheRestStillMoves)
{
    game.formationDirection = 0;
    PlaceAliens({Make(8, 6), Make(5, 6)});
    PlaceShot(4, 6);
    // Before the move no alien shares the shot's tile, so DrawFormation reports no hit; after the
    // move it reports one.
    EXPECT_TRUE(game.DrawFormation() == false);
    game.MoveFormation();
    EXPECT_TRUE(game.DrawFormation());
    EXPECT_FALSE(game.formation[1][0].alive);
    EXPECT_EQ(At(4, 6), Sprite::Empty);
    EXPECT_EQ(At(5, 6), Sprite::Empty);
    EXPECT_EQ(At(7, 6), Sprite::WhiteAlien) << "the earlier group is still moved after the hit";
    EXPECT_EQ(At(8, 6), Sprite::Empty);
    EXPECT_EQ(game.shotRow, 0);

    // An absorbed hit without scoring: the alien shows and the shot flies on.
    PlaceAliens({Make(8, 9, Sprite::GreenAlien, 1)});
    PlaceShot(7, 9);
    game.MoveFormation();
    EXPECT_FALSE(game.DrawFormation());
    EXPECT_EQ(At(7, 9), Sprite::GreenAlien);
    EXPECT_EQ(game.shotRow, 9);
    EXPECT_EQ(game.formation[0][0].hitsLeft, 0);
}

// After a game starts the cannon is at column 1 and the alien at (1,12) is right above it; six 30
// ms ticks reach the first player step, whose launch lands the shot in the alien's tile.
TEST_F(HitsTest, AShotLaunchedIntoAnAlienHitsInTheSamePlayerStep)
{
    // The first tick stamps the watches, so step timing counts from it.
    RunTicks(1);
    game.StartGame();
    PlaceAliens({Make(1, 12), Make(9, 3)});
    Hold({KeyLeftControl});
    RunTicks(6);
    EXPECT_FALSE(game.formation[0][0].alive);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.shotRow, 0);
}

class LivesTest : public GameFixture {
protected:
    // A running game whose single alien lands at the next tick's formation step.
    void LandAtNextTick(int lives, int score)
    {
        RunTicks(1);
        game.StartGame();
        game.lives = lives;
        game.score = score;
        // The level's own aliens are cleared, so the single placed alien is the only one that can
        // land.
        game.ClearPlayfield();
        // Direction 0 with the alien at column 1, the wall, turns the formation one row down, from
        // row 12 to the cannon's row 13.
        game.formationDirection = 0;
        PlaceAliens({Make(1, 12)});
        // Formation steps run every 17th tick, so presetting 16 makes the next tick run one.
        game.formationTicks = 16;
        RunTicks(1);
    }
};

// The pause ends only after strictly more than 2000 ms: 66 ticks (1980 ms) keep it, the 67th (2010
// ms) ends it, takes a life and rebuilds level 1 with the score kept.
TEST_F(LivesTest, ALandingFreezesTheGameForTwoSecondsAndRebuildsTheLevel)
{
    LandAtNextTick(3, 40);
    EXPECT_EQ(game.State(), GameState::LifeLostPause);
    EXPECT_EQ(sound.played, (std::vector<uint16_t>{SoundLanding}));
    EXPECT_EQ(cellMessage.text, "Ritenta..");
    Hold({KeyRight});
    RunTicks(66); // 1980 ms
    EXPECT_EQ(game.State(), GameState::LifeLostPause);
    EXPECT_EQ(game.cannonCol, 1) << "no input is read during the pause";
    EXPECT_EQ(game.lives, 3);
    RunTicks(1);
    EXPECT_EQ(game.State(), GameState::Playing);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(cellLives.text, "Vite: 2");
    EXPECT_EQ(cellMessage.text, "");
    EXPECT_EQ(game.score, 40);
    EXPECT_EQ(CountAlive(game.formation), 8) << "level 1 again, complete";
    EXPECT_EQ(At(4, 2), Sprite::WhiteAlien);
}

TEST_F(LivesTest, TheLastLandingEndsTheGameAndHandsOverToTheNameEntry)
{
    struct Case {
        int score;
        bool infinite;
        bool nameEntry;
    };
    // Cases: a positive score opens the name entry; a zero score does not; with infinite lives it
    // does not open either, even with a score.
    for (Case c : {Case{40, false, true}, Case{0, false, false}, Case{40, true, false}}) {
        SCOPED_TRACE(std::to_string(c.score) + (c.infinite ? " infinite" : ""));
        window.nameEntryOpenings = 0;
        sound.played.clear();
        game.infiniteLives = c.infinite;
        LandAtNextTick(1, c.score);
        EXPECT_EQ(cellMessage.text, "") << "no \"Ritenta..\" on the last life";
        EXPECT_EQ(sound.played, (std::vector<uint16_t>{SoundLanding}));
        // 67 ticks = 2010 ms, just past the two-second pause.
        RunTicks(67);
        EXPECT_FALSE(game.gameRunning);
        EXPECT_EQ(game.State(), GameState::Over);
        EXPECT_EQ(cellMessage.text, "Fine gioco!");
        EXPECT_EQ(buttonPlay.text, "GIOCA");
        EXPECT_TRUE(itemInfiniteLives.enabled);
        EXPECT_EQ(game.lives, 1) << "the last life is not taken away";
        EXPECT_EQ(window.nameEntryOpenings, c.nameEntry ? 1 : 0);
        EXPECT_EQ(sound.played.size(), 1u) << "the game over is silent";
        RunTicks(100);
        EXPECT_EQ(At(1, 13), Sprite::WhiteAlien) << "the last picture stays";
        EXPECT_EQ(game.State(), GameState::Over);
    }
}

// Infinite lives set the counter to 999 and disable the option's menu item only while a game runs.
TEST_F(LivesTest, InfiniteLivesGiveNineHundredNinetyNineAndLockTheOption)
{
    game.infiniteLives = true;
    RunTicks(1);
    game.StartGame();
    EXPECT_EQ(game.lives, 999);
    EXPECT_EQ(cellLives.text, "Vite: 999");
    EXPECT_FALSE(itemInfiniteLives.enabled);
    EXPECT_EQ(buttonPlay.text, "ABBANDONA");
    EXPECT_EQ(window.focusCalls, 1);
    game.AbandonGame();
    EXPECT_TRUE(itemInfiniteLives.enabled);
    EXPECT_EQ(cellLives.text, "Vite: 999") << "the HUD keeps the abandoned game's values";
}

} // namespace
} // namespace MyGame::Testing
