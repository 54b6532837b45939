#pragma once
// The random source of the bonus rounds and the range mapping they use.

#include <cstdint>
#include <optional>

#include "game/GameDevices.h"

namespace MyGame {

// rand() % b + 1 when a is 1, otherwise shifted from 1..(b - a + 1). Only the bonus alien draws.
int32_t RandomInRange(RandomSource& random, int32_t a, int32_t b);

// A small linear congruential generator with the C library's range (0..32767). Without a seed it
// seeds itself from the calendar time at the first draw; with one, a run repeats exactly.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::optional<uint32_t> seed = std::nullopt);
    int32_t Rand() override;

private:
    bool seeded = false;
    uint32_t state = 1;
};

} // namespace MyGame
