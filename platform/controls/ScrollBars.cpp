// Window scroll bars: their values, drawing, and the mouse on them.
#include "platform/controls/ScrollBars.h"

#include "platform/controls/ControlSupport.h"

#include <windowsx.h>

#include <algorithm>

namespace platform::controls {

namespace {

// The repeat timer uses a fixed id on the scrolled window itself: first after 400 ms, then every
// 50 ms. kMinThumb is the smallest thumb length in pixels.
constexpr UINT_PTR kRepeatTimer = 0xFFF0;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;
constexpr int kMinThumb = 8;

// During a drag, trackPos holds the dragged position while pos keeps the value the program last
// set.
struct BarInfo {
    int min = 0;
    int max = 100; // a new window's bar runs 0..100, as on the real system
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
};

struct WindowBars {
    BarInfo bars[2]; // SB_HORZ, SB_VERT
};

StateTable<WindowBars> windowBars;

// The first touch creates a default 0..100 entry, so even reading a bar through BarsOf can add
// state for the window.
WindowBars& BarsOf(HWND hwnd)
{
    WindowBars* bars = windowBars.Find(hwnd);
    return bars ? *bars : windowBars.Make(hwnd);
}

bool HasBar(HWND hwnd, int bar)
{
    return (StyleOf(hwnd) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// Returns the highest position that still shows a full page. For 0..100 with page 10 that is 91;
// with page 0, treated as 1, it is 100. It never falls below min.
int MaxPos(const BarInfo& b)
{
    const int page = b.page ? int(b.page) : 1;
    return std::max(b.min, b.max - page + 1);
}

// The page is limited to the range's size, then pos is pulled into [min, MaxPos]. For 0..9 with
// page 20, the page becomes 10, MaxPos is 0 and pos is 0.
void Clamp(BarInfo& b)
{
    const UINT span = UINT(std::max(0, b.max - b.min + 1));
    b.page = std::min(b.page, span);
    b.pos = std::clamp(b.pos, b.min, MaxPos(b));
}

// Where a window's bars lie in window coordinates.
struct Geometry {
    RECT bar[2]{}; // SB_HORZ, SB_VERT (empty when absent)
    RECT corner{};
};

// (cx, cy) is the client origin's offset from the window's top-left corner, so the rectangles are
// window-relative. The vertical bar lies right of the client area, the horizontal bar below it,
// and the corner square only when both exist.
Geometry GeometryOf(HWND hwnd)
{
    Geometry g;
    RECT window;
    RECT client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int cx = origin.x - window.left;
    const int cy = origin.y - window.top;
    const int vw = GetSystemMetrics(SM_CXVSCROLL);
    const int hh = GetSystemMetrics(SM_CYHSCROLL);
    if (HasBar(hwnd, SB_VERT))
        g.bar[SB_VERT] = RECT{cx + client.right, cy, cx + client.right + vw, cy + client.bottom};
    if (HasBar(hwnd, SB_HORZ))
        g.bar[SB_HORZ] = RECT{cx, cy + client.bottom, cx + client.right, cy + client.bottom + hh};
    if (HasBar(hwnd, SB_VERT) && HasBar(hwnd, SB_HORZ))
        g.corner = RECT{cx + client.right, cy + client.bottom, cx + client.right + vw, cy + client.bottom + hh};
    return g;
}

enum class Part { None, LineBack, PageBack, Thumb, PageForward, LineForward };

// Arrow length, thumb start and length along the bar.
struct BarLayout {
    int length = 0;
    int arrow = 0;
    int thumbStart = 0;
    int thumbLength = 0;
    bool scrollable = false;
};

// Each arrow takes the bar's thickness, or half the length if the bar is shorter. Example: length
// 200, thickness 17, range 0..99, page 10. The track is 166 and the thumb 166·10/100 = 16; MaxPos
// is 90 and travel 150, so pos 45 puts thumbStart at 17 + 75 = 92.
BarLayout LayoutBar(const RECT& r, int bar, const BarInfo& b, int pos)
{
    BarLayout l;
    const bool vertical = bar == SB_VERT;
    l.length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    l.arrow = std::min(thickness, l.length / 2);
    const int track = l.length - 2 * l.arrow;
    const int span = b.max - b.min + 1;
    // Nothing scrolls when the whole range fits in one page or the track is too short for a thumb.
    // Only greyed arrows are then drawn.
    l.scrollable = span > int(b.page ? b.page : 1) && track > kMinThumb;
    if (!l.scrollable)
        return l;
    l.thumbLength = b.page ? std::max(kMinThumb, int(int64_t(track) * b.page / span)) : std::max(kMinThumb, l.arrow);
    l.thumbLength = std::min(l.thumbLength, track);
    const int range = MaxPos(b) - b.min;
    const int travel = track - l.thumbLength;
    l.thumbStart = l.arrow + (range > 0 ? int(int64_t(travel) * (pos - b.min) / range) : 0);
    return l;
}

// The arrow zones are tested before scrollable, so arrows still register presses on a bar that
// cannot scroll. The track between them then reports None.
Part PartAt(const BarLayout& l, int along)
{
    if (along < l.arrow)
        return Part::LineBack;
    if (along >= l.length - l.arrow)
        return Part::LineForward;
    if (!l.scrollable)
        return Part::None;
    if (along < l.thumbStart)
        return Part::PageBack;
    if (along >= l.thumbStart + l.thumbLength)
        return Part::PageForward;
    return Part::Thumb;
}

void FillColour(HDC hdc, int left, int top, int right, int bottom, int colour)
{
    const RECT r{left, top, right, bottom};
    FillRect(hdc, &r, GetSysColorBrush(colour));
}

// A small filled triangle pointing along the bar.
void DrawArrow(HDC hdc, const RECT& box, int bar, bool back, bool enabled)
{
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (int i = 0; i < 4; ++i) {
        // Rows grow from 1 to 7 pixels wide away from the tip. With back the tip is row 0, so the
        // arrow points up or left.
        const int tip = back ? i : 3 - i; // row 0 is the tip
        if (bar == SB_VERT) {
            const int y = cy - 2 + i;
            FillColour(hdc, cx - tip, y, cx + tip + 1, y + 1, colour);
        } else {
            const int x = cx - 2 + i;
            FillColour(hdc, x, cy - tip, x + 1, cy + tip + 1, colour);
        }
    }
}

void DrawBar(HDC hdc, const RECT& r, int bar, const BarInfo& b)
{
    if (IsRectEmpty(&r))
        return;
    // While dragging, the thumb follows trackPos rather than pos.
    const int pos = b.tracking ? b.trackPos : b.pos;
    const BarLayout l = LayoutBar(r, bar, b, pos);
    const bool vertical = bar == SB_VERT;
    auto span = [&](int from, int to) {
        return vertical ? RECT{r.left, r.top + from, r.right, r.top + to}
                        : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    FillRect(hdc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
    const RECT back = span(0, l.arrow);
    const RECT forward = span(l.length - l.arrow, l.length);
    for (const RECT* box : {&back, &forward}) {
        FillRect(hdc, box, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge3D(hdc, *box, false);
        DrawArrow(hdc, *box, bar, box == &back, l.scrollable);
    }
    if (l.scrollable) {
        const RECT thumb = span(l.thumbStart, l.thumbStart + l.thumbLength);
        FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge3D(hdc, thumb, false);
    }
}

int Along(const RECT& r, int bar, POINT windowPt)
{
    return bar == SB_VERT ? windowPt.y - r.top : windowPt.x - r.left;
}

POINT ToWindow(HWND hwnd, POINT screenPt)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    return POINT{screenPt.x - window.left, screenPt.y - window.top};
}

WORD CodeFor(Part part)
{
    switch (part) {
    case Part::LineBack: return SB_LINEUP;
    case Part::PageBack: return SB_PAGEUP;
    case Part::PageForward: return SB_PAGEDOWN;
    case Part::LineForward: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
    }
}

} // namespace

// The bars lie outside the client area, so they are painted through the window DC.
void PaintScrollBars(HWND hwnd)
{
    if (!HasBar(hwnd, SB_VERT) && !HasBar(hwnd, SB_HORZ))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    const Geometry g = GeometryOf(hwnd);
    WindowBars& bars = BarsOf(hwnd);
    DrawBar(hdc, g.bar[SB_HORZ], SB_HORZ, bars.bars[SB_HORZ]);
    DrawBar(hdc, g.bar[SB_VERT], SB_VERT, bars.bars[SB_VERT]);
    if (!IsRectEmpty(&g.corner))
        FillRect(hdc, &g.corner, GetSysColorBrush(COLOR_BTNFACE));
    ReleaseDC(hwnd, hdc);
}

LRESULT HitTestScrollBars(HWND hwnd, POINT screenPt)
{
    if (!HasBar(hwnd, SB_VERT) && !HasBar(hwnd, SB_HORZ))
        return HTNOWHERE;
    const Geometry g = GeometryOf(hwnd);
    // The screen point is made window-relative to match the rectangles from GeometryOf.
    const POINT pt = ToWindow(hwnd, screenPt);
    if (PtInRect(&g.bar[SB_VERT], pt))
        return HTVSCROLL;
    if (PtInRect(&g.bar[SB_HORZ], pt))
        return HTHSCROLL;
    return HTNOWHERE;
}

// Runs its own loop until the button is released, Escape is pressed, capture moves away, or the
// window dies. A thumb press starts tracking; any other part sends one scroll code at once and
// then repeats on the timer.
void TrackScrollBar(HWND hwnd, int bar, POINT screenPt)
{
    const Geometry start = GeometryOf(hwnd);
    const RECT r = start.bar[bar];
    BarInfo* info = &BarsOf(hwnd).bars[bar];
    const BarLayout layout = LayoutBar(r, bar, *info, info->pos);
    const int pressedAt = Along(r, bar, ToWindow(hwnd, screenPt));
    const Part part = PartAt(layout, pressedAt);
    if (part == Part::None)
        return;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // grabOffset keeps the spot where the thumb was grabbed under the pointer throughout the drag.
    const int grabOffset = pressedAt - layout.thumbStart;

    SetCapture(hwnd);
    if (part == Part::Thumb) {
        info->tracking = true;
        info->trackPos = info->pos;
    } else {
        SendMessageW(hwnd, message, CodeFor(part), 0);
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
    }
    POINT last = screenPt;
    ModalPump pump;
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        MSG msg;
        if (!pump.Next(msg))
            break;
        if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
            // Repeats only while the pointer stays on the part it pressed, as on any desktop.
            const Geometry g = GeometryOf(hwnd);
            BarInfo& now = BarsOf(hwnd).bars[bar];
            const BarLayout l = LayoutBar(g.bar[bar], bar, now, now.pos);
            const POINT pt = ToWindow(hwnd, last);
            if (PtInRect(&g.bar[bar], pt) && PartAt(l, Along(g.bar[bar], bar, pt)) == part)
                SendMessageW(hwnd, message, CodeFor(part), 0);
            // Re-arming the timer on each tick turns the 400 ms first delay into the 50 ms repeat
            // rate.
            SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
            continue;
        }
        // Moves queued before the press took the mouse still arrive as non-client moves.
        if ((msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) && msg.hwnd == hwnd) {
            // WM_NCMOUSEMOVE coordinates are already on the screen, while WM_MOUSEMOVE's are
            // client-relative and are converted.
            last = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.message == WM_MOUSEMOVE)
                ClientToScreen(hwnd, &last);
            if (part == Part::Thumb) {
                const Geometry g = GeometryOf(hwnd);
                BarInfo& now = BarsOf(hwnd).bars[bar];
                const BarLayout l = LayoutBar(g.bar[bar], bar, now, now.pos);
                // The thumb offset is clamped to the travel and scaled to the range with rounding.
                // With travel 150, range 90 and along 76: (6840 + 75) / 150 = 46.
                const int travel = l.length - 2 * l.arrow - l.thumbLength;
                const int along = Along(g.bar[bar], bar, ToWindow(hwnd, last)) - grabOffset - l.arrow;
                const int range = MaxPos(now) - now.min;
                int pos = now.min;
                if (travel > 0)
                    pos = now.min + int((int64_t(std::clamp(along, 0, travel)) * range + travel / 2) / travel);
                // A message goes out only when the position changes, and the bar is repainted
                // first so the thumb moves before the window reacts.
                if (pos != now.trackPos) {
                    now.trackPos = pos;
                    PaintScrollBars(hwnd);
                    SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, WORD(pos)), 0);
                }
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) || msg.message == WM_NCMOUSEMOVE ||
            msg.message == WM_NCLBUTTONDOWN)
            continue; // the bar has the mouse until it is released
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    pump.RepostQuit(); // the program's loop still has to see it
    // A scroll handler may have destroyed the window; after that, nothing of it is touched.
    if (!IsWindow(hwnd))
        return;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Looked up again rather than reusing the pointer taken before the loop, since the window's
    // handlers have run in between.
    info = &BarsOf(hwnd).bars[bar];
    if (info->tracking) {
        const int pos = info->trackPos;
        // The final SB_THUMBPOSITION carries the last dragged position. tracking is cleared only
        // afterwards, so GetScrollInfo still reports trackPos while that message is handled.
        SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, WORD(pos)), 0);
        if (!IsWindow(hwnd))
            return;
        info = &BarsOf(hwnd).bars[bar];
        info->tracking = false;
    }
    SendMessageW(hwnd, message, SB_ENDSCROLL, 0);
    if (IsWindow(hwnd))
        PaintScrollBars(hwnd);
}

void ForgetScrollBars(HWND hwnd)
{
    windowBars.Drop(hwnd);
}

} // namespace platform::controls

using namespace platform::controls;

// Fails when the window has neither stored state nor the style for that bar; otherwise a default
// entry may be created. Only the fields named in fMask are filled, and SIF_TRACKPOS gives pos when
// no drag is under way.
BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!IsWindow(hwnd) || !lpsi || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    WindowBars* bars = windowBars.Find(hwnd);
    if (!bars && !HasBar(hwnd, nBar))
        return FALSE;
    const BarInfo& b = BarsOf(hwnd).bars[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = b.min;
        lpsi->nMax = b.max;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = b.page;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = b.pos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = b.tracking ? b.trackPos : b.pos;
    return TRUE;
}

// A max below min is raised to min, then Clamp runs. For nMin 0, nMax 50, page 10 and pos 60,
// MaxPos is 41 and 41 is returned. The bar is repainted only when redraw is asked for and the
// window is visible.
int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    if (!IsWindow(hwnd) || !lpsi || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    BarInfo& b = BarsOf(hwnd).bars[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        b.min = lpsi->nMin;
        b.max = std::max(lpsi->nMin, lpsi->nMax);
    }
    if (lpsi->fMask & SIF_PAGE)
        b.page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS)
        b.pos = lpsi->nPos;
    Clamp(b);
    const int pos = b.pos;
    if (redraw && IsWindowVisible(hwnd))
        PaintScrollBars(hwnd);
    return pos;
}

// Returns 0 on failure, which looks the same as a real position of 0.
int WINAPI GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, nBar, &info) ? info.nPos : 0;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    // The old position is read before the new one is set, so it can be returned.
    const int previous = GetScrollPos(hWnd, nBar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return previous;
}

BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // Children move with the content only when the whole client area scrolls.
    if (!lpRect) {
        // Each child's top-left is turned into parent client coordinates and shifted by the scroll
        // amounts.
        for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            POINT topLeft{r.left, r.top};
            ScreenToClient(hWnd, &topLeft);
            SetWindowPos(child, nullptr, topLeft.x + XAmount, topLeft.y + YAmount, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The moved content is drawn again rather than copied: the result is the same picture.
    RECT area;
    // The invalidated area is the client rectangle cut down by lpRect and then by lpClipRect; an
    // empty intersection invalidates nothing.
    GetClientRect(hWnd, &area);
    if (lpRect)
        IntersectRect(&area, &area, lpRect);
    if (lpClipRect)
        IntersectRect(&area, &area, lpClipRect);
    InvalidateRect(hWnd, &area, TRUE);
    return TRUE;
}
