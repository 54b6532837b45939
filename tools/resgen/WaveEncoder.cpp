/*
 * Wraps 16-bit mono samples in a RIFF WAVE file: a 16-byte PCM fmt chunk, then the data chunk. The
 * RIFF size counts every byte after its own eight-byte header.
 */
#include "Encoders.h"

namespace resgen {

Bytes EncodeWave(const std::vector<std::int16_t>& samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    PutText(out, "RIFF");
    PutLe32(out, 4 + (8 + 16) + (8 + dataSize));
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1); // PCM
    PutLe16(out, 1); // mono
    PutLe32(out, kSampleRate);
    PutLe32(out, kSampleRate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    PutText(out, "data");
    PutLe32(out, dataSize);
    for (std::int16_t s : samples)
        PutLe16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace resgen
