// The headless backend: host windows in memory, a virtual clock that moves only when the caller
// moves it or the program waits, and host services that record what they were asked.
#include "platform/backends/headless/HeadlessState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::headless {

namespace {

// Handles made by CreateNative are HeadlessWindow pointers, which this cast takes back.
HeadlessWindow* Of(NativeWindow window)
{
    return static_cast<HeadlessWindow*>(window);
}

// The window list in State owns each window. The raw pointer returned is the handle and stays
// valid until DestroyNative erases it. A null title becomes empty.
NativeWindow CreateNative(Backend&, const HostWindowAttributes& spec)
{
    HeadlessState& s = State();
    auto w = std::make_unique<HeadlessWindow>();
    w->rect = spec.rect;
    w->title = spec.title ? spec.title : u"";
    w->owner = Of(spec.owner);
    w->decorated = spec.decorated;
    w->frame = FrameControls{spec.resizable, spec.minimizeBox, spec.maximizeBox, spec.systemMenu};
    HeadlessWindow* raw = w.get();
    s.windows.push_back(std::move(w));
    return raw;
}

// Windows it owns first lose their owner pointer, so none keeps a dangling one. Then the window
// itself is erased from the list, which frees it.
void DestroyNative(Backend&, NativeWindow window)
{
    auto& list = State().windows;
    for (auto& w : list)
        if (w->owner == Of(window))
            w->owner = nullptr;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& w) { return w.get() == window; }), list.end());
}

// Only a show with activation counts as a raise. Hiding leaves raiseCount alone.
void ShowNative(Backend&, NativeWindow window, bool show, bool activate)
{
    Of(window)->shown = show;
    if (show && activate)
        ++Of(window)->raiseCount;
}

void SetNativeRect(Backend&, NativeWindow window, const RECT& rect)
{
    Of(window)->rect = rect;
}

void SetNativeTitle(Backend&, NativeWindow window, const WCHAR* title)
{
    Of(window)->title = title ? title : u"";
}

void RaiseNative(Backend&, NativeWindow window)
{
    ++Of(window)->raiseCount;
}

void SetNativeFrame(Backend&, NativeWindow window, const HostWindowAttributes& spec)
{
    Of(window)->frame = FrameControls{spec.resizable, spec.minimizeBox, spec.maximizeBox, spec.systemMenu};
}

void SetNativeMinimized(Backend&, NativeWindow window, bool minimized)
{
    Of(window)->minimized = minimized;
}

// Copies width times height ARGB values. Only the width is stored, since the height follows from
// the icon's size.
void SetNativeIcon(Backend&, NativeWindow window, int width, int height, const uint32_t* argb)
{
    Of(window)->iconWidth = width;
    Of(window)->icon.assign(argb, argb + size_t(width) * size_t(height));
}

// Copies only the given rectangles from the surface into the window's screen and records each
// rectangle as given, clipped or not. The screen is resized first when the surface size changed.
void Present(Backend&, NativeWindow window, const Surface& surface, const RECT* rects, size_t count)
{
    HeadlessWindow* w = Of(window);
    if (w->screen.width != surface.width || w->screen.height != surface.height)
        w->screen.Resize(surface.width, surface.height);
    for (size_t i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        // Each rectangle is clipped to the surface: {-5,0,10,4} on an 8-wide surface copies
        // columns 0 to 7 of rows 0 to 3.
        for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, surface.height); ++y)
            for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, surface.width); ++x)
                w->screen.pixels[size_t(y) * size_t(surface.width) + size_t(x)] =
                    surface.pixels[size_t(y) * size_t(surface.width) + size_t(x)];
        w->presented.push_back(r);
    }
}

// A deadline already reached returns at once. With no deadline the wait would never end, so the
// idle hook stands in for input, and without a hook the run aborts. Any other deadline moves the
// clock there with no real wait.
void WaitEvents(Backend&, uint64_t deadline)
{
    HeadlessState& s = State();
    if (deadline <= s.clock)
        return;
    if (deadline == kNoDeadline) {
        if (s.idleHook) {
            s.idleHook();
            return;
        }
        std::fprintf(stderr, "headless backend: the program waits for input that no test will send\n");
        std::abort();
    }
    // Waiting is time passing: the virtual clock jumps to the deadline.
    s.clock = deadline;
}

uint64_t Now(Backend&)
{
    return State().clock;
}

SIZE ScreenSize(Backend&)
{
    return State().screenSize;
}

void SetHostCursor(Backend&, StockCursor cursor)
{
    State().cursor = cursor;
}

// With audioDevice off, nothing is recorded and the call fails.
bool PlayClip(Backend&, const PcmClip& clip)
{
    HeadlessState& s = State();
    if (!s.audioDevice)
        return false;
    s.sounds.push_back(clip);
    return true;
}

void StopSound(Backend&)
{
    ++State().stops;
}

UINT JoystickCount(Backend&)
{
    return State().joystickSlots;
}

// A joystick is visible only if its id is below both the slot count and the scripted list and it
// is attached. Slots beyond the list read as empty.
const ScriptedJoystick* JoystickAt(UINT id)
{
    HeadlessState& s = State();
    if (id >= s.joystickSlots || id >= s.joysticks.size() || !s.joysticks[id].attached)
        return nullptr;
    return &s.joysticks[id];
}

bool JoystickCapabilities(Backend&, UINT id, JoystickCaps& caps)
{
    const ScriptedJoystick* j = JoystickAt(id);
    if (!j)
        return false;
    caps = j->caps;
    return true;
}

bool JoystickPosition(Backend&, UINT id, JoystickState& state)
{
    const ScriptedJoystick* j = JoystickAt(id);
    if (!j)
        return false;
    state = j->state;
    return true;
}

// Every URL is recorded, even when urlOpens makes the call report failure.
bool OpenUrl(Backend&, const std::string& url)
{
    HeadlessState& s = State();
    s.urls.push_back(url);
    return s.urlOpens;
}

bool GetClipboardText(Backend&, std::u16string& text)
{
    text = State().clipboard;
    return true;
}

bool SetClipboardText(Backend&, const std::u16string& text)
{
    State().clipboard = text;
    return true;
}

bool Same(const HotKeyCombination& a, UINT modifiers, UINT vk)
{
    return a.modifiers == modifiers && a.vk == vk;
}

// Fails with ERROR_NOT_SUPPORTED when global hot keys are off, and with
// ERROR_HOTKEY_ALREADY_REGISTERED for a combination scripted as held elsewhere. Otherwise the grab
// is recorded, and a repeated grab adds a second record.
DWORD GrabHotKey(Backend&, NativeWindow, UINT modifiers, UINT vk)
{
    HeadlessState& s = State();
    if (!s.globalHotKeys)
        return ERROR_NOT_SUPPORTED;
    for (const HotKeyCombination& held : s.hotKeysElsewhere)
        if (Same(held, modifiers, vk))
            return ERROR_HOTKEY_ALREADY_REGISTERED;
    s.grabs.push_back(HotKeyCombination{modifiers, vk});
    return ERROR_SUCCESS;
}

// Removes every recorded grab of that combination, duplicates included.
void ReleaseHotKey(Backend&, UINT modifiers, UINT vk)
{
    std::erase_if(State().grabs, [&](const HotKeyCombination& grab) { return Same(grab, modifiers, vk); });
}

// Only the low byte of vk indexes keysDown, so the index stays within 256 entries.
bool ModifierHeld(Backend&, UINT vk)
{
    return State().keysDown[vk & 0xFF] != 0;
}

bool SetPrimarySelectionText(Backend&, const std::u16string& text)
{
    State().primarySelection = text;
    return true;
}

} // namespace

// Fills the one backend in State on the first call. Later calls find CreateNative set and return
// the same backend unchanged.
Backend* CreateBackend()
{
    Backend& b = State().backend;
    if (b.CreateNative)
        return &b;
    b.name = "headless";
    b.CreateNative = CreateNative;
    b.DestroyNative = DestroyNative;
    b.ShowNative = ShowNative;
    b.SetNativeRect = SetNativeRect;
    b.SetNativeTitle = SetNativeTitle;
    b.RaiseNative = RaiseNative;
    b.SetNativeFrame = SetNativeFrame;
    b.SetNativeMinimized = SetNativeMinimized;
    b.SetNativeIcon = SetNativeIcon;
    b.Present = Present;
    b.WaitEvents = WaitEvents;
    b.Now = Now;
    b.ScreenSize = ScreenSize;
    b.SetHostCursor = SetHostCursor;
    b.PlayClip = PlayClip;
    b.StopSound = StopSound;
    b.JoystickCount = JoystickCount;
    b.JoystickCapabilities = JoystickCapabilities;
    b.JoystickPosition = JoystickPosition;
    b.OpenUrl = OpenUrl;
    b.GetClipboardText = GetClipboardText;
    b.SetClipboardText = SetClipboardText;
    b.GrabHotKey = GrabHotKey;
    b.ReleaseHotKey = ReleaseHotKey;
    b.SetPrimarySelectionText = SetPrimarySelectionText;
    b.ModifierHeld = ModifierHeld;
    return &b;
}

// One state for the whole process, made on first use. The backend functions and the test controls
// all share it.
HeadlessState& State()
{
    static HeadlessState state;
    return state;
}

} // namespace platform::headless

namespace platform {

// Its windows are shown at no scale: tests read the program's own pixels.
extern const BackendBootstrap headlessBootstrap{"headless", "windows in memory, virtual clock, recorded host calls", true,
                                         [](const HostSettings&) { return headless::CreateBackend(); }};

} // namespace platform
