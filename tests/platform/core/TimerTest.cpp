// Timers: their id, no backlog after a slow tick, killing, ticks while disabled, GetMessageW
// waiting for the next tick, and the timers of a destroyed window.
#include "CoreTestSupport.h"

namespace coretest {
namespace {

using testhost::Advance;
using testhost::Now;
using testhost::ProcessPending;
using testhost::RunFor;

class Timers : public CoreTest {};

TEST_F(Timers, TicksWithItsIdUntilKilled)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    std::vector<WPARAM> ids;
    Answers()[w] = [&ids](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            ids.push_back(wParam);
        return std::nullopt;
    };
    EXPECT_EQ(SetTimer(w, 7, 30, nullptr), UINT_PTR(7));
    RunFor(200);
    EXPECT_GE(ids.size(), 2u);
    EXPECT_EQ(ids, std::vector<WPARAM>(ids.size(), 7));
    EXPECT_TRUE(KillTimer(w, 7));
    const size_t ticks = ids.size();
    RunFor(100);
    EXPECT_EQ(ids.size(), ticks);
    EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(Timers, SlowTickLeavesNoBacklog)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetTimer(w, 7, 30, nullptr);
    ProcessPending();
    Log().clear();
    Advance(300); // the program was busy for ten intervals
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 1u);
    KillTimer(w, 7);
}

TEST_F(Timers, DisabledWindowKeepsTicking)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    EnableWindow(w, FALSE);
    SetTimer(w, 7, 30, nullptr);
    RunFor(200);
    EXPECT_GE(Messages(w, {WM_TIMER}).size(), 2u);
    KillTimer(w, 7);
}

TEST_F(Timers, GetMessageWaitsForTheNextTick)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    ProcessPending();
    const uint64_t start = Now();
    SetTimer(w, 3, 250, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, WM_TIMER, WM_TIMER));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, WPARAM(3));
    // The system's timers keep the clock's resolution (a tick of up to 16 ms).
    EXPECT_GE(Now() - start, 250u - 16u);
    KillTimer(w, 3);
}

TEST_F(Timers, DestroyedWindowsTimersStop)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetTimer(w, 1, 10, nullptr);
    DestroyWindow(w);
    EXPECT_FALSE(KillTimer(w, 1));
    RunFor(100);
    EXPECT_TRUE(Messages(w, {WM_TIMER}).empty());
}

} // namespace
} // namespace coretest
