// HUD texts, the title picture and its animation, and the leaderboard ticker.
#include "GameFixture.h"

namespace MyGame::Testing {
namespace {

class SceneTest : public GameFixture {
protected:
    // Encodes the title ring as one letter per tile: G green, W white, '.' anything else.
    std::string Ring() const
    {
        std::string ring;
        for (int tile : TitleRing)
            ring += tiles.TileSprite(tile) == Sprite::GreenAlien ? 'G' : tiles.TileSprite(tile) == Sprite::WhiteAlien ? 'W' : '.';
        return ring;
    }
};

// The score is padded to five digits and grows past them, the level is padded to two digits, the
// lives are not padded.
TEST_F(SceneTest, HudTextsArePaddedToAMinimumWidth)
{
    struct Case {
        int score, level, lives;
        const char *scoreText, *levelText, *livesText;
    };
    const Case cases[] = {
        {0, 1, 3, "Punteggio: 00000", "Livello: 01", "Vite: 3"},
        {120, 3, 999, "Punteggio: 00120", "Livello: 03", "Vite: 999"},
        {123456, 12, 1, "Punteggio: 123456", "Livello: 12", "Vite: 1"},
    };
    for (const Case& c : cases) {
        game.score = c.score;
        game.level = c.level;
        game.lives = c.lives;
        game.UpdateHud();
        EXPECT_EQ(cellScore.text, c.scoreText);
        EXPECT_EQ(cellLevel.text, c.levelText);
        EXPECT_EQ(cellLives.text, c.livesText);
    }
}

// A message and a cannon tile left from a game check that the title clears the message and every
// inner tile except its own nine sprites.
TEST_F(SceneTest, TheTitlePictureLeavesTheFrameAlone)
{
    cellMessage.text = "Fine gioco!";
    game.SetTile(3, 12, Sprite::Cannon);
    game.ShowTitle();
    int shown = 0;
    for (int row = 0; row < GridSize; ++row)
        for (int col = 0; col < GridSize; ++col) {
            bool border = row == 0 || row == 14 || col == 0 || col == 14;
            if (border)
                EXPECT_EQ(At(col, row), InitialSprite(col, row)) << col << "," << row;
            else
                shown += At(col, row) != Sprite::Empty;
        }
    // Nine shown sprites are the eight of the ring and the cannon at (7,6).
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(Ring(), "GWWWWWWW");
    EXPECT_EQ(At(7, 6), Sprite::Cannon);
    EXPECT_EQ(At(3, 12), Sprite::Empty);
    EXPECT_EQ(cellMessage.text, "");
}

TEST_F(SceneTest, TheGreenAlienGoesRoundTheRingOncePerSecondOnlyOnTheTitle)
{
    // The green alien moves only after strictly more than 1000 ms from the stamp: 33 ticks (990
    // ms) leave it, the 34th after the stamp (1020 ms) moves it.
    RunTicks(1); // stamps the watches
    RunTicks(33); // 990 ms
    EXPECT_EQ(Ring(), "GWWWWWWW");
    RunTicks(1);
    EXPECT_EQ(Ring(), "WGWWWWWW");
    const char* expected[] = {"WWGWWWWW", "WWWGWWWW", "WWWWGWWW", "WWWWWGWW", "WWWWWWGW", "WWWWWWWG", "GWWWWWWW"};
    // Each further 34 ticks (1020 ms) move it one place, and after eight places it is back at the
    // start.
    for (const char* ring : expected) {
        RunTicks(34);
        EXPECT_EQ(Ring(), ring);
    }

    // Once a game has run and ended, the title picture is not redrawn, so a direct animation step
    // leaves the ring as it is.
    game.StartGame();
    RunTicks(200);
    game.GameOver();
    std::string before = Ring();
    game.StepTitleAnimation();
    EXPECT_EQ(Ring(), before) << "no cannon on tile 97, no animation";
}

// With no lines the ticker stays empty and its index at 0.
TEST_F(SceneTest, TheTickerCyclesThroughTheLinesAndAnEmptyPeriod)
{
    game.StepTicker();
    EXPECT_EQ(cellTicker.text, "");
    EXPECT_EQ(game.leaderboardIndex, 0);

    game.leaderboardLines = {"00001230 MARIO        Livello 3", "00000800 LUIGI        Livello 2", "X"};
    RunTicks(1);
    // Like the title, each ticker period needs strictly more than 5000 ms: 166 ticks (4980 ms)
    // leave it empty, the next (5010 ms) shows the first line.
    RunTicks(166); // 4980 ms
    EXPECT_EQ(cellTicker.text, "");
    RunTicks(1);
    EXPECT_EQ(cellTicker.text, "Classifica: 1\xB0 Punteggio 00001230 MARIO        Livello 3");
    RunTicks(167);
    EXPECT_EQ(cellTicker.text, "Classifica: 2\xB0 Punteggio 00000800 LUIGI        Livello 2");
    game.StartGame();
    RunTicks(167);
    EXPECT_EQ(cellTicker.text, "Classifica: 3\xB0 Punteggio X") << "during games too";
    // After the last line one step empties the cell before the list starts over.
    game.StepTicker();
    EXPECT_EQ(cellTicker.text, "");
    game.StepTicker();
    EXPECT_EQ(game.leaderboardIndex, 1);
    game.StepTicker();
    game.StepTicker();

    // Shortening the list puts the index past its end, and that step shows an empty cell before
    // the first line.
    game.leaderboardLines.pop_back();
    game.StepTicker();
    EXPECT_EQ(cellTicker.text, "") << "a shorter list empties the cell first";
    game.StepTicker();
    EXPECT_EQ(cellTicker.text, "Classifica: 1\xB0 Punteggio 00001230 MARIO        Livello 3");
}

} // namespace
} // namespace MyGame::Testing
