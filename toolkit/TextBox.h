#pragma once
// A native edit control. Options are normally set before Create, which makes the control with them;
// ApplyStyle carries later changes to a live control as far as the edit control takes them.

#include "toolkit/Child.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class TextBox : public Child {
public:
    TextBox(GUIElement* parentElement, const std::string& content);

    void Create() override;
    void SetMaxLength(int32_t length);
    DWORD ComputeStyle() const;
    // Only on a live control; the only way to make a password box.
    void ApplyStyle();

    int32_t maxLength = -1; // -1: no limit is sent
    bool multiline = false;
    bool horizontalScroll = false;
    bool verticalScroll = false;
    bool readOnly = false;
    bool numbersOnly = false;
    bool password = false;
    bool lowerCase = false; // ignored when upperCase
    bool upperCase = false;
    bool alignRight = false;
    bool alignCenter = false; // ignored when alignRight
    bool border = true;
    bool wordWrap = false; // a multi-line box without ES_AUTOHSCROLL wraps its lines
};

} // namespace VornUtility
