#pragma once
// The base of a form opened over another one, its owner: the owner stays disabled from OpenOver
// until the dialog closes (or is deleted without closing, which Form's destructor answers).

#include "toolkit/ApplicationForm.h"

namespace VornUtility {

class DialogForm : public ApplicationForm {
public:
    using ApplicationForm::ApplicationForm;

    // Disables `ownerForm` (none: nothing), which must outlive the dialog.
    void OpenOver(Form* ownerForm);
    // Closes: the dialog's hot keys go, and the owner is enabled again once no other dialog of its
    // is open.
    bool CanClose() override;

    Form* owner = nullptr;
};

} // namespace VornUtility
