#pragma once
// The input poll's pieces: the one code a poll yields, the keys it reads, and the joystick lookup
// and scaling.

#include <cstdint>

#include "game/GameDevices.h"

namespace MyGame {

enum class InputCode : int32_t {
    None = 0,
    Left = -1,
    Right = 1,
    Up = 2,
    Down = 3,
    Fire = 4,
};

// Virtual key codes of the five keys read (the right Ctrl key does not fire).
constexpr int KeyLeft = 0x25;
constexpr int KeyUp = 0x26;
constexpr int KeyRight = 0x27;
constexpr int KeyDown = 0x28;
constexpr int KeyLeftControl = 0xA2;
constexpr int KeyRightControl = 0xA3;

// Built afresh by every poll. x, y and z hold the scaled positions (-100..100 inside the axis range).
struct JoystickState {
    bool capsValid = false;
    int32_t id = -1;
    int32_t x = 0, y = 0, z = 0;
    uint32_t buttons = 0;
    JoystickCaps caps;
};

// The joystick to use (0 or 1), or -1. Both devices are always asked.
int32_t FindJoystick(Joysticks& joysticks);

// Reads the position of joystick `id` and scales each axis to its range; false when the read failed.
bool ReadJoystick(Joysticks& joysticks, JoystickState& state, int32_t id);

// (raw - centre) * 200 / range, truncated toward zero. An empty range reads 0, and a raw value far
// outside the range is held at the limits of a 32-bit value rather than overflowing it.
int32_t ScaleAxis(uint32_t raw, uint32_t minimum, uint32_t maximum);

} // namespace MyGame
