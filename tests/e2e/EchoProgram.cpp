// A small window for the end-to-end tests: it reports every message the tests look for, one line
// each, to the file named by $VARNOCLE_E2E_LOG, and paints what it was told so the screen can be
// read back: its background (blue, green after a typed "g", yellow after a right click) and a red
// square at each left click. F2 opens a red window it owns.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs one window whose procedure logs a line for each key, character, mouse and lifecycle message
// it handles, and repaints from two pieces of shared state: the background colour and the list of
// left-click points. WinMain opens the log, registers both window classes, shows the window and
// logs "ready" before its message loop, so from then on input sent to it is logged. Each handler
// changes that state and invalidates the window, and Paint redraws everything from it.
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 240;
constexpr COLORREF kBlue = RGB(40, 90, 160);
constexpr COLORREF kGreen = RGB(30, 160, 60);
constexpr COLORREF kYellow = RGB(230, 200, 30);
constexpr COLORREF kRed = RGB(220, 20, 20);

// Stays null until WinMain opens the log file or falls back to stderr, so Log must not run before
// that.
std::FILE* logFile = nullptr;
COLORREF background = kBlue;
std::vector<POINT> clicks;

void Log(const std::string& line)
{
    std::fputs((line + "\n").c_str(), logFile);
    std::fflush(logFile);
}

std::string Hex(WPARAM value)
{
    char text[16];
    // At least two hex digits, so 0x41 gives "0x41" and 0x5 gives "0x05".
    std::snprintf(text, sizeof text, "0x%02X", unsigned(value));
    return text;
}

std::string At(int x, int y)
{
    return " " + std::to_string(x) + " " + std::to_string(y);
}

const char* Side(WPARAM vk)
{
    // A held key has the high bit of GetKeyState set, which reads as negative, so right Ctrl wins
    // when both are down and " ?" means neither side reads as held.
    if (vk == VK_CONTROL)
        return GetKeyState(VK_RCONTROL) < 0 ? " R" : (GetKeyState(VK_LCONTROL) < 0 ? " L" : " ?");
    return "";
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // A brush is made and deleted within each paint, so no GDI object outlives the call.
    HBRUSH back = CreateSolidBrush(background);
    FillRect(hdc, &client, back);
    DeleteObject(back);
    HBRUSH red = CreateSolidBrush(kRed);
    for (const POINT& p : clicks) {
        // A square centred on the click, for example from (45, 35) up to but not including (55,
        // 45) for a click at (50, 40).
        RECT square{p.x - 5, p.y - 5, p.x + 5, p.y + 5};
        FillRect(hdc, &square, red);
    }
    DeleteObject(red);
    EndPaint(hwnd, &ps);
}

// F2 opens a small window owned by the echo window, as the program's dialogs are.
void OpenOwnedWindow(HWND owner)
{
    HWND owned = CreateWindowExW(0, u"VarnocleEchoOwned", u"Varnocle e2e owned",
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 180, 180, 160, 100, owner,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!owned)
        return;
    ShowWindow(owned, SW_SHOW);
    UpdateWindow(owned);
    Log("owned");
}

LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only the mouse cases use these, and they stay signed so that positions left of or above the
    // client area are negative.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_KEYDOWN:
        Log("keydown " + Hex(wParam) + Side(wParam));
        // Bit 30 of lParam is the key's previous state, so holding F2 down opens one window, not
        // one per auto-repeat.
        if (wParam == VK_F2 && !(lParam & (1 << 30)))
            OpenOwnedWindow(hwnd);
        return 0;
    case WM_SYSKEYDOWN:
        Log("syskeydown " + Hex(wParam));
        break; // Alt+F4 and F10 keep their default meaning
    case WM_KEYUP:
        Log("keyup " + Hex(wParam));
        return 0;
    case WM_CHAR:
        Log("char " + std::to_string(wParam));
        if (wParam == 'g') {
            background = kGreen;
            // FALSE skips erasing, since Paint fills the whole client area itself.
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        Log("lbuttondown" + At(x, y));
        clicks.push_back(POINT{x, y});
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDBLCLK:
        Log("lbuttondblclk" + At(x, y));
        return 0;
    case WM_RBUTTONDOWN:
        Log("rbuttondown" + At(x, y));
        background = kYellow;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_MOUSEWHEEL:
        Log("wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)));
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_CLOSE:
        Log("close");
        // DefWindowProcW then destroys the window, which brings WM_DESTROY.
        break;
    case WM_DESTROY:
        Log("destroy");
        // Ends the GetMessageW loop in WinMain with exit code 0.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (const char* path = std::getenv("VARNOCLE_E2E_LOG"))
        logFile = std::fopen(path, "w");
    if (!logFile)
        logFile = stderr;

    WNDCLASSW wc{};
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK arrives, and the second click of a pair comes as a
    // second button-down.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EchoProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = u"VarnocleEcho";
    // Exit codes 2 and 3 set a failed registration or creation apart from the 0 of a normal run.
    if (!RegisterClassW(&wc))
        return 2;
    WNDCLASSW owned{};
    // DefWindowProcW erases with the class brush, so the owned window shows red without a
    // procedure of its own.
    owned.lpfnWndProc = DefWindowProcW;
    owned.hInstance = instance;
    owned.hbrBackground = CreateSolidBrush(kRed);
    owned.lpszClassName = u"VarnocleEchoOwned";
    if (!RegisterClassW(&owned))
        return 2;
    HWND hwnd = CreateWindowExW(0, u"VarnocleEcho", u"Varnocle e2e echo",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100,
                                kClientWidth, kClientHeight, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 3;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    Log("ready");

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // stderr is left open because this program did not open it.
    if (logFile != stderr)
        std::fclose(logFile);
    return int(msg.wParam);
}
