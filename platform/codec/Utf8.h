#pragma once
// UTF-8 to and from UTF-16, the one codec of the platform layer. It depends on nothing but the
// standard library, so any part (and a build on the system's own SDK) can use it alone.
//
// Two policies, for the two kinds of bytes the layer meets:
// - Text (the host's text: SDL, fontconfig, URLs, the clipboard): malformed input becomes U+FFFD,
//   one for each broken sequence up to the byte that broke it; characters above U+FFFF are dropped
//   on the way in, since the program's text is 16-bit. A lone surrogate is written as U+FFFD.
// - Path (file names): the system's bytes, normally UTF-8, must survive the trip through a wide
//   buffer whatever they hold, so each byte that is not part of a valid sequence travels as the
//   lone code unit 0xDC00 + byte (a unit no valid UTF-16 text holds on its own) and turns back into
//   that byte. Characters above U+FFFF become surrogate pairs; any other lone surrogate is kept in
//   the same three-byte form.

#include <string>
#include <string_view>

namespace platform {

enum class Utf8Policy { Text, Path };

std::u16string Utf16FromUtf8(std::string_view utf8, Utf8Policy policy = Utf8Policy::Text);
std::string Utf8FromUtf16(std::u16string_view utf16, Utf8Policy policy = Utf8Policy::Text);

// A path's bytes as wide text and back (the Path policy).
inline std::u16string WideFromPath(std::string_view bytes)
{
    return Utf16FromUtf8(bytes, Utf8Policy::Path);
}
inline std::string PathFromWide(std::u16string_view wide)
{
    return Utf8FromUtf16(wide, Utf8Policy::Path);
}

} // namespace platform
