#pragma once
// The mark of an element hosted in its parent's window: the window procedure uses it for Tab
// navigation and for the parent's previewChildKeys, and ChildrenOf lists only such elements.

#include "toolkit/GUIElement.h"

namespace VornUtility {

class Child : public GUIElement {
public:
    using GUIElement::GUIElement;

protected:
    // The common start of a control with a caption: its parent, its kind, its text, and the 80 by
    // 30 pixels it has until it is sized.
    void HostWithCaption(GUIElement* parentElement, const char* kindName, const std::string& caption)
    {
        parent = parentElement;
        kind = kindName;
        text = ToWide(caption);
        width = 80;
        height = 30;
    }
};

} // namespace VornUtility
