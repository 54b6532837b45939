// Host windows: each top-level window is an element of the page, which frames it, places it at the
// page's scale and shows what Present hands it.
#include "platform/backends/web/WebBackend.h"
#include "platform/codec/Utf8.h"
#include "platform/gdi/Surface.h"

#include <type_traits>

namespace platform::web {

namespace {

int IdOf(NativeWindow window)
{
    // A null window maps to 0, an id no window gets because nextId starts at 1; a window without
    // owner is passed as owner 0.
    return window ? static_cast<WebWindow*>(window)->id : 0;
}

std::string Utf8(const WCHAR* text)
{
    // A null title becomes an empty string, so the page always gets a valid pointer.
    return text ? Utf8FromUtf16(std::u16string_view(text)) : std::string();
}

} // namespace

NativeWindow CreateNative(Backend& self, const HostWindowAttributes& spec)
{
    State& state = StateOf(self);
    auto window = std::make_unique<WebWindow>();
    // Ids only rise and are never reused, so input still queued for a destroyed window finds no
    // entry and is dropped.
    window->id = state.nextId++;
    WebWindow* raw = window.get();
    // The map owns the window; the raw pointer returned is the handle the core passes back, valid
    // until DestroyNative erases it.
    state.windows[raw->id] = std::move(window);
    varnocle_web_create(raw->id, WindowFlagsOf(spec), IdOf(spec.owner), spec.rect.left, spec.rect.top,
                        spec.rect.right, spec.rect.bottom);
    // Creation takes no title, so it is sent at once afterwards.
    varnocle_web_set_title(raw->id, Utf8(spec.title).c_str());
    return raw;
}

void DestroyNative(Backend& self, NativeWindow window)
{
    const int id = IdOf(window);
    // The id is read before the erase frees the WebWindow; the handle must not be used after this
    // call.
    varnocle_web_destroy(id);
    StateOf(self).windows.erase(id);
}

void ShowNative(Backend&, NativeWindow window, bool show, bool activate)
{
    varnocle_web_show(IdOf(window), show, activate);
}

void SetNativeRect(Backend&, NativeWindow window, const RECT& rect)
{
    varnocle_web_set_rect(IdOf(window), rect.left, rect.top, rect.right, rect.bottom);
}

void SetNativeTitle(Backend&, NativeWindow window, const WCHAR* title)
{
    varnocle_web_set_title(IdOf(window), Utf8(title).c_str());
}

void RaiseNative(Backend&, NativeWindow window)
{
    varnocle_web_raise(IdOf(window));
}

void SetNativeFrame(Backend&, NativeWindow window, const HostWindowAttributes& spec)
{
    // The flags are recomputed in full from spec: a decorated window with a system menu gives 1 |
    // 8 = 9, a popup 2.
    varnocle_web_set_flags(IdOf(window), WindowFlagsOf(spec));
}

void SetNativeIcon(Backend&, NativeWindow window, int width, int height, const uint32_t* argb)
{
    varnocle_web_set_icon(IdOf(window), width, height, argb);
}

// A RECT is the page's rectangle record as it stands: left, top, right, bottom, int32 each.
static_assert(sizeof(RECT) == 4 * sizeof(int32_t) && std::is_same_v<LONG, int32_t>);

void Present(Backend&, NativeWindow window, const Surface& surface, const RECT* rects, size_t count)
{
    // The RECT array goes as int32 quadruples, as the static_assert above allows; count is the
    // number of rectangles, not of values.
    varnocle_web_present(IdOf(window), surface.pixels.data(), surface.width, surface.height,
                         reinterpret_cast<const int32_t*>(rects), int(count));
}

void SetHostCursor(Backend&, StockCursor cursor)
{
    varnocle_web_set_cursor(int(cursor));
}

SIZE ScreenSize(Backend&)
{
    // The page writes the width and then the height; zeros remain if it writes nothing.
    int32_t size[2] = {};
    varnocle_web_screen_size(size);
    return SIZE{size[0], size[1]};
}

} // namespace platform::web
