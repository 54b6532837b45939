#pragma once
// Integer building blocks for the sound effects. Phases are 32-bit fractions of a cycle,
// frequencies are in 1/65536 Hz, amplitudes in Q15 (32767 is full scale).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resgen {

constexpr std::int64_t kQ16 = 65536;

constexpr std::int64_t Hz(std::int64_t hz) { return hz * kQ16; }

// Phase step per sample for a frequency in 1/65536 Hz.
std::uint32_t PhaseStep(std::int64_t frequencyQ16);
// Sine of a phase in Q15, within 0.2 % of the true curve.
std::int32_t Sine(std::uint32_t phase);
// Band-limited enough for short effects: a sine pushed into soft clipping.
std::int32_t SoftSquare(std::uint32_t phase);
std::int32_t Saw(std::uint32_t phase);

// Deterministic white noise in Q15.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    std::int32_t Next();

private:
    std::uint32_t state_;
};

// One-pole low-pass; `amount` in Q16 is how far each sample moves toward the input.
class LowPass {
public:
    explicit LowPass(std::int32_t amount) : amount_(amount) {}
    std::int32_t Next(std::int32_t in);
    void SetAmount(std::int32_t amount) { amount_ = amount; }

private:
    std::int32_t amount_;
    std::int64_t state_ = 0;
};

// Multiplies by `factorQ16` each sample: an exponential glide or decay.
std::int64_t Glide(std::int64_t value, std::int64_t factorQ16);

// Short linear fades at both ends, so no effect starts or stops with a click; then to 16 bits.
std::vector<std::int16_t> Finish(const std::vector<std::int32_t>& mix, size_t fadeIn, size_t fadeOut);

} // namespace resgen
