// Update regions, WM_PAINT and WM_NCPAINT bookkeeping, window device contexts, and presenting the
// changed parts of each top-level surface.
#include "platform/core/WindowManager.h"

#include <algorithm>

namespace platform::core {

namespace {

// What remains of `area` after `removed`, as a bounding rectangle.
RECT Subtract(const RECT& area, const RECT& removed)
{
    RECT r = area;
    const RECT cut = Intersect(area, removed);
    if (IsRectEmpty(&cut))
        return r;
    // Only a cut that spans the full width or full height and touches an edge shrinks the
    // rectangle. Area {0,0,100,100} minus {0,0,100,30} gives {0,30,100,100}, while a hole in the
    // middle leaves the area whole.
    const bool fullWidth = cut.left <= area.left && cut.right >= area.right;
    const bool fullHeight = cut.top <= area.top && cut.bottom >= area.bottom;
    if (fullWidth && fullHeight)
        return RECT{0, 0, 0, 0};
    if (fullWidth) {
        if (cut.top <= area.top)
            r.top = cut.bottom;
        else if (cut.bottom >= area.bottom)
            r.bottom = cut.top;
    } else if (fullHeight) {
        if (cut.left <= area.left)
            r.left = cut.right;
        else if (cut.right >= area.right)
            r.right = cut.left;
    }
    return r;
}

void Send(HWND hwnd, UINT msg)
{
    SendMessageW(hwnd, msg, 0, 0);
}

} // namespace

bool HasFrame(const Window& w)
{
    const RECT in = NonClientInsets(w);
    return in.left || in.top || in.right || in.bottom;
}

// clientRect is in client coordinates and is clipped to the client area. Visible children
// overlapping the area are invalidated in turn, always with their frames, and Unclipped stops at a
// parent with WS_CLIPCHILDREN.
void InvalidateWindow(Window& w, const RECT* clientRect, bool erase, bool frame, Children children)
{
    // A window the screen does not show has nothing to repaint: showing it invalidates it whole.
    if (!IsVisibleOnScreen(w))
        return;
    // Lets FindWindowToPaint skip walking the tree while nothing can need paint.
    GetState().paintMaybePending = true;
    const RECT client = ClientRectOf(w);
    const RECT area = clientRect ? Intersect(*clientRect, client) : client;
    if (!IsRectEmpty(&area)) {
        UnionRect(&w.update, &w.update, &area);
        if (erase)
            w.erasePending = true;
    }
    if (frame && HasFrame(w))
        w.framePending = true;
    if (children == Children::None || (children == Children::Unclipped && (w.style & WS_CLIPCHILDREN)))
        return;
    for (HWND child : w.children) {
        Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        const RECT overlap = Intersect(area, c->rect);
        if (IsRectEmpty(&overlap))
            continue;
        const RECT in = NonClientInsets(*c);
        // Turns the parent's client coordinates into the child's: a child whose rect.left is 20
        // with a left inset of 2 sees parent x 30 as 8.
        const RECT childArea = Offset(overlap, -(c->rect.left + in.left), -(c->rect.top + in.top));
        InvalidateWindow(*c, &childArea, erase, true, children);
    }
}

// A null rectangle validates everything. When the update region ends up empty, the erase and
// internal-paint requests go with it.
void ValidateWindow(Window& w, const RECT* clientRect)
{
    if (!clientRect)
        w.update = RECT{0, 0, 0, 0};
    else
        w.update = Subtract(w.update, *clientRect);
    if (IsRectEmpty(&w.update)) {
        w.update = RECT{0, 0, 0, 0};
        w.erasePending = false;
        w.internalPaint = false;
    }
}

// Repaints, with erase, what the child covers in its parent, in the parent's client coordinates.
void InvalidateAreaInParent(const Window& w)
{
    if (!w.IsChild())
        return;
    if (Window* parent = Find(w.parent)) {
        RECT area = w.rect;
        InvalidateWindow(*parent, &area, true, false, Children::Unclipped);
    }
}

void SendFramePaint(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    // The flag is cleared before the send, so a frame invalidated by the procedure itself stays
    // pending. wParam 1 means the whole frame.
    w->framePending = false;
    if (HasFrame(*w))
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

namespace {

// Depth-first, parent before children. A window in the filter with only its frame pending gets
// WM_NCPAINT during the search itself.
Window* Search(HWND hwnd, HWND filter)
{
    Window* w = Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE))
        return nullptr;
    const bool inFilter = !filter || IsDescendant(filter, hwnd);
    if (inFilter && w->framePending && IsRectEmpty(&w->update) && !w->internalPaint) {
        SendFramePaint(hwnd);
        // Looked up again because the procedure may have destroyed the window.
        if (!(w = Find(hwnd)))
            return nullptr;
    }
    if (inFilter && (!IsRectEmpty(&w->update) || w->internalPaint))
        return w;
    // By index and looked up again each time: a frame paint on the way may change the tree.
    for (size_t i = 0;; ++i) {
        Window* parent = Find(hwnd);
        if (!parent || i >= parent->children.size())
            return nullptr;
        if (Window* found = Search(parent->children[i], filter))
            return found;
    }
}

} // namespace

Window* FindWindowToPaint(HWND filter)
{
    State& s = GetState();
    if (!s.paintMaybePending)
        return nullptr;
    // A copy, since the sends made during the search may change the list of top-level windows.
    const std::vector<HWND> tops = s.topLevels;
    for (HWND top : tops)
        if (Window* found = Search(top, filter))
            return found;
    // Only a search with no filter has seen every window, so only it may clear the hint.
    if (!filter)
        s.paintMaybePending = false;
    return nullptr;
}

// Frame first, then WM_PAINT sent directly, then the children in turn, each looked up again since
// the procedures may change the tree.
void UpdateNow(HWND hwnd, bool children)
{
    Window* w = Find(hwnd);
    if (!w || !IsVisibleOnScreen(*w))
        return;
    if (w->framePending)
        SendFramePaint(hwnd);
    if ((w = Find(hwnd)) && (!IsRectEmpty(&w->update) || w->internalPaint))
        Send(hwnd, WM_PAINT);
    if (!children || !(w = Find(hwnd)))
        return;
    const std::vector<HWND> list = w->children;
    for (HWND child : list)
        UpdateNow(child, true);
}

void ResizeSurface(Window& w)
{
    if (!w.surface)
        return;
    const SIZE size = WindowSize(w);
    // A negative size is treated as 0. The whole surface becomes the only dirty rectangle,
    // replacing any older ones.
    w.surface->Resize(std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0));
    w.dirty.assign(1, RECT{0, 0, size.cx, size.cy});
}

// Hands the dirty rectangles of each visible top-level window that has a native window and a
// surface to the backend, then clears them.
void PresentChanges()
{
    State& s = GetState();
    Backend& backend = TheBackend();
    const CaretShape caret = CaretToPresent();
    // The caret inverts what is under it for as long as the pixels are handed to the host.
    auto invert = [&](Surface& surface) {
        for (LONG y = caret.rect.top; y < caret.rect.bottom; ++y)
            for (LONG x = caret.rect.left; x < caret.rect.right; ++x)
                surface.pixels[size_t(y) * size_t(surface.width) + size_t(x)] ^= 0x00FFFFFF;
    };
    for (HWND top : s.topLevels) {
        Window* w = Find(top);
        if (!w || w->dirty.empty() || !(w->style & WS_VISIBLE) || !w->native || !w->surface)
            continue;
        const bool withCaret = top == caret.top;
        if (withCaret)
            invert(*w->surface);
        backend.Present(backend, w->native, *w->surface, w->dirty.data(), w->dirty.size());
        if (withCaret)
            invert(*w->surface);
        w->dirty.clear();
    }
}

} // namespace platform::core


using namespace platform::core;

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    // A null window repaints every top-level window whole, frames and all children included. A
    // given window gets only its client area, and the repaint stops at children with
    // WS_CLIPCHILDREN.
    if (!hWnd) {
        for (HWND top : GetState().topLevels)
            if (Window* w = Find(top))
                InvalidateWindow(*w, nullptr, bErase != FALSE, true, Children::All);
        return TRUE;
    }
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    InvalidateWindow(*w, lpRect, bErase != FALSE, false, Children::Unclipped);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    if (!FindOrFail(hWnd))
        return FALSE;
    UpdateNow(hWnd, true);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags)
{
    std::vector<HWND> targets;
    if (hWnd) {
        if (!FindOrFail(hWnd))
            return FALSE;
        targets.push_back(hWnd);
    } else {
        targets = GetState().topLevels;
    }
    // RDW_NOCHILDREN wins when both child flags are given. The region argument is ignored.
    const Children children = (flags & RDW_NOCHILDREN) ? Children::None
                              : (flags & RDW_ALLCHILDREN) ? Children::All
                                                          : Children::Unclipped;
    for (HWND target : targets) {
        Window* w = Find(target);
        if (!w)
            continue;
        if (flags & RDW_INVALIDATE)
            InvalidateWindow(*w, lprcUpdate, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
        if (flags & RDW_INTERNALPAINT) {
            w->internalPaint = true;
            GetState().paintMaybePending = true;
        }
        // Validation comes after invalidation, so giving both flags with the same rectangle leaves
        // it valid.
        if (flags & RDW_VALIDATE)
            ValidateWindow(*w, lprcUpdate);
        if (flags & RDW_NOERASE)
            w->erasePending = false;
        if (flags & RDW_NOFRAME)
            w->framePending = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->internalPaint = false;
        // RDW_ERASENOW paints at once as well, just as RDW_UPDATENOW does.
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
            UpdateNow(target, children != Children::None);
    }
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !lpPaint)
        return nullptr;
    if (w->framePending) {
        SendFramePaint(hWnd);
        if (!(w = Find(hWnd)))
            return nullptr;
    }
    // The update region is taken and cleared before drawing, so anything invalidated while
    // painting shows up in the next WM_PAINT.
    const RECT paint = w->update;
    const bool erase = w->erasePending;
    w->update = RECT{0, 0, 0, 0};
    w->erasePending = false;
    w->internalPaint = false;

    platform::DrawTarget target;
    if (!platform::WindowDrawTarget(hWnd, true, target))
        return nullptr;
    // The paint rectangle is in client coordinates and is shifted by the target origin into
    // surface coordinates before clipping.
    const RECT paintInSurface = Offset(paint, target.origin.x, target.origin.y);
    target.clip = Intersect(target.clip, paintInSurface);
    const HDC hdc = platform::CreateWindowDC(hWnd, target);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = paint;
    // fErase is TRUE when WM_ERASEBKGND returns 0, so the caller knows the background is still to
    // be erased.
    if (erase && hdc)
        lpPaint->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* lpPaint)
{
    // Releases the DC made by BeginPaint and always reports success.
    if (lpPaint && lpPaint->hdc)
        platform::ReleaseWindowDC(lpPaint->hdc);
    return TRUE;
}

namespace {

// A DC on the window's client area or on the whole window (the screen for a null window).
HDC WindowDC(HWND hWnd, bool clientArea)
{
    platform::DrawTarget target;
    // A null window skips the lookup and gets a DC on a default-constructed target.
    if (hWnd && !platform::WindowDrawTarget(hWnd, clientArea, target)) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return platform::CreateWindowDC(hWnd, target);
}

} // namespace

HDC WINAPI GetDC(HWND hWnd)
{
    return WindowDC(hWnd, true);
}

HDC WINAPI GetWindowDC(HWND hWnd)
{
    return WindowDC(hWnd, false);
}

// Returns 1 for any non-null DC and 0 for a null one.
int WINAPI ReleaseDC(HWND, HDC hDC)
{
    if (!hDC)
        return 0;
    platform::ReleaseWindowDC(hDC);
    return 1;
}
