/*
 * Checks the static control: bitmap pictures set through STM_SETIMAGE, the frame of a bordered
 * picture, the background brush and colours the parent supplies through WM_CTLCOLORSTATIC, text
 * placement by the alignment styles, and STN_CLICKED notifications. Tests read results back from
 * the control's rectangles, the logged messages and the pixels the host presents. SolidBitmap
 * makes the test bitmaps. AnswerStaticWith installs a hook that answers WM_CTLCOLORSTATIC with a
 * chosen background, and InkColumns scans a painted label for the columns that differ from that
 * background.
 */
#include "ControlsTestSupport.h"

namespace controls_test {
namespace {

class StaticTest : public ControlsTest {
protected:
    // A colour bitmap filled with one colour.
    HBITMAP SolidBitmap(int w, int h, COLORREF colour)
    {
        // The bitmap is filled through a memory DC and deselected before the DC is deleted, so it
        // comes back unselected and the caller deletes it.
        HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT r{0, 0, w, h};
        FillRect(memory, &r, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
        return bitmap;
    }

    void AnswerStaticWith(COLORREF background)
    {
        CurrentHook() = [background](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
            if (msg != WM_CTLCOLORSTATIC)
                return false;
            // The function-local static keeps one brush across every call of the hook, and the
            // previous brush is deleted before a new one is made.
            static HBRUSH brush = nullptr;
            if (brush)
                DeleteObject(brush);
            brush = CreateSolidBrush(background);
            SetBkColor(reinterpret_cast<HDC>(wParam), background);
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            // result carries the brush handle as the message's LRESULT, which the control uses to
            // fill its background.
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        };
    }

    // The span of columns holding text pixels (darker than the background) in a label.
    std::pair<int, int> InkColumns(HWND label, int width, int height, uint32_t background)
    {
        int first = -1;
        int last = -1;
        // A column counts when any of its pixels differs from the background; first and last stay
        // -1 when no pixel differs.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (testhost::PresentedPixel(label, x, y) != background) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(StaticTest, SetImageFitsTheControlToTheBitmapAndReturnsThePreviousOne)
{
    HWND image = Child(WIDE("static"), WIDE(""), SS_BITMAP | SS_NOTIFY, 10, 10, 164, 60, 3);
    HBITMAP first = SolidBitmap(163, 50, RGB(0, 0, 255));
    HBITMAP second = SolidBitmap(20, 10, RGB(0, 255, 0));

    // The first STM_SETIMAGE returns 0 because no image was set before, and the control's client
    // shrinks from 164 x 60 to the bitmap's 163 x 50.
    EXPECT_EQ(SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    RECT rc;
    GetClientRect(image, &rc);
    EXPECT_EQ(rc.right, 163);
    EXPECT_EQ(rc.bottom, 50);
    testhost::ProcessPending();
    // Presented pixels read as 0xRRGGBB, so blue is 0x0000FF; the corners at 0,0 and 162,49 span
    // the whole bitmap.
    EXPECT_EQ(testhost::PresentedPixel(image, 0, 0), 0x0000FFu);
    EXPECT_EQ(testhost::PresentedPixel(image, 162, 49), 0x0000FFu);

    // The second set returns the first handle; the test deletes both bitmaps only after destroying
    // the control.
    EXPECT_EQ(SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
    DestroyWindow(image);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(StaticTest, ABorderedPictureKeepsItsFrameAroundTheBitmap)
{
    HWND image = Child(WIDE("static"), WIDE(""), SS_BITMAP | WS_BORDER, 10, 10, 100, 50, 3, WS_EX_CLIENTEDGE);
    HBITMAP bitmap = SolidBitmap(40, 30, RGB(255, 0, 0));
    // Setting a bitmap must not remove the frame added by WS_BORDER and WS_EX_CLIENTEDGE.
    SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    RECT client;
    RECT window;
    GetClientRect(image, &client);
    GetWindowRect(image, &window);
    // One-pixel border and two-pixel client edge on each side.
    EXPECT_EQ(window.right - window.left - client.right, 2 * 3);
    EXPECT_EQ(window.bottom - window.top - client.bottom, 2 * 3);
    DestroyWindow(image);
    DeleteObject(bitmap);
}

TEST_F(StaticTest, CtlColorStaticBrushPaintsTheBackground)
{
    AnswerStaticWith(RGB(0, 128, 0));
    HWND label = Child(WIDE("static"), WIDE("Nome"), SS_NOTIFY, 10, 10, 120, 30, 4);
    testhost::ProcessPending();
    // The label asks its parent for colours while it paints, and lParam names the label that
    // asked.
    EXPECT_FALSE(Received(WM_CTLCOLORSTATIC).empty());
    EXPECT_EQ(reinterpret_cast<HWND>(Received(WM_CTLCOLORSTATIC).back().lParam), label);
    // The bottom-right pixel at 119,29 being green shows that the brush filled the whole 120 x 30
    // client.
    EXPECT_EQ(testhost::PresentedPixel(label, 119, 29), 0x008000u);
}

TEST_F(StaticTest, AlignmentStylesPlaceTheText)
{
    AnswerStaticWith(RGB(255, 255, 255));
    struct Case {
        DWORD style;
        const char* name;
    };
    // Each label is 300 wide and the text is narrow, so the ink span tells the styles apart: left
    // starts before column 10, centre's middle lies within 6 of 150, and right ends past column
    // 290.
    for (const Case& c : {Case{SS_LEFT, "left"}, Case{SS_CENTER, "centre"}, Case{SS_RIGHT, "right"}}) {
        SCOPED_TRACE(c.name);
        HWND label = Child(WIDE("static"), WIDE("IIII"), c.style, 10, 10, 300, 24, 4);
        testhost::ProcessPending();
        const auto [first, last] = InkColumns(label, 300, 24, 0xFFFFFFu);
        ASSERT_GE(first, 0) << "the text was drawn";
        const int middle = (first + last) / 2;
        if (c.style == SS_LEFT)
            EXPECT_LT(first, 10);
        else if (c.style == SS_CENTER)
            EXPECT_NEAR(middle, 150, 6);
        else
            EXPECT_GT(last, 290);
        DestroyWindow(label);
    }
}

TEST_F(StaticTest, NotifyingLabelReportsClicksToItsParent)
{
    HWND label = Child(WIDE("static"), WIDE("Premi"), SS_NOTIFY, 10, 10, 120, 30, 4);
    testhost::ProcessPending();
    ClearLog();
    // A click on an SS_NOTIFY label sends exactly one WM_COMMAND, with id 4 in the low word,
    // STN_CLICKED in the high word and the label in lParam.
    testhost::Click(label, 5, 5);
    testhost::ProcessPending();
    const auto commands = Received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(4, STN_CLICKED));
    EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), label);
}

} // namespace
} // namespace controls_test
