// Big screens: choosing the scale, mapping coordinates and presenting enlarged pixels.
#include "platform/backends/sdl/SdlScale.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::sdl {

// Example: with screen 1920x1080 and window 640x480, across = 3840/1920 = 2 and down = 2160/1440 =
// 1, so the scale is 1.
int ChooseScale(int requested, SIZE screen, SIZE window)
{
    if (requested > 0)
        return requested;
    // When no first window is known (size 0), this avoids dividing by zero.
    if (window.cx <= 0 || window.cy <= 0)
        return 1;
    // Fits when 3 * scale * window <= 2 * screen, in both directions.
    const long across = 2L * screen.cx / (3L * window.cx);
    const long down = 2L * screen.cy / (3L * window.cy);
    // A window wider than two thirds of the screen gives 0, which is raised to 1.
    return int(std::max(1L, std::min(across, down)));
}

int ToCore(int host, int scale)
{
    // Plain division would send -1 to 0; here, at scale 3, -1 gives -((1 + 2) / 3) = -1, and 5
    // gives 1. The scale must be above 0.
    return host >= 0 ? host / scale : -((-host + scale - 1) / scale);
}

SDL_Rect CopyScaled(const Surface& from, const RECT& rect, SDL_Surface* to, int scale, POINT origin)
{
    const int left = std::max(0, int(rect.left));
    const int top = std::max(0, int(rect.top));
    // Clips to the source and to the whole core pixels that fit right of origin: with a width of
    // 1000, origin 4 and scale 3, at most 332.
    const int right = std::min({from.width, (to->w - int(origin.x)) / scale, int(rect.right)});
    const int bottom = std::min({from.height, (to->h - int(origin.y)) / scale, int(rect.bottom)});
    if (left >= right || top >= bottom)
        return SDL_Rect{0, 0, 0, 0};
    const int width = right - left;
    const size_t hostRowBytes = size_t(width) * size_t(scale) * to->format->BytesPerPixel;
    // Our pixels are 0x00RRGGBB, which is SDL's RGB888 (XRGB8888); other formats are converted
    // one enlarged row at a time.
    const bool direct = to->format->format == SDL_PIXELFORMAT_RGB888 ||
                        to->format->format == SDL_PIXELFORMAT_ARGB8888;
    // The scratch row is needed only when converting enlarged pixels; at scale 1, rows convert
    // straight from the source.
    std::vector<uint32_t> converted;
    if (!direct && scale > 1)
        converted.resize(size_t(width) * size_t(scale));
    for (int y = top; y < bottom; ++y) {
        const uint32_t* source = from.pixels.data() + size_t(y) * size_t(from.width) + size_t(left);
        // The destination row for core row y starts at host row origin.y + y * scale.
        auto* row = static_cast<uint8_t*>(to->pixels) +
                    (size_t(origin.y) + size_t(y) * size_t(scale)) * size_t(to->pitch) +
                    (size_t(origin.x) + size_t(left) * size_t(scale)) * to->format->BytesPerPixel;
        if (scale == 1) {
            if (direct)
                std::memcpy(row, source, hostRowBytes);
            else
                SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, source, width * 4, to->format->format,
                                  row, to->pitch);
            continue;
        }
        // Pixels in the surface's own format are widened in place; otherwise they are widened into
        // the scratch row and converted into the surface.
        uint32_t* wide = direct ? reinterpret_cast<uint32_t*>(row) : converted.data();
        for (int x = 0; x < width; ++x)
            std::fill_n(wide + size_t(x) * size_t(scale), scale, source[x]);
        if (!direct)
            SDL_ConvertPixels(width * scale, 1, SDL_PIXELFORMAT_RGB888, wide, width * scale * 4,
                              to->format->format, row, to->pitch);
        // The remaining scale - 1 host rows copy the first one, which is already in host format.
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(row + size_t(copy) * size_t(to->pitch), row, hostRowBytes);
    }
    return SDL_Rect{int(origin.x) + left * scale, int(origin.y) + top * scale, width * scale,
                    (bottom - top) * scale};
}

POINT Scaling::Offset(NativeWindow window) const
{
    // A null window gets no lookup and an offset of (0, 0).
    const auto found = window ? offsets.find(window) : offsets.end();
    return found != offsets.end() ? found->second : POINT{0, 0};
}

RECT Scaling::Core(NativeWindow window) const
{
    const auto found = cores.find(window);
    return found != cores.end() ? found->second : RECT{};
}

SDL_Rect Scaling::ToHost(const RECT& core, POINT offset) const
{
    // An empty core rectangle still maps to at least one core pixel, so SDL is never asked for a
    // zero size.
    return SDL_Rect{int(core.left) * scale + int(offset.x), int(core.top) * scale + int(offset.y),
                    std::max(1, int(core.right - core.left)) * scale,
                    std::max(1, int(core.bottom - core.top)) * scale};
}

SDL_Rect Scaling::Placement(NativeWindow window, const RECT& core) const
{
    const auto lent = owners.find(window);
    // Only an owner that the desktop holds changes the placement; otherwise the window maps by its
    // own offset.
    if (lent == owners.end() || !held.contains(lent->second))
        return ToHost(core, Offset(window));
    // Against the owner's picture as its view shows it.
    const NativeWindow owner = lent->second;
    const View view = ViewOf(owner);
    const RECT ownerCore = Core(owner);
    const SDL_Rect ownerHost = ToHost(ownerCore, Offset(owner));
    // The owned window is placed at the owner's host corner plus its view origin, with its
    // distance from the owner's core corner multiplied by the view's scale rather than the global
    // one.
    return SDL_Rect{ownerHost.x + int(view.origin.x) + int(core.left - ownerCore.left) * view.scale,
                    ownerHost.y + int(view.origin.y) + int(core.top - ownerCore.top) * view.scale,
                    std::max(1, int(core.right - core.left)) * view.scale,
                    std::max(1, int(core.bottom - core.top)) * view.scale};
}

void Scaling::Resized(NativeWindow window, int width, int height)
{
    const SDL_Rect asked = Placement(window, Core(window));
    // A size equal to the one the core asks for releases the hold. In either case, the window is
    // marked to be cleared before its next present.
    if (width == asked.w && height == asked.h)
        held.erase(window);
    else
        held[window] = SIZE{width, height};
    // The host content was made anew at its new size.
    toClear.insert(window);
}

View Scaling::ViewOf(NativeWindow window) const
{
    // An owned window of a held owner takes the owner's scale with no origin, because its
    // placement already holds the owner's origin.
    if (const auto lent = owners.find(window); lent != owners.end() && held.contains(lent->second))
        return View{ViewOf(lent->second).scale, POINT{0, 0}};
    const auto found = held.find(window);
    if (found == held.end())
        return View{scale, POINT{0, 0}};
    const RECT core = Core(window);
    const long width = std::max(1L, long(core.right - core.left));
    const long height = std::max(1L, long(core.bottom - core.top));
    const SIZE host = found->second;
    // Example: a 640x480 core window held at 1920x1080 gives min(3, 2) = 2, centred at origin
    // (320, 60).
    const long fit = std::max(1L, std::min(long(host.cx) / width, long(host.cy) / height));
    return View{int(fit), POINT{LONG(std::max(0L, (long(host.cx) - width * fit) / 2)),
                                LONG(std::max(0L, (long(host.cy) - height * fit) / 2))}};
}

POINT Scaling::PointToCore(NativeWindow window, int x, int y) const
{
    const View view = ViewOf(window);
    // The view origin is removed before dividing, so a point in the black border left of or above
    // the picture maps to a negative core position.
    return POINT{sdl::ToCore(x - int(view.origin.x), view.scale), sdl::ToCore(y - int(view.origin.y), view.scale)};
}

POINT Scaling::Moved(NativeWindow window, int x, int y)
{
    const POINT core{ToCore(x), ToCore(y)};
    // The offset lies between 0 and scale - 1: at scale 3, host x = 7 gives core 2 and offset 1.
    offsets[window] = POINT{x - core.x * scale, y - core.y * scale};
    if (const auto placed = cores.find(window); placed != cores.end()) {
        RECT& rect = placed->second;
        // The core rectangle keeps its size and only moves to the new core position.
        rect = RECT{core.x, core.y, core.x + (rect.right - rect.left), core.y + (rect.bottom - rect.top)};
    }
    return core;
}

} // namespace platform::sdl
