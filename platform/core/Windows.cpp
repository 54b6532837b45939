// Windows: creation and destruction with their messages, show and hide, position, size and
// z-order, window slots, text and the tree queries.
#include "platform/core/WindowManager.h"

#include <algorithm>

namespace platform::core {

namespace {

// Position a top-level window gets when CreateWindowExW is passed CW_USEDEFAULT for X; Y is taken
// from here too, whatever the caller gave.
constexpr int kDefaultX = 64;
constexpr int kDefaultY = 64;
// Size used when nWidth is CW_USEDEFAULT; nHeight is then replaced as well, so a default width of
// 640 always comes with a height of 480.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Returns the z-ordered list that holds w, front first: its parent's children for a child, the
// top-level list otherwise. A child whose parent is no longer found falls back to the top-level
// list.
std::vector<HWND>& SiblingsOf(const Window& w)
{
    if (w.IsChild()) {
        if (Window* parent = Find(w.parent))
            return parent->children;
    }
    return GetState().topLevels;
}

// Inserting through push_back and rotate keeps GCC's null-dereference analysis quiet about
// vector::insert on a list that may be empty.
void InsertAt(std::vector<HWND>& list, size_t index, HWND hwnd)
{
    // index must be at most the list's size before the call. Example: [a, b, c] with d at index 1
    // becomes [a, b, c, d] after push_back and [a, d, b, c] after the rotate.
    list.push_back(hwnd);
    std::rotate(list.begin() + long(index), list.end() - 1, list.end());
}

void RemoveFrom(std::vector<HWND>& list, HWND hwnd)
{
    // Erase-remove drops every occurrence of hwnd; a handle not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

// Moves w within its sibling list by a SetWindowPos insert-after value, where index 0 is the
// front. HWND_TOPMOST and HWND_NOTOPMOST also set or clear WS_EX_TOPMOST on a top-level window,
// and NormalizeTopLevelOrder then puts it where its topmost band and owner require.
void Restack(Window& w, HWND after)
{
    std::vector<HWND>& list = SiblingsOf(w);
    if (!w.IsChild()) {
        if (after == HWND_TOPMOST)
            w.exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w.exStyle &= ~DWORD(WS_EX_TOPMOST);
    }
    // The window is taken out first so that the lookup of after, and the index it yields, do not
    // count the window itself.
    RemoveFrom(list, w.handle);
    if (after == HWND_BOTTOM)
        list.push_back(w.handle);
    else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
        InsertAt(list, 0, w.handle);
    else {
        const auto it = std::find(list.begin(), list.end(), after);
        // The window goes just behind after; an after that is not a sibling (including w itself,
        // already removed) puts it at the front. Example: [a, b] with after b gives index 2, the
        // back.
        const size_t index = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
        InsertAt(list, index, w.handle);
    }
    if (!w.IsChild())
        NormalizeTopLevelOrder();
}

// Translates the window's style bits into what the backend needs to create or reframe its native
// window.
platform::HostWindowAttributes AttributesFor(const Window& w)
{
    platform::HostWindowAttributes spec;
    spec.rect = w.rect;
    // Points into the window's own text string, so it stays valid only while that string is
    // unchanged.
    spec.title = w.text.c_str();
    if (Window* owner = Find(w.owner))
        spec.owner = owner->native;
    // WS_CAPTION is two bits, border and dialog frame; both must be set for the window to count as
    // decorated.
    spec.decorated = (w.style & WS_CAPTION) == WS_CAPTION;
    spec.resizable = (w.style & WS_THICKFRAME) != 0;
    spec.toolWindow = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
    spec.topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
    // A popup that also has a full caption is treated as decorated, not as a popup.
    spec.popup = (w.style & WS_POPUP) && !spec.decorated;
    spec.minimizeBox = (w.style & WS_MINIMIZEBOX) != 0;
    spec.maximizeBox = (w.style & WS_MAXIMIZEBOX) != 0;
    spec.systemMenu = (w.style & WS_SYSMENU) != 0;
    return spec;
}

// The style bits the desktop's frame shows (on a top-level window, WS_MINIMIZEBOX and
// WS_MAXIMIZEBOX are the boxes; on a child the same bits are WS_GROUP and WS_TABSTOP).
constexpr DWORD kFrameStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Drops posted and queued input messages addressed to hwnd, so none is delivered after the handle
// is freed.
void PurgeQueuedFor(HWND hwnd)
{
    State& s = GetState();
    s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                   s.posted.end());
    s.input.erase(std::remove_if(s.input.begin(), s.input.end(),
                                 [&](const QueuedInput& q) { return q.msg.hwnd == hwnd; }),
                  s.input.end());
}

// Sends WM_DESTROY to hwnd and then to every descendant, each parent before its children. The flag
// set first lets a DestroyWindow called from one of these handlers recognise the re-entry.
void SendDestroyMessages(HWND hwnd)
{
    if (Window* w = Find(hwnd))
        w->destroyMessages = true;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // Looked up again because the WM_DESTROY handler may have freed the window.
    Window* w = Find(hwnd);
    if (!w)
        return;
    // A copy, since the handlers run below may add or remove children while the loop walks them.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* c = Find(child)) {
            // Marking each child as destroying makes a DestroyWindow on it outside its WM_DESTROY
            // return at once instead of starting a second destruction.
            c->destroying = true;
            SendDestroyMessages(child);
        }
    }
}

// Frees hwnd and its whole subtree: children are freed first, so WM_NCDESTROY reaches the deepest
// windows before their parents, and each window's own state is released only after its
// WM_NCDESTROY.
void FreeWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        FreeWindow(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // WM_NCDESTROY may have freed the window through a nested call, and then there is nothing left
    // to release.
    w = Find(hwnd);
    if (!w)
        return;
    KillTimersOf(hwnd);
    ReleaseHotKeysOf(hwnd);
    ForgetWindow(hwnd);
    PurgeQueuedFor(hwnd);
    // SiblingsOf runs before the map entry is erased, while the parent link can still be resolved.
    RemoveFrom(SiblingsOf(*w), hwnd);
    if (w->native) {
        platform::Backend& backend = TheBackend();
        backend.DestroyNative(backend, w->native);
    }
    State& s = GetState();
    // Owned windows outlived by their owner lose it (they were destroyed first; this is belt and braces).
    for (auto& [h, other] : s.windows)
        if (other->owner == hwnd)
            other->owner = nullptr;
    // Erasing the map entry destroys the Window object, so w must not be used after this line.
    s.windows.erase(hwnd);
}

// Frees a window that WM_NCCREATE or WM_CREATE refused: focus and capture are moved off it first
// and no WM_DESTROY is sent. The destroying flag makes a DestroyWindow from its WM_NCDESTROY
// return at once.
void FreeRefusedWindow(HWND hwnd)
{
    State& s = GetState();
    if (Window* w = Find(hwnd))
        w->destroying = true;
    if (s.focus && IsDescendant(hwnd, s.focus))
        SetFocusInternal(nullptr);
    if (s.capture && IsDescendant(hwnd, s.capture))
        ReleaseCapture();
    FreeWindow(hwnd);
}

} // namespace

// Sets or clears WS_MINIMIZE on a top-level window and sends WM_SIZE; a child, or a call that
// changes nothing, returns without effect. fromHost is true when the desktop itself reported the
// change, so it is not sent back to the desktop.
void SetMinimized(HWND hwnd, bool minimized, bool fromHost)
{
    State& s = GetState();
    Window* w = Find(hwnd);
    if (!w || w->IsChild() || ((w->style & WS_MINIMIZE) != 0) == minimized)
        return;
    if (minimized)
        w->style |= WS_MINIMIZE;
    else
        w->style &= ~DWORD(WS_MINIMIZE);
    platform::Backend& backend = TheBackend();
    if (!fromHost && w->native && backend.SetNativeMinimized)
        backend.SetNativeMinimized(backend, w->native, minimized);
    // Only a restore marks the surface dirty, with one rectangle that replaces any earlier ones;
    // paintMaybePending tells the paint pass there may be work.
    if (!minimized && w->surface) {
        // The desktop may not have kept what the window showed.
        w->dirty.assign(1, RECT{0, 0, w->surface->width, w->surface->height});
        s.paintMaybePending = true;
    }
    const RECT client = ClientRectOf(*w);
    // WM_SIZE carries SIZE_MINIMIZED with a zero size, or SIZE_RESTORED with the client width and
    // height taken from the client rectangle's right and bottom.
    SendMessageW(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                 minimized ? 0 : MAKELPARAM(client.right, client.bottom));
    // A minimised window gives the activation to the next one, as the system's minimise does.
    if (minimized && s.active == hwnd && Find(hwnd))
        ActivateOther(hwnd);
}

// Restores the two rules the top-level list keeps: every WS_EX_TOPMOST window comes before every
// other, the stable partition keeping relative order, and an owned window comes before its owner.
void NormalizeTopLevelOrder()
{
    State& s = GetState();
    std::vector<HWND>& list = s.topLevels;
    std::stable_partition(list.begin(), list.end(), [](HWND h) {
        Window* w = Find(h);
        return w && (w->exStyle & WS_EX_TOPMOST);
    });
    // Owned windows stay in front of their owners.
    for (size_t pass = 0; pass < list.size() + 1; ++pass) {
        bool changed = false;
        // Each time an owner is found in front of a window it owns, the owned window moves to the
        // owner's index, just in front of it. Example: [O, W] with W owned by O becomes [W, O]. A
        // pass that moves nothing ends the loop, and the list's size plus one bounds the passes.
        for (size_t i = 0; i < list.size(); ++i) {
            Window* w = Find(list[i]);
            if (!w || !w->owner)
                continue;
            auto ownerIt = std::find(list.begin(), list.end(), w->owner);
            if (ownerIt == list.end())
                continue;
            const size_t ownerIndex = size_t(ownerIt - list.begin());
            if (ownerIndex < i) {
                HWND h = list[i];
                list.erase(list.begin() + long(i));
                InsertAt(list, ownerIndex, h);
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}

// Returns the deepest visible, enabled child of w under pt, which is in w's client coordinates.
// Children are tested from the front and the first hit wins; w itself is returned when no child
// contains the point.
HWND ChildAtPoint(const Window& w, POINT pt)
{
    for (HWND child : w.children) {
        Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED))
            continue;
        if (pt.x >= c->rect.left && pt.x < c->rect.right && pt.y >= c->rect.top && pt.y < c->rect.bottom) {
            const RECT in = NonClientInsets(*c);
            // Moves the point into the child's client coordinates. Example: a child at left 10,
            // top 20 with insets of 1 turns (15, 25) into (4, 4).
            const POINT inner{pt.x - c->rect.left - in.left, pt.y - c->rect.top - in.top};
            const RECT client = ClientRectOf(*c);
            if (inner.x >= 0 && inner.y >= 0 && inner.x < client.right && inner.y < client.bottom)
                return ChildAtPoint(*c, inner);
            // A hit on the child's frame, outside its client area, returns the child without
            // searching its children.
            return child;
        }
    }
    return w.handle;
}

} // namespace platform::core

using namespace platform::core;

// Creates a window and runs WM_NCCREATE, WM_CREATE, a show when WS_VISIBLE was asked for, then
// WM_SIZE and WM_MOVE. The procedure may destroy the window during any of them, so each step looks
// the handle up again before going on.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam)
{
    State& s = GetState();
    WindowClass* windowClass = FindClass(lpClassName);
    if (!windowClass) {
        SetError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // The checks run in this order and each sets the error code that names its failure before
    // anything is allocated.
    const bool child = (dwStyle & WS_CHILD) != 0;
    if (child && !hWndParent) {
        SetError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (hWndParent && !Find(hWndParent)) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }

    auto window = std::make_unique<Window>();
    Window& w = *window;
    const HWND hwnd = reinterpret_cast<HWND>(NewHandleValue());
    w.handle = hwnd;
    w.windowClass = windowClass;
    w.proc = windowClass->info.lpfnWndProc;
    // WS_VISIBLE is held back so the window only becomes visible through the ShowWindow call after
    // WM_CREATE.
    w.style = dwStyle & ~DWORD(WS_VISIBLE);
    w.exStyle = dwExStyle;
    // What the system adds: every top-level window clips its siblings, and a window with a dialog
    // frame (a caption has one), a sizing border or a modal frame has a raised edge.
    if (!child)
        w.style |= WS_CLIPSIBLINGS;
    if ((dwStyle & (WS_DLGFRAME | WS_THICKFRAME)) || (dwExStyle & WS_EX_DLGMODALFRAME))
        w.exStyle |= WS_EX_WINDOWEDGE;
    w.instance = hInstance;
    if (child) {
        w.parent = hWndParent;
        // A child's hMenu argument is its control id, the value GetDlgItem matches.
        w.id = reinterpret_cast<UINT_PTR>(hMenu);
        if (X == CW_USEDEFAULT)
            X = Y = 0;
        if (nWidth == CW_USEDEFAULT)
            nWidth = nHeight = 0;
    } else {
        // A top-level window's hWndParent names its owner, reduced to the top-level window of
        // whatever handle was given.
        w.owner = TopLevelOf(hWndParent);
        w.menu = hMenu;
        if (X == CW_USEDEFAULT) {
            X = kDefaultX;
            Y = kDefaultY;
        }
        if (nWidth == CW_USEDEFAULT) {
            nWidth = kDefaultWidth;
            nHeight = kDefaultHeight;
        }
    }
    // Negative sizes are clamped to zero. Example: both defaults on a top-level window give {64,
    // 64, 704, 544}.
    w.rect = RECT{X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    s.windows[hwnd] = std::move(window);

    if (child) {
        Find(hWndParent)->children.push_back(hwnd); // first created stays on top
    } else {
        // A new top-level window goes to the front, and normalisation then places it by its
        // topmost band and owner.
        InsertAt(s.topLevels, 0, hwnd);
        NormalizeTopLevelOrder();
        platform::Backend& backend = TheBackend();
        Window* created = Find(hwnd);
        // The surface is sized before the native window is made, and the native window is created
        // from attributes with the defaults already applied.
        created->surface = std::make_unique<platform::Surface>();
        ResizeSurface(*created);
        created->native = backend.CreateNative(backend, AttributesFor(*created));
    }

    // CREATESTRUCTW lists its members in reverse of the call's order (cy before cx, y before x);
    // it carries the values after defaults were applied.
    CREATESTRUCTW cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, LONG(dwStyle), lpWindowName,
                     lpClassName, dwExStyle};
    // A window refused by WM_NCCREATE or WM_CREATE never existed for its procedure: it is freed with
    // WM_NCDESTROY alone, as the system does, without WM_DESTROY.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        FreeRefusedWindow(hwnd);
        return nullptr;
    }
    // WM_NCCREATE may have destroyed the window while still returning nonzero; nullptr is then
    // returned.
    if (!Find(hwnd))
        return nullptr;
    // Only -1 from WM_CREATE refuses the window; any other value accepts it.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        FreeRefusedWindow(hwnd);
        return nullptr;
    }
    if (!Find(hwnd))
        return nullptr;
    // Once WM_CREATE has accepted it the window exists: the handle is returned even when a later
    // message destroys it, and then fails harmlessly. A window created visible is shown (and
    // activated) first; its size and position follow, as on the system, where they come from the
    // show's change of position.
    if (dwStyle & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
        if (!Find(hwnd))
            return hwnd;
    }
    Window* created = Find(hwnd);
    if (!created)
        return hwnd;
    const RECT client = ClientRectOf(*created);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (!(created = Find(hwnd)))
        return hwnd;
    // WM_MOVE reports the client origin: on the screen for a top-level window, relative to the
    // parent's client origin for a child, with a parent no longer found counted as at the screen
    // origin.
    POINT origin = ClientOriginOnScreen(*created);
    if (created->IsChild()) {
        const Window* parent = Find(created->parent);
        const POINT parentOrigin = parent ? ClientOriginOnScreen(*parent) : POINT{0, 0};
        origin = POINT{origin.x - parentOrigin.x, origin.y - parentOrigin.y};
    }
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    return hwnd;
}

// Destroys owned windows first, then settles visibility, activation, focus and capture, then sends
// WM_DESTROY down the tree and frees everything. Returns TRUE for any known handle and FALSE with
// an error for an unknown one.
BOOL WINAPI DestroyWindow(HWND hWnd)
{
    State& s = GetState();
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    if (w->destroyMessages) {
        // Destroyed again from a WM_DESTROY of its own destruction (its own or a descendant's): the
        // system sends WM_DESTROY down the tree once more and frees it now; the first call finds it
        // gone.
        SendDestroyMessages(hWnd);
        FreeWindow(hWnd);
        return TRUE;
    }
    // A window already being destroyed, called outside its WM_DESTROY messages, is left to the
    // destruction in progress.
    if (w->destroying)
        return TRUE;
    w->destroying = true;

    if (!w->IsChild()) {
        // Owned windows are collected before any is destroyed, because each DestroyWindow removes
        // entries from the top-level list being walked.
        std::vector<HWND> owned;
        for (HWND h : s.topLevels)
            if (Window* o = Find(h); o && o->owner == hWnd)
                owned.push_back(h);
        for (HWND h : owned)
            DestroyWindow(h);
    }
    // The owned windows' handlers may have freed this window too.
    if (!(w = Find(hWnd)))
        return TRUE;

    if (w->style & WS_VISIBLE) {
        // Read before WS_VISIBLE is cleared, so the parent's area is invalidated only when the
        // window really showed on screen.
        const bool onScreen = IsVisibleOnScreen(*w);
        w->style &= ~DWORD(WS_VISIBLE);
        if (w->native) {
            platform::Backend& backend = TheBackend();
            backend.ShowNative(backend, w->native, false, false);
        }
        if (onScreen)
            InvalidateAreaInParent(*w);
    }
    if (!w->IsChild() && s.active == hWnd)
        ActivateOther(hWnd);
    if (s.focus && IsDescendant(hWnd, s.focus)) {
        Window* still = Find(hWnd);
        // Focus inside the window goes to the parent of a child, and to no window for a top-level
        // one.
        SetFocusInternal(still && still->IsChild() ? still->parent : nullptr);
    }
    if (s.capture && IsDescendant(hWnd, s.capture))
        ReleaseCapture();

    SendDestroyMessages(hWnd);
    FreeWindow(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd)
{
    return Find(hWnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    Window* w = Find(hWnd);
    // Uses IsVisibleOnScreen rather than the window's own WS_VISIBLE bit, the same distinction
    // DestroyWindow and SetWindowPos draw.
    return w && IsVisibleOnScreen(*w);
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    Window* w = Find(hWnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    Window* w = Find(hWnd);
    // An unknown handle counts as not enabled.
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    // A window is never its own child, and hWnd must itself be a child window as well as a
    // descendant.
    return hWndParent != hWnd && IsDescendant(hWndParent, hWnd) && Find(hWnd)->IsChild();
}

// Returns whether the window was visible before the call, except for SW_HIDE, which returns TRUE
// when it hid a visible window and FALSE when it was already hidden.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        // WM_SHOWWINDOW comes first; the hiding itself goes through SetWindowPos so activation,
        // focus and mouse tracking follow its hide path.
        SendMessageW(hWnd, WM_SHOWWINDOW, FALSE, 0);
        if (Find(hWnd))
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    const bool minimize = nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE;
    // Minimising applies only to top-level windows; a minimise command on a child falls through as
    // a show without activation.
    if (minimize && !w->IsChild()) {
        // A hidden window is first shown without activation, so it ends visible and minimised.
        if (!wasVisible) {
            SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
            if (Find(hWnd))
                SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetMinimized(hWnd, true, false);
        return wasVisible ? TRUE : FALSE;
    }
    // Restoring shows a minimised window again in its place; plain showing leaves it minimised.
    if ((nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOWNOACTIVATE) &&
        IsIconic(hWnd)) {
        SetMinimized(hWnd, false, false);
        if (!(w = Find(hWnd)))
            return FALSE;
    }
    // SW_SHOWNA, SW_SHOWNOACTIVATE and the minimise commands never activate.
    const bool activate = !(nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE || minimize);
    // An already visible window that is not to be activated, or any visible child, needs no
    // repositioning.
    if (wasVisible && (!activate || w->IsChild())) {
        // The system tells a window shown again with SW_SHOWNA, and only with it.
        if (nCmdShow == SW_SHOWNA)
            SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
        return TRUE;
    }
    if (!wasVisible) {
        SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Find(hWnd)))
            return FALSE;
    }
    // The show goes through SetWindowPos with HWND_TOP, so an activating show of a top-level
    // window also brings it to the front; children and non-activating shows keep their z-order.
    UINT flags = SWP_NOSIZE | SWP_NOMOVE;
    if (!wasVisible)
        flags |= SWP_SHOWWINDOW;
    if (!activate || w->IsChild())
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
}

// Runs WM_WINDOWPOSCHANGING, applies geometry, z-order and visibility, updates the native window,
// invalidates, settles activation and focus, and ends with WM_WINDOWPOSCHANGED.
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    State& s = GetState();
    Window* w = FindOrFail(hWnd);
    if (!w)
        return FALSE;
    const SIZE oldSize = WindowSize(*w);
    WINDOWPOS wp{hWnd, hWndInsertAfter, X, Y, std::max(cx, 0), std::max(cy, 0), uFlags};
    // With SWP_NOMOVE or SWP_NOSIZE the current values are filled in, so WM_WINDOWPOSCHANGING
    // always sees the full geometry; the handler may change any member of wp, and the rest of the
    // function uses wp as the handler left it.
    if (uFlags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (uFlags & SWP_NOSIZE) {
        wp.cx = oldSize.cx;
        wp.cy = oldSize.cy;
    }
    if (!(uFlags & SWP_NOSENDCHANGING)) {
        SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = Find(hWnd)))
            return FALSE;
    }
    // Taken after WM_WINDOWPOSCHANGING, since its handler may already have changed the window.
    const RECT oldRect = w->rect;
    const RECT oldClient = ClientRectOf(*w);
    const bool wasOnScreen = IsVisibleOnScreen(*w);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Example: x 10, y 20, cx 100, cy 50 give the rectangle {10, 20, 110, 70}.
    w->rect = RECT{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    const bool moved = oldRect.left != w->rect.left || oldRect.top != w->rect.top;
    const bool sized = WindowSize(*w).cx != oldSize.cx || WindowSize(*w).cy != oldSize.cy;
    if (!(wp.flags & SWP_NOZORDER))
        Restack(*w, wp.hwndInsertAfter);
    if (wp.flags & SWP_SHOWWINDOW) {
        w->style |= WS_VISIBLE;
        GetState().paintMaybePending = true;
    }
    if (wp.flags & SWP_HIDEWINDOW)
        w->style &= ~DWORD(WS_VISIBLE);
    const bool isVisible = (w->style & WS_VISIBLE) != 0;
    const bool onScreen = IsVisibleOnScreen(*w);
    const RECT newClient = ClientRectOf(*w);
    const bool clientSized = newClient.right != oldClient.right || newClient.bottom != oldClient.bottom;
    // Only a visible top-level window without SWP_NOACTIVATE is activated.
    const bool activate = !w->IsChild() && !(wp.flags & SWP_NOACTIVATE) && isVisible;

    if (!w->IsChild() && w->native) {
        platform::Backend& backend = TheBackend();
        // The surface is resized before the native rectangle changes.
        if (sized)
            ResizeSurface(*w);
        if (moved || sized)
            backend.SetNativeRect(backend, w->native, w->rect);
        if (isVisible && !wasVisible && w->surface)
            w->dirty.assign(1, RECT{0, 0, w->surface->width, w->surface->height});
        if (isVisible != wasVisible)
            backend.ShowNative(backend, w->native, isVisible, activate && IsEnabledForInput(*w));
    }
    // Applies only when the child was on screen and then moved, resized or left the screen.
    if (w->IsChild() && wasOnScreen && (moved || sized || !onScreen)) {
        // The area the window leaves behind belongs to its parent again.
        if (Window* parent = Find(w->parent)) {
            RECT area = oldRect;
            InvalidateWindow(*parent, &area, true, false, Children::Unclipped);
        }
    }
    // Shown, the window and every child it shows come into view; otherwise what changed is the
    // window's own area.
    if (onScreen && !wasOnScreen)
        InvalidateWindow(*w, nullptr, true, true, Children::All);
    else if (onScreen && (sized || (moved && w->IsChild()) || (wp.flags & SWP_FRAMECHANGED)))
        InvalidateWindow(*w, nullptr, true, true, Children::Unclipped);

    // Activation and focus changes send messages; the window may be gone after each of them.
    const bool child = w->IsChild();
    // Captured now because w may be freed by the messages below.
    const HWND parent = w->parent;
    if (wasVisible && !isVisible) {
        if (!child && s.active == hWnd)
            ActivateOther(hWnd);
        // Each test first checks the window still exists; focus inside a hidden window goes to a
        // child's parent, or to no window for a top-level one.
        if (s.focus && Find(hWnd) && IsDescendant(hWnd, s.focus))
            SetFocusInternal(child ? parent : nullptr);
        if (s.tracking.leaveWindow && Find(hWnd) && IsDescendant(hWnd, s.tracking.leaveWindow)) {
            // A mouse-leave window inside the hidden window gets WM_MOUSELEAVE posted, and the
            // tracking state is reset.
            PostMessageW(s.tracking.leaveWindow, WM_MOUSELEAVE, 0, 0);
            s.tracking = MouseTracking{};
        }
    }
    if (activate && (w = Find(hWnd)) && IsEnabledForInput(*w))
        Activate(hWnd, WA_ACTIVE);
    if (!Find(hWnd))
        return TRUE;

    // Flags are only added here: WM_WINDOWPOSCHANGED reports SWP_NOMOVE and SWP_NOSIZE for what
    // did not change, while flags the caller set stay set even when something changed.
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized && !clientSized)
        wp.flags |= SWP_NOSIZE;
    SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

// Screen rectangle of the whole window, frame included.
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !lpRect)
        return FALSE;
    const POINT origin = WindowOriginOnScreen(*w);
    const SIZE size = WindowSize(*w);
    *lpRect = RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = ClientRectOf(*w);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    // Both conversions offset by the client area's screen origin, so ClientToScreen undoes
    // ScreenToClient.
    const POINT origin = ClientOriginOnScreen(*w);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    Window* w = FindOrFail(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*w);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

HWND WINAPI GetParent(HWND hWnd)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return nullptr;
    // A child's parent, or a top-level window's owner, which may be null.
    return w->IsChild() ? w->parent : w->owner;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return nullptr;
    if (uCmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (uCmd == GW_OWNER)
        return w->IsChild() ? nullptr : w->owner;
    // The other commands walk the sibling list, front first: GW_HWNDNEXT is the window behind,
    // GW_HWNDPREV the one in front, and each returns null at its end of the list.
    const std::vector<HWND>& list = w->IsChild() ? Find(w->parent)->children : GetState().topLevels;
    auto it = std::find(list.begin(), list.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return list.empty() ? nullptr : list.front();
    case GW_HWNDLAST:
        return list.empty() ? nullptr : list.back();
    case GW_HWNDNEXT:
        return it == list.end() || it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.end() || it == list.begin() ? nullptr : *(it - 1);
    default:
        SetError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    Window* w = FindOrFail(hDlg);
    if (!w)
        return nullptr;
    // Only direct children are searched, front first, and the first with a matching id wins.
    for (HWND child : w->children)
        if (Window* c = Find(child); c && c->id == UINT_PTR(nIDDlgItem))
            return child;
    SetError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount)
{
    if (!lpString || nMaxCount <= 0 || !FindOrFail(hWnd))
        return 0;
    // Emptied before WM_GETTEXT so the buffer holds an empty string if the procedure copies
    // nothing; the result is whatever the procedure returns. A null buffer or a count of zero or
    // less returns 0 without sending anything.
    lpString[0] = 0;
    return int(SendMessageW(hWnd, WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthW(HWND hWnd)
{
    if (!FindOrFail(hWnd))
        return 0;
    return int(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString)
{
    if (!FindOrFail(hWnd))
        return FALSE;
    // The procedure's result alone decides success.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

// ---- Window slots ---------------------------------------------------------------------------

namespace {

// Reads one slot into value and reports whether index is valid for this call; the pointer slots
// fail when pointerSized is false, the GetWindowLongW path, though value is still written.
bool ReadSlot(Window& w, int index, LONG_PTR& value, bool pointerSized)
{
    switch (index) {
    case GWL_STYLE:
        value = LONG(w.style);
        return true;
    case GWL_EXSTYLE:
        value = LONG(w.exStyle);
        return true;
    case GWL_ID:
        // Top-level windows report 0; their hMenu is kept in menu, not id.
        value = LONG_PTR(w.IsChild() ? w.id : 0);
        return true;
    case GWLP_USERDATA:
        value = w.userData;
        return true;
    case GWLP_WNDPROC:
        value = reinterpret_cast<LONG_PTR>(w.proc);
        return pointerSized;
    case GWLP_HINSTANCE:
        value = reinterpret_cast<LONG_PTR>(w.instance);
        return pointerSized;
    case GWLP_HWNDPARENT:
        value = reinterpret_cast<LONG_PTR>(w.IsChild() ? w.parent : w.owner);
        return pointerSized;
    default:
        return false;
    }
}

// Writes one slot, returning false for an unknown index or for a pointer slot on the 32-bit path.
bool WriteSlot(Window& w, int index, LONG_PTR value, bool pointerSized)
{
    switch (index) {
    case GWL_STYLE: {
        const DWORD before = w.style;
        // WS_VISIBLE set here shows the window without painting it, as on the system: nothing was
        // invalidated while it was hidden, and only a show through ShowWindow or SetWindowPos
        // invalidates it.
        w.style = DWORD(value);
        // The desktop is told what the frame now offers.
        platform::Backend& backend = TheBackend();
        // Reframes only a top-level window with a native window, only when a frame bit changed,
        // and only when the backend provides SetNativeFrame.
        if (!w.IsChild() && w.native && backend.SetNativeFrame && ((before ^ w.style) & kFrameStyles))
            backend.SetNativeFrame(backend, w.native, AttributesFor(w));
        return true;
    }
    case GWL_EXSTYLE:
        // Stored only; the backend is not told.
        w.exStyle = DWORD(value);
        return true;
    case GWL_ID:
        // A top-level window ignores the write but still reports success.
        if (w.IsChild())
            w.id = UINT_PTR(value);
        return true;
    case GWLP_USERDATA:
        w.userData = value;
        return true;
    case GWLP_WNDPROC:
        if (!pointerSized)
            return false;
        w.proc = reinterpret_cast<WNDPROC>(value);
        return true;
    case GWLP_HINSTANCE:
        if (!pointerSized)
            return false;
        w.instance = reinterpret_cast<HINSTANCE>(value);
        return true;
    case GWLP_HWNDPARENT:
        // A child's parent cannot be changed here; for a top-level window the value names a new
        // owner, reduced to its top-level window, and the list is reordered so owned windows stay
        // in front.
        if (!pointerSized || w.IsChild())
            return false;
        w.owner = TopLevelOf(reinterpret_cast<HWND>(value));
        NormalizeTopLevelOrder();
        return true;
    default:
        return false;
    }
}

// Returns 0 with an error code for an unknown handle or invalid index; a valid slot may also hold
// 0.
LONG_PTR GetSlot(HWND hWnd, int index, bool pointerSized)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return 0;
    LONG_PTR value = 0;
    if (!ReadSlot(*w, index, value, pointerSized)) {
        SetError(ERROR_INVALID_INDEX);
        return 0;
    }
    return value;
}

LONG_PTR SetSlot(HWND hWnd, int index, LONG_PTR value, bool pointerSized)
{
    Window* w = FindOrFail(hWnd);
    if (!w)
        return 0;
    LONG_PTR previous = 0;
    // The previous value is read first with the same index checks, so an index invalid for reading
    // never reaches WriteSlot.
    if (!ReadSlot(*w, index, previous, pointerSized) || !WriteSlot(*w, index, value, pointerSized)) {
        SetError(ERROR_INVALID_INDEX);
        return 0;
    }
    // A previous value of 0 is told from failure by the cleared error code, as on Win32.
    SetError(ERROR_SUCCESS);
    return previous;
}

} // namespace

LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex)
{
    // The 32-bit form narrows the value to LONG and cannot reach the pointer slots.
    return LONG(GetSlot(hWnd, nIndex, false));
}

LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong)
{
    return LONG(SetSlot(hWnd, nIndex, dwNewLong, false));
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex)
{
    return GetSlot(hWnd, nIndex, true);
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    return SetSlot(hWnd, nIndex, dwNewLong, true);
}
