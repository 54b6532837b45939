/*
 * Gives each routed control a constructor that records parent and kind, and a Create that passes
 * its system class name to the common child creation with one shared style.
 */
#include "toolkit/RoutedControls.h"

namespace VornUtility {

namespace {

// Every routed control is a visible child that the Tab key can reach; only the check box adds a
// style.
constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Does only the part all these constructors share; only the check box also sets text.
template <typename Element>
void Host(Element& element, GUIElement* parentElement, const char* kindName)
{
    element.parent = parentElement;
    element.kind = kindName;
}

} // namespace

CheckBox::CheckBox(GUIElement* parentElement, const std::string& caption) : Child(nullptr)
{
    Host(*this, parentElement, "checkbox");
    text = ToWide(caption);
}

// BS_AUTOCHECKBOX lets the button toggle its own mark on each click.
void CheckBox::Create() { CreateNativeChild(0, WIDE("Button"), childStyle | BS_AUTOCHECKBOX); }

ComboBox::ComboBox(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "combobox"); }

void ComboBox::Create() { CreateNativeChild(0, WIDE("ComboBox"), childStyle); }

// Both return true, so neither notification is answered with 1.
bool ComboBox::CloseUp() { return true; }

bool ComboBox::DropDown() { return true; }

ListBox::ListBox(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "listbox"); }

void ListBox::Create() { CreateNativeChild(0, WIDE("ListBox"), childStyle); }

DatePicker::DatePicker(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "datepicker"); }

void DatePicker::Create() { CreateNativeChild(0, WIDE("SysDateTimePick32"), childStyle); }

Calendar::Calendar(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "calendar"); }

void Calendar::Create() { CreateNativeChild(0, WIDE("SysMonthCal32"), childStyle); }

NumericBox::NumericBox(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "numericbox"); }

// msctls_updown32 is the common up-down control class.
void NumericBox::Create() { CreateNativeChild(0, WIDE("msctls_updown32"), childStyle); }

TabControl::TabControl(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "tabcontrol"); }

void TabControl::Create() { CreateNativeChild(0, WIDE("SysTabControl32"), childStyle); }

Slider::Slider(GUIElement* parentElement) : Child(nullptr) { Host(*this, parentElement, "slider"); }

void Slider::Create() { CreateNativeChild(0, WIDE("msctls_trackbar32"), childStyle); }

} // namespace VornUtility
