// Our handle table hands out every handle once: a handle kept after DeleteObject or DeleteDC can only
// fail, never reach a newer object. The system promises no such thing (it reuses handles), so this
// holds for our layer alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StaleHandlesTest, HandlesAreNeverHandedOutTwice)
{
    std::set<void*> seen;
    for (int i = 0; i < 200; ++i) {
        HBRUSH b = CreateSolidBrush(RGB(i, 0, 0));
        EXPECT_TRUE(seen.insert(b).second) << "handle reused at " << i;
        DeleteObject(b);
        HDC dc = CreateCompatibleDC(nullptr);
        EXPECT_TRUE(seen.insert(dc).second) << "DC handle reused at " << i;
        DeleteDC(dc);
    }
}

} // namespace
