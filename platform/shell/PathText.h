#pragma once
// Paths between the system's bytes and the Win32 surface's UTF-16. File names here are bytes,
// normally UTF-8; a name that is not valid UTF-8 must still survive the trip through a wide buffer, so
// each byte that is not part of a valid sequence travels as the lone code unit 0xDC00 + byte (a unit
// no valid UTF-16 text holds on its own) and turns back into that byte.

#include <windows.h>

#include <string>
#include <string_view>

namespace platform {

std::basic_string<WCHAR> WideFromPath(std::string_view bytes);
std::string PathFromWide(std::basic_string_view<WCHAR> wide);

} // namespace platform
