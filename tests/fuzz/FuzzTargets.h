#pragma once
// One target per way bytes come in from outside. Each takes any bytes, returns 0, and reports a
// broken invariant through fuzz::Broken.

#include "FuzzSupport.h"

namespace fuzz {

// Pictures: the .bmp and .ico decoders and LoadImageW with LR_LOADFROMFILE.
int Image(const uint8_t* data, size_t size);
// The WAVE parser behind PlaySoundW.
int Wave(const uint8_t* data, size_t size);
// Classifica.txt: Load and AddEntry on any file and any new line.
int LeaderboardFile(const uint8_t* data, size_t size);
// varnocle-sim's command line and script.
int Runner(const uint8_t* data, size_t size);
// UTF-8 and UTF-16, and paths between bytes and wide text.
int Text(const uint8_t* data, size_t size);
// The system controls and menus under random messages and input, modal loops included.
int Controls(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};

inline constexpr NamedTarget AllTargets[] = {
    {"image", &Image},     {"wave", &Wave}, {"leaderboard", &LeaderboardFile},
    {"runner", &Runner},   {"text", &Text}, {"controls", &Controls},
};

} // namespace fuzz
