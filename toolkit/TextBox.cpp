/*
 * Turns the box's flags into edit-control styles. Create makes the control with them and sends the
 * stored length limit. ApplyStyle rewrites a live control's style and also sends the read-only and
 * password settings as messages.
 */
#include "toolkit/TextBox.h"

#include "toolkit/ElementRegistry.h"

namespace VornUtility {

TextBox::TextBox(GUIElement* parentElement, const std::string& content) : Child(nullptr)
{
    HostWithCaption(parentElement, "textbox", content);
}

void TextBox::SetMaxLength(int32_t length)
{
    // Stored so that a later Create sends it; -1 sends no limit.
    maxLength = length;
    if (created)
        SendMessageW(handle, EM_LIMITTEXT, WPARAM(length), 0);
}

DWORD TextBox::ComputeStyle() const
{
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (!enabled)
        style |= WS_DISABLED;
    if (horizontalScroll)
        style |= WS_HSCROLL;
    if (verticalScroll)
        style |= WS_VSCROLL;
    if (numbersOnly)
        style |= ES_NUMBER;
    if (border)
        style |= WS_BORDER;
    // A multi-line box scrolls sideways only without wordWrap, while a single-line box always
    // does.
    if (multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!wordWrap)
            style |= ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (readOnly)
        style |= ES_READONLY;
    // Upper case wins over lower case, and right alignment wins over centre alignment.
    if (upperCase)
        style |= ES_UPPERCASE;
    else if (lowerCase)
        style |= ES_LOWERCASE;
    if (alignRight)
        style |= ES_RIGHT;
    else if (alignCenter)
        style |= ES_CENTER;
    return style;
}

void TextBox::Create()
{
    if (created)
        return;
    CreateNativeWindow(border ? WS_EX_CLIENTEDGE : 0, WIDE("edit"), ComputeStyle());
    if (maxLength != -1)
        SendMessageW(handle, EM_LIMITTEXT, WPARAM(maxLength), 0);
    CreateToolTip(handle);
    ApplyFont();
}

void TextBox::ApplyStyle()
{
    if (!created)
        return;
    // The previous style is returned; a zero return is taken as failure and nothing further is
    // sent.
    if (SetWindowLongW(handle, GWL_STYLE, LONG(ComputeStyle())) == 0) {
        GetLastError();
        return;
    }
    SendMessageW(handle, EM_SETREADONLY, readOnly, 0);
    SendMessageW(handle, EM_SETPASSWORDCHAR, password ? 0x2A : 0, 0);
    // Has the system apply the new frame styles without moving, sizing or reordering the window.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

} // namespace VornUtility
