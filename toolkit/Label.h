#pragma once
// Static text. Made with SS_NOTIFY, so its own mouse messages reach its handlers.

#include "toolkit/Child.h"

#include <string>

namespace VornUtility {

class Label : public Child {
public:
    Label(GUIElement* parentElement, const std::string& caption);

    void Create() override;
    DWORD ComputeStyle() const;

    bool border = false;
    bool alignRight = false; // wins over alignCenter
    bool alignCenter = false;
};

} // namespace VornUtility
