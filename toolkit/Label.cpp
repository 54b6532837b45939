/*
 * Builds a static text control whose alignment and border come from its flags, through the common
 * child creation.
 */
#include "toolkit/Label.h"

namespace VornUtility {

Label::Label(GUIElement* parentElement, const std::string& caption) : Child(nullptr)
{
    HostWithCaption(parentElement, "label", caption);
}

DWORD Label::ComputeStyle() const
{
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    if (border)
        style |= WS_BORDER;
    // Right alignment is tested first, so setting both flags gives SS_RIGHT.
    if (alignRight)
        style |= SS_RIGHT;
    else if (alignCenter)
        style |= SS_CENTER;
    return style;
}

void Label::Create() { CreateNativeChild(border ? WS_EX_CLIENTEDGE : 0, WIDE("static"), ComputeStyle()); }

} // namespace VornUtility
