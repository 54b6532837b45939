#pragma once
// A form's menu bar. One Create builds the whole tree: every drop-down is complete before it is
// attached, and the bar is attached to the form's window last. The system destroys the native
// menus with the window; the items list does not own its elements.

#include "toolkit/Child.h"

#include <vector>

namespace VornUtility {

class MenuBar : public Child {
public:
    explicit MenuBar(GUIElement* form);

    // Called once, after all menus and items exist; does nothing while the form has no window.
    void Create() override;
    // Makes the item at once when the bar is already made.
    void AddItem(GUIElement* item);

    std::vector<GUIElement*> items;
    HMENU menuHandle = nullptr;
};

} // namespace VornUtility
