// Timers on the virtual clock, where times compare exactly: the interval, the next tick counted
// from a late one, and GetMessageW waiting for the next tick without a busy loop.
#include "CoreTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"

namespace coretest {
namespace {

using platform::headless::Advance;
using platform::headless::Now;
using platform::headless::ProcessPending;
using platform::headless::RunFor;

// Adds nothing to CoreTest; the tests drive the virtual clock through the headless backend's
// functions.
class TimerClock : public CoreTest {};

TEST_F(TimerClock, TicksEveryIntervalWithItsId)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    std::vector<uint64_t> times;
    Answers()[w] = [&times](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            EXPECT_EQ(wParam, WPARAM(7));
            times.push_back(Now());
        }
        return std::nullopt;
    };
    const uint64_t start = Now();
    EXPECT_EQ(SetTimer(w, 7, 30, nullptr), UINT_PTR(7));
    RunFor(29);
    EXPECT_TRUE(times.empty()) << "not before its interval";
    // Together 100 ms have passed, so ticks land exactly 30, 60 and 90 ms after start.
    RunFor(71);
    EXPECT_EQ(times, (std::vector<uint64_t>{start + 30, start + 60, start + 90}));
    EXPECT_TRUE(KillTimer(w, 7));
    RunFor(100);
    EXPECT_EQ(times.size(), 3u);
}

TEST_F(TimerClock, TheNextTickCountsFromTheLateOne)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetTimer(w, 7, 30, nullptr);
    // One tick is delivered 300 ms late, and the next is due 30 ms after that delivery, not at a
    // multiple of the interval from the start: at 329 it has not come, at 330 it has.
    Advance(300);
    ProcessPending();
    Advance(29);
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 1u);
    Advance(1);
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 2u);
}

TEST_F(TimerClock, GetMessageWaitsForTheNextTick)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    ProcessPending();
    const uint64_t start = Now();
    SetTimer(w, 3, 250, nullptr);
    MSG msg;
    // With nothing queued, GetMessageW moves the virtual clock straight to the timer's due time,
    // so the elapsed time is exactly 250 and GetTickCount reports the same clock cut to 32 bits.
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(Now(), start + 250);
    EXPECT_EQ(GetTickCount(), DWORD(start + 250));
    KillTimer(w, 3);
}

} // namespace
} // namespace coretest
