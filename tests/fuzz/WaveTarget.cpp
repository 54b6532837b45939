// Sounds: the WAVE parser PlaySoundW runs over the program's resources.
#include "FuzzTargets.h"

#include "platform/core/Wave.h"

namespace fuzz {

int Wave(const uint8_t* data, size_t size)
{
    constexpr const char* kName = "wave";
    platform::PcmClip clip;
    if (!platform::core::ParseWave(data, size, clip))
        return 0;
    FUZZ_CHECK(clip.channels == 1 || clip.channels == 2, kName, std::to_string(clip.channels) + " channels");
    FUZZ_CHECK(clip.sampleRate > 0 && clip.sampleRate <= 384000, kName, std::to_string(clip.sampleRate) + " Hz");
    FUZZ_CHECK(clip.samples.size() % size_t(clip.channels) == 0, kName, "whole frames only");
    // Every sample is one or two bytes of the input: nothing is made up from a chunk's claimed size.
    FUZZ_CHECK(clip.samples.size() <= size, kName, std::to_string(clip.samples.size()) + " samples");
    return 0;
}

} // namespace fuzz
