#pragma once
// The mark of an element hosted in its parent's window: the window procedure uses it for Tab
// navigation and for the parent's previewChildKeys, and ChildrenOf lists only such elements.

#include "toolkit/GUIElement.h"

namespace VornUtility {

class Child : public GUIElement {
public:
    using GUIElement::GUIElement;
};

} // namespace VornUtility
