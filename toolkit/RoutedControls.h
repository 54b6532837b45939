#pragma once
// Controls this program never makes, kept only as far as the window procedure routes their
// notifications: each has the value and the handler the procedure reads or calls. They are made
// with the common creation steps under their system class names.

#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"

#include <cstdint>

namespace VornUtility {

class DatePicker;
class Calendar;
class NumericBox;
class TabControl;
class Slider;

using DateHandler = void (*)(GUIElement* element, SYSTEMTIME date);
using ValueHandler = void (*)(GUIElement* element, int32_t value);

class CheckBox : public Child, public CommandElement {
public:
    CheckBox(GUIElement* parentElement, const std::string& caption);
    void Create() override;
    bool checked = false;
};

class ComboBox : public Child, public CommandElement {
public:
    explicit ComboBox(GUIElement* parentElement);
    void Create() override;
    // The list closed or opened; false answers the notification with 1.
    virtual bool CloseUp();
    virtual bool DropDown();
};

class ListBox : public Child, public CommandElement {
public:
    explicit ListBox(GUIElement* parentElement);
    void Create() override;
};

class DatePicker : public Child {
public:
    explicit DatePicker(GUIElement* parentElement);
    void Create() override;
    SYSTEMTIME date{};
    DateHandler OnDateChanged = nullptr;
};

class Calendar : public Child {
public:
    explicit Calendar(GUIElement* parentElement);
    void Create() override;
    SYSTEMTIME date{};
    DateHandler OnDateChanged = nullptr;
};

class NumericBox : public Child {
public:
    explicit NumericBox(GUIElement* parentElement);
    void Create() override;
    int32_t minimum = 0;
    int32_t maximum = 100;
    ValueHandler OnValueChanged = nullptr;
};

class TabControl : public Child {
public:
    explicit TabControl(GUIElement* parentElement);
    void Create() override;
    ValueHandler OnSelectionChanged = nullptr;
};

class Slider : public Child {
public:
    explicit Slider(GUIElement* parentElement);
    void Create() override;
    int32_t value = 0;
    ValueHandler OnValueChanged = nullptr;
};

} // namespace VornUtility
