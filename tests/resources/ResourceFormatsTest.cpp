// Every committed file is an ordinary file of its kind, with the sizes and formats the program
// loads it with.

#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

using namespace resourcetest;

namespace {

Bytes Resource(const std::string& name)
{
    return ReadFile(std::string(VARNOCLE_RESOURCE_DIR) + "/" + name);
}

// These extract channels from 0xRRGGBB; the alpha byte is ignored.
int RedOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int BlueOf(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

size_t Count(const Picture& p, std::uint32_t colour)
{
    return static_cast<size_t>(std::count(p.pixels.begin(), p.pixels.end(), colour));
}

} // namespace

TEST(Bitmaps, SizesAndDepths)
{
    struct Case {
        const char* file;
        int width, height, bits;
        unsigned palette;
    };
    // Only controls.bmp is 8-bit with a stored palette; the others are 24-bit with none.
    const Case cases[] = {
        {"banner-about.bmp", 163, 50, 24, 0},
        {"banner.bmp", 200, 50, 24, 0},
        {"sprites.bmp", 405, 27, 24, 0},
        {"controls.bmp", 183, 172, 8, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes file = Resource(c.file);
        const Picture p = ReadBmp(file);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.bitsPerPixel, c.bits);
        EXPECT_EQ(p.paletteEntries, c.palette);
        // Offset 46 is the raw colours-used field (14 + 32). ReadDib replaces a stored 0 with 256,
        // so this raw check shows the value actually written.
        EXPECT_EQ(Le32(file, 46), c.palette) << "colours used, as written";
    }
}

TEST(Bitmaps, TheAboutBannerIsTheTitleBannerWithoutItsFlag)
{
    const Picture about = ReadBmp(Resource("banner-about.bmp"));
    const Picture title = ReadBmp(Resource("banner.bmp"));
    ASSERT_EQ(about.width, 163);
    ASSERT_EQ(title.width, 200);
    // The about banner must equal the left 163 columns of the title banner, row for row.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 163; ++x)
            ASSERT_EQ(about.At(x, y), title.At(x, y)) << x << "," << y;

    // Black background, yellow letters, a white and a green alien at the left.
    EXPECT_EQ(title.At(0, 0), kBlack);
    EXPECT_EQ(title.At(199, 0), kBlack);
    EXPECT_GT(Count(title, kYellow), 300u);
    size_t white = 0, green = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) {
            // Only the left 40 columns are counted, where the aliens are.
            white += title.At(x, y) == Rgb(255, 255, 255);
            green += title.At(x, y) == Rgb(0, 255, 0);
        }
    EXPECT_GT(white, 50u);
    EXPECT_GT(green, 150u) << "the green alien stands in front, whole";
}

TEST(Bitmaps, TheTitleBannersFlagHasThreeVerticalStripesAtTheBottomRight)
{
    const Picture title = ReadBmp(Resource("banner.bmp"));
    ASSERT_EQ(title.width, 200);
    // The bounding box starts at impossible extremes, so the first non-black pixel sets all four
    // sides.
    int left = 200, right = -1, top = 50, bottom = -1;
    for (int y = 0; y < 50; ++y)
        for (int x = 163; x < 200; ++x)
            if (title.At(x, y) != kBlack) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no flag";
    EXPECT_GE(top, 25) << "in the lower half";
    EXPECT_LT(bottom, 50);
    const int width = right - left + 1;
    // The width must split evenly into three stripes, e.g. width 18 puts them at left, left+6 and
    // left+12.
    ASSERT_EQ(width % 3, 0);
    std::set<std::uint32_t> stripes;
    for (int s = 0; s < 3; ++s) {
        // Each stripe's colour is taken from its top-left pixel; every pixel in the stripe's box
        // must match it.
        const std::uint32_t colour = title.At(left + s * width / 3, top);
        stripes.insert(colour);
        for (int y = top; y <= bottom; ++y)
            for (int x = left + s * width / 3; x < left + (s + 1) * width / 3; ++x)
                ASSERT_EQ(title.At(x, y), colour) << "stripe " << s << " is one colour";
    }
    EXPECT_EQ(stripes.size(), 3u);
}

TEST(Bitmaps, TheControlsHelpIsYellowOnBlack)
{
    const Picture help = ReadBmp(Resource("controls.bmp"));
    // 183 * 172 = 31476 pixels.
    ASSERT_EQ(help.pixels.size(), 183u * 172u);
    size_t yellow = 0;
    for (std::uint32_t c : help.pixels) {
        if (c == kBlack)
            continue;
        // Every non-black pixel must be some shade of yellow: equal red and green, no blue, not
        // black.
        EXPECT_TRUE(RedOf(c) == GreenOf(c) && BlueOf(c) == 0 && RedOf(c) > 0) << std::hex << c;
        yellow += c == kYellow;
    }
    EXPECT_GT(yellow, 800u) << "the table and the note are written in yellow";
}

TEST(Sounds, PcmMono16BitWithTheExactDataSizes)
{
    struct Case {
        const char* file;
        std::uint32_t dataBytes;
    };
    const Case cases[] = {{"fire.wav", 8860}, {"landing.wav", 50428}, {"hit.wav", 20992}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes w = Resource(c.file);
        // The files are a 44-byte header followed by the data.
        ASSERT_EQ(w.size(), 44u + c.dataBytes);
        EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
        // The RIFF size excludes the 8 bytes of "RIFF" and the size field itself.
        EXPECT_EQ(Le32(w, 4), w.size() - 8);
        EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le32(w, 16), 16u);
        EXPECT_EQ(Le16(w, 20), 1u) << "PCM";
        EXPECT_EQ(Le16(w, 22), 1u) << "one channel";
        EXPECT_EQ(Le32(w, 24), 44100u);
        // 44100 samples per second times 2 bytes per mono 16-bit sample.
        EXPECT_EQ(Le32(w, 28), 88200u) << "bytes per second";
        EXPECT_EQ(Le16(w, 32), 2u) << "block align";
        EXPECT_EQ(Le16(w, 34), 16u);
        EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
        EXPECT_EQ(Le32(w, 40), c.dataBytes);

        // Loud enough to hear, never clipped, and silent at both ends so it neither starts nor
        // stops with a click.
        int peak = 0;
        for (size_t at = 44; at < w.size(); at += 2) {
            // Samples are 16-bit little-endian; the cast restores their sign.
            const auto sample = static_cast<std::int16_t>(Le16(w, at));
            // Converting to int before abs keeps -32768 from overflowing.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 12000);
        // Staying below 32767 means no sample reaches full scale.
        EXPECT_LT(peak, 32767);
        EXPECT_EQ(Le16(w, 44), 0u);
        EXPECT_EQ(Le16(w, w.size() - 2), 0u);
    }
}

TEST(Icon, HoldsSixteenThirtyTwoAndFortyEightPixelImagesWithTransparentCorners)
{
    const std::vector<Picture> images = ReadIco(Resource("varnocle.ico"));
    ASSERT_EQ(images.size(), 3u);
    const int sides[] = {16, 32, 48};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(sides[i]);
        const Picture& p = images[i];
        EXPECT_EQ(p.width, sides[i]);
        EXPECT_EQ(p.height, sides[i]);
        EXPECT_EQ(p.bitsPerPixel, 32);
        // The top byte is alpha: 0 means fully transparent.
        EXPECT_EQ(p.At(0, 0) >> 24, 0u) << "corner transparent";
        EXPECT_EQ(p.At(sides[i] / 2, sides[i] / 2) >> 24, 255u) << "centre opaque";
    }
}

TEST(Icon, ThemePngsAreTheIconsImages)
{
    const std::vector<Picture> images = ReadIco(Resource("varnocle.ico"));
    ASSERT_EQ(images.size(), 3u);
    for (const Picture& image : images) {
        const std::string side = std::to_string(image.width);
        SCOPED_TRACE(side);
        // The PNG for each icon side, e.g. icons/hicolor/32x32/apps/varnocle.png.
        const Picture png = ReadPng(std::string(VARNOCLE_RESOURCE_DIR) + "/icons/hicolor/" + side + "x" + side + "/apps/varnocle.png");
        EXPECT_EQ(png.width, image.width);
        EXPECT_EQ(png.height, image.height);
        // Both readers yield top-down 0xAARRGGBB pixels, so the vectors compare element for
        // element.
        EXPECT_TRUE(png.pixels == image.pixels);
    }
}
