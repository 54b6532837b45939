/*
 * Shows a small dialog with a prompt label, a one-line name box and an OK button, and stores a
 * confirmed name in PlayerName. Window events reach free handler functions, which cast the element
 * back to the form and call its member handlers. Key presses typed in the box are routed to the
 * form before the box takes them. The controls are made in InitializeControls and deleted in
 * DestroyControls, which the destructor calls.
 */
#include "toolkit/dialogs/FormNamePlayer.h"

#include "leaderboard/PlayerName.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/dialogs/NameCharacters.h"

namespace VornUtility {

namespace {

// The most characters a name can have; it is set on the box as its length limit.
constexpr int32_t NameLength = 10;

void ResizeHandler(GUIElement* element)
{
    if (auto* form = dynamic_cast<FormNamePlayer*>(element))
        form->ResizeControls();
}

void KeyDownHandler(GUIElement* element, int32_t key)
{
    if (auto* form = dynamic_cast<FormNamePlayer*>(element))
        form->HandleKeyDown(key);
}

void KeyUpHandler(GUIElement* element, int32_t key)
{
    if (auto* form = dynamic_cast<FormNamePlayer*>(element))
        form->HandleKeyUp(key);
}

void OkClicked(GUIElement* element)
{
    // The click arrives with the button as the element, so the form is the button's parent.
    if (auto* form = dynamic_cast<FormNamePlayer*>(element->parent))
        form->HandleButtonClick(element);
}

} // namespace

bool NamePlayerKeyPress(GUIElement* element, int32_t code)
{
    // A key typed in the text box is handled by the box's parent form; for any element that is
    // neither a text box nor this form, true lets the key through untouched.
    if (dynamic_cast<TextBox*>(element))
        element = element->parent;
    else if (!dynamic_cast<FormNamePlayer*>(element))
        return true;
    auto* form = dynamic_cast<FormNamePlayer*>(element);
    if (!form)
        return true;
    return form->HandleKeyPress(code);
}

FormNamePlayer::FormNamePlayer(Form* ownerForm, HINSTANCE moduleInstance, const std::string& caption)
    : DialogForm(moduleInstance, true)
{
    topMost = false;
    minimizeBox = false;
    maximizeBox = false;
    OpenOver(ownerForm);
    width = 250;
    height = 150;
    GUIElement::SetText(caption);
    OnCreate = FormCreated;
    OnClosing = FormClosing;
    OnResize = ResizeHandler;
    OnKeyPress = NamePlayerKeyPress;
    OnKeyDown = KeyDownHandler;
    OnKeyUp = KeyUpHandler;
    // Create comes last, after every handler has been set.
    Create();
}

FormNamePlayer::~FormNamePlayer()
{
    DestroyControls();
}

void FormNamePlayer::DestroyControls()
{
    delete nameBox;
    nameBox = nullptr;
    delete labelPrompt;
    labelPrompt = nullptr;
    delete buttonOk;
    buttonOk = nullptr;
}

void FormNamePlayer::InitializeControls()
{
    const int32_t w = GetClientWidth();

    labelPrompt = new Label(this, prompt);
    labelPrompt->SetSize(w - 10, 25);
    labelPrompt->SetPosition(5, 5);
    labelPrompt->Create();

    nameBox = new TextBox(this, "");
    // The box takes the left half and the button starts 5 pixels right of the centre: with a
    // client width of 240, the box is 110 wide at x 5 and the button sits at x 125.
    nameBox->SetSize(w / 2 - 10, 25);
    nameBox->SetPosition(5, 35);
    nameBox->SetMaxLength(NameLength);
    // The box shows letters as capitals, which is why both the typed and the pasted checks test a
    // character's capital.
    nameBox->upperCase = true;
    nameBox->lowerCase = false;
    nameBox->ApplyStyle();
    nameBox->OnKeyPress = NamePlayerKeyPress;
    nameBox->Create();
    // Needs the box's window handle, so it must follow Create; pastes then pass through
    // NameBoxTakes, as typed keys pass through HandleKeyPress.
    FilterNamePastes(nameBox->handle);
    nameBox->Focus();

    buttonOk = new Button(this, "OK");
    buttonOk->SetSize(80, 25);
    buttonOk->SetPosition(w / 2 + 5, 35);
    buttonOk->OnClick = OkClicked;
    buttonOk->Create();
}

void FormNamePlayer::ResizeControls() {}

bool FormNamePlayer::HandleKeyPress(int32_t code)
{
    // 13 is Enter: it acts as a click on OK, and false keeps it out of the box.
    if (code == 13) {
        HandleButtonClick(buttonOk);
        return false;
    }
    // Refused as an eleventh character is: the name is stored one byte a character.
    return CapitalFitsOneByte(WCHAR(code));
}

void FormNamePlayer::HandleKeyDown(int32_t) {}

void FormNamePlayer::HandleKeyUp(int32_t) {}

void FormNamePlayer::HandleButtonClick(GUIElement* element)
{
    // Only the OK button, matched by id, confirms, and only while the box exists.
    if (!element || !buttonOk || element->id != buttonOk->id || !nameBox)
        return;
    const std::string name = nameBox->GetTextNarrow();
    // An empty name keeps the form open.
    if (name.empty())
        return;
    PlayerName = name;
    SendMessageW(handle, WM_CLOSE, 0, 0);
    // Marks the form as gone, so a later SetPrompt only stores the text and no longer touches the
    // label.
    created = false;
}

void FormNamePlayer::SetPrompt(const std::string& value)
{
    prompt = value;
    // Before the form is created the text is only kept; InitializeControls hands it to the label
    // when it makes it.
    if (created && labelPrompt)
        labelPrompt->SetText(prompt);
}

} // namespace VornUtility
