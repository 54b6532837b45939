#pragma once
// An item of a drop-down; with items of its own it opens a further drop-down. Unlike other
// elements it has its id from construction on: the id is the menu command id.

#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornUtility {

class SubMenu : public Child, public CommandElement {
public:
    // Adds itself to its parent when that is a Menu or a SubMenu.
    SubMenu(GUIElement* parentElement, const std::string& caption);

    void Create() override;
    void SetEnabled(bool value) override;
    void AddItem(GUIElement* item);
    // The native menu this item sits in: its Menu's, or its parent item's drop-down.
    HMENU ParentMenuHandle() const;
    // Reads the check mark back from the menu when the item is made.
    bool IsChecked();
    // Shows the mark only when both checked and checkable.
    void ApplyCheck();
    void SetCheckable(bool value);
    void SetChecked(bool value);

    std::vector<GUIElement*> items;
    HMENU popupHandle = nullptr;
    uint32_t appendFlags = 0; // MF_STRING
    bool checkable = false;
    bool checked = false;
};

} // namespace VornUtility
