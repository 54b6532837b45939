// The timer: ticks on the virtual clock through the parent's window, one system timer however often
// Start runs, none after Stop or deletion.
#include "ToolkitTestSupport.h"

#include "toolkit/Timer.h"

#include <memory>

namespace {

using namespace VornUtility;
using toolkit_test::AdvanceClock;
using toolkit_test::CountingForm;
using toolkit_test::ToolkitTest;

class Timers : public ToolkitTest {};

int ticks = 0;
void CountTick(Timer*) { ++ticks; }

TEST_F(Timers, StartTwiceSetsOneTimerAndStopEndsTheTicks)
{
    CountingForm form;
    form.Create();
    Timer timer(&form, 30);
    timer.OnTick = &CountTick;
    ticks = 0;
    timer.Start();
    timer.Start();
    EXPECT_TRUE(timer.created);
    int32_t id = timer.id;
    AdvanceClock(95);
    EXPECT_EQ(ticks, 3);

    timer.Stop();
    timer.Stop();
    AdvanceClock(100);
    EXPECT_EQ(ticks, 3);

    timer.Start();
    EXPECT_EQ(timer.id, id) << "the same id again";
    AdvanceClock(31);
    EXPECT_EQ(ticks, 4);
}

TEST_F(Timers, ATimerWithoutHandlerTicksWithoutEffect)
{
    CountingForm form;
    form.Create();
    Timer timer(&form, 10);
    ticks = 0;
    timer.Start();
    AdvanceClock(25);
    EXPECT_TRUE(timer.running);
    EXPECT_TRUE(IsWindow(form.handle));

    // The ticks that passed unhandled were spent, not saved up: a handler set now sees only its own.
    timer.OnTick = &CountTick;
    AdvanceClock(10);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Timers, DeletingARunningTimerKillsItsSystemTimer)
{
    CountingForm form;
    form.Create();
    auto timer = std::make_unique<Timer>(&form, 30);
    timer->Start();
    int32_t id = timer->id;
    timer.reset();
    EXPECT_FALSE(KillTimer(form.handle, UINT_PTR(id))) << "already killed";
}

} // namespace
