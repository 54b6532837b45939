/*
 * Each writer appends to the end of the byte vector and masks every byte to its low 8 bits. For
 * example, PutLe32 with 0x12345678 appends 78 56 34 12, and PutBe32 appends 12 34 56 78.
 */
#pragma once
// Little- and big-endian field writers shared by the file encoders.

#include <cstdint>
#include <vector>

namespace resgen {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v & 0xFF)); }

inline void PutLe16(Bytes& out, unsigned v)
{
    PutU8(out, v);
    PutU8(out, v >> 8);
}

inline void PutLe32(Bytes& out, std::uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

inline void PutBe32(Bytes& out, std::uint32_t v)
{
    PutU8(out, v >> 24);
    PutU8(out, v >> 16);
    PutU8(out, v >> 8);
    PutU8(out, v);
}

inline void PutText(Bytes& out, const char* fourCc)
{
    // Reads exactly four characters and no terminator, so the argument needs at least four.
    for (int i = 0; i < 4; ++i)
        PutU8(out, static_cast<unsigned char>(fourCc[i]));
}

} // namespace resgen
