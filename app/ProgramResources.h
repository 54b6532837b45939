#pragma once
// The program's compiled-in icon, pictures and sounds, handed to the platform's resource lookup.
// Must run before the first window, picture or sound.

namespace MyGame {

void RegisterProgramResources();

} // namespace MyGame
