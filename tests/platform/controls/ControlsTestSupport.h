#pragma once
// A parent window that records what its controls tell it, on the headless backend, and a script
// of steps for the moments a modal loop (menu, scroll bar, question box) waits for input.
#include "platform/backends/headless/HeadlessControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace controls_test {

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
    // Queues steps for the idle moments of a modal loop; each idle moment runs the next one.
    void WhenIdle(std::vector<std::function<void()>> steps);
    // Each idle moment presses the next key, with the text it types ("" for none).
    using KeyPresses = std::vector<std::pair<UINT, const char16_t*>>;
    void KeysWhenIdle(const KeyPresses& keys);
    std::u16string TextOf(HWND hwnd) const;
    void TypeText(std::u16string_view text);
    void Press(UINT vk, UINT modifier = 0);

    HWND parent = nullptr;
};

// The log the parent window writes to.
std::vector<Logged>& ParentLog();
ParentHook& CurrentHook();

constexpr int kButtonId = 7;

} // namespace controls_test
