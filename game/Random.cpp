/*
 * Maps draws of the random source onto ranges and implements the self-seeding generator.
 */
#include "game/Random.h"

#include <ctime>

namespace MyGame {

int32_t RandomInRange(RandomSource& random, int32_t a, int32_t b)
{
    // RandomInRange(1, 10) yields 1..10. RandomInRange(2, 5) becomes RandomInRange(1, 4) + 1,
    // which yields 2..5.
    if (a == 1)
        return random.Rand() % b + 1;
    return RandomInRange(random, 1, b - a + 1) + a - 1;
}

SeededRandom::SeededRandom(std::optional<uint32_t> seed)
{
    if (seed) {
        state = *seed;
        seeded = true;
    }
}

int32_t SeededRandom::Rand()
{
    if (!seeded) {
        state = static_cast<uint32_t>(std::time(nullptr));
        seeded = true;
    }
    // The unsigned state wraps modulo 2^32. Bits 16..30 give the 0..32767 range.
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

} // namespace MyGame
