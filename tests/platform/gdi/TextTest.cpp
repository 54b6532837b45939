// Fonts and text: LOGFONT heights, metrics, and where DrawTextW, TextOutW and ExtTextOutW put their
// pixels, measured against the font's own extents.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

TEST(TextTest, PositiveHeightIsTheCellAndNegativeTheCharacterHeight)
{
    // Nine surfaces are checked, one for each face and height. TRANSPARENT leaves the cell
    // unpainted, so the box Draw returns bounds only the glyphs' pixels and not the cell.
    for (LPCWSTR face : {WIDE("Arial"), WIDE("Tahoma"), WIDE("Lucida Console")})
        for (int h : {14, 16, 22}) {
            TextSurface t(80, 40, MakeFont(h, face), TRANSPARENT);
            const TEXTMETRICW tm = t.Metrics();
            // A positive height comes back as tmHeight itself, split exactly into ascent plus
            // descent, with the internal leading counted inside it.
            EXPECT_EQ(tm.tmHeight, h);
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, h);
            EXPECT_GT(tm.tmInternalLeading, 0);
            EXPECT_GT(tm.tmAveCharWidth, 0);
            // Letters and descenders stay inside the cell.
            const Box ink = t.Draw(WIDE("Hgjq"), RECT{0, 0, 80, 40}, DT_LEFT);
            EXPECT_GE(ink.top, 0);
            // "g", "j" and "q" reach below the baseline, so this shows the descenders stay within
            // the descent. For h 16, no row at y 16 or below may be inked.
            EXPECT_LE(ink.bottom, h) << Describe(ink);
        }
    // A negative height asks for the character height rather than the cell. The cell then comes
    // out taller by the internal leading: a 14-pixel request with 2 pixels of leading gives
    // tmHeight 16.
    TextSurface character(10, 10, MakeFont(-14, WIDE("Arial")), OPAQUE);
    const TEXTMETRICW tm = character.Metrics();
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 14);
    TextSurface standard(10, 10, MakeFont(0, WIDE("Arial")), OPAQUE);
    // Height 0 asks for a default size. The only requirement here is that it is taller than 10
    // pixels.
    EXPECT_GT(standard.Metrics().tmHeight, 10);
    TextSurface bold(10, 10, MakeFont(14, WIDE("Arial"), FW_BOLD), OPAQUE);
    EXPECT_EQ(bold.Metrics().tmWeight, FW_BOLD);
}

TEST(TextTest, BoldAndItalicChangeTheLetters)
{
    // Renders "Hello" in 22-pixel Tahoma with the given weight and slant, and hands the metrics
    // back through tm. It returns every pixel of the surface together with the count of pixels
    // that differ from kPaper.
    auto render = [](int weight, BOOL italic, TEXTMETRICW& tm) {
        HFONT font = CreateFontW(22, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
            CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, WIDE("Tahoma"));
        TextSurface t(120, 30, font, TRANSPARENT);
        tm = t.Metrics();
        t.Draw(WIDE("Hello"), RECT{0, 0, 120, 30}, DT_LEFT);
        int inked = 0;
        for (COLORREF p : t.surface.All())
            inked += p != kPaper;
        return std::make_pair(t.surface.All(), inked);
    };
    TEXTMETRICW regularTm{}, boldTm{}, italicTm{};
    const auto regular = render(FW_NORMAL, FALSE, regularTm);
    const auto bold = render(FW_BOLD, FALSE, boldTm);
    const auto italic = render(FW_NORMAL, TRUE, italicTm);
    EXPECT_GT(bold.second, regular.second) << "bold strokes cover more pixels";
    // Italic is compared pixel by pixel, not by count, because a slant can move ink without adding
    // any.
    EXPECT_NE(italic.first, regular.first);
    EXPECT_EQ(boldTm.tmWeight, FW_BOLD);
    EXPECT_NE(italicTm.tmItalic, 0);
    EXPECT_EQ(regularTm.tmItalic, 0);
    // Both variants keep the requested 22-pixel cell, so weight and slant change the letters but
    // not the size.
    EXPECT_EQ(boldTm.tmHeight, 22);
    EXPECT_EQ(italicTm.tmHeight, 22);
}

TEST(TextTest, DrawTextAlignsTheTextCellInTheRectangle)
{
    TextSurface t(140, 60, MakeFont(16, WIDE("Arial")), OPAQUE);
    // In opaque mode the painted cell is w wide and h tall, so its box can be predicted exactly
    // from these two numbers.
    const int w = t.Width(WIDE("Mix"));
    const LONG h = t.Metrics().tmHeight;
    // The box is 100 wide (x 10 to 110) and 40 tall (y 5 to 45). DT_CENTER puts the left edge at
    // 10 + (100 - w) / 2, so w 25 gives 10 + 37 = 47, because integer division drops the half
    // pixel.
    const RECT box{10, 5, 110, 45};
    const struct {
        const char* name;
        UINT format;
        int left;
    } cases[] = {
        {"DT_LEFT", DT_LEFT, 10},
        {"DT_CENTER", DT_CENTER, 10 + (100 - w) / 2},
        {"DT_RIGHT", DT_RIGHT, 110 - w},
    };
    for (const auto& c : cases) {
        // In opaque mode the cell itself is painted: its box is exactly where the text went.
        const Box ink = t.Draw(WIDE("Mix"), box, c.format);
        // No vertical flag is given, so every case expects the cell to sit on the box's top edge
        // at y 5.
        EXPECT_EQ(Describe(ink), Describe(Box{c.left, 5, c.left + w, 5 + int(h), false})) << c.name;
    }
    // DT_VCENTER and DT_BOTTOM act only together with DT_SINGLELINE, so both calls pass it.
    const Box centred = t.Draw(WIDE("Mix"), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // With h 18 the centred top is 5 + (40 - 18) / 2 = 16, and the bottom is 34.
    const int top = 5 + (40 - int(h)) / 2;
    EXPECT_EQ(Describe(centred), Describe(Box{10 + (100 - w) / 2, top, 10 + (100 - w) / 2 + w, top + int(h), false}));
    const Box bottom = t.Draw(WIDE("Mix"), box, DT_BOTTOM | DT_SINGLELINE);
    EXPECT_EQ(bottom.bottom, 45);
}

TEST(TextTest, LineBreaksStartNewLinesAndCalcRectMeasuresWithoutDrawing)
{
    TextSurface t(120, 80, MakeFont(14, WIDE("Arial")), OPAQUE);
    const LONG h = t.Metrics().tmHeight;
    const int widest = t.Width(WIDE("Wider line"));
    // "\n" and "\r\n" each start a line, so the text has three lines. The ink is therefore three
    // cells tall and as wide as the widest line.
    const Box ink = t.Draw(WIDE("ab\nWider line\r\ncd"), RECT{0, 0, 120, 80}, DT_LEFT);
    EXPECT_EQ(Describe(ink), Describe(Box{0, 0, widest, 3 * int(h), false}));
    // On a single line the breaks start no new line.
    const Box single = t.Draw(WIDE("ab\ncd"), RECT{0, 0, 120, 80}, DT_SINGLELINE);
    EXPECT_EQ(single.top, 0);
    EXPECT_EQ(single.bottom, h);
    EXPECT_GE(single.right, t.Width(WIDE("abcd")));

    // The surface is cleared first, so the InkBounds check below can show that DT_CALCRECT draws
    // nothing.
    t.surface.Fill(kPaper);
    // The rectangle is deliberately tiny. DT_CALCRECT keeps its left and top and moves right and
    // bottom to fit the text, so right becomes 5 + widest.
    RECT measured{5, 6, 6, 7};
    const int height = DrawTextW(t.surface.dc, WIDE("ab\nWider line\r\ncd"), -1, &measured, DT_LEFT | DT_CALCRECT);
    // DrawTextW returns the text's height: three cells here.
    EXPECT_EQ(height, 3 * h);
    EXPECT_EQ(measured.left, 5);
    EXPECT_EQ(measured.top, 6);
    EXPECT_EQ(measured.right, 5 + widest);
    EXPECT_EQ(measured.bottom, 6 + 3 * h);
    EXPECT_TRUE(InkBounds(t.surface, kPaper).empty);

    // A count limits the text; -1 means up to the terminator.
    RECT part{0, 0, 0, 0};
    // A count of 2 measures only "ab" of "abcdef".
    DrawTextW(t.surface.dc, WIDE("abcdef"), 2, &part, DT_CALCRECT);
    EXPECT_EQ(part.right, t.Width(WIDE("ab")));
}

TEST(TextTest, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole)
{
    TextSurface t(200, 100, MakeFont(14, WIDE("Arial")), OPAQUE);
    const LONG h = t.Metrics().tmHeight;
    const int twoWords = t.Width(WIDE("one two"));
    // Room for the two words and the space after them: the third goes to a line of its own.
    const LONG width = t.Width(WIDE("one two ")) + 2;
    RECT box{0, 0, width, 0};
    EXPECT_EQ(DrawTextW(t.surface.dc, WIDE("one two three"), -1, &box, DT_WORDBREAK | DT_CALCRECT), 2 * h);
    // The widened right lies between the width of the two words and the box width, since the
    // trailing space may or may not be counted.
    EXPECT_GE(box.right, twoWords);
    EXPECT_LE(box.right, width);
    RECT tight{0, 0, 10, 0};
    // A single word wider than the 10-pixel box is not split. It stays on one line, and
    // DT_CALCRECT widens right to the whole word.
    EXPECT_EQ(DrawTextW(t.surface.dc, WIDE("extraordinarily"), -1, &tight, DT_WORDBREAK | DT_CALCRECT), h);
    EXPECT_EQ(tight.right, t.Width(WIDE("extraordinarily")));
    RECT unbroken{0, 0, width, 0};
    // Without DT_WORDBREAK the same text stays on one line of height h, even in the narrow box.
    EXPECT_EQ(DrawTextW(t.surface.dc, WIDE("one two three"), -1, &unbroken, DT_CALCRECT), h) << "no wrap without DT_WORDBREAK";
}

TEST(TextTest, WordBreakKeepsAWordThatEndsInsideTheEdge)
{
    TextSurface t(200, 100, MakeFont(14, WIDE("Arial")), OPAQUE);
    const LONG h = t.Metrics().tmHeight;
    const int twoWords = t.Width(WIDE("one two"));
    // The box is only 2 pixels wider than "one two", so the space after "two" need not fit. Even
    // so, "two" ends inside the edge and stays on the first line; only "three" wraps.
    RECT box{0, 0, twoWords + 2, 0};
    EXPECT_EQ(DrawTextW(t.surface.dc, WIDE("one two three"), -1, &box, DT_WORDBREAK | DT_CALCRECT), 2 * h);
}

TEST(TextTest, AmpersandMarksAMnemonicUnlessNoPrefix)
{
    TextSurface t(120, 30, MakeFont(16, WIDE("Arial")), TRANSPARENT);
    const TEXTMETRICW tm = t.Metrics();
    const RECT box{0, 0, 120, 30};
    // Both renders draw on the same surface and return a copy of all its pixels, so two results
    // can be compared index by index.
    auto render = [&](LPCWSTR text, UINT format) {
        t.Draw(text, box, format);
        return t.surface.All();
    };
    const auto plain = render(WIDE("Save"), DT_NOPREFIX);
    // Without DT_NOPREFIX, "&Save" should draw "Save" and differ from the plain render only by an
    // underline under the "S".
    const auto marked = render(WIDE("&Save"), DT_LEFT);
    const int sWidth = t.Width(WIDE("S"));
    int underlinePixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            // Pixels are stored row by row, 120 to a row, so (3, 20) is at index 20 * 120 + 3 =
            // 2403.
            const size_t i = size_t(y * 120 + x);
            if (plain[i] == marked[i])
                continue;
            // The only difference: a line below the baseline under the "S".
            ASSERT_GE(y, tm.tmAscent) << x << ", " << y;
            ASSERT_LT(x, sWidth) << x << ", " << y;
            ++underlinePixels;
        }
    // The underline must cover more than half of the S's width. If "S" is 9 pixels wide, that
    // means at least 5 differing pixels.
    EXPECT_GT(underlinePixels, sWidth / 2);

    // "&&" draws one literal ampersand, so "a&&b" must match "a&b" drawn with prefix handling off.
    EXPECT_EQ(render(WIDE("a&&b"), DT_LEFT), render(WIDE("a&b"), DT_NOPREFIX)) << "&& is one ampersand";
    RECT literal{0, 0, 0, 0};
    DrawTextW(t.surface.dc, WIDE("&Save"), -1, &literal, DT_NOPREFIX | DT_CALCRECT);
    // Under DT_NOPREFIX the ampersand is measured as a character of its own.
    EXPECT_EQ(literal.right, t.Width(WIDE("&Save")));
}

TEST(TextTest, HiddenPrefixDrawsNoUnderline)
{
    TextSurface t(120, 30, MakeFont(16, WIDE("Arial")), TRANSPARENT);
    t.Draw(WIDE("Save"), RECT{0, 0, 120, 30}, DT_NOPREFIX);
    const auto plain = t.surface.All();
    // DT_HIDEPREFIX still takes the "&" out of the text but draws no underline, so the result must
    // be pixel-identical to "Save".
    t.Draw(WIDE("&Save"), RECT{0, 0, 120, 30}, DT_HIDEPREFIX);
    EXPECT_EQ(t.surface.All(), plain);
}

TEST(TextTest, DrawTextClipsToItsRectangleUnlessNoClip)
{
    TextSurface t(200, 30, MakeFont(16, WIDE("Arial")), TRANSPARENT);
    const RECT narrow{10, 2, 40, 20};
    // Left-aligned text far wider than the 30-pixel box must keep its ink within x 10 to 40 and
    // above y 20.
    const Box clipped = t.Draw(WIDE("A rather long line"), narrow, DT_LEFT);
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 40);
    EXPECT_LE(clipped.bottom, 20);
    // DT_NOCLIP lets the same line run past the right edge.
    const Box free = t.Draw(WIDE("A rather long line"), narrow, DT_LEFT | DT_NOCLIP);
    EXPECT_GT(free.right, 40);
}

TEST(TextTest, BackgroundModeDecidesWhetherTheCellIsPainted)
{
    TextSurface t(60, 30, MakeFont(16, WIDE("Arial")), TRANSPARENT);
    const int w = t.Width(WIDE("I I"));
    const LONG h = t.Metrics().tmHeight;
    auto count = [&](COLORREF c) {
        int n = 0;
        for (COLORREF p : t.surface.All())
            n += p == c;
        return n;
    };
    t.Draw(WIDE("I I"), RECT{0, 0, 60, 30}, DT_LEFT);
    EXPECT_EQ(count(kCell), 0);
    // In transparent mode no kCell pixel appears. The glyphs ink only part of their cell, so more
    // than 1800 - w * h pixels stay kPaper.
    EXPECT_GT(count(kPaper), 60 * 30 - w * int(h));
    SetBkMode(t.surface.dc, OPAQUE);
    t.Draw(WIDE("I I"), RECT{0, 0, 60, 30}, DT_LEFT);
    EXPECT_GT(count(kCell), 0);
    // In opaque mode the whole cell is painted over, so exactly the pixels outside it stay kPaper.
    // This holds when the cell lies entirely within the 60 by 30 surface.
    EXPECT_EQ(count(kPaper), 60 * 30 - w * int(h));
}

TEST(TextTest, ExtTextOutOpaqueFillsItsRectangleWithTheBackgroundColour)
{
    MemorySurface s(10, 8, kPaper);
    SetBkColor(s.dc, RGB(200, 0, 0));
    const RECT box{2, 1, 7, 5};
    // With an empty string and a count of 0, ETO_OPAQUE still fills the rectangle with the
    // background colour. The right and bottom edges are exclusive, so this fills columns 2 to 6
    // and rows 1 to 4.
    ASSERT_TRUE(ExtTextOutW(s.dc, 0, 0, ETO_OPAQUE, &box, WIDE(""), 0, nullptr));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(s.At(x, y), (x >= 2 && x < 7 && y >= 1 && y < 5) ? RGB(200, 0, 0) : kPaper) << x << ", " << y;
}

TEST(TextTest, TextOutPlacesTheCellByTheTextAlignment)
{
    TextSurface t(200, 80, MakeFont(16, WIDE("Tahoma")), OPAQUE);
    const int w = t.Width(WIDE("Hum"));
    // Each case places the same w by h cell relative to the reference point (100, 40). For
    // TA_CENTER with w 27, the cell runs from x 87 to 114; for TA_BASELINE its top is 40 - ascent.
    const int h = int(t.Metrics().tmHeight), ascent = int(t.Metrics().tmAscent);
    const struct {
        const char* name;
        UINT align;
        Box cell;
    } cases[] = {
        {"left top", TA_LEFT | TA_TOP, {100, 40, 100 + w, 40 + h, false}},
        {"right", TA_RIGHT, {100 - w, 40, 100, 40 + h, false}},
        {"center", TA_CENTER, {100 - w / 2, 40, 100 - w / 2 + w, 40 + h, false}},
        {"bottom", TA_BOTTOM, {100, 40 - h, 100 + w, 40, false}},
        {"baseline", TA_BASELINE, {100, 40 - ascent, 100 + w, 40 - ascent + h, false}},
    };
    for (const auto& c : cases) {
        // Each case starts on clean paper, so the opaque cell's bounds cover only this call. The
        // alignment set next stays in the DC until it is set again.
        t.surface.Fill(kPaper);
        SetTextAlign(t.surface.dc, c.align);
        ASSERT_TRUE(TextOutW(t.surface.dc, 100, 40, WIDE("Hum"), 3));
        EXPECT_EQ(Describe(InkBounds(t.surface, kPaper)), Describe(c.cell)) << c.name;
    }
}

TEST(TextTest, NarrowBytesDrawAsTheSameCodePoints)
{
    TextSurface t(60, 30, MakeFont(22, WIDE("Arial")), TRANSPARENT);
    const TEXTMETRICW tm = t.Metrics();
    const auto degree = VornUtility::ToWide("\xB0");
    // The single byte must come through as the UTF-16 unit of the same value.
    ASSERT_EQ(degree[0], 0x00B0);
    const Box ink = t.Draw(degree.c_str(), RECT{0, 0, 60, 30}, DT_LEFT);
    ASSERT_FALSE(ink.empty);
    // The degree sign sits high, well above the baseline.
    EXPECT_LT(ink.bottom, tm.tmAscent - tm.tmAscent / 4) << Describe(ink);
    EXPECT_GE(ink.top, tm.tmInternalLeading / 2);
}

TEST(TextTest, UnderlinedFontsDrawALineBelowTheBaseline)
{
    TextSurface plain(80, 30, MakeFont(16, WIDE("Arial")), TRANSPARENT);
    TextSurface underlined(80, 30, MakeFont(16, WIDE("Arial"), FW_NORMAL, true), TRANSPARENT);
    const LONG ascent = plain.Metrics().tmAscent;
    const Box a = plain.Draw(WIDE("ace"), RECT{0, 0, 80, 30}, DT_LEFT);
    const Box b = underlined.Draw(WIDE("ace"), RECT{0, 0, 80, 30}, DT_LEFT);
    // "ace" has no descenders, so plain ink ends at most one row below the ascent. Underlined ink
    // must go below it.
    EXPECT_LE(a.bottom, ascent + 1);
    EXPECT_GT(b.bottom, ascent);
    EXPECT_EQ(b.left, 0);
    // The underline spans exactly the text's width, starting at x 0.
    EXPECT_EQ(b.right, underlined.Width(WIDE("ace")));
}

} // namespace
