#pragma once
// The system colour table behind GetSysColor and GetSysColorBrush.

namespace platform::gdi {

// Indices 0 .. kSystemColorCount-1 are valid COLOR_* values.
constexpr int kSystemColorCount = 31;

} // namespace platform::gdi
