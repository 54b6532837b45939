// The window manager's state, handles, window classes and window geometry.
#include "platform/core/WindowManager.h"

#include <cstdio>
#include <cstdlib>

namespace platform::core {

namespace {

// Handles start well above small command ids and step by 4 like pointers, so a stale handle never
// looks like an id and a window and a menu never share a value.
uintptr_t nextHandle = 0x10000;

} // namespace

State& GetState()
{
    // Built on first call and shared by every caller.
    static State state;
    return state;
}

uintptr_t NewHandleValue()
{
    // Incremented before use, so the first handle is 0x10004 and 0x10000 is never handed out.
    nextHandle += 4;
    return nextHandle;
}

Backend& TheBackend()
{
    // The backend starts lazily on first use; if it cannot start, the message goes to stderr and
    // the process exits with 1, so callers never get null.
    Backend* backend = RunningBackend();
    if (!backend) {
        std::string error;
        if (!StartBackend(error)) {
            std::fprintf(stderr, "varnocle: %s\n", error.c_str());
            std::exit(1);
        }
        backend = RunningBackend();
    }
    return *backend;
}

uint64_t Now()
{
    Backend& backend = TheBackend();
    // Backend functions take the backend itself as their first argument.
    return backend.Now(backend);
}

Window* Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    State& s = GetState();
    auto it = s.windows.find(hwnd);
    // An unknown handle answers null without setting an error; FindOrFail adds the error.
    return it == s.windows.end() ? nullptr : it->second.get();
}

Window* FindOrFail(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        SetError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

HWND TopLevelOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    // A child with no parent handle answers itself; a child whose parent handle names no window
    // makes the climb end on null.
    while (w && w->IsChild() && w->parent)
        w = Find(w->parent);
    return w ? w->handle : nullptr;
}

bool IsVisibleOnScreen(const Window& w)
{
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE))
            return false;
        // The walk ends at the first top-level window, or at a parent that no longer exists, which
        // then counts as visible.
        p = p->IsChild() ? Find(p->parent) : nullptr;
    }
    return true;
}

bool IsEnabledForInput(const Window& w)
{
    const Window* p = &w;
    while (p) {
        if (p->style & WS_DISABLED)
            return false;
        // Any disabled ancestor blocks input, as the visibility walk does for hidden ones.
        p = p->IsChild() ? Find(p->parent) : nullptr;
    }
    return true;
}

bool IsDescendant(HWND ancestor, HWND hwnd)
{
    Window* w = Find(hwnd);
    while (w) {
        // The window itself counts as its own descendant.
        if (w->handle == ancestor)
            return true;
        w = w->IsChild() ? Find(w->parent) : nullptr;
    }
    return false;
}

// ---- Geometry -------------------------------------------------------------------------------

RECT NonClientInsets(const Window& w)
{
    RECT in{0, 0, 0, 0};
    int edge = 0;
    // A captioned top-level window gets caption and frame from the desktop, not from us.
    const bool desktopFramed = !w.IsChild() && (w.style & WS_CAPTION) == WS_CAPTION;
    if (!desktopFramed) {
        // WS_BORDER wins over WS_DLGFRAME. Example: a child with WS_BORDER and WS_EX_CLIENTEDGE
        // gets 1 + 2 = 3 on every side, plus menuBand on top.
        if (w.style & WS_BORDER)
            edge += 1;
        else if (w.style & WS_DLGFRAME)
            edge += 3;
    }
    if (w.exStyle & WS_EX_CLIENTEDGE)
        edge += 2;
    if (w.exStyle & WS_EX_STATICEDGE)
        edge += 1;
    in.left = in.top = in.right = in.bottom = edge;
    in.top += w.menuBand;
    // Scroll bars widen only the right and bottom bands, by 17 from GetSystemMetrics.
    if (w.style & WS_VSCROLL)
        in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL)
        in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

SIZE WindowSize(const Window& w)
{
    return SIZE{w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

RECT ClientRectOf(const Window& w)
{
    const SIZE size = WindowSize(w);
    const RECT in = NonClientInsets(w);
    LONG cx = size.cx - in.left - in.right;
    LONG cy = size.cy - in.top - in.bottom;
    // Clamped so a window 10 wide with 6-wide insets on both sides has client width 0, not -4.
    return RECT{0, 0, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy};
}

namespace {

// Where an origin is measured: on the screen, or in the top-level window's own surface.
enum class Space { Screen, Surface };

// Declared ahead because the two origin functions call each other on the way up the tree.
POINT ClientOrigin(const Window& w, Space space);

POINT WindowOrigin(const Window& w, Space space)
{
    // A top-level surface holds only that window's pixels, so its window origin there is (0,0).
    if (!w.IsChild())
        return space == Space::Screen ? POINT{w.rect.left, w.rect.top} : POINT{0, 0};
    const Window* parent = Find(w.parent);
    // A child's rect is relative to its parent's client area: a parent client origin of (1,1) and
    // rect.left/top of 10 give (11,11).
    const POINT origin = parent ? ClientOrigin(*parent, space) : POINT{0, 0};
    return POINT{origin.x + w.rect.left, origin.y + w.rect.top};
}

POINT ClientOrigin(const Window& w, Space space)
{
    const POINT origin = WindowOrigin(w, space);
    const RECT in = NonClientInsets(w);
    return POINT{origin.x + in.left, origin.y + in.top};
}

} // namespace

POINT WindowOriginOnScreen(const Window& w) { return WindowOrigin(w, Space::Screen); }
POINT ClientOriginOnScreen(const Window& w) { return ClientOrigin(w, Space::Screen); }
POINT WindowOriginInSurface(const Window& w) { return WindowOrigin(w, Space::Surface); }
POINT ClientOriginInSurface(const Window& w) { return ClientOrigin(w, Space::Surface); }

// ---- Classes --------------------------------------------------------------------------------

WideString FoldClassName(const WideString& name)
{
    WideString key = name;
    for (WCHAR& c : key) {
        // Folds only ASCII A..Z and Latin-1 U+00C0..U+00DE except U+00D7; all other characters
        // compare exactly.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = WCHAR(c + 32);
    }
    return key;
}

WindowClass* FindClass(LPCWSTR name)
{
    // System classes exist before any lookup, even a failing one.
    EnsureSystemClasses();
    State& s = GetState();
    if (!name)
        return nullptr;
    // Integer atoms are matched by scanning every class.
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = ATOM(reinterpret_cast<uintptr_t>(name));
        for (auto& c : s.classes)
            if (c->atom == atom)
                return c.get();
        return nullptr;
    }
    // Names go through classByKey, where RegisterClassW replaces a system class of the same folded
    // name.
    const auto found = s.classByKey.find(FoldClassName(name));
    return found == s.classByKey.end() ? nullptr : found->second;
}

ATOM NewClassAtom()
{
    State& s = GetState();
    // Atoms run 0xC000..0xFFFF; once 0xFFFF is handed out nextAtom stays at 0x10000 and every
    // later call answers 0.
    return s.nextAtom <= 0xFFFF ? ATOM(s.nextAtom++) : 0;
}

// ---- Services for backends ------------------------------------------------------------------

} // namespace platform::core

namespace platform {

HWND WindowOfNative(NativeWindow window)
{
    if (!window)
        return nullptr;
    // A linear search over every window; null native windows never match.
    for (auto& [hwnd, w] : core::GetState().windows)
        if (w->native == window)
            return hwnd;
    return nullptr;
}

NativeWindow NativeOfWindow(HWND topLevel)
{
    core::Window* w = core::Find(topLevel);
    return w ? w->native : nullptr;
}

} // namespace platform

using namespace platform::core;

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    EnsureSystemClasses();
    WindowClass* existing = FindClass(wc->lpszClassName);
    // Registering over a system class is allowed; over an application class it fails.
    if (existing && !existing->system) {
        SetError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    State& s = GetState();
    // Only string names can be registered.
    if (IS_INTRESOURCE(wc->lpszClassName)) {
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const ATOM atom = NewClassAtom();
    if (!atom) {
        SetError(ERROR_NOT_ENOUGH_MEMORY); // the system's answer when its atom table is full
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->key = FoldClassName(c->name);
    c->atom = atom;
    c->info = *wc;
    // The name lives on in c->name.
    c->info.lpszClassName = nullptr; // the caller's string need not outlive the call
    c->info.lpszMenuName = nullptr;
    // An application class of the same name as a system class takes precedence, as on Win32.
    s.classByKey[c->key] = c.get();
    // At the front, application classes come before system classes in the list.
    s.classes.push_front(std::move(c));
    return atom;
}

int WINAPI GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        platform::Backend& backend = TheBackend();
        const SIZE size = backend.ScreenSize(backend);
        // Asks the backend afresh on each call, so a changed screen size shows at once.
        return nIndex == SM_CXSCREEN ? size.cx : size.cy;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        // The same 17 that NonClientInsets reserves for scroll bars.
        return 17;
    case SM_CYCAPTION:
        return 0; // the desktop draws captions; none is part of our windows
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        // Two clicks count as double when they land within 4 pixels of each other.
        return 4;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_SWAPBUTTON:
        return 0;
    default:
        // Unlisted metrics answer 0.
        return 0;
    }
}
