/*
 * Builds and runs the about box. The constructor sets the frame flags, fonts, size and centring,
 * then opens the box over its owner. InitializeControls lays out the children from the client
 * size. The box and its children share AboutKeyPress, which climbs to the box through BoxOf, so
 * Enter or Escape closes it from any of them. The two link cells send left clicks through
 * AboutLinkDown to HandleLinkClick. The box deletes every control and font it made in
 * DestroyControls.
 */
#include "toolkit/dialogs/FormAbout.h"

#include "toolkit/ApplicationServices.h"
#include "toolkit/Button.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/PanelChildren.h"

namespace VornUtility {

namespace {

// A child resolves to its parent box and the box to itself. Anything else, such as a child whose
// parent is not a FormAbout, gives null, and the handlers then do nothing.
FormAbout* BoxOf(GUIElement* element)
{
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormAbout*>(element->parent);
    return dynamic_cast<FormAbout*>(element);
}

void OkClicked(GUIElement* element)
{
    if (auto* box = dynamic_cast<FormAbout*>(element->parent))
        box->HandleButtonClick(element);
}

// Styles a cell as a link with blue text, the hand cursor and the given font. It also installs the
// shared click and key handlers.
void MakeLink(CellControl* link, FontSpec* font)
{
    link->SetTextColour(RGB(0, 0, 255));
    link->SetTextAlign(0);
    link->SetHandCursor(true);
    link->SetFont(font);
    link->OnLeftButtonDown = AboutLinkDown;
    link->OnKeyPress = AboutKeyPress;
}

} // namespace

std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty())
        return text;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern))
        text.replace(at, pattern.size(), replacement);
    return text;
}

bool AboutKeyPress(GUIElement* element, int32_t code)
{
    if (FormAbout* box = BoxOf(element))
        return box->HandleKeyPress(code);
    // Without a box the key passes on unchanged.
    return true;
}

void AboutLinkDown(GUIElement* element, HWND, int32_t px, int32_t py)
{
    if (FormAbout* box = BoxOf(element))
        box->HandleLinkClick(element, px, py);
}

FormAbout::FormAbout(Form* ownerForm) : DialogForm(ownerForm ? ownerForm->instance : nullptr, true)
{
    modalFrame = true;
    topMost = false;
    minimizeBox = false;
    maximizeBox = false;
    font = new FontSpec("Arial", 14);
    fontTitle = new FontSpec("Arial", 16);
    fontTitle->bold = true;
    fontLink = new FontSpec("Arial", 16);
    fontLink->underline = true;
    width = 600;
    height = 300;
    // Centring uses the 600 by 300 size set just above, so the size must be set first.
    CenterOnScreen();
    GUIElement::SetText(std::string("Info..."));
    OnCreate = FormCreated;
    OnClosing = FormClosing;
    OnKeyPress = AboutKeyPress;
    OpenOver(ownerForm);
}

FormAbout::~FormAbout()
{
    // Each pointer is nulled after its delete, so a second call of DestroyControls deletes nothing
    // twice.
    DestroyControls();
}

void FormAbout::DestroyControls()
{
    delete picturePanel;
    picturePanel = nullptr;
    delete labelCopyright;
    labelCopyright = nullptr;
    delete picture;
    picture = nullptr;
    delete labelTitle;
    labelTitle = nullptr;
    delete noticeBox;
    noticeBox = nullptr;
    delete buttonOk;
    buttonOk = nullptr;
    delete fontTitle;
    fontTitle = nullptr;
    delete fontLink;
    fontLink = nullptr;
    delete linkWeb;
    linkWeb = nullptr;
    delete linkMail;
    linkMail = nullptr;
    delete font;
    font = nullptr;
}

void FormAbout::InitializeControls()
{
    // Example: a client area 584 wide with a 100-wide picture gives left 145 and lineWidth 584 -
    // 145 - 10 = 429.
    const int32_t w = GetClientWidth();
    const int32_t h = GetClientHeight();
    const int32_t left = pictureWidth + 45;
    const int32_t lineWidth = w - left - 10;

    picturePanel = new PanelChildren(this);
    picturePanel->SetBorder(true);
    picturePanel->SetSize(pictureWidth + 20, h - 20);
    picturePanel->SetPosition(10, 10);
    picturePanel->OnKeyPress = AboutKeyPress;
    picturePanel->Create();

    picture = new Image(picturePanel, pictureId);
    picture->SetSize(pictureWidth, pictureHeight);
    picture->SetPosition(5, 5);
    picture->Create();

    labelTitle = new Label(this, titleText);
    labelTitle->SetSize(lineWidth, 25);
    labelTitle->SetPosition(left, 10);
    labelTitle->SetFont(fontTitle);
    labelTitle->OnKeyPress = AboutKeyPress;
    labelTitle->Create();

    labelCopyright = new Label(this, copyrightText);
    labelCopyright->SetSize(lineWidth, 25);
    labelCopyright->SetPosition(left, 35);
    labelCopyright->SetFont(font);
    labelCopyright->OnKeyPress = AboutKeyPress;
    labelCopyright->Create();

    linkWeb = new CellControl(this);
    linkWeb->SetText(homeAddress);
    linkWeb->SetSize(150, 22);
    linkWeb->SetPosition(left, 55);
    MakeLink(linkWeb, fontLink);
    linkWeb->Create();

    linkMail = new CellControl(this);
    linkMail->SetText(ReplaceAll(homeAddress, webPrefix, mailPrefix));
    linkMail->SetSize(150, 22);
    linkMail->SetPosition(left + 160, 55);
    MakeLink(linkMail, fontLink);
    linkMail->Create();

    noticeBox = new TextBox(this, noticeText);
    // The notice fills the space from the links row down to the button row, so a client height of
    // 261 gives it a height of 116.
    noticeBox->SetSize(lineWidth, h - 145);
    noticeBox->SetPosition(left, 85);
    noticeBox->multiline = true;
    noticeBox->readOnly = true;
    noticeBox->verticalScroll = true;
    noticeBox->SetFont(font);
    noticeBox->OnKeyPress = AboutKeyPress;
    noticeBox->Create();

    buttonOk = new Button(this, "OK");
    buttonOk->SetSize(80, 25);
    // OK is centred under the text column: left 145 and lineWidth 429 give 145 + 214 - 40 = 319.
    buttonOk->SetPosition(left + lineWidth / 2 - buttonOk->width / 2, h - 50);
    buttonOk->OnClick = OkClicked;
    buttonOk->OnKeyPress = AboutKeyPress;
    buttonOk->Create();
    // Focus starts on OK, so Enter closes the box at once.
    buttonOk->Focus();
}

bool FormAbout::HandleKeyPress(int32_t key)
{
    // 13 and 27 are the Enter and Escape character codes. The false return keeps the character
    // from the control.
    if (key == 13 || key == 27) {
        HandleButtonClick(buttonOk);
        return false;
    }
    return true;
}

void FormAbout::HandleButtonClick(GUIElement* element)
{
    // Only this box's OK button closes it, and only while its window exists. Clearing created
    // after WM_CLOSE makes any later click return at once.
    if (!element || element != buttonOk || !created)
        return;
    SendMessageW(handle, WM_CLOSE, 0, 0);
    created = false;
}

void FormAbout::HandleLinkClick(GUIElement* element, int32_t, int32_t)
{
    if (element && element == linkWeb)
        OpenDocument(homeAddress);
    else if (element && element == linkMail)
        OpenDocument("mailto:" + linkMail->GetTextNarrow());
}

} // namespace VornUtility
