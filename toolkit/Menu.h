#pragma once
// A drop-down on a menu bar.

#include "toolkit/Child.h"

#include <string>
#include <vector>

namespace VornUtility {

class MenuBar;

class Menu : public Child {
public:
    // Adds itself to the bar when one is given.
    Menu(MenuBar* bar, const std::string& caption);

    // Made only while its bar has a native menu.
    void Create() override;
    void AddItem(GUIElement* item);

    std::vector<GUIElement*> items;
    HMENU menuHandle = nullptr;
};

} // namespace VornUtility
