#pragma once
// The window manager's state: classes, the window tree, the queue, timers, focus and activation.
// One instance per process (the program is single-threaded, as its Win32 original). Every entry
// point of the Win32 surface works on it; nothing here is called from another thread.

#include "platform/core/Backend.h"
#include "platform/core/SurfaceContract.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::core {

using WideString = std::basic_string<WCHAR>;

struct WindowClass {
    WideString name;    // as registered
    WideString key;     // case-folded, for lookup
    ATOM atom = 0;
    WNDCLASSW info{};
    bool system = false; // "Button", "static", ...: exists without registration
};

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;   // child windows
    HWND owner = nullptr;    // top-level windows
    UINT_PTR id = 0;         // child windows: the hMenu argument
    HMENU menu = nullptr;    // top-level windows
    int menuBand = 0;        // height of the menu band above the client area
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    RECT rect{};             // top-level: screen coordinates; child: parent's client coordinates
    WideString text;
    HICON iconSmall = nullptr;
    HICON iconBig = nullptr;
    std::vector<HWND> children; // z-order, topmost first (first created on top)

    // Painting bookkeeping: the update region is kept as its bounding rectangle (client coordinates).
    RECT update{};
    bool erasePending = false;
    bool framePending = false;
    bool internalPaint = false;

    HWND lastFocus = nullptr; // top-level: the descendant that had the focus when it was deactivated
    bool destroying = false;
    bool destroyMessages = false; // WM_DESTROY has been sent to it

    // Top-level windows only.
    NativeWindow native = nullptr;
    std::unique_ptr<Surface> surface;
    std::vector<RECT> dirty; // surface rectangles waiting to be presented

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    uint64_t due;
    TIMERPROC proc;
};

// A system-wide hot key the program holds (RegisterHotKey); `modifiers` without MOD_NOREPEAT.
struct HotKey {
    HWND hwnd;
    int id;
    UINT modifiers;
    UINT vk;
    bool noRepeat;
};

// A message waiting in the input queue, with the typed characters the host reported for it
// (TranslateMessage turns them into WM_CHAR right after the key message is retrieved).
struct QueuedInput {
    MSG msg{};
    WideString chars;
    bool acceptsText = false; // a key down still waiting for its characters
    bool afterHotKey = false; // a hot key was pressed between the input before this one and it
};

struct MouseTracking {
    HWND leaveWindow = nullptr;
    HWND hoverWindow = nullptr;
    DWORD hoverTime = 0;
    uint64_t hoverStart = 0;
    POINT hoverPoint{};
};

struct State {
    std::deque<std::unique_ptr<WindowClass>> classes; // application classes first
    // The class each case-folded name finds: a program that makes a class per window (the
    // toolkit's forms and panels do) registers thousands, and every creation looks one up.
    std::unordered_map<WideString, WindowClass*> classByKey;
    // Class atoms are string atoms, 0xC000..0xFFFF, each held by its class for the run (nothing
    // unregisters a class): the next one to hand out, past 0xFFFF when all are taken.
    unsigned nextAtom = 0xC000;
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels; // z-order, front first
    // Some window may have a paint to do: set by every invalidation and every change that can
    // show a window, cleared only when a search of every window finds nothing to paint. It spares
    // the queue a walk of the whole tree each time it is asked for a message.
    bool paintMaybePending = true;

    std::deque<MSG> posted;
    std::deque<QueuedInput> input;
    std::deque<InputEvent> raw; // host input not yet turned into messages
    bool quitPending = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId = 0x7FF0;
    std::vector<HotKey> hotKeys;

    // Characters for the key message retrieved last, handed to TranslateMessage.
    MSG lastKeyMsg{};
    WideString lastKeyChars;

    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    bool appForeground = true;

    BYTE keyState[256]{};      // as of the messages retrieved (GetKeyState)
    BYTE asyncKeyState[256]{}; // as the host reports it now

    // Mouse: where the pointer is (top-level window coordinates of mouseTop), double clicks.
    HWND mouseTop = nullptr;
    POINT mousePos{};
    HWND mouseOver = nullptr;
    MouseTracking tracking;
    struct {
        HWND hwnd = nullptr;
        UINT button = 0;
        uint64_t time = 0;
        POINT pt{};
    } lastClick;

    HCURSOR cursor = nullptr;
    bool textAttaches = false; // the newest input is a key down that typed characters join
    // Alt went down, to `altWindow`, and no other key or button came since: its release there
    // enters the menu bar (a release that reaches another window, after the dialog that took the
    // press went away, does not).
    bool altAlone = false;
    HWND altWindow = nullptr;
    // A hot key was pressed since the newest input was queued. Its WM_HOTKEY is posted, so it is
    // retrieved before input queued earlier: the input queued next carries the mark instead, and
    // ends "Alt alone" when retrieved, in the order the keys were pressed.
    bool hotKeySinceInput = false;
};

State& GetState();

// Handles: every window and menu gets a fresh value, never reused within a run.
uintptr_t NewHandleValue();

Window* Find(HWND hwnd);
// Find, setting ERROR_INVALID_WINDOW_HANDLE when the handle names no window.
Window* FindOrFail(HWND hwnd);
HWND TopLevelOf(HWND hwnd);
bool IsVisibleOnScreen(const Window& w); // the window and all its ancestors are visible
bool IsEnabledForInput(const Window& w); // the window and all its ancestors are enabled
bool IsDescendant(HWND ancestor, HWND hwnd); // hwnd is ancestor or inside it

WindowClass* FindClass(LPCWSTR name);
// A class atom no class holds; 0 when all are taken.
ATOM NewClassAtom();
void EnsureSystemClasses();
WideString FoldClassName(const WideString& name);

// Geometry. Insets are the non-client band on each side (menu band, border, edges, scroll bars).
RECT NonClientInsets(const Window& w);
SIZE WindowSize(const Window& w);
RECT ClientRectOf(const Window& w);          // {0, 0, cx, cy}
POINT ClientOriginOnScreen(const Window& w); // client (0,0) in screen coordinates
POINT WindowOriginOnScreen(const Window& w);
POINT ClientOriginInSurface(const Window& w);
POINT WindowOriginInSurface(const Window& w);

// Rectangles.
inline RECT Offset(RECT r, LONG dx, LONG dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

// Painting (Painting.cpp).
// Children: None, those of windows without WS_CLIPCHILDREN (the default), or All.
enum class Children { None, Unclipped, All };
void InvalidateWindow(Window& w, const RECT* clientRect, bool erase, bool frame, Children children);
void ValidateWindow(Window& w, const RECT* clientRect);
void UpdateNow(HWND hwnd, bool children);
bool HasFrame(const Window& w);
void InvalidateAreaInParent(const Window& w); // the window's rectangle in its parent (or nothing for top-levels)
Window* FindWindowToPaint(HWND filter);
void SendFramePaint(HWND hwnd);
void PresentChanges();
void ResizeSurface(Window& w);

// Focus and activation (Focus.cpp).
// Makes `topLevel` the active window and asks the host to raise and focus it, unless the host
// itself reported the focus change (`fromHost`): echoing a raise back for each focus event would
// answer the desktop's late events for one window with raises of another, back and forth forever.
void Activate(HWND topLevel, WORD how, bool fromHost = false);
void ActivateOther(HWND leaving);
void DeactivateApp();
HWND EnabledOwnedWindow(HWND topLevel);
// A click, activation or close request reached the disabled `topLevel`: the program's enabled
// top-level windows that were minimised show again, and the one that blocks it (an enabled window
// it owns, else the frontmost enabled captioned window) comes to the front with the focus.
void ForwardToBlockingWindow(HWND topLevel);
void SetFocusInternal(HWND hwnd);
void ForgetWindow(HWND hwnd); // focus, capture, tracking, active: a window that goes away

// Input (Input.cpp).
void ProcessRawInput();
void OnMessageRetrieved(const QueuedInput& entry);
// Lets go of the modifiers the host's keyboard no longer holds (Backend::ModifierHeld).
void ReleaseModifiersTheHostLetGo();
bool HoverDue(uint64_t now, uint64_t& due);
void PostHoverIfDue();

// System-wide hot keys (HotKeys.cpp).
void DeliverHotKey(const InputEvent& event);
void ReleaseHotKeysOf(HWND hwnd);
// The caret (Caret.cpp), drawn over the presented pixels.
struct CaretShape {
    HWND top = nullptr; // the top-level window it shows in; none when it does not show now
    RECT rect{};        // surface coordinates
};
// Where the caret shows at this moment of its blinking; marks what changed since the last call
// for presenting.
CaretShape CaretToPresent();
// The next moment the caret blinks; false when it does not show.
bool CaretDue(uint64_t& due);
void ForgetCaretOf(HWND hwnd);

// Queue (MessageQueue.cpp).
void KillTimersOf(HWND hwnd);
uint64_t Now();

// Backend, started on first use.
Backend& TheBackend();

// Last-error code.
void SetError(DWORD code);

} // namespace platform::core

namespace platform::core {

// Z-order and hit testing (Windows.cpp).
void NormalizeTopLevelOrder();
// Minimises a top-level window (WS_MINIMIZE, WM_SIZE, the activation moves on) or shows it again;
// `fromHost` when the desktop did it, so the backend is not asked to.
void SetMinimized(HWND topLevel, bool minimized, bool fromHost);
// The deepest visible, enabled window at `pt` (client coordinates of `w`), or `w` itself.
HWND ChildAtPoint(const Window& w, POINT clientPt);

} // namespace platform::core
