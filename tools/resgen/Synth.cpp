/*
 * Implements the fixed-point sound blocks. Oscillators read a 32-bit phase that wraps on overflow,
 * and callers advance it each sample by PhaseStep. Noise and LowPass keep their state between
 * calls. Finish turns a 32-bit mix into faded, clamped 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>

namespace resgen {

std::uint32_t PhaseStep(std::int64_t frequencyQ16)
{
    // Computes frequency × 2^32 / 44100. For example, Hz(441) gives 2^32 / 100 = 42949672, so one
    // cycle takes 100 samples.
    return static_cast<std::uint32_t>((frequencyQ16 << 16) / 44100);
}

std::int32_t Sine(std::uint32_t phase)
{
    // Bhaskara's rational approximation over each half cycle.
    const std::int64_t u = (phase & 0x7FFFFFFFu) >> 15; // position in the half cycle, Q16
    const std::int64_t a = u * (kQ16 - u) >> 16;
    // At the top of the half cycle, u = 32768 and a = 16384, so 16·16384 / (5·65536 − 4·16384) = 1
    // and the result is 32767.
    const auto s = static_cast<std::int32_t>(16 * a * 32767 / (5 * kQ16 - 4 * a));
    return (phase & 0x80000000u) ? -s : s;
}

std::int32_t SoftSquare(std::uint32_t phase)
{
    return std::clamp(Sine(phase) * 2, -32767, 32767);
}

std::int32_t Saw(std::uint32_t phase)
{
    return static_cast<std::int32_t>(phase >> 16) - 32768;
}

std::int32_t Noise::Next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<std::int32_t>(state_ >> 16) - 32768;
}

std::int32_t LowPass::Next(std::int32_t in)
{
    state_ += ((static_cast<std::int64_t>(in) << 16) - state_) * amount_ >> 16;
    return static_cast<std::int32_t>(state_ >> 16);
}

std::int64_t Glide(std::int64_t value, std::int64_t factorQ16)
{
    return value * factorQ16 >> 16;
}

std::vector<std::int16_t> Finish(const std::vector<std::int32_t>& mix, size_t fadeIn, size_t fadeOut)
{
    std::vector<std::int16_t> out(mix.size());
    const size_t n = mix.size();
    for (size_t i = 0; i < n; ++i) {
        std::int64_t s = mix[i];
        if (i < fadeIn)
            s = s * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(fadeIn);
        // The last sample (i = n − 1) and the first (i = 0) are scaled to 0. An empty mix never
        // enters the loop.
        if (n - 1 - i < fadeOut)
            s = s * static_cast<std::int64_t>(n - 1 - i) / static_cast<std::int64_t>(fadeOut);
        out[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(s, -32767, 32767));
    }
    return out;
}

} // namespace resgen
