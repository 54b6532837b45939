#pragma once
// The web backend's state and hooks, shared by its files (one concern each). The page itself, its
// windows and its input, are the page's host script (page/varnocle-page.js); these files pass the
// program's calls to it through the imports of WebHost.js and turn what it reports into input.

#include "platform/core/Backend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace platform::web {

// What the page draws around a host window; the page's host script reads the same bits.
enum WindowFlags : int {
    kDecorated = 1, // a caption with icon and title
    kPopup = 2,     // a menu or a tooltip: no frame, never takes the keyboard
    kTopmost = 4,
    kCloseBox = 8,
};

// A host window as the page knows it: by number.
struct WebWindow {
    int id = 0;
};

// One input event as the page's host script writes it (varnocle_web_next_event): eleven int32
// fields, then the typed text in UTF-16.
struct EventRecord {
    int32_t kind;   // InputEvent::Kind's value
    int32_t window; // WebWindow::id, 0 for none
    int32_t vk;
    int32_t repeat;
    int32_t x;
    int32_t y;
    int32_t button;
    int32_t down;
    int32_t wheel;
    int32_t modifiers;
    int32_t textLength;
    char16_t text[64];
};
static_assert(sizeof(int32_t) * 11 == offsetof(EventRecord, text), "the page writes the text at byte 44");

struct State {
    int nextId = 1;
    std::map<int, std::unique_ptr<WebWindow>> windows;
};

State& StateOf(Backend& self);
int WindowFlagsOf(const HostWindowAttributes& spec);

// Windows and presenting (WebWindows.cpp).
NativeWindow CreateNative(Backend& self, const HostWindowAttributes& spec);
void DestroyNative(Backend& self, NativeWindow window);
void ShowNative(Backend& self, NativeWindow window, bool show, bool activate);
void SetNativeRect(Backend& self, NativeWindow window, const RECT& rect);
void SetNativeTitle(Backend& self, NativeWindow window, const WCHAR* title);
void RaiseNative(Backend& self, NativeWindow window);
void SetNativeFrame(Backend& self, NativeWindow window, const HostWindowAttributes& spec);
void SetNativeIcon(Backend& self, NativeWindow window, int width, int height, const uint32_t* argb);
void Present(Backend& self, NativeWindow window, const Surface& surface, const RECT* rects, size_t count);
void SetHostCursor(Backend& self, StockCursor cursor);
SIZE ScreenSize(Backend& self);

// Waiting and host input (WebEvents.cpp).
void WaitEvents(Backend& self, uint64_t deadline);
uint64_t Now(Backend& self);
bool ModifierHeld(Backend& self, UINT vk);

// Sound, gamepads, addresses and the clipboard (WebServices.cpp).
bool PlayClip(Backend& self, const PcmClip& clip);
void StopSound(Backend& self);
UINT JoystickCount(Backend& self);
bool JoystickCapabilities(Backend& self, UINT id, JoystickCaps& caps);
bool JoystickPosition(Backend& self, UINT id, JoystickState& state);
bool OpenUrl(Backend& self, const std::string& utf8Url);
bool GetClipboardText(Backend& self, std::u16string& text);
bool SetClipboardText(Backend& self, const std::u16string& text);

} // namespace platform::web

// The page's side (WebHost.js).
extern "C" {
void varnocle_web_create(int id, int flags, int owner, int left, int top, int right, int bottom);
void varnocle_web_destroy(int id);
void varnocle_web_show(int id, int show, int activate);
void varnocle_web_set_rect(int id, int left, int top, int right, int bottom);
void varnocle_web_set_title(int id, const char* utf8Title);
void varnocle_web_raise(int id);
void varnocle_web_set_flags(int id, int flags);
void varnocle_web_set_icon(int id, int width, int height, const uint32_t* argb);
void varnocle_web_present(int id, const uint32_t* pixels, int width, int height, const int32_t* rects, int count);
void varnocle_web_wait(double milliseconds);
int varnocle_web_next_event(platform::web::EventRecord* record, int textCapacity);
void varnocle_web_screen_size(int32_t* size);
void varnocle_web_set_cursor(int kind);
int varnocle_web_play(const int16_t* samples, int count, int rate, int channels);
void varnocle_web_stop();
int varnocle_web_gamepad_slots();
int varnocle_web_gamepad(int slot, uint32_t* state, char* name, int nameCapacity);
int varnocle_web_open_url(const char* utf8Url);
char* varnocle_web_clipboard_text();
void varnocle_web_set_clipboard_text(const char* utf8Text);
int varnocle_web_modifier_held(int vk);
void varnocle_web_ended();
}
