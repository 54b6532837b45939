/*
 * Backs the controls tests with a registered parent window class whose procedure logs chosen
 * notifications into a shared log and then offers each message to a replaceable hook before
 * default handling. A thread timer runs queued script steps one per tick, so a modal loop that
 * pumps messages still runs them. Once the queue has stayed empty past a time limit, the timer
 * reports a failure, stops and posts a quit. SetUp resets the log, hook and queue and makes a
 * fresh focused parent. TearDown stops the timer, clears the queue and hook, destroys the parent
 * and drains leftover messages so nothing reaches the next test.
 */
#include "ControlsTestSupport.h"

#include <deque>
#include <utility>

namespace controls_test {

namespace {

// The time between two steps of a script: long enough for the desktop to show what the step before
// opened.
constexpr UINT kStepInterval = 50;
// A modal loop still waiting this long after the script ended is stuck.
constexpr uint64_t kStuckAfter = 5000;

// A function-local static, so the queue exists before the first timer tick whatever the order of
// initialisation; steps run front first.
std::deque<std::function<void()>>& Steps()
{
    static std::deque<std::function<void()>> steps;
    return steps;
}

// Id of the thread timer, 0 while none runs; WhenIdle, RunNextStep and TearDown all share it.
UINT_PTR feeder = 0;
// Host clock time of the last step run or queued, from which the stuck check measures.
uint64_t lastStep = 0;

// Callback of a thread timer with no window, so any message loop that dispatches, modal ones
// included, ends up calling it.
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (Steps().empty()) {
        // The loop counts as stuck only once more than kStuckAfter has passed on the host clock
        // since the last step; PostQuitMessage then breaks a waiting modal loop out instead of
        // leaving the test hanging.
        if (testhost::Now() - lastStep > kStuckAfter) {
            ADD_FAILURE() << "a modal loop waited for input after the script ended";
            KillTimer(nullptr, feeder);
            feeder = 0;
            PostQuitMessage(0);
        }
        return;
    }
    // The step leaves the queue before it runs, so a step that pumps messages and re-enters this
    // callback, or queues more steps, never runs itself twice.
    auto step = std::move(Steps().front());
    Steps().pop_front();
    step();
    // Stamped after the step, so a slow step does not count toward the stuck limit.
    lastStep = testhost::Now();
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_ENTERIDLE:
    case WM_ACTIVATE:
        // Logged before the hook runs, so a message the hook answers is still recorded.
        ParentLog().push_back(Logged{hwnd, msg, wParam, lParam});
        break;
    default:
        break;
    }
    if (CurrentHook()) {
        LRESULT result = 0;
        // A hook returning true has its result returned and default handling skipped; false falls
        // through to DefWindowProcW.
        if (CurrentHook()(hwnd, msg, wParam, lParam, result))
            return result;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

std::vector<Logged>& ParentLog()
{
    static std::vector<Logged> log;
    return log;
}

ParentHook& CurrentHook()
{
    static ParentHook hook;
    return hook;
}

uint32_t Rgb(COLORREF colour)
{
    // Repacks a COLORREF, which keeps red in its low byte, as 0x00RRGGBB; e.g. RGB(1,2,3) becomes
    // 0x010203.
    return uint32_t(GetRValue(colour)) << 16 | uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

void ControlsTest::SetUp()
{
    testhost::Use();
    // Registered once per process, since a second RegisterClassW of the same class name would
    // fail.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &ParentProc;
        // A system colour index plus one stands as the brush, per the WNDCLASS convention.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = WIDE("ControlsTestParent");
        ASSERT_NE(RegisterClassW(&wc), 0);
        registered = true;
    }
    // Cleared before the window is created, so the messages of its creation open the fresh log.
    ParentLog().clear();
    CurrentHook() = nullptr;
    Steps().clear();
    parent = CreateWindowExW(0, WIDE("ControlsTestParent"), WIDE("Test"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                             400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    testhost::FocusWindow(parent);
    testhost::ProcessPending();
}

void ControlsTest::TearDown()
{
    if (feeder)
        KillTimer(nullptr, feeder);
    feeder = 0;
    Steps().clear();
    CurrentHook() = nullptr;
    if (IsWindow(parent))
        DestroyWindow(parent);
    testhost::ProcessPending();
    MSG msg;
    // Drains whatever is still queued, e.g. a WM_QUIT posted by RunNextStep, so it cannot end the
    // next test's loops.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

HWND ControlsTest::Child(const WCHAR* cls, const WCHAR* text, DWORD style, int x, int y, int w, int h, int id,
                         DWORD exStyle)
{
    // The id travels in the HMENU argument, as a child window's id does, and comes back as LOWORD
    // of WM_COMMAND's wParam.
    HWND hwnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

std::vector<Logged> ControlsTest::Received(UINT msg) const
{
    std::vector<Logged> out;
    for (const Logged& l : ParentLog())
        if (l.msg == msg)
            out.push_back(l);
    return out;
}

void ControlsTest::ClearLog()
{
    ParentLog().clear();
}

void ControlsTest::WhenIdle(std::vector<std::function<void()>> steps)
{
    for (auto& step : steps)
        Steps().push_back(std::move(step));
    // Restarts the stuck clock, so the wait counts from this queueing rather than from an older
    // step.
    lastStep = testhost::Now();
    // Only one feeder timer runs at a time; new steps join the queue it already serves.
    if (!feeder)
        feeder = SetTimer(nullptr, 0, kStepInterval, &RunNextStep);
}

void ControlsTest::KeysWhenIdle(const std::vector<UINT>& keys)
{
    std::vector<std::function<void()>> steps;
    for (UINT key : keys)
        steps.push_back([key] { testhost::Key(key); });
    WhenIdle(std::move(steps));
}

WideString ControlsTest::TextOf(HWND hwnd) const
{
    const int length = GetWindowTextLengthW(hwnd);
    // One extra slot holds the terminator GetWindowTextW writes, and resize then drops it; empty
    // text gives a one-slot buffer and an empty result.
    WideString text(size_t(length) + 1, WCHAR(0));
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

void ControlsTest::TypeText(WideView text)
{
    testhost::Type(text);
    testhost::ProcessPending();
}

void ControlsTest::Press(UINT vk, UINT modifier)
{
    // The modifier is held only around the key and is released before pending messages run.
    if (modifier)
        testhost::KeyDown(modifier);
    testhost::Key(vk);
    if (modifier)
        testhost::KeyUp(modifier);
    testhost::ProcessPending();
}

} // namespace controls_test
