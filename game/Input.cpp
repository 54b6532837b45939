/*
 * Works out which joystick answers and turns its raw axis readings into positions from -100 to 100
 * for the input poll. FindJoystick picks the device, PollInput fetches that device's caps, and
 * ReadJoystick scales each read against those caps.
 */
#include "game/Input.h"

#include <cmath>
#include <limits>

namespace MyGame {

// Joystick 0 wins whenever it answers. Joystick 1 is taken only when more than one device is
// reported.
int32_t FindJoystick(Joysticks& joysticks)
{
    uint32_t devices = joysticks.JoyGetNumDevs();
    if (devices == 0)
        return -1;
    JoystickPosition position;
    bool first = joysticks.JoyGetPos(0, position) == 0;
    bool second = joysticks.JoyGetPos(1, position) == 0;
    if (first)
        return 0;
    if (devices > 1 && second)
        return 1;
    return -1;
}

// Example over a range of 0..65535: raw 0 gives (0 - 32767.5) * 200 / 65535 = -100, and raw 32767
// gives -0.0015, which truncates to 0.
int32_t ScaleAxis(uint32_t raw, uint32_t minimum, uint32_t maximum)
{
    if (minimum == maximum)
        return 0;
    double value = (double(raw) - (double(minimum) + double(maximum)) * 0.5) * 200.0
                   / (double(maximum) - double(minimum));
    value = std::trunc(value);
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool ReadJoystick(Joysticks& joysticks, JoystickState& state, int32_t id)
{
    // Cleared first, so a failed read leaves a centred position with no buttons down.
    state.x = state.y = state.z = 0;
    state.buttons = 0;
    JoystickPosition position;
    if (joysticks.JoyGetPos(static_cast<uint32_t>(id), position) != 0)
        return false;
    state.x = ScaleAxis(position.x, state.caps.xMin, state.caps.xMax);
    state.y = ScaleAxis(position.y, state.caps.yMin, state.caps.yMax);
    state.z = ScaleAxis(position.z, state.caps.zMin, state.caps.zMax);
    state.buttons = position.buttons;
    return true;
}

} // namespace MyGame
