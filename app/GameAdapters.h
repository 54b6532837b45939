#pragma once
// The game's screen and machine interfaces on the real elements and platform calls. The screen
// adapters reach their element through the form's member at each call, so they can be handed to
// the game before the elements exist.

#include "game/GameDevices.h"
#include "game/GameElements.h"

#include <windows.h>

#include <array>
#include <cstdint>

namespace VornUtility {
class Button;
class CellControl;
class ImageFrame;
class SubMenu;
} // namespace VornUtility

namespace MyGame {

class FormMain;

// The 225 tiles: the sprite is the tile's sheet column; a change invalidates that tile alone.
class FrameGrid : public TileGrid {
public:
    explicit FrameGrid(std::array<VornUtility::ImageFrame*, TileCount>& frames) : tiles(frames) {}
    void SetTile(int tile, Sprite sprite) override;
    Sprite TileSprite(int tile) const override;
    std::string TileTag(int tile) const override;

private:
    std::array<VornUtility::ImageFrame*, TileCount>& tiles;
};

class CellText : public TextCell {
public:
    explicit CellText(VornUtility::CellControl*& member) : cell(member) {}
    void SetText(const std::string& text) override;

private:
    VornUtility::CellControl*& cell;
};

class ButtonText : public TextCell {
public:
    explicit ButtonText(VornUtility::Button*& member) : button(member) {}
    void SetText(const std::string& text) override;

private:
    VornUtility::Button*& button;
};

class MenuItemEnabling : public MenuItemSwitch {
public:
    explicit MenuItemEnabling(VornUtility::SubMenu*& member) : item(member) {}
    void SetEnabled(bool enabled) override;

private:
    VornUtility::SubMenu*& item;
};

class FormWindow : public MainWindow {
public:
    explicit FormWindow(FormMain& owner) : form(owner) {}
    void Focus() override;
    void OpenNameEntry() override;

private:
    FormMain& form;
};

// GetTickCount widened to 64 bits, so the stopwatches survive its wrap after 49.7 days.
class TickClock : public Clock {
public:
    int64_t NowMs() override;

private:
    uint32_t last = 0;
    int64_t high = 0;
};

class SystemKeyboard : public KeyboardState {
public:
    explicit SystemKeyboard(FormMain& owner) : form(owner) {}
    bool MainWindowIsForeground() override;
    int16_t GetKeyState(int virtualKey) override;

private:
    FormMain& form;
};

class SystemJoysticks : public Joysticks {
public:
    uint32_t JoyGetNumDevs() override;
    uint32_t JoyGetPos(uint32_t id, JoystickPosition& position) override;
    uint32_t JoyGetDevCaps(uint32_t id, JoystickCaps& caps) override;
};

// The program's own WAVE resources, asynchronously, silent when missing.
class ResourceSounds : public SoundPlayer {
public:
    explicit ResourceSounds(HINSTANCE module) : instance(module) {}
    void PlayResourceSound(uint16_t id) override;

private:
    HINSTANCE instance;
};

} // namespace MyGame
