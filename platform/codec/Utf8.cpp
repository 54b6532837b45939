#include "platform/codec/Utf8.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A path's byte that is no part of a valid sequence travels as this unit plus the byte.
constexpr char32_t kByteEscape = 0xDC00;

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One sequence read at the start of `bytes`: its code point when `valid`, and the bytes it covers.
// A broken sequence covers its bytes up to (not including) the one that broke it, at least one; a
// complete one that encodes no character (overlong forms, surrogates, values past U+10FFFF) covers
// all of its bytes.
struct Sequence {
    char32_t codePoint = 0;
    size_t length = 1;
    bool valid = false;
};

Sequence DecodeOne(std::string_view bytes)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(0);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80)
        return {lead, 1, true};
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, minimum = 0x10000;
    else
        return {};
    for (size_t i = 1; i < length; ++i) {
        if (i >= bytes.size() || (byte(i) & 0xC0) != 0x80)
            return {0, i, false};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || IsSurrogate(value))
        return {0, length, false};
    return {value, length, true};
}

void AppendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

} // namespace

std::u16string Utf16FromUtf8(std::string_view utf8, Utf8Policy policy)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const Sequence s = DecodeOne(utf8.substr(at));
        if (!s.valid) {
            if (policy == Utf8Policy::Text) {
                out += static_cast<char16_t>(kReplacement);
                at += s.length;
            } else {
                out += static_cast<char16_t>(kByteEscape + static_cast<uint8_t>(utf8[at]));
                ++at;
            }
            continue;
        }
        if (s.codePoint < 0x10000) {
            out += static_cast<char16_t>(s.codePoint);
        } else if (policy == Utf8Policy::Path) {
            const char32_t value = s.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (value >> 10));
            out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        }
        at += s.length;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16, Utf8Policy policy)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t at = 0; at < utf16.size(); ++at) {
        const char32_t unit = utf16[at];
        if (IsHighSurrogate(unit) && at + 1 < utf16.size() && IsLowSurrogate(utf16[at + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[at + 1] - 0xDC00));
            ++at;
        } else if (!IsSurrogate(unit)) {
            AppendUtf8(out, unit);
        } else if (policy == Utf8Policy::Text) {
            AppendUtf8(out, kReplacement);
        } else if (unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF) {
            out += static_cast<char>(unit - kByteEscape);
        } else {
            // Any other lone surrogate cannot come from a path; it is kept in the same three-byte form.
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace platform
