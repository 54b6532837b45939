// Pictures: .bmp files as DIB sections, bad or missing files, and the system's icons.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

// The 3x2 picture every .bmp case writes and expects back, row by row from the top; SamplePicture
// gives six colours, so width times height must stay 6.
const std::vector<COLORREF> kPicture = SamplePicture();

struct BmpCase {
    const char* name;
    int bitsPerPixel;
    bool topDown;
};

// Loads the case's .bmp and draws it as the tiles are drawn: selected into a memory DC and copied.
void ExpectLoadsThePicture(const BmpCase& c)
{
    // MakeBmp stores rows bottom-up unless topDown is set, so both orders must load to the same
    // top-first pixels.
    const std::string path = WriteTempFile("gdi-picture.bmp", MakeBmp(3, 2, kPicture, c.bitsPerPixel, c.topDown));
    HBITMAP bitmap = LoadBmpFile(path);
    ASSERT_NE(bitmap, nullptr) << c.name;
    BITMAP bm{};
    // Requiring the full BITMAP size from GetObjectW proves the handle is a bitmap before its
    // fields are read.
    ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 3) << c.name;
    EXPECT_EQ(bm.bmHeight, 2) << c.name;
    // LR_CREATEDIBSECTION keeps the file's own depth, so the 8 bpp case reports 8 rather than the
    // screen's format.
    EXPECT_EQ(bm.bmBitsPixel, c.bitsPerPixel) << c.name;

    // RGB(1, 2, 3) is not in the picture, so any pixel BitBlt leaves uncovered shows up as a
    // mismatch.
    MemorySurface dst(3, 2, RGB(1, 2, 3));
    HDC mem = CreateCompatibleDC(dst.dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 2, mem, 0, 0, SRCCOPY));
    // The old object goes back before DeleteDC so the bitmap is no longer selected when
    // DeleteObject frees it.
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(dst.All(), kPicture) << c.name;
    DeleteObject(bitmap);
}

TEST(BitmapsTest, LoadImageWReadsBmpFilesOfEachDepth)
{
    for (const BmpCase& c : {BmpCase{"24 bpp", 24, false}, BmpCase{"8 bpp palette", 8, false}})
        ExpectLoadsThePicture(c);
}

TEST(BitmapsTest, LoadImageWReadsTopDownBmpFiles) { ExpectLoadsThePicture({"24 bpp top-down", 24, true}); }

TEST(BitmapsTest, LoadImageWOfAMissingFileGivesNoBitmap)
{
    EXPECT_EQ(LoadBmpFile(::testing::TempDir() + "gdi-no-such-file.bmp"), nullptr);
}

TEST(BitmapsTest, SystemIconsExistAndDraw)
{
    // Width and height 0 draw each icon at its default size onto a 32x32 surface.
    for (LPCWSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO}) {
        HICON icon = LoadIconW(nullptr, id);
        ASSERT_NE(icon, nullptr) << reinterpret_cast<uintptr_t>(id);
        MemorySurface s(32, 32, RGB(1, 2, 3));
        ASSERT_TRUE(DrawIconEx(s.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
        // A non-empty box means the icon changed at least one pixel from the fill.
        EXPECT_FALSE(InkBounds(s, RGB(1, 2, 3)).empty) << reinterpret_cast<uintptr_t>(id);
    }
    // Resource 1 is not a predefined icon, so asking for it with no module gives null.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
}

} // namespace
