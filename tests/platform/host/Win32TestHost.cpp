// The test host on a real Win32 desktop: real time, input through SendInput, and the screen's
// pixels.
#include "TestHost.h"

namespace testhost {

void Use()
{
}

bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool VirtualClock()
{
    return false;
}

uint64_t Now()
{
    return GetTickCount64();
}

void Advance(uint64_t ms)
{
    Sleep(DWORD(ms));
}

int ProcessPending()
{
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

int RunFor(uint64_t ms)
{
    const uint64_t end = Now() + ms;
    int count = ProcessPending();
    for (uint64_t now = Now(); now < end; now = Now()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
        count += ProcessPending();
    }
    return count;
}

namespace {

bool IsExtended(UINT vk)
{
    switch (vk) {
    case VK_RCONTROL: case VK_RMENU: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

// How long the host waits for the desktop to pass input on or to answer a request. The desktop
// answers in milliseconds when idle; a loaded machine may take far longer, and a wait that ends
// early shows as a test failure that is not the system's.
constexpr DWORD kDesktopAnswerMs = 2000;

// Waits until `done` holds, or the desktop's time to answer has passed, sleeping between looks.
template <typename Done>
void AwaitDesktop(Done done)
{
    for (const ULONGLONG end = GetTickCount64() + kDesktopAnswerMs; !done() && GetTickCount64() < end;)
        Sleep(1);
}

// Sends one input and waits until the queue has new input of `kind`: the system hands input on
// asynchronously, and a test reads the queue right after sending. Input that goes to another
// window's thread, or that the system keeps, ends the wait at its limit.
void SendAndAwait(INPUT& in, UINT kind)
{
    GetQueueStatus(kind); // clears what was new before
    SendInput(1, &in, sizeof in);
    AwaitDesktop([kind] { return HIWORD(GetQueueStatus(kind)) != 0; });
}

void SendKey(UINT vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = WORD(vk);
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendAndAwait(in, QS_KEY);
    // And until the key's state shows it: the queue may have had other new input.
    AwaitDesktop([vk, up] { return ((GetAsyncKeyState(int(vk)) & 0x8000) != 0) != up; });
}

// Puts the pointer on client point (x, y) of `hwnd` and sends the button `flags` there (a move of
// its own when there are none).
void SendMouse(HWND hwnd, int x, int y, DWORD flags)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    POINT at{};
    GetCursorPos(&at);
    // A move to where the pointer already is moves nothing, and the system reports nothing: step
    // aside first.
    if (!flags && at.x == p.x && at.y == p.y)
        SetCursorPos(p.x + 1, p.y);
    if (at.x != p.x || at.y != p.y || !flags)
        SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags ? flags : MOUSEEVENTF_MOVE;
    SendAndAwait(in, flags ? QS_MOUSEBUTTON : QS_MOUSEMOVE);
}

DWORD ButtonFlag(UINT button, bool up)
{
    if (button == VK_RBUTTON)
        return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    if (button == VK_MBUTTON)
        return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
}

} // namespace

void KeyDown(UINT vk)
{
    SendKey(vk, false);
}

void KeyUp(UINT vk)
{
    SendKey(vk, true);
}

void Key(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void Type(std::basic_string_view<WCHAR> text)
{
    for (WCHAR c : text)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = WORD(c);
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            SendAndAwait(in, QS_KEY);
        }
}

void MouseMove(HWND hwnd, int x, int y)
{
    SendMouse(hwnd, x, y, 0);
}

void MouseDown(HWND hwnd, int x, int y, UINT button)
{
    SendMouse(hwnd, x, y, ButtonFlag(button, false));
}

void MouseUp(HWND hwnd, int x, int y, UINT button)
{
    SendMouse(hwnd, x, y, ButtonFlag(button, true));
}

void Click(HWND hwnd, int x, int y, UINT button)
{
    MouseDown(hwnd, x, y, button);
    MouseUp(hwnd, x, y, button);
}

void MouseLeave(HWND topLevel)
{
    // Beside the window's lower right corner, on the desktop, once the desktop has put it there.
    RECT r{};
    GetWindowRect(topLevel, &r);
    const POINT beside{r.right + 20, r.bottom + 20};
    SetCursorPos(beside.x, beside.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    AwaitDesktop([beside] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == beside.x && at.y == beside.y;
    });
}

bool ShowsCursor(LPCWSTR id)
{
    return GetCursor() == LoadCursorW(nullptr, id);
}

bool IsShown(HWND topLevel)
{
    return IsWindowVisible(topLevel) != FALSE;
}

std::basic_string<WCHAR> Title(HWND topLevel)
{
    WCHAR buffer[256];
    const int length = GetWindowTextW(topLevel, buffer, 256);
    return std::basic_string<WCHAR>(buffer, size_t(length));
}

HWND HostOwner(HWND topLevel)
{
    return GetWindow(topLevel, GW_OWNER);
}

void RequestClose(HWND topLevel)
{
    // What the frame's close button does: the system command, through the queue.
    PostMessageW(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FocusWindow(HWND topLevel)
{
    // The window manager answers in its own time, and may first hand the keyboard to another window
    // it was still busy with: wait until the window has kept the foreground for a while.
    constexpr ULONGLONG kSettledMs = 150;
    SetForegroundWindow(topLevel);
    ULONGLONG since = GetTickCount64();
    AwaitDesktop([topLevel, &since] {
        ProcessPending();
        if (GetForegroundWindow() != topLevel) {
            SetForegroundWindow(topLevel);
            since = GetTickCount64();
        }
        return GetTickCount64() - since >= kSettledMs;
    });
}

uint32_t PresentedPixel(HWND hwnd, int x, int y)
{
    // Through the whole window's DC, so that the frame (the menu bar above the client area, at
    // negative client coordinates) reads too.
    POINT client{0, 0};
    ClientToScreen(hwnd, &client);
    RECT window{};
    GetWindowRect(hwnd, &window);
    const HDC dc = GetWindowDC(hwnd);
    const COLORREF c = GetPixel(dc, x + client.x - window.left, y + client.y - window.top);
    ReleaseDC(hwnd, dc);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

int MenuItemCount(HMENU menu)
{
    return GetMenuItemCount(menu);
}

HMENU MenuDropDown(HMENU menu, int position)
{
    return GetSubMenu(menu, position);
}

void Wheel(HWND hwnd, int x, int y, int delta)
{
    MouseMove(hwnd, x, y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(delta);
    SendAndAwait(in, QS_MOUSEBUTTON);
}

} // namespace testhost
