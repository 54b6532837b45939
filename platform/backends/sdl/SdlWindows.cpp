// Host windows: one SDL window per top-level window, showing its surface at the backend's scale.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/x11/X11FrameHints.h"
#include "platform/backends/sdl/x11/X11WindowState.h"
#include "platform/codec/Utf8.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <vector>

namespace platform::sdl {

namespace {

SDL_Window* Host(NativeWindow window)
{
    return static_cast<SDL_Window*>(window);
}

std::string TitleText(const WCHAR* title)
{
    return title ? Utf8FromUtf16(std::u16string_view(title)) : std::string();
}

// Moves and sizes the host window to show core rectangle `rect` at the scale.
void PlaceHost(const Scaling& scaling, NativeWindow window, const RECT& rect)
{
    const SDL_Rect host = scaling.Placement(window, rect);
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowSize(Host(window), &oldWidth, &oldHeight);
    if (oldWidth != host.w || oldHeight != host.h)
        SDL_SetWindowSize(Host(window), host.w, host.h);
    int oldX = 0;
    int oldY = 0;
    SDL_GetWindowPosition(Host(window), &oldX, &oldY);
    if (oldX != host.x || oldY != host.y)
        SDL_SetWindowPosition(Host(window), host.x, host.y);
}

std::vector<WaitingShow>::iterator Waiting(State& state, NativeWindow window)
{
    return std::find_if(state.waitingShows.begin(), state.waitingShows.end(),
                        [&](const WaitingShow& waiting) { return waiting.window == window; });
}

} // namespace

// The scale is chosen for the program's first window as the user will see it. The main window is
// first shown at the size it was created with and grows by its menu band only afterwards, before
// the program first reads its queue; so windows shown before then wait, unmapped, and the first
// one's size then decides.
void FixScale(State& state, bool now)
{
    Scaling& scaling = state.scaling;
    if (scaling.Fixed() || (state.waitingShows.empty() && !now))
        return;
    SIZE first{0, 0};
    if (!state.waitingShows.empty()) {
        const RECT core = scaling.Core(state.waitingShows.front().window);
        first = SIZE{core.right - core.left, core.bottom - core.top};
    }
    scaling.Fix(ChooseScale(state.requestedScale, DesktopSize(), first));
    for (const auto& [window, core] : scaling.Cores())
        PlaceHost(scaling, window, core);
    for (const WaitingShow& waiting : state.waitingShows) {
        SDL_ShowWindow(Host(waiting.window));
        if (waiting.activate)
            SDL_RaiseWindow(Host(waiting.window));
    }
    state.waitingShows.clear();
}

void FollowFullscreen(State& state, NativeWindow window)
{
    const bool now = IsFullscreenOnDesktop(Host(window));
    const auto found = std::find(state.fullscreen.begin(), state.fullscreen.end(), window);
    if (now == (found != state.fullscreen.end()))
        return;
    if (now) {
        // A window that cannot be resized carries its size as both bounds, which the window
        // manager keeps to: lifted, it takes the screen.
        state.fullscreen.push_back(window);
        const SIZE screen = DesktopSize();
        SDL_SetWindowResizable(Host(window), SDL_TRUE);
        SDL_SetWindowSize(Host(window), int(screen.cx), int(screen.cy));
        return;
    }
    state.fullscreen.erase(found);
    const SDL_Rect asked = state.scaling.ToHost(state.scaling.Core(window), POINT{0, 0});
    SDL_SetWindowResizable(Host(window), SDL_FALSE);
    SDL_SetWindowSize(Host(window), asked.w, asked.h);
}

NativeWindow CreateNative(Backend& self, const HostWindowAttributes& spec)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!spec.decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    if (spec.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (spec.topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (spec.popup)
        flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    else if (spec.toolWindow)
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    State& state = StateOf(self);
    // A drop-down or a tooltip lies against its owner's picture; a framed window is placed by
    // the desktop, which puts its frame where it is asked to and the content inside it.
    const POINT offset = spec.decorated ? POINT{0, 0} : state.scaling.Offset(spec.owner);
    const SDL_Rect host = state.scaling.ToHost(spec.rect, offset);
    SDL_Window* window = SDL_CreateWindow(TitleText(spec.title).c_str(), host.x, host.y, host.w, host.h, flags);
    if (!window)
        return nullptr;
    state.scaling.Keep(window, offset);
    state.scaling.Place(window, spec.rect);
    if (!spec.decorated && spec.owner) {
        state.scaling.Lend(window, spec.owner);
        PlaceHost(state.scaling, window, spec.rect);
    }
    ++state.windows;
    // Transient for the owner before it is first mapped, so that the desktop keeps it above.
    if (spec.owner)
        SDL_SetWindowModalFor(window, Host(spec.owner));
    ApplyFrameHints(window, spec);
    return window;
}

void DestroyNative(Backend& self, NativeWindow window)
{
    if (!window)
        return;
    State& state = StateOf(self);
    --state.windows;
    state.scaling.Forget(window);
    std::erase(state.fullscreen, window);
    if (const auto waiting = Waiting(state, window); waiting != state.waitingShows.end())
        state.waitingShows.erase(waiting);
    // SDL may still hold this window as the one to send its next wake-up message to; queuing an
    // event now spends that wake-up while the window exists, rather than on a freed one later.
    SDL_Event spent{};
    spent.type = SDL_USEREVENT;
    SDL_PushEvent(&spent);
    SDL_DestroyWindow(Host(window));
}

void ShowNative(Backend& self, NativeWindow window, bool show, bool activate)
{
    State& state = StateOf(self);
    if (!state.scaling.Fixed()) {
        const auto waiting = Waiting(state, window);
        if (!show && waiting != state.waitingShows.end())
            state.waitingShows.erase(waiting);
        else if (show && waiting == state.waitingShows.end())
            state.waitingShows.push_back(WaitingShow{window, activate});
        else if (show)
            waiting->activate = waiting->activate || activate;
        return;
    }
    if (!show) {
        SDL_HideWindow(Host(window));
        return;
    }
    SDL_ShowWindow(Host(window));
    if (activate)
        SDL_RaiseWindow(Host(window));
}

void SetNativeRect(Backend& self, NativeWindow window, const RECT& rect)
{
    Scaling& scaling = StateOf(self).scaling;
    scaling.Place(window, rect);
    // A window the desktop holds at a size of its own keeps it; its picture is shown anew in it.
    if (scaling.Held(window)) {
        scaling.Clear(window);
        return;
    }
    PlaceHost(scaling, window, rect);
}

void SetNativeTitle(Backend&, NativeWindow window, const WCHAR* title)
{
    SDL_SetWindowTitle(Host(window), TitleText(title).c_str());
}

void RaiseNative(Backend& self, NativeWindow window)
{
    State& state = StateOf(self);
    if (!state.scaling.Fixed()) {
        if (const auto waiting = Waiting(state, window); waiting != state.waitingShows.end())
            waiting->activate = true;
        return;
    }
    SDL_RaiseWindow(Host(window));
}

void SetNativeFrame(Backend&, NativeWindow window, const HostWindowAttributes& spec)
{
    SDL_SetWindowResizable(Host(window), spec.resizable ? SDL_TRUE : SDL_FALSE);
    ApplyFrameHints(Host(window), spec);
}

void SetNativeMinimized(Backend&, NativeWindow window, bool minimized)
{
    if (minimized)
        SDL_MinimizeWindow(Host(window));
    else
        SDL_RestoreWindow(Host(window));
}

void SetNativeIcon(Backend&, NativeWindow window, int width, int height, const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb)
        return;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!image)
        return;
    SDL_SetWindowIcon(Host(window), image);
    SDL_FreeSurface(image);
}

// The window surface is SDL's own buffer for the window (shared memory with the X server where it
// can): copying the changed rectangles into it, enlarged to the scale, and updating just those is
// the cheapest path, with no texture upload and no renderer.
void Present(Backend& self, NativeWindow window, const Surface& surface, const RECT* rects, size_t count)
{
    State& state = StateOf(self);
    FixScale(state, false);
    SDL_Surface* target = SDL_GetWindowSurface(Host(window));
    if (!target || count == 0)
        return;
    const View view = state.scaling.ViewOf(window);
    // Black around a picture smaller than its window (full screen), and wherever it no longer lies.
    const bool cleared = state.scaling.TakeClear(window);
    std::vector<SDL_Rect> shown;
    shown.reserve(count);
    if (SDL_MUSTLOCK(target))
        SDL_LockSurface(target);
    if (cleared)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    for (size_t i = 0; i < count; ++i) {
        const SDL_Rect written = CopyScaled(surface, rects[i], target, view.scale, view.origin);
        if (written.w > 0)
            shown.push_back(written);
    }
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    if (cleared)
        SDL_UpdateWindowSurface(Host(window));
    else if (!shown.empty())
        SDL_UpdateWindowSurfaceRects(Host(window), shown.data(), int(shown.size()));
}

void SetHostCursor(Backend& self, StockCursor cursor)
{
    State& state = StateOf(self);
    if (cursor == StockCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        state.cursorHidden = true;
        return;
    }
    SDL_SystemCursor system = SDL_SYSTEM_CURSOR_ARROW;
    switch (cursor) {
    case StockCursor::Hand: system = SDL_SYSTEM_CURSOR_HAND; break;
    case StockCursor::Wait: system = SDL_SYSTEM_CURSOR_WAIT; break;
    case StockCursor::IBeam: system = SDL_SYSTEM_CURSOR_IBEAM; break;
    default: break;
    }
    SDL_Cursor*& slot = state.cursors[int(cursor)];
    if (!slot)
        slot = SDL_CreateSystemCursor(system);
    if (slot && SDL_GetCursor() != slot)
        SDL_SetCursor(slot);
    if (state.cursorHidden) {
        SDL_ShowCursor(SDL_ENABLE);
        state.cursorHidden = false;
    }
}

void ReleaseCursors(State& state)
{
    for (SDL_Cursor*& cursor : state.cursors) {
        if (cursor)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

} // namespace platform::sdl
