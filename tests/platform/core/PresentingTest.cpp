// The headless backend's presenting: the window's surface holds what was drawn, and only the
// rectangles a paint changed are handed to the host.
#include "PaintingFixture.h"

#include "platform/backends/headless/HeadlessControl.h"

namespace coretest {
namespace {

TEST_F(Painting, OnlyTheRectanglesAPaintChangedArePresented)
{
    const HWND erased = RedWindowErasedBlueAt40x20To60x30();
    EXPECT_EQ(platform::headless::SurfacePixel(erased, 5, 5), 0xFF0000u);
    platform::headless::TakePresentedRects(erased);
    testhost::ProcessPending();
    const std::vector<RECT> presented = platform::headless::TakePresentedRects(erased);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].left, 40);
    EXPECT_EQ(presented[0].right, 60);
    EXPECT_EQ(presented[0].bottom - presented[0].top, 10);
    EXPECT_EQ(platform::headless::SurfacePixel(erased, 50, 25), 0x0000FFu);
}

} // namespace
} // namespace coretest
