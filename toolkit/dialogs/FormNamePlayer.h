#pragma once
// The small form that asks for the player's name at the end of a game. A confirmed name (not empty,
// in capitals, at most 10 characters) goes into PlayerName; the owner learns that the form has gone
// through the OnDestroy handler it sets, and records the game then, under the previous name when
// the form was closed from its title bar. The owner is disabled while the form is open.

#include "toolkit/DialogForm.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class Button;
class Label;
class TextBox;

class FormNamePlayer : public DialogForm {
public:
    // Makes and shows the window at once; the owner must outlive the form.
    FormNamePlayer(Form* ownerForm, HINSTANCE moduleInstance, const std::string& caption);
    ~FormNamePlayer() override;

    void DestroyControls() override;

    void InitializeControls() override;
    virtual void ResizeControls();
    // Enter confirms and is swallowed; a character whose capital does not fit one byte is
    // refused; any other goes through.
    virtual bool HandleKeyPress(int32_t code);
    virtual void HandleKeyDown(int32_t key);
    virtual void HandleKeyUp(int32_t key);
    virtual void HandleButtonClick(GUIElement* element);

    void SetPrompt(const std::string& text);

    TextBox* nameBox = nullptr;
    Label* labelPrompt = nullptr;
    Button* buttonOk = nullptr;
    std::string prompt;
};

// The name form's key router, installed on the form and its text box.
bool NamePlayerKeyPress(GUIElement* element, int32_t code);

} // namespace VornUtility
