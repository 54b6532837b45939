// Panels, image frames and cells: class names and ids, styles, scroll range, page and requests, the
// tile copy and the text placement, read back from the windows.
#include "ToolkitTestSupport.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Label.h"
#include "toolkit/drawing/Drawing.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"
#include "toolkit/panels/PanelChildren.h"

namespace {

using namespace VornUtility;
using toolkit_test::CaptureClient;
using toolkit_test::ClassRegistered;
using toolkit_test::CountingForm;
using toolkit_test::MemoryCanvas;
using toolkit_test::ToolkitTest;

// Panels, image frames and cells are created on a live CountingForm and read back from their
// windows: class names, style bits, scroll information and captured pixels. Each panel registers
// its own class named after the id counter before it takes its id. Scroll messages move the
// position within a range of 0 to 100 with a page of 10 by default and pass the requested step,
// negated and unclamped, to OnVScroll or OnHScroll. An ImageFrame copies one square tile of its
// sheet with black as transparent, and a CellControl centres its line by the font's height,
// checked pixel for pixel against a Drawing on a memory canvas.
class Panels : public ToolkitTest {};

TEST_F(Panels, EachPanelRegistersAClassOfItsOwnNamedAfterTheIdCounter)
{
    CountingForm form;
    form.Create();
    // Class names follow the counter before each id: the first panel's class uses first.id - 1 and
    // the second's uses first.id.
    PanelChildren first(&form), second(&form);
    first.Create();
    second.Create();
    EXPECT_EQ(first.ClassName(), WIDE("PanelChildren") + NumberWideText(first.id - 1));
    EXPECT_EQ(second.ClassName(), WIDE("PanelChildren") + NumberWideText(first.id));
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_TRUE(ClassRegistered(second.ClassName()));
    EXPECT_EQ(ElementRegistry::FindByHandle(second.handle), &second);
}

TEST_F(Panels, StylesFollowTheFlagsAndSetBorderRewritesALivePanel)
{
    CountingForm form;
    form.Create();
    PanelChildren scrolling(&form), cell(&form);
    // The flags set before Create give a style with both scroll bars, and border gives
    // WS_EX_CLIENTEDGE.
    scrolling.verticalScroll = true;
    scrolling.horizontalScroll = true;
    scrolling.border = true;
    scrolling.Create();
    EXPECT_EQ(DWORD(GetWindowLongW(scrolling.handle, GWL_STYLE)), 0x50B10000u);
    EXPECT_EQ(DWORD(GetWindowLongW(scrolling.handle, GWL_EXSTYLE)), DWORD(WS_EX_CLIENTEDGE));

    CellControl text(&form);
    text.Create();
    EXPECT_EQ(DWORD(GetWindowLongW(text.handle, GWL_STYLE)), 0x50000000u) << "a cell is no tab stop";
    // On a live cell SetBorder adds 0x00800000 to the style and leaves the extended style at 0.
    text.SetBorder(true);
    EXPECT_EQ(DWORD(GetWindowLongW(text.handle, GWL_STYLE)), 0x50800000u);
    EXPECT_EQ(DWORD(GetWindowLongW(text.handle, GWL_EXSTYLE)), 0u) << "the extended style is not touched";
}

// Record the last delta passed to each scroll handler.
int vScrolled = 0;
int hScrolled = 0;
void RecordV(PanelChildren*, int32_t delta) { vScrolled = delta; }
void RecordH(PanelChildren*, int32_t delta) { hScrolled = delta; }

TEST_F(Panels, DefaultLimitsGiveAPageOfTenAndClampAtNinetyOne)
{
    CountingForm form;
    form.Create();
    PanelChildren panel(&form);
    panel.verticalScroll = true;
    panel.horizontalScroll = true;
    panel.OnVScroll = &RecordV;
    panel.OnHScroll = &RecordH;
    panel.Create();

    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(panel.handle, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_EQ(info.nPage, 10u);

    // From 90 a page down asks for 10 more, but the position clamps at 91, which is 100 - 10 + 1,
    // and the handler gets -10.
    SetScrollPos(panel.handle, SB_VERT, 90, TRUE);
    vScrolled = 0;
    EXPECT_EQ(SendMessageW(panel.handle, WM_VSCROLL, SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(GetScrollPos(panel.handle, SB_VERT), 91);
    EXPECT_EQ(vScrolled, -10) << "the handler gets the requested, unclamped step";

    SendMessageW(panel.handle, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetScrollPos(panel.handle, SB_VERT), 0) << "vertical code 6 goes to the minimum";

    SetScrollPos(panel.handle, SB_HORZ, 40, TRUE);
    hScrolled = 12345;
    // SB_LEFT has the same code as SB_TOP, yet the horizontal bar ignores it: its position stays
    // 40 and its handler does not run.
    SendMessageW(panel.handle, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(GetScrollPos(panel.handle, SB_HORZ), 40) << "horizontal code 6 leaves the position";
    EXPECT_EQ(hScrolled, 12345) << "and runs no handler";
    // A line to the right moves by 1 and passes -1 to the handler.
    SendMessageW(panel.handle, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(GetScrollPos(panel.handle, SB_HORZ), 41);
    EXPECT_EQ(hScrolled, -1);
}

TEST_F(Panels, NewLimitsSetTheRangeAndPageOfEveryBarSwitchedOn)
{
    CountingForm form;
    form.Create();
    PanelChildren panel(&form);
    panel.verticalScroll = true;
    panel.Create();
    // The expected pages equal a tenth of the span: 100 / 10 = 10 by default and 55 / 10 = 5 here
    // in integer division.
    panel.SetScrollLimits(20, 75);
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(panel.handle, SB_VERT, &info);
    EXPECT_EQ(info.nMin, 20);
    EXPECT_EQ(info.nMax, 75);
    EXPECT_EQ(info.nPage, 5u);
}

TEST_F(Panels, AnImageFrameShowsItsTileOfTheSheet)
{
    CountingForm form;
    form.Create();
    // Every pixel of the sheet is distinct and none is black: red = x, green = y, blue = 1.
    std::vector<COLORREF> pixels;
    for (int py = 0; py < 27; ++py)
        for (int px = 0; px < 135; ++px)
            pixels.push_back(RGB(px, py, 1));
    HBITMAP sheet = toolkit_test::MakeBitmap(135, 27, pixels);
    // Tile 3 of a sheet of 27-wide tiles starts at x 81, so the frame's first row runs from
    // RGB(81, 0, 1) to RGB(107, 0, 1).
    ImageFrame frame(&form, sheet, 3);
    frame.x = 10;
    frame.y = 10;
    frame.width = 27;
    frame.height = 27;
    frame.Create();
    InvalidateRect(frame.handle, nullptr, TRUE);
    UpdateWindow(frame.handle);

    int w = 0, h = 0;
    auto shown = CaptureClient(frame.handle, w, h);
    ASSERT_EQ(w, 27);
    ASSERT_EQ(h, 27);
    EXPECT_EQ(shown[0], RGB(81, 0, 1));
    EXPECT_EQ(shown[26], RGB(107, 0, 1));
    EXPECT_EQ(shown[size_t(26) * 27 + 26], RGB(107, 26, 1));
    DeleteObject(sheet);
}

TEST_F(Panels, BlackTilePixelsShowTheFramesBackground)
{
    CountingForm form;
    form.Create();
    // The first pixel is black and the second is not, so only the first should show the frame's
    // background.
    HBITMAP sheet = toolkit_test::MakeBitmap(2, 1, {0, RGB(9, 9, 200)});
    ImageFrame frame(&form, sheet, 0);
    frame.width = 2;
    frame.height = 1;
    frame.backColor = RGB(0, 90, 0);
    frame.Create();
    InvalidateRect(frame.handle, nullptr, TRUE);
    UpdateWindow(frame.handle);
    int w = 0, h = 0;
    auto shown = CaptureClient(frame.handle, w, h);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], RGB(0, 90, 0));
    EXPECT_EQ(shown[1], RGB(9, 9, 200));
    DeleteObject(sheet);
}

TEST_F(Panels, ACellCentresItsTextLineByTheFontsHeight)
{
    CountingForm form;
    form.Create();
    FontSpec font("Arial", 16);
    CellControl cell(&form);
    cell.width = 200;
    cell.height = 25;
    cell.backColor = RGB(255, 255, 255);
    cell.textColour = RGB(0, 0, 255);
    cell.textAlign = 0;
    cell.SetFont(&font);
    // These fields are set after SetFont, yet the reference is drawn with the FontSpec, so the
    // font given to SetFont must decide the drawing.
    cell.fontName = "Liberation Mono";
    cell.fontSize = 30;
    cell.Create();
    cell.SetText(std::string("Livello 1"));
    UpdateWindow(cell.handle);
    int w = 0, h = 0;
    auto shown = CaptureClient(cell.handle, w, h);

    // The same text drawn by hand where the cell must put it.
    Label owner(nullptr, "reference");
    MemoryCanvas reference(200, 25, RGB(255, 255, 255));
    Drawing drawing(&owner);
    drawing.AttachDC(reference.dc);
    int32_t textHeight = drawing.TextHeight(&font);
    // The line is centred vertically: with a text height of 19 the top is (25 - 19) / 2 = 3, and
    // the box keeps 25 - top rows.
    int32_t top = (25 - textHeight) / 2;
    drawing.PaintText(0, top, 200, 25 - top, WIDE("Livello 1"), 0, RGB(0, 0, 255), &font);
    // The whole captured client area must match the reference pixel for pixel.
    EXPECT_EQ(shown, reference.Pixels()) << "text at y " << top << " in the element's font";
}

int paints = 0;
void CountPaint(GUIElement*) { ++paints; }

TEST_F(Panels, SettingTheSameTextAgainStillRepaintsTheCell)
{
    CountingForm form;
    form.Create();
    CellControl cell(&form);
    cell.OnPaint = &CountPaint;
    cell.Create();
    UpdateWindow(cell.handle);
    // Counted only after the first paint, so each SetText adds one paint even when the text is the
    // same.
    paints = 0;
    cell.SetText(std::string("same"));
    UpdateWindow(cell.handle);
    cell.SetText(std::string("same"));
    UpdateWindow(cell.handle);
    EXPECT_EQ(paints, 2);
}

} // namespace
