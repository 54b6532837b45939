// Playing from the window: the play button, the options, whole games to their end, the leaderboard
// they leave, and the web commands.
#include "MainFormFixture.h"

#include "leaderboard/PlayerName.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/SubMenu.h"
#include "toolkit/TextBox.h"
#include "toolkit/dialogs/FormNamePlayer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"

#include <filesystem>
#include <fstream>

namespace app_test {
namespace {

namespace hl = platform::headless;
using MyGame::Sprite;

class GameTest : public MainFormTest {
protected:
    // Holds the fire key until the game ends: the cannon stays in column 1 and fires up whenever
    // no shot is in flight, so it scores now and then, and the formation lands three times.
    bool PlayToTheEnd()
    {
        if (!form->game.gameRunning)
            Click(form->buttonPlay);
        hl::FocusWindow(form->handle);
        hl::KeyDown(VK_LCONTROL);
        const bool ended = RunUntil([&] { return !form->game.gameRunning; }, 30 * 60 * 1000);
        hl::KeyUp(VK_LCONTROL);
        hl::ProcessPending();
        return ended;
    }
};

TEST_F(GameTest, PlayStartsAGameAndAbandonBringsTheTitleBack)
{
    Click(form->buttonPlay);
    EXPECT_EQ(form->buttonPlay->GetTextNarrow(), "ABBANDONA");
    EXPECT_TRUE(form->game.gameRunning);
    EXPECT_EQ(form->cellLives->GetTextNarrow(), "Vite: 3");
    EXPECT_EQ(form->cellScore->GetTextNarrow(), "Punteggio: 00000");
    EXPECT_EQ(form->cellLevel->GetTextNarrow(), "Livello: 01");
    EXPECT_TRUE(MenuItemGreyed(form->itemInfiniteLives));
    EXPECT_FALSE(MenuItemGreyed(form->itemJoystick));
    EXPECT_EQ(GetFocus(), form->handle) << "no button keeps the focus during play";
    EXPECT_NE(form->tiles[MyGame::TitleCannonTile]->tileColumn, int(Sprite::Cannon));

    Run(2000);
    Click(form->buttonPlay);
    EXPECT_EQ(form->buttonPlay->GetTextNarrow(), "GIOCA");
    EXPECT_FALSE(form->game.gameRunning);
    EXPECT_FALSE(MenuItemGreyed(form->itemInfiniteLives));
    EXPECT_EQ(form->tiles[MyGame::TitleCannonTile]->tileColumn, int(Sprite::Cannon));
    EXPECT_EQ(form->tiles[51]->tileColumn, int(Sprite::GreenAlien));
}

TEST_F(GameTest, OptionsFollowTheirCheckMarks)
{
    Choose(form->itemInfiniteLives);
    EXPECT_TRUE(form->game.infiniteLives);
    EXPECT_TRUE(MenuItemChecked(form->itemInfiniteLives));
    Choose(form->itemInfiniteLives);
    EXPECT_FALSE(form->game.infiniteLives);
    EXPECT_FALSE(MenuItemChecked(form->itemInfiniteLives));

    Choose(form->itemInfiniteLives);
    Click(form->buttonPlay);
    EXPECT_EQ(form->cellLives->GetTextNarrow(), "Vite: 999");
    // The joystick option changes at any time, also during a game.
    Choose(form->itemJoystick);
    EXPECT_TRUE(form->game.joystickEnabled);
    EXPECT_TRUE(MenuItemChecked(form->itemJoystick));
    Choose(form->itemJoystick);
    EXPECT_FALSE(form->game.joystickEnabled);
}

TEST_F(GameTest, TheCannonMovesWithTheArrowsOnlyWhileTheWindowIsInFront)
{
    Click(form->buttonPlay);
    hl::FocusWindow(form->handle);
    const int before = form->game.cannonCol;
    hl::KeyDown(VK_RIGHT);
    Run(400);
    hl::KeyUp(VK_RIGHT);
    hl::ProcessPending();
    const int moved = form->game.cannonCol;
    EXPECT_GT(moved, before);
    EXPECT_EQ(form->tiles[size_t(MyGame::TileIndex(moved, 13))]->tileColumn, int(Sprite::Cannon));

    hl::FocusOtherProgram();
    hl::KeyDown(VK_RIGHT);
    Run(400);
    hl::KeyUp(VK_RIGHT);
    hl::ProcessPending();
    EXPECT_EQ(form->game.cannonCol, moved);
}

TEST_F(GameTest, ALostGameAsksTheNameAndRecordsItInCapitals)
{
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_GT(form->game.score, 0) << "holding fire in column 1 scores";
    EXPECT_EQ(form->cellMessage->GetTextNarrow(), "Fine gioco!");
    EXPECT_EQ(form->buttonPlay->GetTextNarrow(), "GIOCA");
    ASSERT_NE(form->namePlayerForm, nullptr);
    VornUtility::FormNamePlayer* nameForm = form->namePlayerForm;
    EXPECT_EQ(hl::Title(nameForm->handle), u"Classifica");
    EXPECT_EQ(nameForm->labelPrompt->GetTextNarrow(), "Inserisci il tuo nome:");
    EXPECT_FALSE(IsWindowEnabled(form->handle));
    EXPECT_EQ(GetFocus(), nameForm->nameBox->handle);

    // Enter on an empty name does nothing.
    hl::Key(VK_RETURN, u"\r");
    hl::ProcessPending();
    EXPECT_TRUE(IsWindow(nameForm->handle));

    hl::Type(u"mariorossi99");
    hl::ProcessPending();
    EXPECT_EQ(nameForm->nameBox->GetTextNarrow(), "MARIOROSSI") << "capitals, at most 10";
    hl::Key(VK_RETURN, u"\r");
    hl::ProcessPending();
    EXPECT_FALSE(nameForm->created);
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_EQ(VornUtility::PlayerName, "MARIOROSSI");

    const std::string file = test_support::ReadBytes(ScoreFile());
    EXPECT_NE(file.find("MARIOROSSI"), std::string::npos) << file;
    ASSERT_EQ(form->game.leaderboardLines.size(), 1u);
    const std::string line = form->game.leaderboardLines[0];
    EXPECT_EQ(file, line + "\r\n");

    // The ticker cycles through the reloaded lines.
    ASSERT_TRUE(RunUntil([&] { return !form->cellTicker->GetTextNarrow().empty(); }, 12000));
    EXPECT_EQ(form->cellTicker->GetTextNarrow(), "Classifica: 1\xB0 Punteggio " + line);
}

TEST_F(GameTest, ClosingTheNameFormRecordsThePreviousName)
{
    VornUtility::PlayerName = "LUIGI";
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_NE(form->namePlayerForm, nullptr);
    hl::Type(u"peach");
    hl::RequestClose(form->namePlayerForm->handle);
    hl::ProcessPending();
    EXPECT_EQ(VornUtility::PlayerName, "LUIGI");
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_NE(test_support::ReadBytes(ScoreFile()).find("LUIGI"), std::string::npos);
}

// The leaderboard keeps a name one byte a character: the name box takes, typed or pasted, only
// characters whose capital fits one byte, so what it shows is exactly what the file records.
TEST_F(GameTest, TheNameBoxTakesOnlyCharactersWhoseCapitalFitsOneByte)
{
    struct Case {
        std::u16string typed;
        std::u16string pasted;
        std::u16string shown;
        std::string stored;
    };
    const Case cases[] = {
        {u"\u00ff\u0142\u00e9 ab", u"", u"\u00c9 AB", "\xC9 AB"},
        {u"A\u010aB", u"", u"AB", "AB"},
        {u"\u0100BC", u"", u"BC", "BC"},
        {u"\u00e0\u00b5\u00dfx\u00f7", u"", u"\u00c0\u00b5\u00dfX\u00f7", "\xC0\xB5\xDFX\xF7"},
        {u"", u"\u00ff\u0142\u00e9 ab\r\nsecond line", u"\u00c9 AB", "\xC9 AB"},
        {u"", u"\u0100bcdefghijklm", u"BCDEFGHIJK", "BCDEFGHIJK"},
        {u"mario", u"\u0142rossi!", u"MARIOROSSI", "MARIOROSSI"},
    };
    form->game.score = 120;
    form->game.level = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored));
        std::remove(ScoreFile().c_str());
        form->OpenNameEntry();
        VornUtility::FormNamePlayer* nameForm = form->namePlayerForm;
        ASSERT_EQ(GetFocus(), nameForm->nameBox->handle);
        hl::Type(c.typed);
        if (!c.pasted.empty()) {
            hl::SetClipboardText(c.pasted);
            hl::KeyDown(VK_LCONTROL);
            hl::Key('V');
            hl::KeyUp(VK_LCONTROL);
        }
        hl::ProcessPending();
        EXPECT_EQ(nameForm->nameBox->GetText(), c.shown);
        hl::Key(VK_RETURN, u"\r");
        hl::ProcessPending();
        EXPECT_EQ(VornUtility::PlayerName, c.stored);
        EXPECT_EQ(test_support::ReadBytes(ScoreFile()), "00000120 " + c.stored + std::string(12 - c.stored.size(), ' ') + " Livello 3\r\n");
    }
}

TEST_F(GameTest, WithInfiniteLivesNoNameIsAskedAndNothingIsRecorded)
{
    Choose(form->itemInfiniteLives);
    Click(form->buttonPlay);
    form->game.lives = 1; // let the first landing end the game
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(form->cellMessage->GetTextNarrow(), "Fine gioco!");
    EXPECT_EQ(form->namePlayerForm, nullptr);
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_TRUE(test_support::ReadBytes(ScoreFile()).empty());
    EXPECT_FALSE(MenuItemGreyed(form->itemInfiniteLives));
}

// No sound device, the joystick option on with no joystick plugged in, and a data folder that
// cannot be made (a file stands where the program's folder goes): a whole game plays, the name form comes and goes,
// nothing is written, one line on standard error tells why, and the next game starts.
TEST_F(GameTest, AGamePlaysWithoutSoundJoystickOrAWritableDataFolder)
{
    hl::SetAudioDevice(false);
    hl::SetJoystickSlots(16);
    const std::string blocked = dataHome + "/Varnocle";
    std::filesystem::remove_all(blocked); // made when the form loaded the leaderboard
    std::ofstream(blocked) << "not a folder";
    Choose(form->itemJoystick);

    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(form->cellMessage->GetTextNarrow(), "Fine gioco!");
    EXPECT_TRUE(hl::TakeSounds().empty());
    ASSERT_NE(form->namePlayerForm, nullptr);
    hl::Type(u"anna");
    ::testing::internal::CaptureStderr();
    hl::Key(VK_RETURN, u"\r");
    hl::ProcessPending();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "varnocle: cannot save " + blocked + "/Score: Not a directory\n")
        << "one line, naming the folder that could not be made and why";
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    EXPECT_EQ(form->cellMessage->GetTextNarrow(), "Fine gioco!") << "the screen stays as it is";
    EXPECT_EQ(test_support::ReadBytes(blocked), "not a folder");

    Click(form->buttonPlay);
    EXPECT_TRUE(form->game.gameRunning);
    hl::SetAudioDevice(true);
    hl::SetJoystickSlots(0);
}

TEST_F(GameTest, TheWebCommandsOpenTheHomeAndHelpPages)
{
    hl::TakeOpenedUrls();
    Choose(form->itemHome);
    Choose(form->itemGuide);
    const std::vector<std::string> urls = hl::TakeOpenedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], MyGame::HomeAddress);
    EXPECT_EQ(urls[1], std::string(MyGame::HomeAddress) + "/Varnocle.asp");
}

} // namespace
} // namespace app_test
