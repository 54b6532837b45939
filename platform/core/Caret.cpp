// The system caret: one per program, owned by a window, shown once ShowCaret is called and blinking on
// the clock. It is drawn over the window's pixels as they are presented (inverted, as the system
// draws it), never into them, so painting and the caret never disturb each other.
#include "platform/core/WindowManager.h"

namespace platform::core {

namespace {

constexpr UINT kBlinkTime = 530; // the system's default, in milliseconds

struct Caret {
    HWND owner = nullptr;
    SIZE size{1, 1};
    POINT pos{0, 0};         // client coordinates of the owner
    bool hidden = true;      // a new caret shows only once ShowCaret is called
    uint64_t blinkStart = 0; // the caret shows at once whenever it moves or shows again
};

Caret caret;
CaretShape presented; // what the screen shows of the caret

void RestartBlink()
{
    caret.blinkStart = Now();
}

bool Owns(HWND hwnd)
{
    return caret.owner && (!hwnd || hwnd == caret.owner);
}

} // namespace

CaretShape CaretToPresent()
{
    CaretShape now;
    Window* w = Find(caret.owner);
    const uint64_t elapsed = Now() - caret.blinkStart;
    if (w && !caret.hidden && IsVisibleOnScreen(*w) && (elapsed / kBlinkTime) % 2 == 0) {
        DrawTarget target;
        if (WindowDrawTarget(caret.owner, true, target)) {
            const RECT at{target.origin.x + caret.pos.x, target.origin.y + caret.pos.y,
                          target.origin.x + caret.pos.x + caret.size.cx, target.origin.y + caret.pos.y + caret.size.cy};
            now.rect = Intersect(at, target.clip);
            now.top = IsRectEmpty(&now.rect) ? nullptr : TopLevelOf(caret.owner);
        }
    }
    if (now.top != presented.top || !EqualRect(&now.rect, &presented.rect)) {
        if (presented.top)
            SurfaceChanged(presented.top, presented.rect);
        if (now.top)
            SurfaceChanged(now.top, now.rect);
        presented = now;
    }
    return now;
}

bool CaretDue(uint64_t& due)
{
    if (!caret.owner || caret.hidden)
        return false;
    const uint64_t phases = (Now() - caret.blinkStart) / kBlinkTime + 1;
    due = caret.blinkStart + phases * kBlinkTime;
    return true;
}

void ForgetCaretOf(HWND hwnd)
{
    if (caret.owner == hwnd)
        caret = Caret{};
}

} // namespace platform::core

using namespace platform::core;

BOOL WINAPI CreateCaret(HWND hWnd, HBITMAP, int nWidth, int nHeight)
{
    if (!FindOrFail(hWnd))
        return FALSE;
    caret = Caret{};
    caret.owner = hWnd;
    // Zero takes the system's border width or height, as a thin line.
    caret.size = SIZE{nWidth > 0 ? nWidth : 1, nHeight > 0 ? nHeight : 1};
    RestartBlink();
    return TRUE;
}

BOOL WINAPI DestroyCaret()
{
    if (!caret.owner)
        return FALSE;
    caret = Caret{};
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND hWnd)
{
    if (!Owns(hWnd))
        return FALSE;
    if (caret.hidden) {
        caret.hidden = false;
        RestartBlink();
    }
    return TRUE;
}

BOOL WINAPI SetCaretPos(int X, int Y)
{
    if (!caret.owner)
        return FALSE;
    if (caret.pos.x != X || caret.pos.y != Y) {
        caret.pos = POINT{X, Y};
        RestartBlink();
    }
    return TRUE;
}
