/*
 * Creates a panel window with a window class of its own, built from the panel's colour, and
 * derives its window styles from the panel's flags. Settings made before Create are kept and
 * applied there, scroll limits included; after Create, SetScrollLimits and SetBorder update the
 * live window. ControlColor supplies the background brush and text colour for the panel's child
 * controls and keeps only the last brush it made.
 */
#include "toolkit/panels/PanelChildren.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/WindowProcedure.h"

namespace VornUtility {

PanelChildren::PanelChildren(GUIElement* parentElement) : Child(nullptr)
{
    parent = parentElement;
    kind = "panel";
}

PanelChildren::~PanelChildren()
{
    // Nor a deleted panel through the activation or the wheel's target.
    if (activePanel == this)
        activePanel = nullptr;
    if (scrollTarget == this)
        scrollTarget = nullptr;
    // A brush of the system's (the button-face one) is not ours to delete.
    if (childBrush && childBrush != GetSysColorBrush(COLOR_BTNFACE))
        DeleteObject(childBrush);
}

DWORD PanelChildren::ComputeStyle() const
{
    DWORD style = tabStop ? WS_TABSTOP : 0;
    // A floating panel gets no WS_CHILD and is not made visible by its style; a docked one is a
    // visible child.
    style |= floating ? DWORD(0x00000080) : DWORD(WS_CHILD | WS_VISIBLE);
    if (!enabled)
        style |= WS_DISABLED;
    if (border)
        style |= WS_BORDER;
    if (horizontalScroll)
        style |= WS_HSCROLL;
    if (verticalScroll)
        style |= WS_VSCROLL;
    return style;
}

DWORD PanelChildren::ComputeExtendedStyle() const
{
    DWORD exStyle = floating ? DWORD(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW) : 0;
    // A flat border keeps only the WS_BORDER line, without the sunken client edge.
    if (border && !flatBorder)
        exStyle |= WS_EX_CLIENTEDGE;
    return exStyle;
}

void PanelChildren::Create()
{
    if (created)
        return;
    // The name takes the counter before it is raised: with nextElementId at 7 the class is
    // PanelChildren7 and the id is 8, so every panel registers a new class.
    className = WIDE("PanelChildren") + NumberWideText(nextElementId);
    id = ++nextElementId;

    windowClass = WNDCLASSW{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = parent ? parent->instance : nullptr;
    windowClass.hIcon = nullptr;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = nullptr;
    // With no colour set the class uses the system button-face brush; any other colour gets a new
    // solid brush for the class.
    windowClass.hbrBackground = backColor == noColour ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(backColor);
    windowClass.lpszClassName = className.c_str();
    RegisterClassW(&windowClass);

    HWND parentWindow = floating || !parent ? nullptr : parent->handle;
    // A child window's menu parameter carries its control id; a top-level floating panel passes
    // none.
    HMENU childId = floating ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    HWND window = CreateWindowExW(ComputeExtendedStyle(), className.c_str(), text.c_str(), ComputeStyle(), x, y,
        width, height, parentWindow, childId, nullptr, nullptr);
    handle = window;
    // Only a child panel is shown and painted at once.
    if (!floating) {
        ShowWindow(handle, SW_SHOW);
        UpdateWindow(handle);
    }
    // Set even when CreateWindowExW failed and before OnCreate, so the handler and SetScrollLimits
    // below treat the panel as live.
    created = true;
    if (OnCreate)
        OnCreate(this, handle);
    SetScrollLimits(scrollMinimum, scrollMaximum);
    CreateToolTip(handle);
    ApplyFont();
}

void PanelChildren::SetScrollLimits(int32_t minimum, int32_t maximum)
{
    scrollMinimum = minimum;
    scrollMaximum = maximum;
    // Before Create the limits are only stored; Create applies them.
    if (!created)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = minimum;
    info.nMax = maximum;
    // The page is a tenth of the range: 0 to 100 gives 10.
    info.nPage = UINT((maximum - minimum) / 10);
    if (verticalScroll)
        SetScrollInfo(handle, SB_VERT, &info, TRUE);
    if (horizontalScroll)
        SetScrollInfo(handle, SB_HORZ, &info, TRUE);
}

void PanelChildren::SetBorder(bool value)
{
    border = value;
    flatBorder = false;
    if (!created)
        return;
    // SetWindowLongW returns the previous style, and a 0 is taken as failure, which leaves the
    // frame as it was.
    if (SetWindowLongW(handle, GWL_STYLE, LONG(ComputeStyle())) == 0)
        return;
    // SWP_FRAMECHANGED makes the system recompute the frame, so the border change shows without
    // moving or resizing the panel.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

HBRUSH PanelChildren::ControlColor(HDC dc)
{
    if (!colorsChildren)
        return nullptr;
    // The brush from the previous call is deleted first, so at most one brush made here is live at
    // a time; the system brush is never deleted.
    if (childBrush && childBrush != GetSysColorBrush(COLOR_BTNFACE))
        DeleteObject(childBrush);
    childBrush = nullptr;
    if (font)
        SelectObject(dc, font->GetFontHandle());
    // Background priority is the child colour, then the panel's own, then the system button face,
    // which leaves the context's background colour untouched.
    if (childBackColour != noColour) {
        SetBkColor(dc, childBackColour);
        childBrush = CreateSolidBrush(childBackColour);
    } else if (backColor != noColour) {
        SetBkColor(dc, backColor);
        childBrush = CreateSolidBrush(backColor);
    } else {
        childBrush = GetSysColorBrush(COLOR_BTNFACE);
    }
    if (childTextColour != noColour)
        SetTextColor(dc, childTextColour);
    return childBrush;
}

} // namespace VornUtility
