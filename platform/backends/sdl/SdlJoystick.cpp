// Joysticks and game controllers, read by polling when the program asks for a position.
//
// Their events stay off: with joystick events enabled SDL can no longer block on the display
// connection and wakes up every millisecond, which would cost an idle program its CPU. The
// state is brought up to date with SDL_JoystickUpdate() in the position call instead.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/codec/Utf8.h"

#include <algorithm>

namespace platform::sdl {

namespace {

// As many slots as the program may probe; devices fill them in SDL's order.
constexpr UINT kSlots = 16;

void Start(State& state)
{
    if (state.joysticksStarted)
        return;
    state.joysticksStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        return;
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    state.joysticks.resize(kSlots);
}

void Close(OpenJoystick& slot)
{
    if (slot.controller)
        SDL_GameControllerClose(slot.controller);
    else if (slot.joystick)
        SDL_JoystickClose(slot.joystick);
    slot = OpenJoystick{};
}

SDL_Joystick* JoystickOf(const OpenJoystick& slot)
{
    return slot.controller ? SDL_GameControllerGetJoystick(slot.controller) : slot.joystick;
}

// The device in slot `id`, opened on first use and reopened when another device took its place.
OpenJoystick* Open(State& state, UINT id)
{
    Start(state);
    if (id >= state.joysticks.size())
        return nullptr;
    OpenJoystick& slot = state.joysticks[id];
    SDL_JoystickUpdate();
    if (int(id) >= SDL_NumJoysticks()) {
        Close(slot);
        return nullptr;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(int(id));
    if (slot.instance == instance && JoystickOf(slot) && SDL_JoystickGetAttached(JoystickOf(slot)))
        return &slot;
    Close(slot);
    if (SDL_IsGameController(int(id)))
        slot.controller = SDL_GameControllerOpen(int(id));
    if (!slot.controller)
        slot.joystick = SDL_JoystickOpen(int(id));
    if (!JoystickOf(slot))
        return nullptr;
    slot.instance = instance;
    return &slot;
}

UINT AxisValue(Sint16 value)
{
    return UINT(int(value) + 32768);
}

// A D-pad or hat pressed in one direction pushes its axis to the end, as a digital pad does.
void ApplyPad(bool left, bool right, bool up, bool down, JoystickState& out)
{
    if (left)
        out.x = 0;
    else if (right)
        out.x = 65535;
    if (up)
        out.y = 0;
    else if (down)
        out.y = 65535;
}

void ReadController(SDL_GameController* pad, JoystickState& out)
{
    out.x = AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    out.y = AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    // The triggers as one Z axis, as the classic driver shows a pad's two triggers.
    const int z = int(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) -
                  int(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    out.z = UINT(std::clamp(32767 + z, 0, 65535));
    ApplyPad(SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP),
             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN), out);
    // Face buttons first (A, B, X, Y), then the shoulders, back and start: the order a pad's
    // buttons are numbered in.
    static constexpr SDL_GameControllerButton order[] = {
        SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_GUIDE,
    };
    out.buttons = 0;
    for (size_t i = 0; i < std::size(order); ++i) {
        if (SDL_GameControllerGetButton(pad, order[i]))
            out.buttons |= 1u << i;
    }
}

void ReadJoystick(SDL_Joystick* stick, JoystickState& out)
{
    const int axes = SDL_JoystickNumAxes(stick);
    if (axes > 0)
        out.x = AxisValue(SDL_JoystickGetAxis(stick, 0));
    if (axes > 1)
        out.y = AxisValue(SDL_JoystickGetAxis(stick, 1));
    if (axes > 2)
        out.z = AxisValue(SDL_JoystickGetAxis(stick, 2));
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        ApplyPad(hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN, out);
    }
    out.buttons = 0;
    const int buttons = std::min(32, SDL_JoystickNumButtons(stick));
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(stick, i))
            out.buttons |= 1u << i;
    }
}

} // namespace

UINT JoystickCount(Backend& self)
{
    Start(StateOf(self));
    return kSlots;
}

bool JoystickCapabilities(Backend& self, UINT id, JoystickCaps& caps)
{
    OpenJoystick* slot = Open(StateOf(self), id);
    if (!slot)
        return false;
    SDL_Joystick* stick = JoystickOf(*slot);
    const char* name = slot->controller ? SDL_GameControllerName(slot->controller) : SDL_JoystickName(stick);
    caps.name = Utf16FromUtf8(name ? name : "");
    if (slot->controller) {
        caps.axes = 3;
        caps.buttons = 11;
    } else {
        caps.axes = std::clamp(SDL_JoystickNumAxes(stick), 2, 3);
        caps.buttons = std::clamp(SDL_JoystickNumButtons(stick), 0, 32);
    }
    return true;
}

bool JoystickPosition(Backend& self, UINT id, JoystickState& state)
{
    OpenJoystick* slot = Open(StateOf(self), id);
    if (!slot)
        return false;
    state = JoystickState{};
    if (slot->controller)
        ReadController(slot->controller, state);
    else
        ReadJoystick(slot->joystick, state);
    return true;
}

void CloseJoysticks(State& state)
{
    for (OpenJoystick& slot : state.joysticks)
        Close(slot);
    state.joysticks.clear();
    if (state.joysticksStarted)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    state.joysticksStarted = false;
}

} // namespace platform::sdl
