#pragma once
// What the name box takes. The leaderboard keeps a name one byte a character, and the box shows
// every letter as its capital, so it takes only characters whose capital is a single byte (up to
// U+00FF), typed or pasted: what it shows is then exactly what is stored. Written against the
// Win32 calls alone, so that it holds for the system's own edit control too.

#include <windows.h>

namespace VornUtility {

// True when the character's capital fits one byte.
bool CapitalFitsOneByte(WCHAR character);

// True when the box takes the character into a name, typed or pasted: it is no control character
// and its capital fits one byte.
bool NameBoxTakes(WCHAR character);

// Puts the rule in front of the box's procedure for pastes (WM_PASTE, which Ctrl+V sends, and
// Shift+Insert): the first line of the clipboard's text goes in as capitals, without control
// characters (none can be typed either) and those that do not fit, and no further than the box's
// limit.
void FilterNamePastes(HWND box);

} // namespace VornUtility
