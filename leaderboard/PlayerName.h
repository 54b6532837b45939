#pragma once
// The name last confirmed in the player-name form. It lasts for the whole run of the program, so a
// game ended by closing the form is recorded under the previous name; it is never saved. Empty at
// start. Written by the name form, read when a result is recorded; GUI thread only.

#include <string>

namespace VornUtility {

extern std::string PlayerName;

} // namespace VornUtility
