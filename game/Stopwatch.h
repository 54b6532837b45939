#pragma once
// Millisecond stopwatches of the game. A step due after N ms runs when ElapsedMs is strictly greater
// than N; a negative interval counts as not elapsed.

#include <cstdint>

namespace MyGame {

class Stopwatch {
public:
    void Restart(int64_t nowMs) { stamp = nowMs; }
    int64_t ElapsedMs(int64_t nowMs) const { return nowMs - stamp; }
    bool Shows(int64_t nowMs, int64_t moreThanMs) const { return ElapsedMs(nowMs) > moreThanMs; }

    int64_t stamp = 0;
};

} // namespace MyGame
