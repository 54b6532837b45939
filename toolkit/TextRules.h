#pragma once
// The text rules of the whole program: narrow text is single bytes, wide text is UTF-16 units, and
// the one conversion between them is byte value = code unit. Pure functions, usable by every layer.

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <string>

// Wide literals: WIDE("GIOCA") is a WCHAR string on this platform and on the system's own SDK.
#ifdef _WIN32
#define VARNOCLE_WIDEN(s) L##s
#else
#define VARNOCLE_WIDEN(s) u##s
#endif
#define WIDE(s) VARNOCLE_WIDEN(s)

namespace VornUtility {

using WideString = std::basic_string<WCHAR>;

// Each byte becomes the code unit of the same value (0 to 255).
inline WideString ToWide(const std::string& narrow)
{
    WideString wide(narrow.size(), WCHAR(0));
    for (size_t i = 0; i < narrow.size(); ++i)
        wide[i] = static_cast<WCHAR>(static_cast<unsigned char>(narrow[i]));
    return wide;
}

// Each code unit keeps its low 8 bits; ToNarrow(ToWide(s)) == s.
inline std::string ToNarrow(const WideString& wide)
{
    std::string narrow(wide.size(), '\0');
    for (size_t i = 0; i < wide.size(); ++i)
        narrow[i] = static_cast<char>(static_cast<uint16_t>(wide[i]) & 0xFF);
    return narrow;
}

// Plain decimal: a minus sign for negative values, no grouping, no fill.
inline std::string NumberText(int64_t value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

inline WideString NumberWideText(int64_t value)
{
    return ToWide(NumberText(value));
}

// Decimal text of a non-negative value, left-padded with '0' to at least `width` characters; a longer
// text is returned whole.
inline std::string ZeroPadded(int64_t value, size_t width)
{
    std::string digits = NumberText(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

} // namespace VornUtility
