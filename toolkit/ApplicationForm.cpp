/*
 * Routes the shared OnCreate and OnClosing handlers to an ApplicationForm's virtual operations,
 * found by a run-time type test.
 */
#include "toolkit/ApplicationForm.h"

namespace VornUtility {

void FormCreated(GUIElement* element, HWND)
{
    if (auto* form = dynamic_cast<ApplicationForm*>(element))
        form->InitializeControls();
}

bool FormClosing(GUIElement* element)
{
    if (auto* form = dynamic_cast<ApplicationForm*>(element))
        return form->CanClose();
    return true;
}

} // namespace VornUtility
