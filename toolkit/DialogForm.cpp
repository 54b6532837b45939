/*
 * OpenOver disables the owner and records the dialog; CanClose always allows closing after
 * releasing hot keys and the owner.
 */
#include "toolkit/DialogForm.h"

namespace VornUtility {

void DialogForm::OpenOver(Form* ownerForm)
{
    owner = ownerForm;
    if (owner)
        owner->DialogOpened(this);
}

bool DialogForm::CanClose()
{
    UnregisterHotKeys();
    if (owner)
        owner->DialogClosed(this);
    return true;
}

} // namespace VornUtility
