// Text from the host: UTF-8 and UTF-16 both ways, paths between bytes and wide text, and the
// program's own byte-per-unit rule.
#include "FuzzTargets.h"

#include "platform/codec/Utf8.h"
#include "toolkit/TextRules.h"

#include <algorithm>

namespace fuzz {

namespace {

constexpr const char* kName = "text";

bool IsSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

} // namespace

int Text(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Any bytes decode to 16-bit text without surrogates, no longer than the bytes, which encodes and
    // decodes to itself; valid text that needs no more than 16 bits comes back byte for byte.
    const std::u16string text = platform::Utf16FromUtf8(bytes);
    FUZZ_CHECK(text.size() <= bytes.size(), kName, "one unit at most per byte");
    FUZZ_CHECK(std::none_of(text.begin(), text.end(), IsSurrogate), kName, "no surrogate from UTF-8");
    const std::string encoded = platform::Utf8FromUtf16(text);
    FUZZ_CHECK(platform::Utf16FromUtf8(encoded) == text, kName, "decoded text round-trips");
    const bool replaced = text.find(u'\xFFFD') != std::u16string::npos;
    const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) >= 0xF0; });
    if (!replaced && !wide)
        FUZZ_CHECK(encoded == bytes, kName, "valid UTF-8 comes back byte for byte");

    // Paths are bytes: any bytes survive the trip through wide text.
    const auto widePath = platform::WideFromPath(bytes);
    FUZZ_CHECK(platform::PathFromWide(widePath) == bytes, kName, "a path's bytes round-trip");

    // The same input as UTF-16 units: text without surrogates encodes and decodes to itself, and
    // any units at all make some path.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    if (std::none_of(units.begin(), units.end(), IsSurrogate))
        FUZZ_CHECK(platform::Utf16FromUtf8(platform::Utf8FromUtf16(units)) == units, kName,
                   "UTF-16 text round-trips through UTF-8");
    const std::string path = platform::PathFromWide(std::basic_string_view<WCHAR>(units.data(), units.size()));
    FUZZ_CHECK(platform::PathFromWide(platform::WideFromPath(path)) == path, kName, "a made path round-trips");

    // The program's narrow text: byte value = code unit, both ways.
    FUZZ_CHECK(VornUtility::ToNarrow(VornUtility::ToWide(bytes)) == bytes, kName, "narrow text round-trips");
    return 0;
}

} // namespace fuzz
