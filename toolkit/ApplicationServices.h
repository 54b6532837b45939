#pragma once
// The question box and the shell's "open" service, shared by the main form and the dialogs.

#include <string>

namespace VornUtility {

// A task-modal Yes/No question box with no owner; true exactly when the answer is Yes. Its own
// modal loop keeps dispatching the thread's messages (timers included) while it is open.
bool AskYesNo(const std::string& text, const std::string& caption);

// Opens a document or address with the shell's "open" verb; true when it was handed on.
bool OpenDocument(const std::string& target);

} // namespace VornUtility
