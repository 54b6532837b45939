#pragma once
// What the shared platform tests drive the system with besides the Win32 API itself: the clock,
// the message loop, keys and the mouse, and the pixels the desktop shows. Two hosts implement it:
// the headless backend (a virtual clock, input injected into the core) and a real Win32 desktop
// (real time, SendInput, the screen's pixels). Coordinates are client coordinates of the window
// named. A test that needs exact times asks VirtualClock() first.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testhost {

// Starts the host; call before any other Win32 call (idempotent).
void Use();

// True when the system is Wine, for the few documented behaviours it does not have (each skip cites
// the documentation).
bool UnderWine();

// ---- Clock and message processing -----------------------------------------------------------

// True where time moves only when a test lets it (the headless backend): times compare exactly.
bool VirtualClock();
// Milliseconds of the clock GetTickCount reads.
uint64_t Now();
// Lets `ms` pass with nothing processed (the program is busy).
void Advance(uint64_t ms);
// Retrieves, translates and dispatches everything that is due now, without blocking; a quit
// message is put back for the program's own loop. Returns the number of messages dispatched.
int ProcessPending();
// Lets `ms` pass with the message loop running. Returns the number of messages dispatched.
int RunFor(uint64_t ms);

// ---- Input ----------------------------------------------------------------------------------

// Keys by side (VK_LCONTROL, VK_RSHIFT, VK_LMENU, ...) as a keyboard reports them. A letter or digit
// key types its character through TranslateMessage on both hosts.
void KeyDown(UINT vk);
void KeyUp(UINT vk);
// Down, then up.
void Key(UINT vk);
// Characters typed whatever the keyboard's layout (an input method's text): WM_CHAR each.
void Type(std::basic_string_view<WCHAR> text);
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
void MouseUp(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
void Click(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
// The wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the user) with the pointer
// on client point (x, y) of `hwnd`.
void Wheel(HWND hwnd, int x, int y, int delta);
// The pointer leaves `topLevel` for the desktop beside it.
void MouseLeave(HWND topLevel);
// Whether the pointer shows the system cursor `id` (IDC_ARROW, IDC_HAND, IDC_WAIT or IDC_IBEAM).
bool ShowsCursor(LPCWSTR id);

// ---- The desktop ----------------------------------------------------------------------------

// Whether the desktop shows `topLevel`, under which title, and the window it keeps it in front of.
bool IsShown(HWND topLevel);
std::basic_string<WCHAR> Title(HWND topLevel);
HWND HostOwner(HWND topLevel);
// The close button of `topLevel`'s frame.
void RequestClose(HWND topLevel);
// The desktop gives `topLevel` the keyboard.
void FocusWindow(HWND topLevel);
// The pixel (0x00RRGGBB) the window shows at its client coordinates.
uint32_t PresentedPixel(HWND hwnd, int x, int y);

// ---- Menus -----------------------------------------------------------------------------------

// The number of entries of `menu` (-1 when there is no such menu), and the drop-down behind the
// entry at `position` (null for a command, a separator or no such entry).
int MenuItemCount(HMENU menu);
HMENU MenuDropDown(HMENU menu, int position);

} // namespace testhost
