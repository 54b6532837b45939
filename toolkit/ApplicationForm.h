#pragma once
// The base of the program's forms (the main form and the two dialogs). One OnCreate handler and one
// OnClosing handler serve all of them: they call InitializeControls and CanClose on whatever form
// they are given, through these virtual operations.

#include "toolkit/Form.h"

namespace VornUtility {

class ApplicationForm : public Form {
public:
    using Form::Form;

    // Builds the form's elements; run once, from OnCreate, while the window is being made.
    virtual void InitializeControls() = 0;
    // Answers a close request; false keeps the window open.
    virtual bool CanClose() = 0;
};

// Install as OnCreate: runs the form's InitializeControls.
void FormCreated(GUIElement* element, HWND window);
// Install as OnClosing: the form's CanClose; an element that is no ApplicationForm may close.
bool FormClosing(GUIElement* element);

} // namespace VornUtility
