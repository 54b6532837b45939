#pragma once
// What the fuzz targets share: the broken-invariant report, a reader that turns the fuzzer's bytes
// into choices, and a scratch data home so that nothing a target writes reaches the user's files.
// Every target is a plain function, so the ordinary test build replays the committed inputs through
// the same code the fuzzer runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// Reports a broken invariant on standard error and aborts, which the fuzzer and the replay test
// both take as a fault.
[[noreturn]] void Broken(const char* target, const std::string& what);

#define FUZZ_CHECK(cond, target, what)                                                                       \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::fuzz::Broken(target, std::string(#cond) + ": " + (what));                                      \
    } while (0)

// Reads choices from the input; past the end every read gives 0 and Done() is true.
class Bytes {
public:
    Bytes(const uint8_t* input, size_t length) : data(input), size(length) {}
    bool Done() const { return at >= size; }
    uint8_t U8() { return at < size ? data[at++] : 0; }
    // Little-endian; each read is its own statement, since the operands of `|` are evaluated in an
    // unspecified order and a committed input must replay the same under every compiler.
    uint16_t U16()
    {
        const unsigned low = U8();
        const unsigned high = U8();
        return uint16_t(low | high << 8);
    }
    uint32_t U32()
    {
        const uint32_t low = U16();
        const uint32_t high = U16();
        return low | high << 16;
    }
    // A value in [0, n).
    unsigned Below(unsigned n) { return n ? U8() % n : 0; }
    // Up to `max` bytes (the length is one byte first).
    std::string_view Text(size_t max);
    std::string_view Rest();

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// A private XDG_DATA_HOME, made once per process and removed at its exit.
const std::string& ScratchDataHome();

} // namespace fuzz
