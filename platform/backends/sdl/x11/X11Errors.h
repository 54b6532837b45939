#pragma once
// X errors that must not end the program: those SDL itself causes, and the refusal of a key grab.

namespace platform::sdl {

// Installs the handler; once per process, before SDL opens the display, so that SDL's own handler
// passes errors on to it and puts it back when SDL shuts down (with errors still to be read).
void ToleratePeerWindowErrors();

// Key grabs the server refused so far because another client holds the combination (BadAccess of
// GrabKey). Read it before and after a grab and a sync to learn whether the grab was refused.
unsigned long RefusedKeyGrabs();

} // namespace platform::sdl
