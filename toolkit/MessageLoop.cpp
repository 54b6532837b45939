#include "toolkit/MessageLoop.h"

#include "toolkit/Form.h"

namespace VornUtility {

void RunMessageLoop(Form* mainForm)
{
    MSG message{};
    // -1 (an error) keeps the loop going like any other message; only the quit message ends it.
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        if (mainForm && mainForm->dialog && IsDialogMessageW(mainForm->handle, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace VornUtility
