// varnocle-title-picture: the main window's title screen as a PPM file, menu band included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "FileBytes.h"
#include "ScratchFolder.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};

TEST(TitlePicture, HoldsTheMenuBandAndTheClientAreaBelowIt)
{
    test_support::ScratchFolder scratch;
    const std::string file = scratch.Path() + "/title.ppm";
    const std::string command = "XDG_DATA_HOME='" + scratch.Path() + "' '" VARNOCLE_TITLE_PICTURE "' '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string bytes = test_support::ReadBytes(file);
    std::istringstream header(bytes);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(width, 640);
    ASSERT_GT(height, 480) << "the menu band lies above the 480 rows of the client area";
    ASSERT_EQ(maximum, 255);
    const size_t start = size_t(header.tellg()) + 1;
    ASSERT_EQ(bytes.size(), start + size_t(width) * size_t(height) * 3);
    auto at = [&](int x, int y) {
        const size_t p = start + (size_t(y) * size_t(width) + size_t(x)) * 3;
        return Rgb{(unsigned char)bytes[p], (unsigned char)bytes[p + 1], (unsigned char)bytes[p + 2]};
    };

    const int band = height - 480;
    // The play button's red face, and the black of the form's background just left of it.
    EXPECT_EQ(at(472, band + 159), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(440, band + 159), (Rgb{0, 0, 0}));
    // The band's empty right end has the menu bar's colour, not the form's black.
    EXPECT_NE(at(width - 3, band / 2), (Rgb{0, 0, 0}));
}

} // namespace
