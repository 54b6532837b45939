// What our decoders make of pictures: bitmaps from the program's resource table found by number,
// broken .bmp files refused, icons at the standard size drawn through their mask, and the icon pixels
// the window manager takes for a window's icon.
#include "GdiTestSupport.h"

#include "platform/gdi/IconImage.h"
#include "varnocle/ModuleResources.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

// Module handle passed to every resource load in these tests.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));

const COLORREF kR = RGB(255, 0, 0), kG = RGB(0, 160, 0), kB = RGB(0, 0, 255);
// Every decoded bitmap is compared with these exact colours, so both the 24-bpp and the 8-bpp
// encodings must round-trip without loss.
const std::vector<COLORREF> kPicture = SamplePicture();

TEST(PictureDecodingTest, LoadImageWFindsBitmapResourcesByNumber)
{
    const auto picture24 = MakeBmp(3, 2, kPicture, 24);
    const auto picture8 = MakeBmp(3, 2, kPicture, 8);
    // Number 1005 carries the same bytes as 1011 but is registered as an icon. A bitmap load of it
    // can therefore only fail on the kind, not on the content.
    const platform::ModuleResource table[] = {
        {1011, platform::ResourceKind::Bitmap, picture24.data(), picture24.size()},
        {1012, platform::ResourceKind::Bitmap, picture8.data(), picture8.size()},
        {1005, platform::ResourceKind::Icon, picture24.data(), picture24.size()},
    };
    platform::RegisterModuleResources(table, std::size(table));
    for (unsigned id : {1011u, 1012u}) {
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(kModule, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr) << id;
        int w = 0, h = 0;
        EXPECT_EQ(BitmapColors(bitmap, w, h), kPicture) << id;
        BITMAP bm{};
        GetObjectW(bitmap, sizeof bm, &bm);
        // With LR_CREATEDIBSECTION the 8-bpp resource is expected to keep its depth rather than be
        // widened to 24.
        EXPECT_EQ(bm.bmBitsPixel, id == 1011 ? 24 : 8);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(LoadImageW(kModule, MAKEINTRESOURCEW(999), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
    // Number 1005 is an icon, not a bitmap.
    EXPECT_EQ(LoadImageW(kModule, MAKEINTRESOURCEW(1005), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
    // Registering an empty table clears these entries for the tests that follow.
    platform::RegisterModuleResources(nullptr, 0);
}

TEST(PictureDecodingTest, BrokenFilesGiveNoBitmap)
{
    const auto good = MakeBmp(3, 2, kPicture, 24);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size()) - 4);
    std::vector<uint8_t> hugeSize = good;
    // Bytes 18 to 21 are biWidth: the 14-byte file header plus the 4-byte biSize. They are stored
    // little-endian.
    hugeSize[18] = 0xFF; // width 0x7FFFFFFF-ish: far beyond the data
    hugeSize[19] = 0xFF;
    hugeSize[20] = 0xFF;
    hugeSize[21] = 0x7F;
    std::vector<uint8_t> badOffset = good;
    // Bytes 10 and 11 are the low half of bfOffBits. 0xFFF0 points far beyond a file of a few
    // dozen bytes.
    badOffset[10] = 0xF0;
    badOffset[11] = 0xFF;
    std::vector<uint8_t> rle = MakeBmp(3, 2, kPicture, 8);
    // Byte 30 is the low byte of biCompression (14 + 16), and 1 there means BI_RLE8.
    rle[30] = 1; // run-length compression
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", truncated}, {"huge width", hugeSize}, {"bits offset past the end", badOffset},
        {"empty", {}}, {"compressed", rle}, {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
    };
    // Every case writes the same file name, so each write replaces the previous case's file before
    // it is loaded.
    for (const auto& c : cases)
        EXPECT_EQ(LoadBmpFile(WriteTempFile("gdi-broken.bmp", c.bytes)), nullptr) << c.name;
}

// One colour per size, so the colour drawn shows which image was chosen: 16 gives red, 32 green,
// and the remaining 48 blue.
COLORREF IconColour(int, int, int size) { return size == 16 ? kR : size == 32 ? kG : kB; }
// The left quarter of each image is masked out. At size 32 that is columns 0 to 7.
bool IconOpaque(int x, int, int size) { return x >= size / 4; }

TEST(PictureDecodingTest, LoadIconWPicksTheStandardSizeAndDrawsThroughItsMask)
{
    // The sizes are listed out of order, so picking the 32 image cannot come from its position in
    // the file.
    const auto ico = MakeIco({16, 48, 32}, IconColour, IconOpaque);
    const platform::ModuleResource table[] = {{1005, platform::ResourceKind::Icon, ico.data(), ico.size()}};
    platform::RegisterModuleResources(table, std::size(table));

    HICON icon = LoadIconW(kModule, MAKEINTRESOURCEW(1005));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(kModule, MAKEINTRESOURCEW(1005)), icon) << "the icon is shared";
    EXPECT_TRUE(DeleteObject(icon));

    const COLORREF grey = RGB(100, 100, 100);
    MemorySurface s(40, 40, grey);
    ASSERT_TRUE(DrawIconEx(s.dc, 4, 4, icon, 32, 32, 0, nullptr, DI_NORMAL | DI_COMPAT));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inIcon = x >= 4 && x < 36 && y >= 4 && y < 36;
            // Green is expected from icon column 32/4 = 8 onward. The masked columns and
            // everything outside the 32x32 square keep the grey.
            const COLORREF want = inIcon && (x - 4) >= 8 ? kG : grey;
            ASSERT_EQ(Hex(s.At(x, y)), Hex(want)) << "(" << x << ", " << y << ")";
        }

    // Half size: the same picture scaled.
    s.Fill(grey);
    // Drawn at 16x16, the 32 image halves: the transparent columns 0 to 7 become 0 to 3, so x = 4
    // is the first green pixel and x = 16 lies past the drawn width.
    ASSERT_TRUE(DrawIconEx(s.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(s.At(3, 3), grey);
    EXPECT_EQ(s.At(4, 3), kG);
    EXPECT_EQ(s.At(16, 3), grey);

    EXPECT_EQ(LoadIconW(kModule, MAKEINTRESOURCEW(1006)), nullptr);
    platform::RegisterModuleResources(nullptr, 0);
}

TEST(PictureDecodingTest, IconImageHandsTheWindowManagerTheIconPixels)
{
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    // The stock application icon is expected at 32x32. The alpha in each pixel's top byte comes
    // out either fully opaque or fully clear, with both kinds present.
    ASSERT_TRUE(platform::IconImage(LoadIconW(nullptr, IDI_APPLICATION), w, h, pixels));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    int opaque = 0, clear = 0;
    for (uint32_t p : pixels) {
        opaque += (p >> 24) == 0xFF;
        clear += (p >> 24) == 0;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
    EXPECT_FALSE(platform::IconImage(nullptr, w, h, pixels));
}

} // namespace
