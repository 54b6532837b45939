// Waiting for the page's input and handing it to the window manager. The wait suspends the program
// and gives the browser its turn (Asyncify) until input arrives or the deadline passes: a timer, no
// polling, so an idle page does nothing between the program's timers.
#include "platform/backends/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>

namespace platform::web {

namespace {

constexpr int kTextCapacity = int(sizeof(EventRecord::text) / sizeof(char16_t));

// The page's oldest input as the core's; false when nothing waits. Input for a window destroyed
// meanwhile is dropped.
bool NextInput(State& state, InputEvent& in)
{
    EventRecord record{};
    while (varnocle_web_next_event(&record, kTextCapacity)) {
        in = InputEvent{};
        in.kind = InputEvent::Kind(record.kind);
        if (record.window != 0) {
            auto it = state.windows.find(record.window);
            if (it == state.windows.end())
                continue;
            in.window = it->second.get();
        } else if (in.kind != InputEvent::Kind::HotKey) {
            continue;
        }
        in.vk = UINT(record.vk);
        in.repeat = record.repeat != 0;
        in.x = record.x;
        in.y = record.y;
        in.button = UINT(record.button);
        in.down = record.down != 0;
        in.wheel = record.wheel;
        in.modifiers = UINT(record.modifiers);
        in.text.assign(record.text, size_t(std::clamp(record.textLength, 0, kTextCapacity)));
        return true;
    }
    return false;
}

bool DeliverWaiting(State& state)
{
    bool delivered = false;
    InputEvent in;
    while (NextInput(state, in)) {
        DeliverInput(in);
        delivered = true;
    }
    return delivered;
}

} // namespace

uint64_t Now(Backend&)
{
    return uint64_t(emscripten_get_now());
}

void WaitEvents(Backend& self, uint64_t deadline)
{
    State& state = StateOf(self);
    for (;;) {
        if (DeliverWaiting(state))
            return;
        const uint64_t now = Now(self);
        if (now >= deadline)
            return;
        // The page resumes the program on its next input, or when the time is up (-1: no deadline).
        varnocle_web_wait(deadline == kNoDeadline ? -1.0 : double(deadline - now));
    }
}

bool ModifierHeld(Backend&, UINT vk)
{
    return varnocle_web_modifier_held(int(vk)) != 0;
}

} // namespace platform::web
