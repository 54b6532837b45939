#pragma once
// Runs OnTick at a fixed period through a system timer on the parent's window, identified by the
// element's id. The hidden window it makes is never shown and is not needed for the ticks.

#include "toolkit/Child.h"

#include <cstdint>

namespace VornUtility {

class Timer;

using TickHandler = void (*)(Timer* timer);

class Timer : public Child {
public:
    Timer(GUIElement* parentElement, int32_t milliseconds);
    // Stops a running timer.
    ~Timer() override;

    void Create() override;
    // Makes the element when needed; a second Start sets no second timer.
    void Start();
    void Stop();

    bool running = false;
    int32_t interval = 0;
    TickHandler OnTick = nullptr;
};

} // namespace VornUtility
