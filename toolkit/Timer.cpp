/*
 * Runs a periodic system timer on the parent's window, keyed by this element's id. The running
 * flag makes repeated Start or Stop calls do nothing.
 */
#include "toolkit/Timer.h"

#include "toolkit/ElementRegistry.h"

namespace VornUtility {

Timer::Timer(GUIElement* parentElement, int32_t milliseconds) : Child(nullptr), interval(milliseconds)
{
    parent = parentElement;
    kind = "timer";
    text = WIDE("timer");
    width = 50;
    height = 22;
}

Timer::~Timer() { Stop(); }

void Timer::Create()
{
    if (!created)
        CreateNativeWindow(0, WIDE("static"), WS_CHILD);
}

void Timer::Start()
{
    if (running)
        return;
    Create();
    // WindowProcedure finds this Timer again by looking up WM_TIMER's id in the registry.
    SetTimer(parent ? parent->handle : nullptr, UINT_PTR(id), UINT(interval), nullptr);
    running = true;
}

void Timer::Stop()
{
    if (!running)
        return;
    KillTimer(parent ? parent->handle : nullptr, UINT_PTR(id));
    running = false;
}

} // namespace VornUtility
