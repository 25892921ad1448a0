// The help pages: where they lie and where their order lines come from.
#include "screen/help_pages.h"
#include "screen/hud_colours.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCoveredPathCommand = 13;  // "Ctrl+C" on the second page's right half

// The page's dark text over a white window with no plate picture.
bool inkIn(const World& world, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (world.gc.readPixel(x, y).r < 100)
                return true;
        }
    }
    return false;
}

class HelpPages : public testing::TestWithParam<platform::Size> {
protected:
    HelpPages() : headless(GetParam().width, GetParam().height), world(*headless.world)
    {
        world.supportFrameImage = platform::Image();
    }
    void draw()
    {
        world.gc.clear(kHudWhite);
        drawHelpPage(world);
    }

    HeadlessWorld headless;
    World& world;
};

// The order lines read the command table, so they always say what the command menu says.
TEST_P(HelpPages, OrderLinesShowTheCommandsOwnDescriptionAtAFixedPlace)
{
    world.helpPage = 2;
    world.orderCommands[kCoveredPathCommand].description = "";
    draw();
    EXPECT_TRUE(inkIn(world, 350, 220, 440, 234)) << "the key";
    EXPECT_FALSE(inkIn(world, 450, 220, 590, 234)) << "an empty description";

    world.orderCommands[kCoveredPathCommand].description = "Along the hedges";
    draw();
    EXPECT_TRUE(inkIn(world, 450, 220, 590, 234));

    world.helpPage = 0;
    draw();
    EXPECT_FALSE(inkIn(world, 50, 20, 600, 580)) << "closed";
}

INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, HelpPages,
                         testing::Values(platform::Size{800, 600}, platform::Size{1024, 768}));

}  // namespace
