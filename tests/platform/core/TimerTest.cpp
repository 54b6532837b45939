// Timers on the virtual clock: the interval, no backlog after a slow tick, killing, ticks while
// disabled, and GetMessageW waiting for the next tick without a busy loop.
#include "CoreTestSupport.h"

namespace coretest {
namespace {

using platform::headless::Advance;
using platform::headless::ProcessPending;
using platform::headless::RunFor;

class Timers : public CoreTest {};

TEST_F(Timers, TicksEveryIntervalWithItsId)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    std::vector<uint64_t> times;
    Answers()[w] = [&times](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            EXPECT_EQ(wParam, WPARAM(7));
            times.push_back(platform::headless::Now());
        }
        return std::nullopt;
    };
    const uint64_t start = platform::headless::Now();
    EXPECT_EQ(SetTimer(w, 7, 30, nullptr), UINT_PTR(7));
    RunFor(29);
    EXPECT_TRUE(times.empty()) << "not before its interval";
    RunFor(71);
    EXPECT_EQ(times, (std::vector<uint64_t>{start + 30, start + 60, start + 90}));
    EXPECT_TRUE(KillTimer(w, 7));
    RunFor(100);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(Timers, SlowTickLeavesNoBacklog)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetTimer(w, 7, 30, nullptr);
    Advance(300); // the program was busy for ten intervals
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 1u);
    Advance(29);
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 1u) << "the next tick counts from the late one";
    Advance(1);
    ProcessPending();
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 2u);
}

TEST_F(Timers, DisabledWindowKeepsTicking)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    EnableWindow(w, FALSE);
    SetTimer(w, 7, 30, nullptr);
    RunFor(60);
    EXPECT_EQ(Messages(w, {WM_TIMER}).size(), 2u);
}

TEST_F(Timers, GetMessageWaitsForTheNextTickOnTheVirtualClock)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    platform::headless::ProcessPending();
    const uint64_t start = platform::headless::Now();
    SetTimer(w, 3, 250, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_EQ(platform::headless::Now(), start + 250);
    EXPECT_EQ(GetTickCount(), DWORD(start + 250));
    KillTimer(w, 3);
}

TEST_F(Timers, DestroyedWindowsTimersStop)
{
    const HWND w = TopLevel(WS_VISIBLE | WS_CAPTION);
    SetTimer(w, 1, 10, nullptr);
    DestroyWindow(w);
    EXPECT_FALSE(KillTimer(w, 1));
    EXPECT_EQ(RunFor(100), 0);
}

} // namespace
} // namespace coretest
