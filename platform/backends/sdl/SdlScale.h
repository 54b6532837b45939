#pragma once
// Big screens: every top-level window is shown enlarged by one integer scale, nearest-neighbour,
// and every coordinate between the host and the core is mapped. The core keeps working in its
// own pixels; only this backend knows the scale.

#include "platform/core/Backend.h"

#include <SDL.h>

#include <unordered_map>
#include <unordered_set>

namespace platform {
struct Surface;
}

namespace platform::sdl {

// `requested` when it is set (above 0), else the largest scale at which `window` (the first
// top-level window the program shows) fits in two thirds of `screen`'s width and of its height;
// at least 1.
int ChooseScale(int requested, SIZE screen, SIZE window);

// Host pixels to core pixels, rounding toward minus infinity, so that a position left of or above
// the screen's origin lands in the core pixel that holds it.
int ToCore(int host, int scale);

// Copies `rect` of `from` (clipped to `from` and to the core pixels `to` holds past `origin`) into
// `to`, each pixel as a scale x scale block, the picture's top left corner at host pixel `origin`;
// returns the host rectangle written, empty when none was.
SDL_Rect CopyScaled(const Surface& from, const RECT& rect, SDL_Surface* to, int scale, POINT origin = {0, 0});

// How a host window shows its window's picture: enlarged by `scale`, its top left corner at host
// pixel `origin` of the window's content.
struct View {
    int scale = 1;
    POINT origin{0, 0};
};

// The scale and the mapping of window positions. The scale is fixed once for the run, when the
// program first reads its queue with a window shown (SdlWindows.cpp): until then it is 1, and the
// host windows, made at their core size, stay unmapped. Each window's core rectangle is kept, so
// that fixing the scale can size them all. A host window need not sit on a multiple of the
// scale (the desktop places and moves windows in its own pixels), so each window keeps the host
// pixels by which it lies past its core position (0 to scale - 1). A core position maps back to
// the very host position it came from, and a new owned window without a frame (a drop-down, a
// tooltip) takes its owner's offset, so it lands exactly where it belongs against the owner's
// picture.
//
// The desktop may also hold a window at a size of its own, other than the one asked for (full
// screen, which openbox offers even to a window that cannot be resized): the picture is then shown
// whole at the largest scale that fits that size, centred, black around it, and the mouse is
// mapped through the same view; its drop-downs and tooltips are placed against that picture, at its
// scale. Given the size asked for again, the window shows as before.
class Scaling {
public:
    int Scale() const { return scale; }
    bool Fixed() const { return fixed; }
    void Fix(int value)
    {
        scale = value;
        fixed = true;
    }

    int ToCore(int host) const { return sdl::ToCore(host, scale); }
    // How many host pixels `window` lies past its core position; none for an unknown window.
    POINT Offset(NativeWindow window) const;
    void Keep(NativeWindow window, POINT offset) { offsets[window] = offset; }
    void Forget(NativeWindow window)
    {
        offsets.erase(window);
        cores.erase(window);
        held.erase(window);
        toClear.erase(window);
        owners.erase(window);
    }
    // `window` is a frameless window owned by `owner` (a drop-down, a tooltip): it follows the
    // owner's view.
    void Lend(NativeWindow window, NativeWindow owner) { owners[window] = owner; }
    // The core rectangle of each window, as last given.
    void Place(NativeWindow window, const RECT& core) { cores[window] = core; }
    RECT Core(NativeWindow window) const;
    const std::unordered_map<NativeWindow, RECT>& Cores() const { return cores; }
    // The host rectangle of a core rectangle, for a window lying `offset` past it.
    SDL_Rect ToHost(const RECT& core, POINT offset) const;
    // The host rectangle that shows `window` at core rectangle `core`.
    SDL_Rect Placement(NativeWindow window, const RECT& core) const;
    // The desktop moved `window` to host (x, y): returns the core position and keeps the offset.
    POINT Moved(NativeWindow window, int x, int y);

    // The desktop gave `window` a content of width x height host pixels.
    void Resized(NativeWindow window, int width, int height);
    // Whether the desktop holds `window` at a size of its own (the program's sizes then only
    // change the view).
    bool Held(NativeWindow window) const { return held.contains(window); }
    View ViewOf(NativeWindow window) const;
    // A host position in `window`'s content as a core position in its picture.
    POINT PointToCore(NativeWindow window, int x, int y) const;
    // Whether `window`'s host content must be cleared before its next present (its size or view
    // changed); true once.
    bool TakeClear(NativeWindow window) { return toClear.erase(window) != 0; }
    void Clear(NativeWindow window) { toClear.insert(window); }

private:
    int scale = 1;
    bool fixed = false;
    std::unordered_map<NativeWindow, POINT> offsets;
    std::unordered_map<NativeWindow, RECT> cores;
    std::unordered_map<NativeWindow, SIZE> held; // content sizes the desktop chose
    std::unordered_set<NativeWindow> toClear;
    std::unordered_map<NativeWindow, NativeWindow> owners; // frameless owned windows
};

} // namespace platform::sdl
