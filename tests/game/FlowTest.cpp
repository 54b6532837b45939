// The flow: cleared levels, bonus rounds, the end of the game, abandoning, and the pauses.
#include "GameFixture.h"
#include "game/Input.h"
#include "leaderboard/PlayerName.h"

namespace MyGame::Testing {
namespace {

// Drives whole ticks through the fixture's game, clock and fake devices, with helpers that bring a
// level to the moment its last alien dies.
class FlowTest : public GameFixture {
protected:
    // One tick always runs before StartGame; for any other level the level is set first and
    // StartLevel(false) is called after it.
    void Start(int atLevel = 1)
    {
        RunTicks(1);
        game.StartGame();
        if (atLevel != 1) {
            game.level = atLevel;
            game.StartLevel(false);
        }
    }

    // Leaves only the first record of the first group alive.
    void KeepOneAlien()
    {
        for (AlienGroup& group : game.formation)
            for (Alien& alien : group)
                alien.alive = false;
        game.formation[0][0].alive = true;
        // With hitsLeft 0 the first shot that reaches the survivor takes it, with no hit absorbed.
        game.formation[0][0].hitsLeft = 0;
    }

    // Shoots the last alien from below in this tick's shot step.
    void ShootLastAlienNextTick()
    {
        const Alien& last = game.formation[0][0];
        PlaceShot(last.col, last.row + 1);
        // The test relies on shotTicks 8 making the tick below run the shot step on the shot
        // placed just under the alien.
        game.shotTicks = 8;
        RunTicks(1);
    }
};

TEST_F(FlowTest, AClearedLevelShowsItsMessageForThreeSecondsThenTheNextLevel)
{
    // Levels 2 and 7 are left out: they lead into the bonus round and the end of the game, which
    // their own tests cover.
    for (int level : {1, 3, 5, 6}) {
        SCOPED_TRACE(level);
        Start(level);
        KeepOneAlien();
        ShootLastAlienNextTick();
        EXPECT_EQ(game.State(), GameState::LevelDonePause);
        EXPECT_EQ(game.level, level + 1);
        EXPECT_EQ(cellMessage.text, "Livello completato");
        EXPECT_EQ(game.formationTicks, 0);
        EXPECT_EQ(game.shotTicks, 0);
        // With 100 ticks taken as 3000 ms, the pause still holds after tick 100 and ends on tick
        // 101.
        RunTicks(100); // 3000 ms
        EXPECT_EQ(game.State(), GameState::LevelDonePause);
        RunTicks(1);
        EXPECT_EQ(game.State(), GameState::Playing);
        EXPECT_EQ(cellLevel.text, "Livello: 0" + std::to_string(level + 1));
        EXPECT_EQ(cellMessage.text, "");
        EXPECT_EQ(game.formationDirection, 0);
        // Live records of the next level's formation: 10 for level 2, 15 for 4, 1 for 7, 20 for
        // others; hidden groups count as well.
        EXPECT_EQ(CountAlive(game.formation), level + 1 == 7 ? 1 : level + 1 == 2 ? 10 : level + 1 == 4 ? 15 : 20);
        // Resets to the title so the next level in the loop starts from a fresh game.
        game.AbandonGame();
    }
}

TEST_F(FlowTest, AClearedLevelInAPlayerStepRunsNoOtherStepInThatTick)
{
    Start();
    KeepOneAlien();
    game.formation[0][0].col = 1;
    game.formation[0][0].row = 12;
    Hold({KeyLeftControl});
    RunTicks(5);
    // Both counters are primed to be due this tick; both read 0 afterwards, which the test takes
    // as the formation and shot steps not running once the player's step has cleared the level.
    game.formationTicks = 16;
    game.shotTicks = 8;
    RunTicks(1);
    EXPECT_EQ(game.State(), GameState::LevelDonePause);
    EXPECT_EQ(game.formationTicks, 0);
    EXPECT_EQ(game.shotTicks, 0);
}

TEST_F(FlowTest, LevelTwoLeadsThroughASilentPauseIntoABonusRoundOfTenAliens)
{
    Start(2);
    KeepOneAlien();
    ShootLastAlienNextTick();
    // After level 2 the level number stays 2 and no message shows during the pause.
    EXPECT_EQ(game.State(), GameState::BonusPause);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(cellMessage.text, "");
    RunTicks(101);
    EXPECT_EQ(game.State(), GameState::BonusRound);
    EXPECT_EQ(cellMessage.text, "Bonus...");
    EXPECT_EQ(cellLevel.text, "Livello: 02");

    // Nobody shoots: every alien crosses and escapes, and each one counts.
    int lives = game.lives;
    RunUntil([&] { return game.State() != GameState::BonusRound; });
    // Ten bonus aliens of three draws each, and no draw after the last.
    EXPECT_EQ(random.draws, 30) << "ten aliens of three draws each";
    EXPECT_EQ(game.State(), GameState::LevelDonePause);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(cellMessage.text, "Bonus completato");
    EXPECT_EQ(game.lives, lives) << "an escaping bonus alien costs no life";
    EXPECT_EQ(game.score, 10) << "only the last alien of level 2";
    RunTicks(101);
    EXPECT_EQ(game.State(), GameState::Playing);
    EXPECT_EQ(cellLevel.text, "Livello: 03");
    // Level 3 builds 12 records: three groups of four.
    EXPECT_EQ(CountAlive(game.formation), 12);
}

TEST_F(FlowTest, TheTenthCountedBonusAlienEndsTheRoundAtTheNextFormationStep)
{
    Start();
    game.bonusActive = true;
    // One short of ten, so the next hit that is counted ends the round.
    game.bonusCount = 9;
    game.ClearPlayfield();
    PlaceAliens({Make(5, 8, Sprite::YellowAlien)});
    PlaceShot(5, 9);
    game.ShotStep();
    // The hit counts and scores 10 at once, but the round itself ends only on the formation step
    // that follows.
    EXPECT_EQ(game.bonusCount, 10);
    EXPECT_EQ(game.score, 10);
    game.FormationStep();
    EXPECT_FALSE(game.bonusActive);
    EXPECT_TRUE(game.levelDonePause);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(cellMessage.text, "Bonus completato");
    EXPECT_EQ(random.draws, 0) << "no alien follows the tenth";
}

TEST_F(FlowTest, ABonusAlienDestroyedAsItEntersScoresButIsNotCounted)
{
    Start();
    game.bonusActive = true;
    game.bonusCount = 3;
    game.formation.clear();
    game.ClearPlayfield();
    PlaceShot(13, 2);
    // The three draws pick a white alien in row 2 entering from the right, at column 13, exactly
    // where the shot sits.
    random.values = {0, 0, 0}; // white, row 2, from the right
    game.FormationStep();
    EXPECT_EQ(game.score, 10);
    // Destroyed on the tile where it enters: scored, yet bonusCount stays at 3.
    EXPECT_EQ(game.bonusCount, 3);
    EXPECT_EQ(CountAlive(game.formation), 0);
    game.FormationStep();
    EXPECT_EQ(CountAlive(game.formation), 1) << "the next one follows";
}

TEST_F(FlowTest, ClearingLevelSevenCompletesTheGame)
{
    // With infinite lives the finished game opens no name entry; otherwise exactly one.
    for (bool infinite : {false, true}) {
        window.nameEntryOpenings = 0;
        game.infiniteLives = infinite;
        Start(7);
        game.score = 200;
        KeepOneAlien();
        ShootLastAlienNextTick();
        EXPECT_FALSE(game.gameRunning);
        EXPECT_EQ(game.State(), GameState::Over);
        EXPECT_EQ(cellMessage.text, "Gioco completato!");
        EXPECT_EQ(buttonPlay.text, "GIOCA");
        EXPECT_EQ(game.level, 7);
        EXPECT_EQ(game.score, 210);
        EXPECT_EQ(window.nameEntryOpenings, infinite ? 0 : 1);
    }
}

// Abandoning returns to the title at once and records nothing, even in the last tick of a pause.
TEST_F(FlowTest, AnAbandonedPauseNeverEnds)
{
    struct Case {
        const char* name;
        bool* flag;
        int lives;
        // Each count stops one tick short of the pause's end, so abandoning lands in the last
        // tick.
        int ticks; // one more would end the pause
    };
    const Case cases[] = {{"landing, last life", &game.lifeLostPause, 1, 66},
                          {"landing", &game.lifeLostPause, 3, 66},
                          {"level", &game.levelDonePause, 3, 100},
                          {"bonus", &game.bonusPause, 3, 100},
                          {"bonus round", &game.bonusActive, 3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.nameEntryOpenings = 0;
        Start();
        game.lives = c.lives;
        game.score = 50;
        // Without restarting the watch the ticks would not line up with the pause's length.
        game.pauseWatch.Restart(clock.nowMs); // as the pause's start does
        *c.flag = true;
        RunTicks(c.ticks);
        ASSERT_TRUE(*c.flag);
        game.AbandonGame();
        RunTicks(1);
        EXPECT_EQ(game.State(), GameState::Title);
        EXPECT_FALSE(game.lifeLostPause || game.levelDonePause || game.bonusPause || game.bonusActive);
        EXPECT_EQ(window.nameEntryOpenings, 0);
        EXPECT_EQ(cellMessage.text, "");
        EXPECT_EQ(buttonPlay.text, "GIOCA");
        EXPECT_EQ(At(7, 6), Sprite::Cannon);
        EXPECT_EQ(At(4, 2), Sprite::Empty) << "no formation over the title";
        // Abandoning leaves lives as they were, even on the last life.
        EXPECT_EQ(game.lives, c.lives);
    }
}

TEST_F(FlowTest, AGameOverKeepsItsPictureAndANewGameStartsAfresh)
{
    Start(4);
    game.score = 70;
    game.lives = 1;
    game.GameOver();
    // 200 ticks on the game-over screen must leave the level 4 formation in place: its white alien
    // stays at (2,2).
    RunTicks(200);
    EXPECT_EQ(game.State(), GameState::Over);
    EXPECT_EQ(At(2, 2), Sprite::WhiteAlien) << "no title animation over the last picture";
    game.StartGame();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(cellScore.text, "Punteggio: 00000");
    EXPECT_EQ(cellMessage.text, "");
}

// The name entry's owner records the finished game as the entry goes; the ticker gets the new list.
TEST_F(FlowTest, TheRecordedGameReachesTheFileAndTheTicker)
{
    // Points the leaderboard file at a temporary folder, which starts empty.
    TemporaryDataHome dataHome;
    game.LoadLeaderboard();
    EXPECT_TRUE(game.leaderboardLines.empty());
    VornUtility::PlayerName = "MARIO";
    game.score = 1230;
    game.level = 3;
    game.UpdateLeaderboard();
    VornUtility::PlayerName = "";
    game.score = 40;
    game.level = 1;
    game.UpdateLeaderboard();
    // An empty name leaves the name field blank at full width, so both lines keep "Livello" at the
    // same column.
    const std::vector<std::string> expected = {"00001230 MARIO        Livello 3", "00000040              Livello 1"};
    EXPECT_EQ(game.leaderboardLines, expected);
    game.leaderboardLines.clear();
    // Reading the file back gives the same lines in the same order.
    game.LoadLeaderboard();
    EXPECT_EQ(game.leaderboardLines, expected);
    game.StepTicker();
    EXPECT_EQ(cellTicker.text, "Classifica: 1\xB0 Punteggio 00001230 MARIO        Livello 3");
}

} // namespace
} // namespace MyGame::Testing
