#pragma once
// The program's one message loop: it runs from the moment the main form exists until its window
// (the toolkit's mainWindowHandle) is destroyed.

namespace VornUtility {

class Form;

// Returns when the quit message arrives. A dialog main form gets dialog-key navigation first.
void RunMessageLoop(Form* mainForm);

} // namespace VornUtility
