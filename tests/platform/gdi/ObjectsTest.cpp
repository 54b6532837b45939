// Device contexts and GDI objects: selection, deletion, read-back, defaults.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace gdi_test;

namespace {

// Every SelectObject call here returns whatever the DC held in that object's slot, and pens,
// brushes, fonts and bitmaps each have their own slot. So swapping pens leaves the brush and font
// defaults in place for the checks below.
TEST(ObjectsTest, SelectObjectReturnsThePreviousObjectOfEachKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, blue), red);
    // Selecting the pen that is already selected still succeeds. It returns the same handle, not
    // null.
    EXPECT_EQ(SelectObject(dc, blue), blue); // reselecting answers itself

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The brush slot is untouched by the pen swaps above. A fresh memory DC is expected to start
    // with the stock white brush there.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);

    HFONT font = CreateFontW(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, WIDE("Arial"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));

    // A fresh memory DC holds a 1x1 monochrome bitmap until one is selected.
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    ASSERT_NE(initial, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(initial, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Putting the initial 1x1 bitmap back returns our 4x4 one and leaves it unselected, so it can
    // be deleted at the end.
    EXPECT_EQ(SelectObject(dc, initial), bitmap);

    // The stock pen and font go back in before the loop so that no created object is still
    // selected when DeleteObject runs. The brush slot already holds NULL_BRUSH and the bitmap slot
    // the initial bitmap.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ o : {HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(ObjectsTest, SharedObjectsSurviveDeleteObject)
{
    MemorySurface s(4, 4, RGB(9, 9, 9));
    const RECT all{0, 0, 4, 4};

    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    // The system-colour brush is shared. DeleteObject is expected to report success, yet the same
    // handle comes back and still paints the button-face colour.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    ASSERT_TRUE(FillRect(s.dc, &all, face));
    EXPECT_EQ(s.At(2, 2), GetSysColor(COLOR_BTNFACE));

    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // The result of deleting a stock object is not checked. Only its survival is: the same handle
    // comes back and it still fills black.
    DeleteObject(black);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    ASSERT_TRUE(FillRect(s.dc, &all, static_cast<HBRUSH>(black)));
    EXPECT_EQ(s.At(0, 0), RGB(0, 0, 0));

    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // The shared application icon must outlive DeleteObject: the same handle is returned again and
    // it still draws.
    DeleteObject(icon);
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), icon);
    EXPECT_TRUE(DrawIconEx(s.dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL | DI_COMPAT));
}

TEST(ObjectsTest, ABitmapIsSelectedIntoOneDCAtATime)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(first, bitmap);
    // A bitmap already selected into another DC cannot be selected here, so the call answers null
    // and the second DC keeps its own bitmap.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    SelectObject(first, old);
    HGDIOBJ secondOld = SelectObject(second, bitmap);
    EXPECT_NE(secondOld, nullptr) << "free again once the first DC lets it go";
    SelectObject(second, secondOld);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
    DeleteDC(second);
}

TEST(ObjectsTest, SelectedBitmapCannotBeDeleted)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // While selected, the bitmap refuses deletion and stays readable. After the old bitmap is
    // restored, deletion succeeds once. The stale handle then reads as size 0 and a second delete
    // fails.
    EXPECT_FALSE(DeleteObject(bitmap));
    BITMAP bm{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectW(bitmap, sizeof bm, &bm), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    DeleteDC(dc);
}

TEST(ObjectsTest, LiveObjectsHaveDistinctHandles)
{
    // Keyed on void* so brush and DC handles share one set, and a brush equal to a DC also counts
    // as a repeat. All 400 objects stay alive until the loops at the end.
    std::set<void*> seen;
    std::vector<HBRUSH> brushes;
    std::vector<HDC> dcs;
    for (int i = 0; i < 200; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
        dcs.push_back(CreateCompatibleDC(nullptr));
        EXPECT_TRUE(seen.insert(brushes.back()).second) << "brush handle repeated at " << i;
        EXPECT_TRUE(seen.insert(dcs.back()).second) << "DC handle repeated at " << i;
    }
    for (HBRUSH b : brushes)
        EXPECT_TRUE(DeleteObject(b));
    for (HDC dc : dcs)
        EXPECT_TRUE(DeleteDC(dc));
}

TEST(ObjectsTest, GetObjectWReportsBitmapSizeAndFontCreationValues)
{
    HBITMAP bitmap = CreateBitmap(7, 3, 1, 1, nullptr);
    // A null buffer with size 0 asks only for the size a full read needs.
    EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), int(sizeof(BITMAP)));
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmType, 0);
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 2); // monochrome rows padded to 16 bits
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A buffer one byte short of a BITMAP gets nothing (0). Fonts, below, take a partial copy
    // instead.
    EXPECT_EQ(GetObjectW(bitmap, int(sizeof bm) - 1, &bm), 0);
    DeleteObject(bitmap);

    // 5 LONGs (20 bytes) + 8 BYTEs (8) + 32 WCHARs of face name (64) = 92.
    static_assert(sizeof(LOGFONTW) == 92);
    HFONT font = CreateFontW(14, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH, WIDE("Lucida Console"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), 92);
    EXPECT_EQ(lf.lfHeight, 14); // as created, not a measured height
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(VornUtility::WideString(lf.lfFaceName), VornUtility::WideString(WIDE("Lucida Console")));
    LOGFONTW partial{};
    // A 4-byte buffer takes just the first field, lfHeight. lfWeight keeps its zero from the
    // initialiser.
    EXPECT_EQ(GetObjectW(font, 4, &partial), 4);
    EXPECT_EQ(partial.lfHeight, 14);
    EXPECT_EQ(partial.lfWeight, 0);
    DeleteObject(font);
}

TEST(ObjectsTest, DeviceContextDefaultsAndColourSetters)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkColor(dc, RGB(200, 0, 0)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(200, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    DeleteDC(dc);
    // After DeleteDC the handle is stale. Both the getter and the setter answer CLR_INVALID rather
    // than touching another DC.
    EXPECT_EQ(GetBkColor(dc), CLR_INVALID);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

} // namespace
