// On Windows the icon, pictures and sounds are the executable's own resources, compiled in by
// windres from the same files (resources/CMakeLists.txt); the system's FindResourceW, LoadImageW and
// PlaySoundW find them by number, so there is nothing to hand over.
#include "app/ProgramResources.h"

namespace MyGame {

void RegisterProgramResources() {}

} // namespace MyGame
