// What the main form does when the user acts on it: the buttons, the menu, the close request, and
// the two dialogs it opens.
#include "app/Branding.h"
#include "app/FormMain.h"

#include "toolkit/ApplicationServices.h"
#include "toolkit/Button.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"
#include "toolkit/dialogs/FormAbout.h"
#include "toolkit/dialogs/FormNamePlayer.h"

namespace MyGame {

using namespace VornUtility;

namespace {

bool Is(const GUIElement* element, const GUIElement* member)
{
    // A null member, such as a control not built yet, matches nothing.
    return element && member && element->id == member->id;
}

} // namespace

void FormMain::HandleButtonClick(GUIElement* element)
{
    // The Close button takes the Exit item's path, so both end in WM_CLOSE.
    if (Is(element, buttonClose)) {
        HandleMenuCommand(itemExit);
        return;
    }
    if (Is(element, buttonPlay)) {
        // The button's caption is the one record of whether a game runs.
        if (buttonPlay->GetTextNarrow() == "ABBANDONA")
            game.AbandonGame();
        else
            game.StartGame();
        return;
    }
    if (Is(element, buttonInfo))
        OpenAbout();
}

void FormMain::HandleMenuCommand(SubMenu* item)
{
    if (!item)
        return;
    // The checkable items are read after the click, so each option takes whatever state its item
    // shows then. The checks are independent and do not stop at a match.
    if (Is(item, itemJoystick))
        game.joystickEnabled = itemJoystick->IsChecked();
    if (Is(item, itemInfiniteLives))
        game.infiniteLives = itemInfiniteLives->IsChecked();
    if (Is(item, itemExit))
        SendMessageW(handle, WM_CLOSE, 0, 0);
    if (Is(item, itemHome))
        OpenDocument(HomeAddress);
    if (Is(item, itemGuide))
        OpenDocument(HelpAddress());
}

bool FormMain::CanClose()
{
    // Hot keys are released while the question is shown and registered again if the user stays. On
    // yes, the timer is stopped so no tick runs during the close.
    UnregisterHotKeys();
    if (!AskYesNo("Vuoi realmente uscire?", "Uscita")) {
        RegisterHotKeys();
        return false;
    }
    if (timer && timer->running)
        timer->Stop();
    return true;
}

void FormMain::OpenAbout()
{
    // Each call deletes the previous about form and builds a new one, so at most one exists.
    delete aboutForm;
    aboutForm = new FormAbout(this);
    aboutForm->pictureId = 1006;
    // The picture's frame is one pixel wider than the 163-pixel banner.
    aboutForm->pictureWidth = 164;
    aboutForm->pictureHeight = 50;
    aboutForm->titleText = std::string(ProductName) + " " + ProductVersion();
    aboutForm->copyrightText = std::string(CopyrightNotice);
    aboutForm->noticeText = std::string(FreewareNotice);
    aboutForm->homeAddress = std::string(HomeAddress);
    aboutForm->webPrefix = std::string(WebPrefix);
    aboutForm->mailPrefix = std::string(MailboxPrefix);
    aboutForm->Show();
}

void FormMain::OpenNameEntry()
{
    // As with the about form, the old name form is deleted first, so only one exists at a time.
    delete namePlayerForm;
    namePlayerForm = new FormNamePlayer(this, instance, "Classifica");
    namePlayerForm->OnDestroy = NameFormDestroyed;
    namePlayerForm->SetIcon(1005);
    namePlayerForm->SetPrompt("Inserisci il tuo nome:");
    // Centred over the main window.
    RECT own{};
    RECT box{};
    // The box is centred only when both windows have handles and both rectangles were read.
    // Example: a main window 640 wide at left 100 and a box 300 wide give x = 100 + (640 - 300) /
    // 2 = 270.
    if (handle && namePlayerForm->handle && GetWindowRect(handle, &own) && GetWindowRect(namePlayerForm->handle, &box)) {
        const int32_t boxWidth = box.right - box.left;
        const int32_t boxHeight = box.bottom - box.top;
        namePlayerForm->SetPosition(own.left + (own.right - own.left - boxWidth) / 2,
                                    own.top + (own.bottom - own.top - boxHeight) / 2);
    }
    namePlayerForm->Show();
}

} // namespace MyGame
