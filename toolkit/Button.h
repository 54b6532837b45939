#pragma once
// A push button, normally drawn by the toolkit itself (ownerDraw): the window procedure paints its
// background, frame, picture and text on WM_DRAWITEM and turns its clicks into OnClick.

#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class Drawing;

class Button : public Child, public CommandElement {
public:
    Button(GUIElement* parentElement, const std::string& caption);

    void Create() override;
    // Draws the picture left of the text and answers the x where the text starts, 0 without a picture.
    // The picture's y is not offset by the item's top: an owner-drawn item rectangle starts at 0.
    virtual int32_t DrawImage(Drawing& drawing, const RECT& item, bool pressed);

    bool ownerDraw = false;
    // Pictures are not owned by the button.
    HBITMAP bitmap = nullptr;
    HBITMAP disabledBitmap = nullptr;
    HICON icon = nullptr;
    HICON disabledIcon = nullptr;
};

} // namespace VornUtility
