#include "platform/shell/PathText.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t escapeBase = 0xDC00;

// Length of the valid UTF-8 sequence starting at `at` and its code point, or 0 when the bytes there do
// not start one (overlong forms, encoded surrogates and values past U+10FFFF are not valid).
size_t DecodeOne(std::string_view bytes, size_t at, char32_t& codePoint)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(at);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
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

std::basic_string<WCHAR> WideFromPath(std::string_view bytes)
{
    std::basic_string<WCHAR> wide;
    wide.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        char32_t value;
        const size_t length = DecodeOne(bytes, at, value);
        if (length == 0) {
            wide += static_cast<WCHAR>(escapeBase + static_cast<uint8_t>(bytes[at]));
            ++at;
            continue;
        }
        if (value < 0x10000) {
            wide += static_cast<WCHAR>(value);
        } else {
            value -= 0x10000;
            wide += static_cast<WCHAR>(0xD800 + (value >> 10));
            wide += static_cast<WCHAR>(0xDC00 + (value & 0x3FF));
        }
        at += length;
    }
    return wide;
}

std::string PathFromWide(std::basic_string_view<WCHAR> wide)
{
    std::string bytes;
    bytes.reserve(wide.size());
    for (size_t at = 0; at < wide.size(); ++at) {
        const char32_t unit = wide[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < wide.size() && wide[at + 1] >= 0xDC00 &&
            wide[at + 1] <= 0xDFFF) {
            AppendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (wide[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            bytes += static_cast<char>(unit - escapeBase);
        } else {
            // Any other lone surrogate cannot come from a path; it is kept in the same three-byte form.
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace platform
