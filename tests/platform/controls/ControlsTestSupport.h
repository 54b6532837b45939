#pragma once
// A parent window that records what its controls tell it, and a script of steps for the moments a
// modal loop (menu, scroll bar, question box) waits for input. The system is driven through the
// test host, so the same cases run on our layer and on the system's.
#include "TestHost.h"
#include "toolkit/TextRules.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace controls_test {

using VornUtility::WideString;
using WideView = std::basic_string_view<WCHAR>;

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// What the parent answers for a message; return true when it answered (with `result`).
using ParentHook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Child(const WCHAR* cls, const WCHAR* text, DWORD style, int x, int y, int w, int h, int id,
               DWORD exStyle = 0);
    // Messages of one kind the parent received, in order.
    std::vector<Logged> Received(UINT msg) const;
    void ClearLog();
    // Queues steps for a modal loop that waits for input: a thread timer runs the next step at each
    // of its ticks, which any message loop dispatches once the input before it is handled.
    void WhenIdle(std::vector<std::function<void()>> steps);
    // Each step presses the next key.
    void KeysWhenIdle(const std::vector<UINT>& keys);
    WideString TextOf(HWND hwnd) const;
    // Types the characters (WM_CHAR each) and lets the field handle them.
    void TypeText(WideView text);
    void Press(UINT vk, UINT modifier = 0);

    HWND parent = nullptr;
};

// The log the parent window writes to.
std::vector<Logged>& ParentLog();
ParentHook& CurrentHook();

// 0x00RRGGBB of a system colour, as the test host reports pixels.
uint32_t Rgb(COLORREF colour);

constexpr int kButtonId = 7;

} // namespace controls_test
