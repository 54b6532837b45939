#pragma once
// X errors caused by SDL itself that must not end the program.

namespace platform::sdl {

// Installs the handler; once per process, before SDL opens the display, so that SDL's own handler
// passes errors on to it and puts it back when SDL shuts down (with errors still to be read).
void ToleratePeerWindowErrors();

} // namespace platform::sdl
