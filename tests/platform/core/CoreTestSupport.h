#pragma once
// A fixture for window-manager tests, on our layer and on the system's: a recording window
// procedure, a registered test class, and the message sequences it saw, compared in order and with
// absences. The system is driven through the test host.

#include "TestHost.h"
#include "toolkit/TextRules.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

using VornUtility::WideString;
using WideView = std::basic_string_view<WCHAR>;

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the recording procedure saw, in order.
std::vector<Seen>& Log();
// Per-window answers: return a value to answer the message instead of DefWindowProcW.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
std::map<HWND, Answer>& Answers();
// Answers for a window that does not exist yet (during CreateWindowExW), used for every window.
extern Answer creationAnswer;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The messages `hwnd` saw (any window when null), keeping only those in `keep` (all when empty).
std::vector<UINT> Messages(HWND hwnd, const std::vector<UINT>& keep = {});
std::string Names(const std::vector<UINT>& messages);

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A registered class of the recording procedure, with CS_DBLCLKS and the given style bits.
    LPCWSTR RecordingClass(UINT style = 0, HBRUSH background = nullptr);
    HWND TopLevel(DWORD style = WS_CAPTION | WS_SYSMENU, HWND owner = nullptr, RECT rect = {100, 100, 400, 300});
    HWND Child(HWND parent, int id, RECT rect, DWORD style = WS_VISIBLE, LPCWSTR windowClass = nullptr);

    std::vector<HWND> created;
    std::vector<WideString> classNames;
};

#define EXPECT_MESSAGES(got, expected) EXPECT_EQ(coretest::Names(got), coretest::Names(expected))

} // namespace coretest
