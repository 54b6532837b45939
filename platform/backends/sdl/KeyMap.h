#pragma once
// SDL keys to Win32 virtual-key codes.

#include <SDL.h>

#include <windows.h>

namespace platform::sdl {

// The virtual key for a key event, 0 when the program has no name for it. Letters follow the
// layout (the key that types "a" is 'A'), as Windows does; the digit row follows the key's place,
// so that layouts whose digit row types symbols still give '0'..'9'. Modifiers are side-specific
// (VK_LCONTROL, VK_RSHIFT, VK_LMENU, ...).
UINT VirtualKeyFor(SDL_Scancode scancode, SDL_Keycode keycode);
// The key's place for a virtual key whose meaning does not depend on the layout (the modifiers,
// Enter, the arrows, ...); SDL_SCANCODE_UNKNOWN for the others.
SDL_Scancode ScancodeFor(UINT vk);

} // namespace platform::sdl
