// Tests of the graphic context: fills and outlines, gradients, triangles and the darken blend, and PNG saves.
#include "platform/display_fixtures.h"

#include "platform/graphic_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::Colorf;
using platform::Rectf;

TEST(GraphicContext, FillsBlendByAlphaAndOutlinesTheBorderPixels)
{
    auto window = offscreenWindow(64, 48);
    platform::GraphicContext& gc = window->getGC();
    EXPECT_EQ(gc.getSize(), (platform::Size{64, 48}));
    gc.clear(Colorf(0, 0, 1, 1));
    gc.fillRect(Rectf(10, 10, 20, 20), Colorf(1, 0, 0, 0.5f));
    gc.drawBox(Rectf(30, 10, 40, 20), Colorf(1, 1, 1, 0.5f));

    EXPECT_TRUE(pixelNear(gc.readPixel(10, 10), 128, 0, 127));  // half red over blue
    EXPECT_TRUE(pixelNear(gc.readPixel(19, 19), 128, 0, 127));
    EXPECT_TRUE(pixelNear(gc.readPixel(20, 20), 0, 0, 255));  // right and bottom edges are outside
    EXPECT_TRUE(pixelNear(gc.readPixel(9, 15), 0, 0, 255));

    for (auto [x, y] : {std::pair{30, 10}, {39, 10}, {30, 19}, {39, 19}, {35, 10}, {30, 15}, {39, 15}, {35, 19}})
        EXPECT_TRUE(pixelNear(gc.readPixel(x, y), 128, 128, 255)) << x << "," << y;  // corners blended once
    EXPECT_TRUE(pixelNear(gc.readPixel(35, 15), 0, 0, 255));  // inside untouched
    EXPECT_TRUE(pixelNear(gc.readPixel(40, 15), 0, 0, 255));
}

TEST(GraphicContext, GradientBlendsTheFourCornerColours)
{
    auto window = offscreenWindow(120, 100);
    platform::GraphicContext& gc = window->getGC();
    gc.clear(Colorf::black());
    // Vertical fade as the battle panels draw it, and a horizontal one from black to blue.
    gc.fillGradient(Rectf(0, 0, 100, 50), {Colorf(1, 1, 1), Colorf(1, 1, 1), Colorf(0, 0, 0), Colorf(0, 0, 0)});
    gc.fillGradient(Rectf(0, 50, 100, 100), {Colorf(0, 0, 0), Colorf(0, 0, 1), Colorf(0, 0, 0), Colorf(0, 0, 1)});

    EXPECT_GT(gc.readPixel(50, 1).r, 240);
    EXPECT_TRUE(pixelNear(gc.readPixel(50, 25), 128, 128, 128, 8));
    EXPECT_TRUE(pixelNear(gc.readPixel(10, 25), 128, 128, 128, 8));  // same row, same shade
    EXPECT_TRUE(pixelNear(gc.readPixel(90, 25), 128, 128, 128, 8));
    EXPECT_LT(gc.readPixel(50, 48).r, 16);
    EXPECT_LT(gc.readPixel(1, 75).b, 16);
    EXPECT_TRUE(pixelNear(gc.readPixel(50, 75), 0, 0, 128, 8));
    EXPECT_TRUE(pixelNear(gc.readPixel(50, 55), 0, 0, 128, 8));
    EXPECT_GT(gc.readPixel(98, 75).b, 240);
    EXPECT_TRUE(pixelNear(gc.readPixel(110, 50), 0, 0, 0));  // outside the rectangles
}

TEST(GraphicContext, TrianglesAndDarkenBlend)
{
    auto window = offscreenWindow(100, 100);
    platform::GraphicContext& gc = window->getGC();
    gc.clear(Colorf(0.8f, 0.4f, 1.0f));
    gc.fillTriangle({10, 10}, {90, 10}, {10, 90}, Colorf(0, 1, 0));
    EXPECT_TRUE(pixelNear(gc.readPixel(20, 20), 0, 255, 0));
    EXPECT_TRUE(pixelNear(gc.readPixel(80, 80), 204, 102, 255));

    // Darken takes none of the source colour: the destination loses the source alpha.
    gc.setBlendMode(platform::BlendMode::Darken);
    EXPECT_EQ(gc.getBlendMode(), platform::BlendMode::Darken);
    gc.fillRect(Rectf(60, 60, 100, 100), Colorf(1, 1, 1, 0.5f));
    gc.setBlendMode(platform::BlendMode::Normal);
    EXPECT_TRUE(pixelNear(gc.readPixel(80, 80), 102, 51, 128));
    gc.fillRect(Rectf(0, 95, 5, 100), Colorf(1, 1, 1, 0.5f));
    EXPECT_TRUE(pixelNear(gc.readPixel(2, 97), 229, 178, 255));
}

TEST(GraphicContext, SavesTheFrameAsPng)
{
    TempDir dir;
    auto window = offscreenWindow(32, 16);
    window->getGC().clear(Colorf(1, 0, 0));
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(window->getGC().savePng(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_FALSE(window->getGC().savePng(dir.file("missing/folder/frame.png")));
}
