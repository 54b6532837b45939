#pragma once
// The headless backend's state: host windows kept in memory, a virtual clock, and the records of
// sound, URL, cursor and presentation calls that tests read back.

#include "platform/backends/headless/HeadlessControl.h"
#include "platform/core/Backend.h"
#include "platform/gdi/Surface.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::headless {

struct HeadlessWindow {
    RECT rect{};
    std::u16string title;
    HeadlessWindow* owner = nullptr;
    bool decorated = true;
    bool shown = false;
    bool minimized = false;
    int raiseCount = 0;
    FrameControls frame;
    Surface screen;               // what has been presented
    std::vector<RECT> presented;  // rectangles presented since last taken
    int iconWidth = 0;
    std::vector<uint32_t> icon;
};

struct HeadlessState {
    Backend backend;
    uint64_t clock = 1000;
    SIZE screenSize{1920, 1080};
    std::vector<std::unique_ptr<HeadlessWindow>> windows;
    std::vector<PcmClip> sounds;
    int stops = 0;
    bool audioDevice = true;
    std::vector<std::string> urls;
    bool urlOpens = true;
    StockCursor cursor = StockCursor::Arrow;
    UINT joystickSlots = 0;
    std::vector<ScriptedJoystick> joysticks;
    std::u16string clipboard;
    bool globalHotKeys = true;
    std::vector<HotKeyCombination> hotKeysElsewhere;
    std::vector<HotKeyCombination> grabs; // the program's
    BYTE keysDown[256]{};                 // held, as injected (grabbed combinations, ModifierHeld)
    UINT grabbedKey = 0;                  // pressed into a grab: its characters and release go there
    std::u16string primarySelection;
    std::function<void()> idleHook;
};

HeadlessState& State();
// The backend table, filled on first use.
Backend* CreateBackend();

} // namespace platform::headless
