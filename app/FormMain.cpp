// The main form's life: construction, the handlers it installs, and the teardown in a fixed order.
#include "app/FormMain.h"

#include "app/SaveFailure.h"

#include "toolkit/Button.h"
#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Image.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"
#include "toolkit/dialogs/FormAbout.h"
#include "toolkit/dialogs/FormNamePlayer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"

#include <utility>

namespace MyGame {

using namespace VornUtility;

// Set by the first FormMain constructed; the destructor clears it only if it still names that
// form.
FormMain* mainForm = nullptr;

namespace {

// Walks from the element itself up its parent chain and returns the first FormMain found; returns
// null when the chain ends without one, and also for a null element.
FormMain* NearestMainForm(GUIElement* element)
{
    for (GUIElement* at = element; at; at = at->parent) {
        if (auto* form = dynamic_cast<FormMain*>(at))
            return form;
    }
    return nullptr;
}

constexpr int32_t IconId = 1005;

} // namespace

// Handles a button whose parent or grandparent is a FormMain; clicks on deeper elements, or on
// elements without a parent, are ignored.
void ButtonClicked(GUIElement* element)
{
    GUIElement* parentElement = element ? element->parent : nullptr;
    if (auto* form = dynamic_cast<FormMain*>(parentElement))
        form->HandleButtonClick(element);
    else if (auto* grand = dynamic_cast<FormMain*>(parentElement ? parentElement->parent : nullptr))
        grand->HandleButtonClick(element);
}

// Only SubMenu elements are handled. The search starts at the item's parent, or at mainForm for an
// item with none, and falls back to mainForm when no FormMain is found.
void MenuItemClicked(GUIElement* element)
{
    auto* item = dynamic_cast<SubMenu*>(element);
    if (!item)
        return;
    GUIElement* start = item->parent ? item->parent : mainForm;
    FormMain* form = NearestMainForm(start);
    if (!form)
        form = mainForm;
    if (form)
        form->HandleMenuCommand(item);
}

void TimerTicked(Timer* timerElement)
{
    // Only a timer whose parent is a FormMain advances that form's game.
    if (auto* form = dynamic_cast<FormMain*>(timerElement ? timerElement->parent : nullptr))
        form->Tick();
}

// When the name form goes away, its owner's game updates the leaderboard. A problem that comes
// back goes to SaveFailed, so the game carries on.
void NameFormDestroyed(GUIElement* element)
{
    auto* nameForm = dynamic_cast<FormNamePlayer*>(element);
    if (auto* form = dynamic_cast<FormMain*>(nameForm ? nameForm->owner : nullptr))
        if (const auto problem = form->game.UpdateLeaderboard())
            form->SaveFailed(*problem);
}

// The adapters hold references to the element pointer members, which are still null here;
// InitializeControls fills them, and until then the adapters do nothing.
FormMain::FormMain(HINSTANCE moduleInstance, std::string caption, std::optional<uint32_t> seed)
    : ApplicationForm(moduleInstance),
      random(seed),
      sounds(moduleInstance),
      game(GameElements{&tileGrid, &scoreText, &levelText, &livesText, &messageText, &tickerText, &playText,
                        &infiniteLivesSwitch, &window},
           GameDevices{&clock, &random, &keyboard, &joysticks, &sounds})
{
    // The form owns these fonts and deletes them in the destructor; the cells built later use
    // fontMessage and fontHud.
    font = new FontSpec("Lucida Console", 14);
    fontMessage = new FontSpec("Arial", 22);
    fontMessage->bold = true;
    fontHud = new FontSpec("Arial", 22);
    textColor = RGB(0, 255, 0);
    width = 640;
    height = 480;
    GUIElement::SetText(caption);
    minimizeBox = true;
    maximizeBox = false;
    OnCreate = FormCreated;
    OnClosing = FormClosing;
    SetBackColor(RGB(0, 0, 0));
    Create();
    // The icons, font and client size are set after Create; the big icon is sent only when it
    // loaded and the window has a handle.
    SetIcon(IconId);
    // The small icon is the task bar's; the big one is what the window switcher shows.
    bigIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconId), IMAGE_ICON, 48, 48, 0));
    if (bigIcon && handle)
        SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SetFont(font);
    SetClientSize(640, 480);
    if (!mainForm)
        mainForm = this;
}

FormMain::~FormMain()
{
    // The timer goes first so that no tick calls into the game while the elements it draws on are
    // deleted. The members the adapters reference (the cells, buttonPlay, itemInfiniteLives and
    // the tiles) are nulled after deletion, so an adapter call made later finds null and does
    // nothing.
    delete timer;
    timer = nullptr;
    if (handle)
        SendMessageW(handle, WM_CLOSE, 0, 0);
    created = false;
    delete aboutForm;
    delete menuBar;
    delete menuFile;
    delete itemExit;
    delete menuHelp;
    delete itemHome;
    delete itemGuide;
    delete menuOptions;
    delete itemJoystick;
    delete itemInfiniteLives;
    itemInfiniteLives = nullptr;
    delete font;
    font = nullptr;
    delete buttonClose;
    delete buttonInfo;
    delete buttonPlay;
    buttonPlay = nullptr;
    delete imageBanner;
    // The GDI handles are released only when they were made.
    if (controlBrush)
        DeleteObject(controlBrush);
    delete fontMessage;
    delete fontHud;
    delete cellTicker;
    cellTicker = nullptr;
    delete cellMessage;
    cellMessage = nullptr;
    if (spriteSheet)
        DeleteObject(spriteSheet);
    for (ImageFrame*& tile : tiles) {
        delete tile;
        tile = nullptr;
    }
    delete cellLives;
    cellLives = nullptr;
    delete cellLevel;
    cellLevel = nullptr;
    delete cellScore;
    cellScore = nullptr;
    delete imageHelp;
    delete namePlayerForm;
    namePlayerForm = nullptr;
    if (bigIcon)
        DeleteObject(bigIcon);
    if (mainForm == this)
        mainForm = nullptr;
}

void FormMain::Tick()
{
    // Called by TimerTicked on each timer tick.
    game.Tick();
}

void FormMain::SaveFailed(const VornUtility::FileProblem& problem)
{
    ReportSaveFailure(problem);
}

} // namespace MyGame
