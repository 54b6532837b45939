#pragma once
// UTF-8 (the host's text: SDL, fontconfig, URLs) to and from UTF-16 (the layer's wide text).
// Malformed input becomes U+FFFD; characters above U+FFFF are dropped on the way in, since the
// program's text is 16-bit. File names are not text: they go through PathText.h.

#include <string>
#include <string_view>

namespace platform {

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

} // namespace platform
