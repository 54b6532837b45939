/*
 * Implements the shared test helpers on the test host. A global gtest environment starts the host
 * before any test, and AdvanceClock and HoldShift drive the host's clock and keyboard. The pixel
 * helpers convert between COLORREF and the 0xRRGGBB words the host reads and writes. CountingForm
 * counts its hook calls, and ToolkitTest clears the toolkit's shared pointers and drains the queue
 * around each test.
 */
#include "ToolkitTestSupport.h"

#include "BitmapPixels.h"
#include "TestHost.h"
#include "toolkit/WindowProcedure.h"


namespace toolkit_test {

namespace {

// COLORREF keeps red in its low byte, while the host's words keep it in bits 16 to 23. Host word
// 0x112233 becomes RGB(0x11, 0x22, 0x33), stored as 0x00332211, and ToRgb turns it back.
COLORREF FromRgb(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
uint32_t ToRgb(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

// Starts the test host before the first window call of the program.
struct HostEnvironment : ::testing::Environment {
    void SetUp() override { testhost::Use(); }
};
// Registered during static initialisation, so gtest runs SetUp before the first test; gtest takes
// ownership of the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

} // namespace

bool PumpMessages()
{
    bool quit = false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is noted but not dispatched, and the loop goes on so the rest of the
        // queue is still handled.
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return quit;
}

void AdvanceClock(uint64_t milliseconds) { testhost::RunFor(milliseconds); }

void HoldShift(bool down)
{
    if (down)
        testhost::KeyDown(VK_LSHIFT);
    else
        testhost::KeyUp(VK_LSHIFT);
    // Pumped so the key change is handled before the caller sends its next message.
    PumpMessages();
}

std::vector<COLORREF> CaptureClient(HWND window, int& width, int& height)
{
    RECT client{};
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    MemoryCanvas canvas(width, height, RGB(1, 2, 3));
    // The window's DC covers its frame too: the client area starts at its offset in the window.
    HDC source = GetWindowDC(window);
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Example: a window whose frame starts at screen x 100 and whose client origin is at 108 is
    // copied from x 8 of the window DC.
    BitBlt(canvas.dc, 0, 0, width, height, source, origin.x - frame.left, origin.y - frame.top, SRCCOPY);
    ReleaseDC(window, source);
    return canvas.Pixels();
}

MemoryCanvas::MemoryCanvas(int canvasWidth, int canvasHeight, COLORREF fill) : width(canvasWidth), height(canvasHeight)
{
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    previous = SelectObject(dc, bitmap);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), ToRgb(fill));
    // CreateBitmap was given no bits, so the fill colour is written through the host.
    testhost::WriteBitmapPixels(bitmap, pixels);
}

MemoryCanvas::~MemoryCanvas()
{
    // The old object goes back into the DC before the bitmap is deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

std::vector<COLORREF> MemoryCanvas::Pixels() const
{
    int w = 0;
    int h = 0;
    std::vector<uint32_t> raw;
    testhost::ReadBitmapPixels(bitmap, w, h, raw);
    std::vector<COLORREF> colours;
    colours.reserve(raw.size());
    for (uint32_t rgb : raw)
        colours.push_back(FromRgb(rgb));
    return colours;
}

// Reads the whole bitmap on each call. Rows run top to bottom, so (79, 29) on an 80-wide canvas is
// index 29 * 80 + 79 = 2399.
COLORREF MemoryCanvas::At(int px, int py) const { return Pixels()[size_t(py) * size_t(width) + size_t(px)]; }

HBITMAP MakeBitmap(int bitmapWidth, int bitmapHeight, const std::vector<COLORREF>& pixels)
{
    HBITMAP bitmap = CreateBitmap(bitmapWidth, bitmapHeight, 1, 32, nullptr);
    std::vector<uint32_t> raw;
    raw.reserve(pixels.size());
    for (COLORREF c : pixels)
        raw.push_back(ToRgb(c));
    testhost::WriteBitmapPixels(bitmap, raw);
    return bitmap;
}

bool ClassRegistered(const VornUtility::WideString& name)
{
    WNDCLASSW again{};
    again.lpfnWndProc = DefWindowProcW;
    again.lpszClassName = name.c_str();
    // When the name was free, this call registers it with DefWindowProcW and answers false.
    return RegisterClassW(&again) == 0 && GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

CountingForm::CountingForm(bool dialogForm) : ApplicationForm(nullptr, dialogForm)
{
    // Room for the elements the tests place at their default position (100, 100).
    width = 400;
    height = 300;
    OnCreate = &VornUtility::FormCreated;
    OnClosing = &VornUtility::FormClosing;
}

void CountingForm::InitializeControls()
{
    ++initializeCalls;
    // Snapshots what Create has set by the time InitializeControls runs.
    createdDuringInitialize = created;
    handleDuringInitialize = handle;
}

bool CountingForm::CanClose()
{
    ++canCloseCalls;
    return closeAnswer;
}

void ToolkitTest::SetUp()
{
    VornUtility::mainWindowHandle = nullptr;
    VornUtility::scrollTarget = nullptr;
    VornUtility::activeForm = nullptr;
    VornUtility::activePanel = nullptr;
    PumpMessages();
}

void ToolkitTest::TearDown()
{
    PumpMessages();
    VornUtility::mainWindowHandle = nullptr;
}

} // namespace toolkit_test
