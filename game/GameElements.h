#pragma once
// What the rules touch on the game screen. The main form hands in its tiles, cells, menu item and
// name entry; the rules' tests hand in the stand-ins of tests/game/standins/. Every call
// here only stores a value (and at most asks for a repaint): nothing is drawn synchronously.

#include <string>

#include "game/Sprite.h"

namespace MyGame {

// The 225 tiles. Border tiles hold the frame and are never cleared; interior tiles carry the tag "1".
class TileGrid {
public:
    virtual ~TileGrid() = default;
    virtual void SetTile(int tile, Sprite sprite) = 0;
    virtual Sprite TileSprite(int tile) const = 0;
    virtual std::string TileTag(int tile) const = 0;
};

// A text cell or the play button's caption: narrow text.
class TextCell {
public:
    virtual ~TextCell() = default;
    virtual void SetText(const std::string& text) = 0;
};

// The "Vite infinite" menu item, greyed while a game runs.
class MenuItemSwitch {
public:
    virtual ~MenuItemSwitch() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

// The main form: keyboard focus at the start of a game, and the name entry at the end of one. The
// owner of the name entry calls Game::UpdateLeaderboard when the entry goes away, confirmed or closed.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual void Focus() = 0;
    virtual void OpenNameEntry() = 0;
};

struct GameElements {
    TileGrid* tiles = nullptr;
    TextCell* cellScore = nullptr;
    TextCell* cellLevel = nullptr;
    TextCell* cellLives = nullptr;
    TextCell* cellMessage = nullptr;
    TextCell* cellTicker = nullptr;
    TextCell* buttonPlay = nullptr;
    MenuItemSwitch* itemInfiniteLives = nullptr;
    MainWindow* mainWindow = nullptr;
};

} // namespace MyGame
