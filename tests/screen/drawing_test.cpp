// The drawing primitives: lines, outlines, circles, waypoint markers, texts, the progress gauge and the fatal error.
#include "screen/fatal_error.h"
#include "screen/gui_helpers.h"
#include "screen/map_text.h"
#include "support/headless_world.h"

#include "platform/display_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Lines, outlines and circles are drawn in pure red, so lit() can judge them by the red channel
// alone.
const platform::Colorf kRed(1.0f, 0.0f, 0.0f, 1.0f);

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.loadBattleSprites();
        world.gc.clear(platform::Colorf::black());
    }

    // A pixel counts as lit when its red channel is above 128, on a window SetUp cleared to black;
    // green or blue alone does not count.
    bool lit(int x, int y) const { return world.gc.readPixel(x, y).r > 128; }

    // Declared before the reference below it, because members are built in declaration order and
    // world binds to the world headless owns.
    HeadlessWorld headless;
    World& world = *headless.world;
};

TEST_F(DrawingTest, ALineRunsFromItsFirstPointToItsSecond)
{
    world.drawLine(100.0f, 50.0f, 200.0f, 50.0f, kRed);
    // Pixels 101 and 198 lit, 97 and 203 dark: the line covers its span from 100 to 200 and does
    // not run past its ends, and is thin enough to leave y 55 dark.
    EXPECT_TRUE(lit(101, 50));
    EXPECT_TRUE(lit(198, 50));
    EXPECT_FALSE(lit(203, 50));
    EXPECT_FALSE(lit(97, 50));
    EXPECT_FALSE(lit(150, 55));
    // The sprite's angle is a bearing: heading east from the first point gives 90, and the
    // westward line below gives 270.
    EXPECT_FLOAT_EQ(world.lineSprite.getAngle(), 90.0f);

    world.drawLine(300.0f, 50.0f, 250.0f, 50.0f, kRed);
    EXPECT_FLOAT_EQ(world.lineSprite.getAngle(), 270.0f);
    EXPECT_TRUE(lit(260, 50));
}

TEST_F(DrawingTest, ALineFromAPointToItselfDrawsNothing)
{
    // Both the opaque and the translucent variant must leave the whole 40 x 80 block around the
    // two points dark.
    world.drawLine(100.0f, 100.0f, 100.0f, 100.0f, kRed);
    world.drawLineAlpha(120.0f, 100.0f, 120.0f, 100.0f, kRed, 1.0f);
    for (int y = 60; y < 140; ++y)
        for (int x = 90; x < 130; ++x)
            ASSERT_FALSE(lit(x, y)) << x << ", " << y;
}

TEST_F(DrawingTest, ATranslucentLineTakesTheGivenAlpha)
{
    world.drawLineAlpha(100.0f, 50.0f, 200.0f, 50.0f, kRed, 0.5f);
    // Half-alpha red over black blends to about 128 red, within 3.
    EXPECT_TRUE(pixelNear(world.gc.readPixel(150, 50), 128, 0, 0, 3));
    EXPECT_FLOAT_EQ(world.lineSpriteAlpha.getAlpha(), 0.5f);
}

TEST_F(DrawingTest, ARectangleOutlineIsTheSameWhicheverCornerComesFirst)
{
    // Snapshots an 80 x 120 block around the rectangle so the two drawings can be compared pixel
    // for pixel.
    const auto litPixels = [&] {
        std::vector<bool> pixels;
        for (int y = 90; y < 170; ++y)
            for (int x = 90; x < 210; ++x)
                pixels.push_back(lit(x, y));
        return pixels;
    };
    world.drawRectOutline(100.0f, 100.0f, 200.0f, 160.0f, kRed);
    const std::vector<bool> ordered = litPixels();
    world.gc.clear(platform::Colorf::black());
    // The integer variant gets the corners the other way round, bottom-right first, and must light
    // exactly the same pixels.
    world.drawRectOutlineInt(200, 160, 100, 100, kRed);
    EXPECT_EQ(litPixels(), ordered);
    // The midpoint of each edge is lit while the centre stays dark, so only the outline is drawn,
    // not a filled box.
    for (const platform::Point p : {platform::Point{150, 100}, {150, 160}, {100, 130}, {200, 130}})
        EXPECT_TRUE(lit(p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_FALSE(lit(150, 130));
}

TEST_F(DrawingTest, ACircleIsThirtySixChordsAroundItsCentre)
{
    world.drawCircle(300.0f, 300.0f, 50.0f, kRed, 1.0f);
    // The four compass points at radius 50 are lit; the centre and a point 10 beyond the top stay
    // dark.
    for (const platform::Point p : {platform::Point{300, 250}, {350, 300}, {300, 350}, {250, 300}})
        EXPECT_TRUE(lit(p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_FALSE(lit(300, 300));
    EXPECT_FALSE(lit(300, 240));
    // Each chord turned the sprite on by 10 degrees from its first bearing of 95.
    EXPECT_NEAR(world.circleLineSprite.getAngle(), 95.0f + 360.0f, 0.01f);

    world.gc.clear(platform::Colorf::black());
    // A circle of radius 0 draws nothing.
    world.drawCircleAlpha(300.0f, 300.0f, 0.0f, kRed, 1.0f);
    EXPECT_FALSE(lit(300, 300));
}

TEST_F(DrawingTest, AnUnselectedWaypointIsMarkedRed)
{
    const platform::Colorf green(0.0f, 1.0f, 0.0f, 1.0f);
    world.drawWaypointMarker(10.0f, 10.0f, 100.0f, 10.0f, 100.0f, 100.0f, 0.0f, false, green, 1.0f);
    // Unselected, the marker is red whatever colour is passed; selected, the second marker takes
    // the green it is given.
    EXPECT_EQ(world.waypointSprite.getColor(), kRed);
    EXPECT_TRUE(pixelNear(world.gc.readPixel(100, 100), 255, 0, 0));
    world.drawWaypointMarker(10.0f, 10.0f, 100.0f, 10.0f, 200.0f, 100.0f, 125.0f, true, green, 1.0f);
    EXPECT_TRUE(pixelNear(world.gc.readPixel(200, 100), 0, 255, 0));
    // The arrival time "02 : 05" is written below the marker, in the frame's label pass.
    drawMapLabels(world);
    // The label is looked for by its blue channel, so the red and green markers, which have no
    // blue, cannot be taken for it.
    bool text = false;
    for (int y = 105; y < 125 && !text; ++y)
        for (int x = 200; x < 260 && !text; ++x)
            text = world.gc.readPixel(x, y).b > 128;
    EXPECT_TRUE(text);
}

TEST_F(DrawingTest, TheProgressGaugeFillsItsBarByTheFraction)
{
    const int cx = world.windowWidth / 2;
    const int cy = world.windowHeight / 2;
    // A red background shows where the gauge paints: black inside its box, red left alone outside
    // it, as at cx + 56.
    world.gc.clear(kRed);
    world.drawProgressBox(0.0f);
    EXPECT_EQ(world.gc.readPixel(cx - 49, cy), (platform::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(world.gc.readPixel(cx + 56, cy), (platform::Pixel{255, 0, 0, 255}));

    world.drawProgressBox(1.0f);
    // At full fraction the bar is filled up to cx + 49 while cx + 51 stays the box's black, so the
    // bar ends at about 50 pixels right of centre.
    EXPECT_TRUE(pixelNear(world.gc.readPixel(cx + 49, cy), 84, 84, 253, 4));
    EXPECT_EQ(world.gc.readPixel(cx + 51, cy), (platform::Pixel{0, 0, 0, 255}));
}

TEST_F(DrawingTest, TextIsPlacedByItsTopOrCentre)
{
    world.drawTextCentered(world.font, "Korvanth", 400, 300);
    const platform::Size size = world.font.getTextSize("Korvanth");
    int left = 800;
    int right = 0;
    for (int y = 290; y < 330; ++y)
        for (int x = 300; x < 500; ++x)
            if (lit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The text's lit extent lies within 2 to 3 pixels of 400 plus or minus half its measured
    // width, so it is centred on x 400.
    EXPECT_NEAR(left, 400 - size.width / 2, 2);
    EXPECT_NEAR(right, 400 + size.width / 2, 3);
}

TEST_F(DrawingTest, HitTestAndViewportIncludeTheirEdges)
{
    platform::PushButton* inFrame = nullptr;
    platform::Frame& frame = world.rootWindow->add<platform::Frame>();
    frame.setGeometry(platform::Rect(100, 100, 300, 300));
    inFrame = createPushButton(world, platform::Rect(10, 10, 50, 40), "Ok", &frame);
    platform::PushButton* onRoot = createPushButton(world, platform::Rect(400, 100, 440, 130), "Fire");
    setCssClass(*onRoot, "button1");
    EXPECT_EQ(onRoot->getParent(), world.rootWindow.get());
    EXPECT_EQ(onRoot->getClassName(), "button1");

    // The corners (400, 100) and (440, 130) count as inside and 441 does not, so right and bottom
    // edges are inclusive.
    EXPECT_TRUE(isPointInComponent(440, 130, onRoot));
    EXPECT_TRUE(isPointInComponent(400, 100, onRoot));
    EXPECT_FALSE(isPointInComponent(441, 130, onRoot));
    // The button sits at (10, 10) in a frame at (100, 100), so its window area starts at (110,
    // 110) and holds (120, 120) until the frame is hidden.
    EXPECT_TRUE(isPointInComponent(120, 120, inFrame));
    frame.setVisible(false);
    EXPECT_FALSE(isPointInComponent(120, 120, inFrame));
    EXPECT_FALSE(isPointInComponent(0, 0, nullptr));

    // The viewport's width and the window's height are themselves inside, while -1 and one past
    // the width are outside.
    EXPECT_TRUE(world.isInViewport(world.viewportWidth, 0));
    EXPECT_TRUE(world.isInViewport(0, world.windowHeight));
    EXPECT_FALSE(world.isInViewport(-1, 0));
    EXPECT_FALSE(world.isInViewport(world.viewportWidth + 1, 0));
}

TEST_F(DrawingTest, AFatalErrorShowsItsTextAndEndsWithExitCode1)
{
    testing::internal::CaptureStderr();
    try {
        fatalError(world, "DATABASE ERROR: Resource 3/name in units.xml, missing data!");
        // In this build fatalError ends by throwing FatalExit; returning normally is a failure.
        FAIL() << "fatalError returned";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.exitCode, 1);
        EXPECT_EQ(exit.text, "DATABASE ERROR: Resource 3/name in units.xml, missing data!");
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("units.xml"), std::string::npos);
    // The message box sits in the middle of the cleared window.
    bool text = false;
    for (int x = 100; x < 700 && !text; ++x)
        text = lit(x, world.windowHeight / 2);
    EXPECT_TRUE(text);
}

// A fatal error too wide for the window, as the start-up says it of a folder in the place
// of a sprite document, goes on in rows: its box stands whole and centred inside the
// 800 x 600 window, two rows high at least, with every letter inside it.
TEST_F(DrawingTest, AFatalErrorTooWideForTheWindowStandsInsideItInRows)
{
    const std::string document = "data/graphics/resources_custom.xml";
    const std::string text = "ERROR: Resource document " + document + " could not be opened: " + document +
                             " cannot be read: Is a directory";
    // Guards the premise: the text must really be wider than the window, or the test would not
    // exercise row breaking.
    ASSERT_GT(world.font.getTextSize(text).width, world.windowWidth);
    // Red is cleared in first, so the lit() scan further down also proves that fatalError cleared
    // the window outside its box.
    world.gc.clear(kRed);
    testing::internal::CaptureStderr();
    EXPECT_THROW(fatalError(world, text), FatalExit);
    testing::internal::GetCapturedStderr();

    const platform::Pixel grey{128, 128, 128, 255};
    const int middle = world.windowHeight / 2;
    int left = -1;
    int right = -1;
    for (int x = 0; x < world.windowWidth; ++x) {
        // The first and last grey pixel on the middle row give the box's left and right borders.
        if (world.gc.readPixel(x, middle) == grey) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    ASSERT_GT(left, 0) << "the box's left border inside the window";
    ASSERT_LT(right, world.windowWidth - 1) << "and its right border";
    // Centred means the left margin equals the right one, within one pixel.
    EXPECT_NEAR(left, world.windowWidth - 1 - right, 1) << "centred";
    int top = middle;
    int bottom = middle;
    // Walking up and down the left border column while it stays grey finds the box's top and
    // bottom.
    while (top > 0 && world.gc.readPixel(left, top - 1) == grey)
        --top;
    while (bottom < world.windowHeight - 1 && world.gc.readPixel(left, bottom + 1) == grey)
        ++bottom;
    EXPECT_GE(bottom - top, 2 * world.font.getTextSize(text).height) << "two rows at least";
    for (int y = 0; y < world.windowHeight; ++y) {
        for (int x = 0; x < world.windowWidth; ++x) {
            if (x < left || x > right || y < top || y > bottom) {
                ASSERT_FALSE(lit(x, y)) << "a letter outside the box at " << x << ", " << y;
            }
        }
    }
}

// A default World has no window to draw on, yet fatalError still throws and writes exactly the
// text and a newline to stderr.
TEST(FatalError, AWorldWithoutAWindowStillEnds)
{
    World world;
    testing::internal::CaptureStderr();
    EXPECT_THROW(fatalError(world, "ERROR: no window"), FatalExit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: no window\n");
}

}  // namespace
