#pragma once
// Fixtures for the toolkit's tests on the headless backend: a form that counts its create and close
// calls, message pumping, and reading back what a window or a memory context shows.

#include <windows.h>

#include "toolkit/ApplicationForm.h"
#include "toolkit/TextRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace toolkit_test {

// Dispatches every message waiting in the queue (a quit message included) and reports whether a
// quit message was among them.
bool PumpMessages();

// Lets virtual time pass with the message loop running; timers fire on the way.
void AdvanceClock(uint64_t milliseconds);

// Holds or releases the left Shift key, as the host reports it.
void HoldShift(bool down);

// The client pixels of a window as COLORREF values (0x00BBGGRR), rows top to bottom.
std::vector<COLORREF> CaptureClient(HWND window, int& width, int& height);

// A colour bitmap selected into a memory context, filled with one colour.
class MemoryCanvas {
public:
    MemoryCanvas(int canvasWidth, int canvasHeight, COLORREF fill);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    COLORREF At(int px, int py) const;
    std::vector<COLORREF> Pixels() const;

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;

private:
    HGDIOBJ previous = nullptr;
};

// A bitmap of the given COLORREF pixels (rows top to bottom).
HBITMAP MakeBitmap(int bitmapWidth, int bitmapHeight, const std::vector<COLORREF>& pixels);

// Whether a window class of this name is registered: registering the name again is refused.
bool ClassRegistered(const VornUtility::WideString& name);

// The form the tests build on: InitializeControls and CanClose are counted, CanClose answers
// `closeAnswer`. Handlers are the shared ones of the toolkit.
class CountingForm : public VornUtility::ApplicationForm {
public:
    explicit CountingForm(bool dialogForm = false);
    void InitializeControls() override;
    bool CanClose() override;

    int initializeCalls = 0;
    bool createdDuringInitialize = true;
    HWND handleDuringInitialize = nullptr;
    int canCloseCalls = 0;
    bool closeAnswer = true;
};

// Every test starts with no main window, so the first form it makes becomes the main window, and
// ends with the queue drained.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace toolkit_test
