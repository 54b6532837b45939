// Key events as SDL reports them on different layouts, and the virtual keys the program gets.
#include "platform/backends/sdl/KeyMap.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::VirtualKeyFor;

// One row of the table. scancode names the key's physical place, keycode what the layout makes it
// type, and vk the virtual key VirtualKeyFor must return. what labels the row when it fails.
struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    UINT vk;
};

// The rows fix the expected rule. Letters follow the keycode: the AZERTY a key sits where US has Q
// and still gives 'A'. The digit row follows its place: the AZERTY 1 key types & yet gives '1'. A
// letter place whose keycode is no Latin letter gives the letter of its place. A keycode of 0, as
// for the dead circumflex, still maps by scancode. Keypad Enter shares VK_RETURN with Enter, and a
// key with no virtual key gives 0.
const KeyCase keyCases[] = {
    {"left Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, VK_LCONTROL},
    {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, VK_RCONTROL},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, VK_LMENU},
    {"AltGr", SDL_SCANCODE_RALT, SDLK_RALT, VK_RMENU},
    {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, VK_RSHIFT},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, VK_BACK},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, VK_DELETE},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, VK_HOME},
    {"End", SDL_SCANCODE_END, SDLK_END, VK_END},
    {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
    {"down arrow", SDL_SCANCODE_DOWN, SDLK_DOWN, VK_DOWN},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, VK_F1},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, VK_F10},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, VK_F12},
    {"US a", SDL_SCANCODE_A, SDLK_a, 'A'},
    {"US z", SDL_SCANCODE_Z, SDLK_z, 'Z'},
    {"US 0", SDL_SCANCODE_0, SDLK_0, '0'},
    {"US 7", SDL_SCANCODE_7, SDLK_7, '7'},
    // French layout: letters follow what the key types, the digit row its place.
    {"AZERTY a", SDL_SCANCODE_Q, SDLK_a, 'A'},
    {"AZERTY q", SDL_SCANCODE_A, SDLK_q, 'Q'},
    {"AZERTY 1 key (types &)", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
    {"AZERTY comma on the M key", SDL_SCANCODE_M, SDLK_COMMA, VK_OEM_COMMA},
    {"French u-grave key", SDL_SCANCODE_APOSTROPHE, SDL_Keycode(0xF9), VK_OEM_7},
    {"French dead circumflex", SDL_SCANCODE_LEFTBRACKET, SDL_Keycode(0), VK_OEM_4},
    {"US quote", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, VK_OEM_7},
    // Russian layout: the key types a Cyrillic letter and is named by its place.
    {"Cyrillic ef on the A key", SDL_SCANCODE_A, SDL_Keycode(0x0444), 'A'},
    {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, VK_NUMPAD5},
    {"unnamed key", SDL_SCANCODE_F20, SDLK_F20, 0},
};

TEST(SdlKeyMap, GivesTheVirtualKeyTheProgramExpects)
{
    // Every row is checked, even after a failure, and c.what names the one that failed.
    for (const KeyCase& c : keyCases)
        EXPECT_EQ(VirtualKeyFor(c.scancode, c.keycode), c.vk) << c.what;
}

} // namespace
