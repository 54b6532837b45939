#pragma once
// The main window and the game's home: it builds the whole screen once, wires the game rules to its
// tiles, cells, play button and "Vite infinite" item, runs the game from its 30 ms timer, and
// answers the buttons, the menu and every close request.

#include "app/GameAdapters.h"
#include "game/Game.h"
#include "game/Random.h"
#include "toolkit/ApplicationForm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace VornUtility {
class Button;
class CellControl;
class FontSpec;
class FormAbout;
class FormNamePlayer;
class Image;
class ImageFrame;
class Menu;
class MenuBar;
class SubMenu;
class Timer;
} // namespace VornUtility

namespace MyGame {

class FormMain : public VornUtility::ApplicationForm {
public:
    // Makes, shows and fills the window; the timer runs when this returns. A seed makes the bonus
    // rounds repeat exactly (the headless runner); without one they follow the calendar time.
    FormMain(HINSTANCE moduleInstance, std::string caption, std::optional<uint32_t> seed = std::nullopt);
    ~FormMain() override;

    void Paint() override;
    HBRUSH ControlColor(HDC dc) override;
    void InitializeControls() override;
    bool CanClose() override;
    virtual void Tick();
    virtual void HandleMenuCommand(VornUtility::SubMenu* item);
    virtual void HandleButtonClick(VornUtility::GUIElement* element);
    // A finished game's result could not be saved: ReportSaveFailure, nothing on the screen.
    virtual void SaveFailed(const VornUtility::FileProblem& problem);

    void BuildMenuBar();
    void OpenAbout();
    // The end of a game with a score worth recording: the name form over the disabled window.
    void OpenNameEntry();

    VornUtility::FormNamePlayer* namePlayerForm = nullptr;
    HBRUSH controlBrush = nullptr;
    VornUtility::FormAbout* aboutForm = nullptr;
    VornUtility::MenuBar* menuBar = nullptr;
    VornUtility::Menu* menuFile = nullptr;
    VornUtility::SubMenu* itemExit = nullptr;
    VornUtility::Menu* menuOptions = nullptr;
    VornUtility::SubMenu* itemJoystick = nullptr;
    VornUtility::SubMenu* itemInfiniteLives = nullptr;
    VornUtility::Menu* menuHelp = nullptr;
    VornUtility::SubMenu* itemHome = nullptr;
    VornUtility::SubMenu* itemGuide = nullptr;
    VornUtility::Button* buttonInfo = nullptr;
    VornUtility::Button* buttonPlay = nullptr;
    VornUtility::Button* buttonClose = nullptr;
    VornUtility::Image* imageBanner = nullptr;
    VornUtility::Timer* timer = nullptr;
    VornUtility::FontSpec* fontMessage = nullptr;
    VornUtility::FontSpec* fontHud = nullptr;
    VornUtility::CellControl* cellMessage = nullptr;
    VornUtility::CellControl* cellTicker = nullptr;
    HBITMAP spriteSheet = nullptr;
    COLORREF textColor = 0;
    std::array<VornUtility::ImageFrame*, TileCount> tiles{};
    VornUtility::CellControl* cellScore = nullptr;
    VornUtility::CellControl* cellLevel = nullptr;
    VornUtility::CellControl* cellLives = nullptr;
    VornUtility::Image* imageHelp = nullptr;
    // The window switcher's icon; the small one is the Form's.
    HICON bigIcon = nullptr;

private:
    // The game's view of the screen and the machine; declared before the game, which keeps them.
    FrameGrid tileGrid{tiles};
    CellText scoreText{cellScore};
    CellText levelText{cellLevel};
    CellText livesText{cellLives};
    CellText messageText{cellMessage};
    CellText tickerText{cellTicker};
    ButtonText playText{buttonPlay};
    MenuItemEnabling infiniteLivesSwitch{itemInfiniteLives};
    FormWindow window{*this};
    TickClock clock;
    SeededRandom random;
    SystemKeyboard keyboard{*this};
    SystemJoysticks joysticks;
    ResourceSounds sounds;

public:
    // The game state and rules (gameRunning, score, level, lives, the options, leaderboardLines).
    Game game;
};

// The first FormMain made; the menu-item handler falls back to it.
extern FormMain* mainForm;

// The handlers the main form installs.
void ButtonClicked(VornUtility::GUIElement* element);
void MenuItemClicked(VornUtility::GUIElement* element);
void TimerTicked(VornUtility::Timer* timer);
void NameFormDestroyed(VornUtility::GUIElement* element);

} // namespace MyGame
