// The about box opened from "Info": its content, its links, and every way of closing it.
#include "MainFormFixture.h"

#include "toolkit/Button.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/dialogs/FormAbout.h"
#include "toolkit/dialogs/FormNamePlayer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/PanelChildren.h"

namespace app_test {
namespace {

namespace hl = platform::headless;

// The e-mail address the about box derives from the configured home page: the mailbox, then the
// host without its first label ("info@vrn.example" for "http://www.vrn.example").
std::string MailAddress()
{
    const std::string home = MyGame::HomeAddress;
    const size_t host = home.find("://") + 3;
    return "info@" + home.substr(home.find('.', host) + 1);
}

// Fixture whose Open() presses Info through the fixture's Click and hands back the main form's
// about box. The pointer can be null if no box was made, so tests assert on it before use.
class AboutTest : public MainFormTest {
protected:
    VornUtility::FormAbout* Open()
    {
        Click(form->buttonInfo);
        return form->aboutForm;
    }
};

// The box must come up modal: the main window is disabled, the title and texts come from the
// game's constants, and the OK button holds the focus.
TEST_F(AboutTest, ShowsPictureTextsAndLinksOverTheDisabledMainWindow)
{
    VornUtility::FormAbout* about = Open();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->created);
    EXPECT_FALSE(IsWindowEnabled(form->handle));
    EXPECT_EQ(hl::Title(about->handle), u"Info...");
    // The project's version (1.0, which --version and the package carry) in four parts.
    EXPECT_EQ(about->labelTitle->GetTextNarrow(), "Varnocle 1.0.0.0");
    EXPECT_EQ(about->labelCopyright->GetTextNarrow(), MyGame::CopyrightNotice);
    EXPECT_EQ(about->linkWeb->GetTextNarrow(), MyGame::HomeAddress);
    EXPECT_EQ(about->linkMail->GetTextNarrow(), MailAddress());
    EXPECT_TRUE(about->linkWeb->handCursor && about->linkMail->handCursor);
    EXPECT_EQ(about->noticeBox->GetTextNarrow(), MyGame::FreewareNotice);
    EXPECT_EQ(about->picture->resourceId, 1006);
    EXPECT_EQ(GetFocus(), about->buttonOk->handle);

    RECT box{};
    GetClientRect(about->handle, &box);
    struct Case {
        const char* name;
        VornUtility::GUIElement* element;
        POINT at;
        SIZE size;
    };
    // Expected top-left corners are in the about box's client coordinates. Sizes are outer window
    // sizes: the OK button, for example, spans x 359 to 439 and y 250 to 275.
    const Case cases[] = {
        {"picture panel", about->picturePanel, {10, 10}, {184, 280}},
        {"title", about->labelTitle, {209, 10}, {381, 25}},
        {"web link", about->linkWeb, {209, 55}, {150, 22}},
        {"mail link", about->linkMail, {369, 55}, {150, 22}},
        {"notice", about->noticeBox, {209, 85}, {381, 155}},
        {"OK", about->buttonOk, {359, 250}, {80, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r{};
        // GetWindowRect gives screen coordinates. Only the top-left corner is converted back to
        // client coordinates; width and height are taken from the screen rectangle as they are.
        GetWindowRect(c.element->handle, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(about->handle, &topLeft);
        EXPECT_EQ(topLeft.x, c.at.x);
        EXPECT_EQ(topLeft.y, c.at.y);
        EXPECT_EQ(r.right - r.left, c.size.cx);
        EXPECT_EQ(r.bottom - r.top, c.size.cy);
    }
}

TEST(ProductVersionTest, AVersionIsWrittenInFourParts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1.0", "1.0.0.0"}, {"2", "2.0.0.0"}, {"1.2.3", "1.2.3.0"}, {"1.2.3.4", "1.2.3.4"}, {"10.20", "10.20.0.0"},
    };
    for (const auto& [version, written] : cases)
        EXPECT_EQ(MyGame::FourPartVersion(version), written) << version;
}

TEST_F(AboutTest, TheLinksOpenTheSiteAndTheMailAddressShown)
{
    VornUtility::FormAbout* about = Open();
    // Drains any URLs recorded earlier, so the count below covers only these two clicks.
    hl::TakeOpenedUrls();
    hl::Click(about->linkWeb->handle, 5, 5);
    hl::Click(about->linkMail->handle, 5, 5);
    // The clicks are queued; ProcessPending lets the links handle them before the recorded list is
    // read.
    hl::ProcessPending();
    const std::vector<std::string> urls = hl::TakeOpenedUrls();
    ASSERT_EQ(urls.size(), 2u);
    // The order matters: the web link was clicked first, so its URL is first.
    EXPECT_EQ(urls[0], MyGame::HomeAddress);
    EXPECT_EQ(urls[1], "mailto:" + MailAddress());
}

TEST_F(AboutTest, BothLinksFitTheirCellsInTheLinkFont)
{
    VornUtility::FormAbout* about = Open();
    for (VornUtility::CellControl* link : {about->linkWeb, about->linkMail}) {
        const std::string text = link->GetTextNarrow();
        SCOPED_TRACE(text);
        RECT cell{};
        GetClientRect(link->handle, &cell);
        HDC dc = GetWindowDC(link->handle);
        ASSERT_NE(dc, nullptr);
        // Measures the text in the link font the about box owns, not the window's default font.
        // The previous object is kept so it can be selected back in.
        const HGDIOBJ before = SelectObject(dc, about->fontLink->GetFontHandle());
        const VornUtility::WideString wide = VornUtility::ToWide(text);
        SIZE extent{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &extent));
        // Restores the DC's original font before ReleaseDC, so the DC does not go back still
        // holding the link font.
        SelectObject(dc, before);
        ReleaseDC(link->handle, dc);
        EXPECT_GT(extent.cx, 0);
        // The measured width must not exceed the control's client width, or the link text would be
        // cut off.
        EXPECT_LE(extent.cx, cell.right - cell.left);
    }
}

TEST_F(AboutTest, EveryWayOfClosingEnablesTheMainWindowAgain)
{
    struct Case {
        const char* name;
        void (*close)(VornUtility::FormAbout* about);
    };
    // The lambdas capture nothing, so each converts to the plain function pointer that Case
    // stores.
    const Case cases[] = {
        {"OK", [](VornUtility::FormAbout* about) { hl::Click(about->buttonOk->handle, 10, 10); }},
        {"Enter", [](VornUtility::FormAbout*) { hl::Key(VK_RETURN, u"\r"); }},
        {"Escape", [](VornUtility::FormAbout*) { hl::Key(VK_ESCAPE, u"\x1B"); }},
        {"close box", [](VornUtility::FormAbout* about) { hl::RequestClose(about->handle); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new box, because the previous case closed the one before it.
        VornUtility::FormAbout* about = Open();
        ASSERT_NE(about, nullptr);
        // The handle is copied before closing, because after the close only IsWindow on the saved
        // value can show that the window was destroyed.
        const HWND window = about->handle;
        c.close(about);
        hl::ProcessPending();
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(IsWindowEnabled(form->handle));
        EXPECT_EQ(form->aboutForm, about) << "the closed box is kept until the next Info";
    }
}

TEST_F(AboutTest, AGameGoesOnWhileTheBoxIsOpen)
{
    Click(form->buttonPlay);
    Open();
    const int32_t ticks = form->game.formationTicks;
    // formationTicks changes while the box is open, so the game's timer keeps running behind the
    // modal box.
    Run(600);
    EXPECT_NE(form->game.formationTicks, ticks);
    EXPECT_TRUE(form->game.gameRunning);
}

// Two dialogs open at once: the about box left open until the game is lost, and the name form
// that opens over it. The main window stays disabled until the last of them closes.
class StackedDialogsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Click(form->buttonPlay);
        hl::FocusWindow(form->handle);
        hl::KeyDown(VK_LCONTROL);
        // Holds left Control, the fire key, until the first point is scored, so the lost game will
        // ask for a name. The wait is bounded, so a game that never scores fails SetUp instead of
        // hanging.
        ASSERT_TRUE(RunUntil([&] { return form->game.score > 0; }, 60 * 1000));
        hl::KeyUp(VK_LCONTROL);
        // Info is opened while the game is still running. The box then stays open until the loss
        // opens the name form on top of it.
        hl::Click(form->buttonInfo->handle, 10, 10);
        hl::ProcessPending();
        about = form->aboutForm;
        ASSERT_NE(about, nullptr);
        // Waits for the game to be lost, which is when the main form creates namePlayerForm.
        ASSERT_TRUE(RunUntil([&] { return !form->game.gameRunning; }, 30 * 60 * 1000));
        nameForm = form->namePlayerForm;
        ASSERT_NE(nameForm, nullptr);
        aboutWindow = about->handle;
    }

    void TypeName(std::u16string_view name)
    {
        // The key code comes from the uppercase letter, while the typed text keeps the original
        // character: u'r' becomes 'r' - 'a' + 'A' = 'R'. Characters below 'a' go through
        // unchanged.
        for (char16_t c : name)
            hl::Key(UINT(c >= u'a' ? c - u'a' + 'A' : c), std::u16string(1, c));
        hl::ProcessPending();
    }

    // Reads back what the name box currently holds, which shows whether it turned the typed
    // letters into capitals.
    std::string NameTyped() const { return nameForm->nameBox->GetTextNarrow(); }

    VornUtility::FormAbout* about = nullptr;
    VornUtility::FormNamePlayer* nameForm = nullptr;
    HWND aboutWindow = nullptr;
};

TEST_F(StackedDialogsTest, ClosingTheAboutBoxFirstLeavesTheMainWindowToTheNameForm)
{
    TypeName(u"m");
    EXPECT_EQ(NameTyped(), "M") << "the first key reaches the name box";

    hl::Click(about->buttonOk->handle, 10, 10);
    hl::ProcessPending();
    ASSERT_FALSE(IsWindow(aboutWindow));
    EXPECT_FALSE(IsWindowEnabled(form->handle)) << "the name form is still open";

    hl::Click(form->buttonInfo->handle, 10, 10);
    Run(100);
    EXPECT_EQ(form->aboutForm, about) << "no second about box";
    EXPECT_EQ(GetForegroundWindow(), nameForm->handle) << "the click brings the name form forward";

    TypeName(u"ario");
    hl::Key(VK_RETURN, u"\r");
    hl::ProcessPending();
    EXPECT_TRUE(IsWindowEnabled(form->handle));
    // The saved line holds the name padded with spaces between the score and " Livello", so "
    // MARIO " matches only the whole recorded name.
    EXPECT_NE(test_support::ReadBytes(ScoreFile()).find(" MARIO "), std::string::npos) << test_support::ReadBytes(ScoreFile());
}

TEST_F(StackedDialogsTest, GivingTheNameFirstLeavesTheMainWindowToTheAboutBox)
{
    TypeName(u"anna");
    hl::Key(VK_RETURN, u"\r");
    hl::ProcessPending();
    EXPECT_NE(test_support::ReadBytes(ScoreFile()).find(" ANNA "), std::string::npos);
    EXPECT_FALSE(IsWindowEnabled(form->handle)) << "the about box is still open";

    // While the about box is still open, the main window's close request does not close the main
    // window; it brings the about box to the front.
    hl::RequestClose(form->handle);
    hl::ProcessPending();
    EXPECT_TRUE(IsWindow(form->handle));
    EXPECT_EQ(GetForegroundWindow(), aboutWindow) << "the close request brings the about box forward";

    // Escape reaches the about box, the last dialog open, and closing it enables the main window
    // again.
    hl::Key(VK_ESCAPE, u"\x1B");
    hl::ProcessPending();
    EXPECT_FALSE(IsWindow(aboutWindow));
    EXPECT_TRUE(IsWindowEnabled(form->handle));
}

} // namespace
} // namespace app_test
