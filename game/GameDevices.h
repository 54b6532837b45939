#pragma once
// What the rules read from the machine and the one thing they play: the clock, the random source,
// the keyboard, the joystick and the sound cues. The real program hands in the platform's services;
// tests and the headless runner hand in a virtual clock, held keys and recorders.

#include <cstdint>

namespace MyGame {

// Milliseconds of a monotonic clock: a wall clock jumps at daylight-saving changes and when the
// user sets the time, which would freeze or rush the game's stopwatches.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() = 0;
};

// Values 0..32767. The source seeds itself from the calendar time the first time a value is needed,
// unless it was given a seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int32_t Rand() = 0;
};

// The down state of a key (negative means down, as GetKeyState answers) and whether the main window
// is the foreground window; keys count only then.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool MainWindowIsForeground() = 0;
    virtual int16_t GetKeyState(int virtualKey) = 0;
};

// Of the joystick capabilities only the axis ranges are used.
struct JoystickCaps {
    uint32_t xMin = 0, xMax = 0;
    uint32_t yMin = 0, yMax = 0;
    uint32_t zMin = 0, zMax = 0;
};

struct JoystickPosition {
    uint32_t x = 0, y = 0, z = 0;
    uint32_t buttons = 0;
};

// The multimedia joystick calls; 0 means success, as they answer.
class Joysticks {
public:
    virtual ~Joysticks() = default;
    virtual uint32_t JoyGetNumDevs() = 0;
    virtual uint32_t JoyGetPos(uint32_t id, JoystickPosition& position) = 0;
    virtual uint32_t JoyGetDevCaps(uint32_t id, JoystickCaps& caps) = 0;
};

// Plays a WAVE resource of the program asynchronously (a new sound replaces one playing); silent
// when there is no device or no such resource.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayResourceSound(uint16_t id) = 0;
};

struct GameDevices {
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    KeyboardState* keyboard = nullptr;
    Joysticks* joysticks = nullptr;
    SoundPlayer* sound = nullptr;
};

} // namespace MyGame
