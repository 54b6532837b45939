// The window manager's side of the surface contract with GDI: where a window's drawing lands, and
// which parts of a top-level surface wait to be presented.
#include "platform/core/SurfaceContract.h"

#include "platform/core/WindowManager.h"

namespace platform {

using namespace core;

bool WindowDrawTarget(HWND hwnd, bool clientArea, DrawTarget& target)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    Window* top = Find(TopLevelOf(hwnd));
    if (!top || !top->surface)
        return false;
    target.surface = top->surface.get();
    target.origin = clientArea ? ClientOriginInSurface(*w) : WindowOriginInSurface(*w);
    const SIZE size = WindowSize(*w);
    const RECT client = ClientRectOf(*w);
    RECT clip = clientArea ? Offset(client, target.origin.x, target.origin.y)
                           : RECT{target.origin.x, target.origin.y, target.origin.x + size.cx, target.origin.y + size.cy};
    // Children draw only inside every ancestor's client area, and nothing while one of them is hidden.
    for (const Window* p = w; p->IsChild();) {
        const Window* parent = Find(p->parent);
        if (!parent)
            break;
        if (!(p->style & WS_VISIBLE))
            clip = RECT{0, 0, 0, 0};
        const POINT o = ClientOriginInSurface(*parent);
        clip = Intersect(clip, Offset(ClientRectOf(*parent), o.x, o.y));
        p = parent;
    }
    clip = Intersect(clip, RECT{0, 0, target.surface->width, target.surface->height});
    target.clip = clip;
    target.changed = &SurfaceChanged;
    return true;
}

void SurfaceChanged(HWND topLevel, const RECT& rect)
{
    // Accepts any window of the tree: a child's DC reports changes of its top-level's surface.
    Window* w = Find(TopLevelOf(topLevel));
    if (!w || !w->surface)
        return;
    const RECT r = Intersect(rect, RECT{0, 0, w->surface->width, w->surface->height});
    if (IsRectEmpty(&r))
        return;
    for (RECT& d : w->dirty) {
        RECT overlap{};
        const RECT grown{d.left - 1, d.top - 1, d.right + 1, d.bottom + 1};
        if (IntersectRect(&overlap, &grown, &r)) {
            UnionRect(&d, &d, &r);
            return;
        }
    }
    w->dirty.push_back(r);
    if (w->dirty.size() > 32) {
        RECT all = w->dirty.front();
        for (const RECT& d : w->dirty)
            UnionRect(&all, &all, &d);
        w->dirty.assign(1, all);
    }
}

} // namespace platform
