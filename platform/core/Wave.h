#pragma once
// The WAVE files PlaySoundW plays: the program's own resources, parsed as untrusted bytes.

#include "platform/core/Backend.h"

#include <cstddef>

namespace platform::core {

// A RIFF WAVE file with integer PCM (8 or 16 bits, any rate up to 384000, 1 or 2 channels) as a
// clip of whole frames; false for anything else, or a file whose chunks run past its end.
bool ParseWave(const unsigned char* data, size_t size, PcmClip& clip);

} // namespace platform::core
