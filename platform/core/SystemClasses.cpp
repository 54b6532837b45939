// The system window classes that exist without registration: "Button", "Static", "Edit",
// "ScrollBar" and "tooltips_class32".
#include "platform/core/WindowManager.h"

#include <unordered_map>

namespace platform::core {

namespace {

std::unordered_map<HWND, HFONT>& Fonts()
{
    static std::unordered_map<HWND, HFONT> fonts;
    return fonts;
}

// FIXME: each system control gets its own procedure (drawing, mouse, keyboard, notifications)
// with the controls; until then they keep their text and font and otherwise behave as plain windows.
LRESULT CALLBACK SystemControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        Fonts()[hwnd] = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        auto it = Fonts().find(hwnd);
        return it == Fonts().end() ? 0 : reinterpret_cast<LRESULT>(it->second);
    }
    case WM_NCDESTROY:
        Fonts().erase(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void AddSystemClass(const WCHAR* name, UINT style, WNDPROC proc, LPCWSTR cursor)
{
    State& s = GetState();
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->key = FoldClassName(c->name);
    c->atom = s.nextAtom++;
    c->system = true;
    c->info.style = style;
    c->info.lpfnWndProc = proc;
    c->info.hCursor = LoadCursorW(nullptr, cursor);
    s.classes.push_back(std::move(c));
}

} // namespace

void EnsureSystemClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AddSystemClass(u"Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, SystemControlProc, IDC_ARROW);
    AddSystemClass(u"Static", CS_DBLCLKS | CS_PARENTDC, SystemControlProc, IDC_ARROW);
    AddSystemClass(u"Edit", CS_DBLCLKS | CS_PARENTDC, SystemControlProc, IDC_IBEAM);
    AddSystemClass(u"ScrollBar", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, SystemControlProc, IDC_ARROW);
    AddSystemClass(u"tooltips_class32", CS_DBLCLKS | CS_SAVEBITS, SystemControlProc, IDC_ARROW);
}

} // namespace platform::core
