#pragma once
// The mix-in that makes an element clickable. The window procedure finds clickable elements by a
// run-time type test for it and calls OnClick with the element itself.

namespace VornUtility {

class GUIElement;

using ClickHandler = void (*)(GUIElement* element); // the result is ignored

class CommandElement {
public:
    ClickHandler OnClick = nullptr;
};

} // namespace VornUtility
