// The game screen, built once while the window is made, and the two painting overrides.
#include "app/FormMain.h"

#include "toolkit/Button.h"
#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Image.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"

namespace MyGame {

using namespace VornUtility;

namespace {

constexpr int32_t SpriteSheetId = 1011;
constexpr int32_t BannerId = 1007;
constexpr int32_t HelpPictureId = 1012;
// Tiles are 27 pixels square, and the playfield's first tile is at (20, 72) in the client area.
constexpr int32_t TileSize = 27;
constexpr int32_t FieldLeft = 20;
constexpr int32_t FieldTop = 72;
// The x of the playfield's last column.
constexpr int32_t LastColumnX = TileSize * (GridSize - 1) + FieldLeft;
constexpr int32_t AlignLeft = 0;
constexpr int32_t AlignCentre = 2;

// The cell takes the form's background and text colours and is sized and placed before Create. The
// caller owns it, and the destructor deletes it.
CellControl* MakeCell(FormMain& form, int32_t cx, int32_t cy, int32_t w, int32_t h, FontSpec* font, int32_t align)
{
    auto* cell = new CellControl(&form);
    cell->SetSize(w, h);
    cell->SetBackColor(form.backColor);
    cell->SetTextColour(form.textColor);
    cell->SetTextAlign(align);
    cell->SetFont(font);
    cell->SetPosition(cx, cy);
    cell->Create();
    return cell;
}

// The button is 100 by 40, owner-drawn, and sends clicks to ButtonClicked. Unlike MakeCell it does
// not call Create, so the caller can set more first, such as the play button's hand cursor.
Button* MakeButton(FormMain& form, const char* caption, int32_t bx, int32_t by)
{
    auto* button = new Button(&form, caption);
    button->SetSize(100, 40);
    button->SetPosition(bx, by);
    button->ownerDraw = true;
    button->OnClick = ButtonClicked;
    return button;
}

} // namespace

void FormMain::BuildMenuBar()
{
    menuBar = new MenuBar(this);
    menuFile = new Menu(menuBar, "&File");
    itemExit = new SubMenu(menuFile, "&Esci");
    itemExit->OnClick = MenuItemClicked;
    menuOptions = new Menu(menuBar, "&Opzioni");
    itemJoystick = new SubMenu(menuOptions, "&Abilita Joystick");
    itemJoystick->SetCheckable(true);
    itemJoystick->SetChecked(game.joystickEnabled);
    itemJoystick->OnClick = MenuItemClicked;
    itemInfiniteLives = new SubMenu(menuOptions, "&Vite infinite");
    itemInfiniteLives->SetCheckable(true);
    itemInfiniteLives->SetChecked(game.infiniteLives);
    itemInfiniteLives->OnClick = MenuItemClicked;
    menuHelp = new Menu(menuBar, "&?");
    itemGuide = new SubMenu(menuHelp, "&Guida");
    itemGuide->OnClick = MenuItemClicked;
    itemHome = new SubMenu(menuHelp, "&Home");
    itemHome->OnClick = MenuItemClicked;
    menuBar->Create();
}

void FormMain::InitializeControls()
{
    // The menu bar comes first, then the screen. The cells exist before UpdateHud, and buttonPlay
    // exists before ShowTitle and the timer, because the adapters find these through the members
    // and ignore them while they are null.
    BuildMenuBar();
    if (created) {
        GetClientWidth();
        GetClientHeight();
    }
    // The window width the constructor set; the ticker cell spans it and the buttons are centred
    // against it.
    const int32_t w = width;

    spriteSheet = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(SpriteSheetId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    imageBanner = new Image(this, BannerId);
    imageBanner->SetSize(200, 50);
    imageBanner->SetPosition(28, 26);
    imageBanner->Create();

    cellMessage = MakeCell(*this, 233, 26, 180, 45, fontMessage, AlignCentre);
    cellTicker = MakeCell(*this, 0, 0, w, 25, font, AlignLeft);

    // Tile k sits at column k % GridSize and row k / GridSize. Example: tile GridSize + 2 is
    // column 2, row 1, at x = 27 * 2 + 20 = 74 and y = 27 * 1 + 72 = 99.
    for (int k = 0; k < TileCount; ++k) {
        const int col = k % GridSize;
        const int row = k / GridSize;
        const auto column = static_cast<int32_t>(InitialSprite(col, row));
        auto* tile = new ImageFrame(this, spriteSheet, column);
        tile->tileRow = 0;
        tile->transparent = false;
        tile->tabStop = false;
        // Only tiles whose initial sheet column is 0 get the tag "1". Game::ClearPlayfield blanks
        // only tagged tiles, so every other tile keeps its initial picture for the whole run.
        if (column == 0)
            tile->tag = std::string(1, '1');
        tile->SetBackColor(RGB(0, 0, 0));
        tile->SetSize(TileSize, TileSize);
        tile->SetPosition(TileSize * col + FieldLeft, TileSize * row + FieldTop);
        tile->Create();
        tiles[static_cast<size_t>(k)] = tile;
    }

    // The score, level and lives cells are stacked 40 pixels apart, 25 pixels right of the last
    // column's x.
    cellScore = MakeCell(*this, LastColumnX + 25, 26, 200, 28, fontHud, AlignCentre);
    cellLevel = MakeCell(*this, LastColumnX + 25, 66, 200, 28, fontHud, AlignCentre);
    cellLives = MakeCell(*this, LastColumnX + 25, 106, 200, 28, fontHud, AlignCentre);
    game.UpdateHud();

    imageHelp = new Image(this, HelpPictureId);
    imageHelp->SetSize(183, 172);
    imageHelp->SetPosition(LastColumnX + 35, 300);
    imageHelp->Create();

    // The buttons are centred in the band between the playfield's last column and the form's edge.
    const int32_t bx = LastColumnX + (w - LastColumnX - 100) / 2;
    // The buttons sit 50 pixels apart: play at 156, info at 206, close at 256. With L =
    // LastColumnX, x = L + (640 - L - 100) / 2.
    buttonInfo = MakeButton(*this, "Info", bx, 206);
    buttonInfo->Create();
    buttonClose = MakeButton(*this, "Chiudi", bx, 256);
    buttonClose->Create();
    buttonPlay = MakeButton(*this, "GIOCA", bx, 156);
    buttonPlay->SetHandCursor(true);
    buttonPlay->Create();

    // The leaderboard and title come once every element exists, and the 30 ms timer is made last,
    // so its first tick finds a complete screen.
    game.LoadLeaderboard();
    game.ShowTitle();

    timer = new Timer(this, 30);
    timer->OnTick = TimerTicked;
    if (!timer->running)
        timer->Start();
}

void FormMain::Paint()
{
    // Every registered child of this window is redrawn before the form's own painting.
    for (GUIElement* child : ElementRegistry::ChildrenOf(handle))
        child->Redraw();
    ApplicationForm::Paint();
}

HBRUSH FormMain::ControlColor(HDC dc)
{
    // The previous call's brush is deleted first, so only one exists at a time; it lasts until the
    // next call or the destructor.
    if (controlBrush) {
        DeleteObject(controlBrush);
        controlBrush = nullptr;
    }
    if (font)
        SelectObject(dc, font->GetFontHandle());
    GUIElement* control = ElementRegistry::FindByHandle(WindowFromDC(dc));
    COLORREF background = RGB(220, 220, 220);
    COLORREF foreground = RGB(0, 0, 0);
    // Only the enabled play button is drawn white on red; every other control, and the play button
    // while disabled, is black on light grey.
    if (control && buttonPlay && control == buttonPlay && buttonPlay->enabled) {
        background = RGB(255, 0, 0);
        foreground = RGB(255, 255, 255);
    }
    SetBkColor(dc, background);
    controlBrush = CreateSolidBrush(background);
    SetTextColor(dc, foreground);
    return controlBrush;
}

} // namespace MyGame
