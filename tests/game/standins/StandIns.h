#pragma once
// Stand-ins for the screen elements and the machine, for tests and the headless runner: they keep
// what the game writes and answer what it reads from plain fields.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/GameDevices.h"
#include "game/GameElements.h"

namespace MyGame {

class TextHolder : public TextCell {
public:
    explicit TextHolder(std::string initial = "") : text(std::move(initial)) {}
    void SetText(const std::string& newText) override { text = newText; }
    std::string text;
};

class ItemHolder : public MenuItemSwitch {
public:
    void SetEnabled(bool value) override { enabled = value; }
    bool enabled = true;
    bool checked = false;
};

// Counts focus calls and name-entry openings; the owner handles an open entry.
class WindowRecorder : public MainWindow {
public:
    void Focus() override { ++focusCalls; }
    void OpenNameEntry() override { nameEntryOpen = true; ++nameEntryOpenings; }
    int focusCalls = 0;
    int nameEntryOpenings = 0;
    bool nameEntryOpen = false;
};

// A virtual monotonic clock, advanced by its owner.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMs = 0) : nowMs(startMs) {}
    int64_t NowMs() override { return nowMs; }
    void Advance(int64_t ms) { nowMs += ms; }
    int64_t nowMs;
};

class HeldKeys : public KeyboardState {
public:
    bool MainWindowIsForeground() override { return foreground; }
    int16_t GetKeyState(int virtualKey) override { return down.count(virtualKey) ? int16_t(-128) : int16_t(0); }
    std::set<int> down;
    bool foreground = true;
};

// Up to two joysticks whose answers are fields; by default no device is reported.
class JoystickModel : public Joysticks {
public:
    uint32_t JoyGetNumDevs() override { return devices; }
    uint32_t JoyGetPos(uint32_t id, JoystickPosition& position) override
    {
        ++positionReads;
        if (id > 1 || !answers[id])
            return 167; // JOYERR_UNPLUGGED
        position = positions[id];
        return 0;
    }
    uint32_t JoyGetDevCaps(uint32_t id, JoystickCaps& result) override
    {
        if (id > 1 || !capsReadable)
            return 165; // JOYERR_PARMS
        result = caps[id];
        return 0;
    }
    uint32_t devices = 0;
    bool answers[2] = {false, false};
    bool capsReadable = true;
    JoystickPosition positions[2];
    JoystickCaps caps[2];
    int positionReads = 0;
};

class SoundLog : public SoundPlayer {
public:
    void PlayResourceSound(uint16_t id) override
    {
        if (keep)
            played.push_back(id);
        ++count;
    }
    std::vector<uint16_t> played;
    bool keep = true;
    long long count = 0;
};

} // namespace MyGame
