/*
 * Tests owner-drawn and plain push buttons through what their parent sees. The fixture's helpers
 * set CurrentHook to a handler that answers WM_CTLCOLORBTN and WM_DRAWITEM like a toolkit would,
 * or records draw states. They also read the logged WM_COMMAND notifications. Each test makes a
 * button with Child and drives mouse, keys, focus and time through testhost. ProcessPending
 * delivers the queued messages, and the test then checks the recorded states, notification codes
 * or presented pixels.
 */
#include "ControlsTestSupport.h"

#include <algorithm>

namespace controls_test {
namespace {

class ButtonTest : public ControlsTest {
protected:
    HWND OwnerDrawn(const WCHAR* text = WIDE("GIOCA"))
    {
        // Always id kButtonId, which ClickCodes requires. A second button made here shares the id,
        // so a test must keep the two apart by handle or position.
        return Child(WIDE("Button"), text, WS_TABSTOP | BS_OWNERDRAW, 20, 20, 100, 40, kButtonId);
    }

    // The parent paints the button as the toolkit does: colours chosen in WM_CTLCOLORBTN, then a
    // fill with the DC's background colour during WM_DRAWITEM.
    void AnswerLikeTheToolkit(COLORREF text, COLORREF back)
    {
        CurrentHook() = [text, back](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (msg == WM_CTLCOLORBTN) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, text);
                SetBkColor(dc, back);
                // NULL_BRUSH adds no fill of its own, so the colour on screen comes only from the
                // WM_DRAWITEM fill below.
                result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
                return true;
            }
            if (msg == WM_DRAWITEM) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                // The fill uses the DC's background colour. That is the colour chosen in
                // WM_CTLCOLORBTN only if both messages use one DC, which the first test checks.
                // The brush is deleted right after use.
                HBRUSH brush = CreateSolidBrush(GetBkColor(item->hDC));
                FillRect(item->hDC, &item->rcItem, brush);
                DeleteObject(brush);
                result = TRUE;
                return true;
            }
            return false;
        };
    }

    // The states of the draw-item records the parent receives from now on (the record lives on
    // the sender's stack, so it is read while the message is being handled).
    void WatchDrawStates()
    {
        // Earlier records are dropped, so LastDrawState sees only draws from now on.
        states.clear();
        CurrentHook() = [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
            if (msg != WM_DRAWITEM)
                return false;
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            states.emplace_back(item->hwndItem, item->itemState);
            result = TRUE;
            return true;
        };
    }

    // Searches newest first, so the most recent draw of this button wins. With no draw at all it
    // records a test failure and returns 0.
    UINT LastDrawState(HWND button)
    {
        for (auto it = states.rbegin(); it != states.rend(); ++it)
            if (it->first == button)
                return it->second;
        ADD_FAILURE() << "the button was not drawn";
        return 0;
    }

    std::vector<std::pair<HWND, UINT>> states;

    // Every logged WM_COMMAND must carry kButtonId and this button's handle. The codes come back
    // in the order received, e.g. BN_CLICKED then BN_DBLCLK.
    std::vector<WORD> ClickCodes(HWND button)
    {
        std::vector<WORD> codes;
        for (const Logged& l : Received(WM_COMMAND)) {
            EXPECT_EQ(LOWORD(l.wParam), kButtonId);
            EXPECT_EQ(reinterpret_cast<HWND>(l.lParam), button);
            codes.push_back(HIWORD(l.wParam));
        }
        return codes;
    }
};

TEST_F(ButtonTest, EachPaintAsksForColoursThenDrawsWithTheSameDeviceContext)
{
    // The draw-item record points to stack memory of the sender; keep what we need as it arrives.
    std::vector<UINT> order;
    HDC colourDc = nullptr;
    DRAWITEMSTRUCT seen{};
    COLORREF textInDraw = 0;
    CurrentHook() = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (msg == WM_CTLCOLORBTN) {
            order.push_back(msg);
            colourDc = reinterpret_cast<HDC>(wParam);
            SetTextColor(colourDc, RGB(255, 255, 255));
            SetBkColor(colourDc, RGB(200, 0, 0));
            result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
            return true;
        }
        if (msg == WM_DRAWITEM) {
            order.push_back(msg);
            // The record is copied here because lParam points at memory that is only valid during
            // this message.
            seen = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            textInDraw = GetTextColor(seen.hDC);
            result = TRUE;
            return true;
        }
        return false;
    };
    HWND button = OwnerDrawn();
    UpdateWindow(button);

    // The system may ask for colours to erase first; the drawing comes right after the colours it uses.
    ASSERT_GE(order.size(), 2u);
    // All but the last entry must be colour requests. {CTLCOLOR, CTLCOLOR, DRAWITEM} passes, while
    // {CTLCOLOR, DRAWITEM, DRAWITEM} fails.
    EXPECT_EQ(std::vector<UINT>(order.begin(), order.end() - 1), std::vector<UINT>(order.size() - 1, WM_CTLCOLORBTN));
    EXPECT_EQ(order.back(), UINT(WM_DRAWITEM));
    // The same DC, still holding white text, shows that the colours set in WM_CTLCOLORBTN are what
    // the drawing works with.
    EXPECT_EQ(seen.hDC, colourDc);
    EXPECT_EQ(textInDraw, RGB(255, 255, 255));
    EXPECT_EQ(seen.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(seen.CtlID, UINT(kButtonId));
    EXPECT_EQ(seen.hwndItem, button);
    EXPECT_EQ(seen.itemAction, UINT(ODA_DRAWENTIRE));
    // rcItem is in the button's own coordinates: from 0,0 to its 100 x 40 size, not its place at
    // 20,20 in the parent.
    EXPECT_EQ(seen.rcItem.left, 0);
    EXPECT_EQ(seen.rcItem.top, 0);
    EXPECT_EQ(seen.rcItem.right, 100);
    EXPECT_EQ(seen.rcItem.bottom, 40);
}

TEST_F(ButtonTest, OwnerDrawingLandsOnTheScreenInTheParentsColours)
{
    AnswerLikeTheToolkit(RGB(255, 255, 255), RGB(200, 0, 0));
    HWND button = OwnerDrawn();
    testhost::ProcessPending();
    // A point inside the button. 0xC80000 is the background RGB(200, 0, 0) written as 0xRRGGBB.
    EXPECT_EQ(testhost::PresentedPixel(button, 50, 2), 0xC80000u);
}

TEST_F(ButtonTest, DrawItemStatesFollowPressFocusAndEnabling)
{
    HWND button = OwnerDrawn();
    HWND other = OwnerDrawn(WIDE("Info"));
    // Moved clear of the first button, so the press at (10, 10) reaches only that one. Focus
    // starts on the other button, so the press has to move it.
    SetWindowPos(other, nullptr, 200, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetFocus(other);
    testhost::ProcessPending();
    // Installed after the first paints were delivered, so only draws caused by the steps below are
    // recorded.
    WatchDrawStates();

    testhost::MouseDown(button, 10, 10);
    testhost::ProcessPending();
    // The press both selects the button and gives it the focus.
    EXPECT_EQ(LastDrawState(button) & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_SELECTED | ODS_FOCUS));

    testhost::MouseUp(button, 10, 10);
    testhost::ProcessPending();
    // Releasing clears the selection while the focus stays.
    EXPECT_EQ(LastDrawState(button) & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_FOCUS));

    SetFocus(other);
    testhost::ProcessPending();
    EXPECT_EQ(LastDrawState(button) & ODS_FOCUS, 0u) << "the button that lost the focus is drawn without it";

    EnableWindow(button, FALSE);
    // Cleared so the state read below comes from the repaint after disabling.
    states.clear();
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    EXPECT_EQ(LastDrawState(button) & ODS_DISABLED, UINT(ODS_DISABLED));
}

TEST_F(ButtonTest, ClicksReportBnClickedOnlyWhenReleasedInside)
{
    HWND button = OwnerDrawn();
    testhost::ProcessPending();
    ClearLog();

    testhost::Click(button, 30, 20);
    testhost::ProcessPending();
    EXPECT_EQ(ClickCodes(button), (std::vector<WORD>{BN_CLICKED}));

    ClearLog();
    // Time well past the 50 that makes the next test's second click a double click, so this press
    // starts fresh.
    testhost::Advance(1000);
    testhost::MouseDown(button, 30, 20);
    testhost::MouseMove(button, 300, 200);
    testhost::MouseUp(button, 300, 200);
    testhost::ProcessPending();
    EXPECT_TRUE(ClickCodes(button).empty()) << "a press dragged off the button is no click";
}

TEST_F(ButtonTest, DoubleClickOnAnOwnerDrawnButtonCountsTwice)
{
    HWND button = OwnerDrawn();
    testhost::ProcessPending();
    ClearLog();
    testhost::Click(button, 30, 20);
    testhost::Advance(50);
    testhost::Click(button, 30, 20);
    testhost::ProcessPending();
    // The second click within 50 is reported as BN_DBLCLK, not as another BN_CLICKED.
    EXPECT_EQ(ClickCodes(button), (std::vector<WORD>{BN_CLICKED, BN_DBLCLK}));
}

TEST_F(ButtonTest, SpacePressesTheFocusedButtonOnRelease)
{
    // The plain and owner-drawn kinds go through the same steps. Each button is destroyed at the
    // end of its round, so only one holds kButtonId at a time.
    for (DWORD type : {DWORD(BS_PUSHBUTTON), DWORD(BS_OWNERDRAW)}) {
        SCOPED_TRACE(type);
        HWND button = Child(WIDE("Button"), WIDE("OK"), WS_TABSTOP | type, 20, 80, 100, 30, kButtonId);
        SetFocus(button);
        testhost::ProcessPending();
        ClearLog();

        testhost::KeyDown(VK_SPACE);
        testhost::ProcessPending();
        EXPECT_TRUE(ClickCodes(button).empty()) << "nothing happens until Space is released";
        // While Space is held, the button reports itself pushed but sends no notification.
        EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);

        testhost::KeyUp(VK_SPACE);
        testhost::ProcessPending();
        EXPECT_EQ(ClickCodes(button), (std::vector<WORD>{BN_CLICKED}));
        EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, PushButtonShowsItsPressAndFocus)
{
    HWND button = Child(WIDE("Button"), WIDE("OK"), WS_TABSTOP | BS_PUSHBUTTON, 20, 80, 100, 30, kButtonId);
    testhost::ProcessPending();
    // Sampled before the press, to compare the frame pixel once the button is sunken.
    const uint32_t face = testhost::PresentedPixel(button, 1, 1);
    testhost::MouseDown(button, 50, 15);
    testhost::ProcessPending();
    EXPECT_NE(testhost::PresentedPixel(button, 1, 1), face) << "the pressed button has a sunken frame";
    // The focus rectangle is a dotted frame inside the button: a row near the top alternates.
    int alternations = 0;
    // Counts, per row, how often neighbouring pixels differ, and keeps the largest count. A dotted
    // frame changes at nearly every pixel across the 80 columns, while a plain face or a solid
    // line hardly changes.
    for (int y = 2; y < 7; ++y) {
        int row = 0;
        for (int x = 10; x < 90; ++x)
            row += testhost::PresentedPixel(button, x, y) != testhost::PresentedPixel(button, x + 1, y);
        alternations = std::max(alternations, row);
    }
    EXPECT_GT(alternations, 20);
    // Released so the button is not left pressed when the test ends.
    testhost::MouseUp(button, 50, 15);
    testhost::ProcessPending();
}

} // namespace
} // namespace controls_test
