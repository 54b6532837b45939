// System-wide hot keys: the program's table of them, the desktop's grab of each combination
// through the backend, and WM_HOTKEY when the desktop reports one pressed.
#include "platform/core/WindowManager.h"

#include <algorithm>

namespace platform::core {

namespace {

constexpr UINT kModifierKeys = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

// One of the program's host windows, the desktop's way to the program: the registering
// window's own, else the active window's, else any.
NativeWindow AnchorFor(HWND hwnd)
{
    State& s = GetState();
    if (hwnd)
        if (const Window* top = Find(TopLevelOf(hwnd)); top && top->native)
            return top->native;
    if (const Window* active = Find(s.active); active && active->native)
        return active->native;
    for (HWND top : s.topLevels)
        if (const Window* w = Find(top); w && w->native)
            return w->native;
    return nullptr;
}

void Release(const HotKey& key)
{
    Backend& backend = TheBackend();
    if (backend.ReleaseHotKey)
        backend.ReleaseHotKey(backend, key.modifiers, key.vk);
}

} // namespace

void DeliverHotKey(const InputEvent& event)
{
    for (const HotKey& key : GetState().hotKeys)
        if (key.modifiers == (event.modifiers & kModifierKeys) && key.vk == event.vk) {
            if (!(event.repeat && key.noRepeat))
                PostMessageW(key.hwnd, WM_HOTKEY, WPARAM(key.id), MAKELPARAM(key.modifiers, key.vk));
            return;
        }
}

void ReleaseHotKeysOf(HWND hwnd)
{
    std::vector<HotKey>& keys = GetState().hotKeys;
    for (const HotKey& key : keys)
        if (key.hwnd == hwnd)
            Release(key);
    std::erase_if(keys, [&](const HotKey& key) { return key.hwnd == hwnd; });
}

} // namespace platform::core

using namespace platform::core;

BOOL WINAPI RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk)
{
    if (hWnd && !FindOrFail(hWnd))
        return FALSE;
    if (vk == 0 || vk > 0xFE) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    State& s = GetState();
    const UINT modifiers = fsModifiers & kModifierKeys;
    // A combination is held once, by this program as by any other.
    for (const HotKey& key : s.hotKeys)
        if (key.modifiers == modifiers && key.vk == vk) {
            SetError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return FALSE;
        }
    platform::Backend& backend = TheBackend();
    if (!backend.GrabHotKey) {
        SetError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (const DWORD error = backend.GrabHotKey(backend, AnchorFor(hWnd), modifiers, vk); error != ERROR_SUCCESS) {
        SetError(error);
        return FALSE;
    }
    s.hotKeys.push_back(HotKey{hWnd, id, modifiers, vk, (fsModifiers & MOD_NOREPEAT) != 0});
    return TRUE;
}

BOOL WINAPI UnregisterHotKey(HWND hWnd, int id)
{
    if (hWnd && !FindOrFail(hWnd))
        return FALSE;
    std::vector<HotKey>& keys = GetState().hotKeys;
    const auto mine = [&](const HotKey& key) { return key.hwnd == hWnd && key.id == id; };
    if (std::none_of(keys.begin(), keys.end(), mine)) {
        SetError(ERROR_HOTKEY_NOT_REGISTERED);
        return FALSE;
    }
    for (const HotKey& key : keys)
        if (mine(key))
            Release(key);
    std::erase_if(keys, mine);
    return TRUE;
}
