#pragma once
// The three sound effects, synthesised with integer arithmetic only, so that every build writes the
// same samples. Lengths are in samples at 44100 per second.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resgen {

constexpr size_t kFireSamples = 4430;     // 0.10 s, a laser "pew"
constexpr size_t kLandingSamples = 25214; // 0.57 s, a falling four-note lament over a thud
constexpr size_t kHitSamples = 10496;     // 0.24 s, a zap into a crackling burst

std::vector<std::int16_t> FireSound();
std::vector<std::int16_t> LandingSound();
std::vector<std::int16_t> HitSound();

} // namespace resgen
