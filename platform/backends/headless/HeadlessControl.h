#pragma once
// What a test drives the headless backend with, besides the Win32 API itself: the virtual clock,
// injected keys, characters, clicks and wheel, the pixels kept in memory, and the recorded or
// scripted sound, URL, cursor and joystick calls. Coordinates are client coordinates of the window
// named, as a test reasons about them.

#include "platform/core/Backend.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

// Makes the headless backend the running one (idempotent); call before any other Win32 call.
void Use();

// ---- Clock and message processing -----------------------------------------------------------

uint64_t Now();
// Moves the virtual clock; nothing is processed.
void Advance(uint64_t ms);
// Retrieves, translates and dispatches everything that is due now (posted, input, paint, timers),
// without blocking. Returns the number of messages dispatched.
int ProcessPending();
// Lets `ms` of virtual time pass with the message loop running: the clock stops at every timer
// and hover deadline on the way, and everything due is processed there.
int RunFor(uint64_t ms);
// Called when the program would wait for input with nothing else to come (GetMessageW with no
// timer); it may inject input or post a message. Without one, such a wait aborts the test.
void SetIdleHook(std::function<void()> hook);

// ---- Input ----------------------------------------------------------------------------------

// Key codes as the host reports them: modifiers by side (VK_LCONTROL, VK_RCONTROL, VK_LSHIFT, ...).
void KeyDown(UINT vk, bool repeat = false);
void KeyUp(UINT vk);
// The key comes up where the program does not hear of it: the desktop kept the release, or it
// reached a window that had just gone. The host's keyboard has it up from now on.
void KeyUpUnseen(UINT vk);
// Characters typed by the key just pressed (the host's text input).
void Type(std::u16string_view text);
// A key press: down, its characters, up.
void Key(UINT vk, std::u16string_view text = u"");
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
void MouseUp(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
void Click(HWND hwnd, int x, int y, UINT button = VK_LBUTTON);
void Wheel(HWND hwnd, int x, int y, int delta);
// The pointer leaves the top-level window of `hwnd`.
void MouseLeave(HWND hwnd);
// The desktop's close button of `topLevel`.
void RequestClose(HWND topLevel);
// The desktop gives `topLevel` the keyboard, or gives it to another program.
void FocusWindow(HWND topLevel);
void FocusOtherProgram();
// The desktop minimises `topLevel` (its own minimise button: the program only hears of it).
void MinimizeByDesktop(HWND topLevel);

// The desktop's system-wide hot keys: whether it has any (true at start), and the combinations
// (MOD_ flags and virtual key) other programs hold. A key press whose combination the program has
// grabbed (RegisterHotKey) goes to the grab, with its characters and release, not to a window.
struct HotKeyCombination {
    UINT modifiers;
    UINT vk;
};
void SetGlobalHotKeys(bool available, std::vector<HotKeyCombination> heldElsewhere = {});

// ---- Host windows and pixels ----------------------------------------------------------------

void SetScreenSize(int width, int height);
bool IsShown(HWND topLevel);
std::u16string Title(HWND topLevel);
int RaiseCount(HWND topLevel);
bool IsMinimized(HWND topLevel);

// What the host window's frame offers, as the backend was last told.
struct FrameControls {
    bool resizable = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool systemMenu = false;
};
FrameControls Frame(HWND topLevel);
// The top-level window the host window of `topLevel` is transient for.
HWND HostOwner(HWND topLevel);
// A presented pixel (0x00RRGGBB) at client coordinates of `hwnd`; what the desktop shows.
uint32_t PresentedPixel(HWND hwnd, int x, int y);
// A pixel of the window's surface at client coordinates of `hwnd`, presented or not.
uint32_t SurfacePixel(HWND hwnd, int x, int y);
// The rectangles (top-level window coordinates) presented since the last call.
std::vector<RECT> TakePresentedRects(HWND topLevel);

// ---- Recorded and scripted host services ----------------------------------------------------

std::vector<PcmClip> TakeSounds();
int StopCount();
// Without an audio device PlayClip fails, as on a machine with no sound.
void SetAudioDevice(bool present);
std::vector<std::string> TakeOpenedUrls();
void SetUrlOpens(bool opens);
StockCursor Cursor();

struct ScriptedJoystick {
    JoystickCaps caps;
    JoystickState state;
    bool attached = true;
};
// Joystick slots reported by joyGetNumDevs; slots without a scripted, attached device are unplugged.
void SetJoystickSlots(UINT slots);
void SetJoystick(UINT id, const ScriptedJoystick& joystick);

// The host clipboard and primary selection, as the host holds them (LF line ends).
std::u16string ClipboardText();
// What another program copied.
void SetClipboardText(std::u16string_view text);
std::u16string PrimarySelectionText();

} // namespace platform::headless
