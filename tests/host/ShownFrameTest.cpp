// The window presents a frame only when the screen changed or the desktop lost its pixels.
#include <gtest/gtest.h>

#include "host/ShownFrame.h"

namespace {

TEST(ShownFrameTest, OnlyAChangedScreenOrALostWindowIsPresented) {
    platform::Screen screen;
    screen.pixels.assign(static_cast<size_t>(screen.width) * screen.height, 0xFFFFFF);
    ShownFrame shown;
    EXPECT_TRUE(shown.NeedsShowing(screen)) << "the first frame";
    EXPECT_FALSE(shown.NeedsShowing(screen)) << "the same pixels again";
    screen.pixels[1234] = 0x000000;
    EXPECT_TRUE(shown.NeedsShowing(screen)) << "one pixel changed";
    EXPECT_FALSE(shown.NeedsShowing(screen));
    shown.Lost();
    EXPECT_TRUE(shown.NeedsShowing(screen)) << "uncovered";
    EXPECT_FALSE(shown.NeedsShowing(screen));
    // The same pixel count in another shape is another frame.
    std::swap(screen.width, screen.height);
    EXPECT_TRUE(shown.NeedsShowing(screen));
}

}  // namespace
