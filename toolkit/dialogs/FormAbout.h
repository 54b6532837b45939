#pragma once
// The about box: a picture, the program's name and version, a copyright line, links to the maker's
// web site and e-mail address, a read-only notice and "OK". The opener fills in every product
// value before showing it; the owner stays disabled while the box is open.

#include "toolkit/DialogForm.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class Button;
class CellControl;
class FontSpec;
class Image;
class Label;
class PanelChildren;
class TextBox;

class FormAbout : public DialogForm {
public:
    // Builds the box without its window and disables the owner, which must outlive the box.
    explicit FormAbout(Form* ownerForm);
    ~FormAbout() override;

    void DestroyControls() override;

    void InitializeControls() override;
    // Enter and Escape close the box and are swallowed.
    virtual bool HandleKeyPress(int32_t key);
    virtual void HandleButtonClick(GUIElement* element);
    virtual void HandleLinkClick(GUIElement* element, int32_t px, int32_t py);

    FontSpec* fontTitle = nullptr;
    FontSpec* fontLink = nullptr;
    Image* picture = nullptr;
    Label* labelTitle = nullptr;
    Label* labelCopyright = nullptr;
    PanelChildren* picturePanel = nullptr;
    TextBox* noticeBox = nullptr;
    Button* buttonOk = nullptr;
    CellControl* linkWeb = nullptr;
    CellControl* linkMail = nullptr;
    int32_t pictureId = 0;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    std::string titleText;
    std::string copyrightText;
    std::string noticeText;
    std::string homeAddress;
    // The e-mail link shows homeAddress with webPrefix replaced by mailPrefix.
    std::string webPrefix = "http://www.";
    std::string mailPrefix = "info@";
};

// Every occurrence of `pattern` replaced, searching from the start each time. The pattern must not
// be empty and must not occur in the replacement.
std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement);

// The about box's key-press and link handlers, installed on the box and its elements.
bool AboutKeyPress(GUIElement* element, int32_t code);
void AboutLinkDown(GUIElement* element, HWND window, int32_t px, int32_t py);

} // namespace VornUtility
