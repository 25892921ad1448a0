// Tests of sprites and images: line sprites, tint, alpha, scale and hot spot, frames, resource errors (an image file refused with the read's reason), reloads and stretched sections.
#include "platform/display_fixtures.h"

#include "platform/exception.h"
#include "platform/image.h"
#include "platform/resource_document.h"
#include "platform/sprite.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

using platform::Colorf;
using platform::Origin;
using platform::Sprite;

namespace {

const Colorf kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

// A folder with a resource document and its pictures: a 4 x 16 white line strip anchored
// at its bottom centre, a strip of four 10 x 10 cells (red, green, blue, white), and a
// map picture the tests rewrite.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writePng(dir.file("line.png"), {4, 16}, kWhite);
        writePng(dir.file("cells.png"), {40, 10}, kRed,
                 {{{10, 0, 20, 10}, kGreen}, {{20, 0, 30, 10}, kBlue}, {{30, 0, 40, 10}, kWhite}});
        writePng(dir.file("temp/map.png"), {8, 8}, kRed);
        dir.write("empty.png", "");
        dir.write("resources.xml", R"(<resources>
  <sprite name="line" file="line.png" origin="bottom_center" hotspot="bottom_center"/>
  <sprite name="cells" file="cells.png" frame_width="10" frame_height="10"/>
  <sprite name="listed" file="cells.png"><frame x="30" y="0" width="10" height="10"/><frame x="0" y="0" width="10" height="10"/></sprite>
  <sprite name="centred" file="cells.png" frame_width="10" frames="2" origin="center" offset_x="2" offset_y="-3"/>
  <sprite name="map" file="temp/map.png"/>
  <sprite name="broken" file="nothere.png"/>
  <sprite name="empty" file="empty.png"/>
  <sprite name="outside" file="cells.png"><frame x="35" y="0" width="10" height="10"/></sprite>
  <sprite name="badorigin" file="cells.png" origin="middle"/>
  <image name="panel" file="cells.png"/>
  <section name="units"><sprite name="tank" file="cells.png" frame_width="10"/></section>
</resources>)");
        resources = platform::ResourceDocument(dir.file("resources.xml"));
        window = offscreenWindow(200, 200);
        window->getGC().clear(Colorf::black());
    }

    platform::GraphicContext& gc() { return window->getGC(); }
    platform::Pixel at(float x, float y) { return gc().readPixel(int(std::floor(x)), int(std::floor(y))); }

    TempDir dir;
    platform::ResourceDocument resources;
    std::unique_ptr<platform::DisplayWindow> window;
};

}  // namespace

TEST_F(SpriteTest, LineSpriteDrawsALineOfTheLengthAndBearing)
{
    // The line routines: angle = bearing, y scale = length / image height, drawn at the start.
    Sprite line(gc(), "line", resources);
    for (float bearing : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, 300.0f}) {
        gc().clear(Colorf::black());
        line.setColor(Colorf(1, 0.5f, 0));
        line.setAngle(bearing);
        line.setScale(1.0f, 60.0f / float(line.getHeight()));
        line.draw(100, 100);
        const float radians = bearing * std::numbers::pi_v<float> / 180.0f;
        const auto along = [&](float distance) {
            return at(100 + std::sin(radians) * distance, 100 - std::cos(radians) * distance);
        };
        for (float distance : {3.0f, 30.0f, 57.0f})
            EXPECT_TRUE(pixelNear(along(distance), 255, 128, 0)) << "bearing " << bearing << " at " << distance;
        for (float distance : {-4.0f, 64.0f})
            EXPECT_TRUE(pixelNear(along(distance), 0, 0, 0)) << "bearing " << bearing << " at " << distance;
    }
}

TEST_F(SpriteTest, TintAlphaScaleAndHotspotApart)
{
    Sprite line(gc(), "line", resources);
    // Alpha set after the colour replaces the colour's alpha.
    line.setColor(Colorf(0, 1, 0, 1));
    line.setAlpha(0.5f);
    EXPECT_EQ(line.getColor(), Colorf(0, 1, 0, 0.5f));
    // Aligned at its centre but turning about its bottom centre: at 90 degrees and twice
    // as long, the strip starts half its scaled length below the drawing point.
    line.setAlignment(Origin::Center);
    line.setAngle(45);
    line.rotate(45);
    EXPECT_FLOAT_EQ(line.getAngle(), 90.0f);
    line.setScale(1, 2);
    line.draw(50, 50);
    EXPECT_TRUE(pixelNear(at(52, 66), 0, 128, 0));
    EXPECT_TRUE(pixelNear(at(80, 66), 0, 128, 0));
    EXPECT_TRUE(pixelNear(at(85, 66), 0, 0, 0));
    EXPECT_TRUE(pixelNear(at(60, 50), 0, 0, 0));
}

TEST_F(SpriteTest, FramesClampAndHandlesKeepTheirOwnSettings)
{
    Sprite cells(gc(), "cells", resources);
    Sprite other(gc(), "cells", resources);
    EXPECT_EQ(cells.getFrameCount(), 4);
    EXPECT_EQ(cells.getWidth(), 10);
    EXPECT_EQ(cells.getHeight(), 10);

    cells.setFrame(2);
    other.setColor(Colorf(1, 1, 1, 0.5f));
    Sprite copy = cells;
    copy.setFrame(10);  // one beyond the last shows the last
    EXPECT_EQ(copy.getFrame(), 3);
    cells.draw(0, 0);
    other.draw(20, 0);
    copy.draw(40, 0);
    EXPECT_TRUE(pixelNear(at(5, 5), 0, 0, 255));
    EXPECT_TRUE(pixelNear(at(25, 5), 128, 0, 0));
    EXPECT_TRUE(pixelNear(at(45, 5), 255, 255, 255));

    cells.setFrame(-1);
    EXPECT_EQ(cells.getFrame(), 0);

    Sprite listed(gc(), "listed", resources);
    EXPECT_EQ(listed.getFrameCount(), 2);
    listed.draw(60, 0);
    EXPECT_TRUE(pixelNear(at(65, 5), 255, 255, 255));

    // Alignment from the document: the centre moved 2 right and 3 up is placed at the point.
    Sprite centred(gc(), "centred", resources);
    EXPECT_EQ(centred.getFrameCount(), 2);
    centred.draw(100, 100);
    EXPECT_TRUE(pixelNear(at(93, 98), 255, 0, 0));
    EXPECT_TRUE(pixelNear(at(102, 107), 255, 0, 0));
    EXPECT_TRUE(pixelNear(at(92, 98), 0, 0, 0));
    EXPECT_TRUE(pixelNear(at(103, 98), 0, 0, 0));

    Sprite tank(gc(), "units/tank", resources);
    EXPECT_EQ(tank.getFrameCount(), 4);
}

TEST_F(SpriteTest, MissingOrBrokenResourcesThrowNamingThem)
{
    const auto messageOf = [&](const std::string& id) {
        try {
            Sprite sprite(gc(), id, resources);
        } catch (const platform::Exception& error) {
            return error.message();
        }
        return std::string("no exception");
    };
    EXPECT_NE(messageOf("nosuchsprite").find("nosuchsprite"), std::string::npos);
    EXPECT_NE(messageOf("panel").find("panel"), std::string::npos);  // an image, not a sprite
    EXPECT_NE(messageOf("broken").find("nothere.png"), std::string::npos);
    // An empty file is there: it holds no picture the decoder knows.
    EXPECT_EQ(messageOf("empty"), "Cannot load the image " + dir.file("empty.png") + ": Unsupported image format");
    EXPECT_NE(messageOf("outside").find("outside"), std::string::npos);
    EXPECT_NE(messageOf("badorigin").find("middle"), std::string::npos);
    EXPECT_THROW(platform::Image(gc(), "cells", resources), platform::Exception);

    Sprite none;
    EXPECT_TRUE(none.isNull());
    none.draw(0, 0);
    EXPECT_EQ(none.getFrameCount(), 0);
}

// An image file the file read refuses is told with the read's own reason; SDL's words
// come only for bytes that SDL refuses.
TEST_F(SpriteTest, AnImageTheFileReadRefusesIsToldWithTheReadsReason)
{
    std::filesystem::create_directory(dir.file("folder.png"));
    const platform::ResourceDocument refused(dir.write("refused.xml", R"(<resources>
  <sprite name="folder" file="folder.png"/>
  <sprite name="missing" file="nothere.png"/>
  <sprite name="empty" file="empty.png"/>
</resources>)"));
    struct Case {
        const char* id;
        const char* file;
        const char* reason;
        bool readsReason;  // the file read refused the file, not SDL its bytes
    };
    const Case cases[] = {
        {"folder", "folder.png", "Is a directory", true},
        {"missing", "nothere.png", "No such file or directory", true},
        {"empty", "empty.png", "Unsupported image format", false},
    };
    for (const Case& c : cases) {
        const std::string file = dir.file(c.file);
        const std::string reason = c.readsReason ? file + " cannot be read: " + c.reason : c.reason;
        try {
            Sprite sprite(gc(), c.id, refused);
            ADD_FAILURE() << c.id << " was loaded";
        } catch (const platform::Exception& error) {
            EXPECT_EQ(error.message(), "Cannot load the image " + file + ": " + reason) << c.id;
        }
    }
}

TEST_F(SpriteTest, ReloadedPicturesReachEverySpriteOfTheFile)
{
    Sprite map(gc(), "map", resources);
    Sprite second(gc(), "map", resources);
    map.draw(0, 0);
    EXPECT_TRUE(pixelNear(at(4, 4), 255, 0, 0));

    writePng(dir.file("temp/map.png"), {8, 8}, kGreen);
    gc().reloadTexture(dir.file("temp/map.png"));
    second.draw(0, 0);
    EXPECT_TRUE(pixelNear(at(4, 4), 0, 255, 0));

    writePng(dir.file("temp/map.png"), {16, 12}, kBlue);
    gc().reloadTexture(dir.file("temp/./map.png"));
    EXPECT_EQ(map.getWidth(), 16);
    EXPECT_EQ(map.getHeight(), 12);
    map.draw(0, 0);
    EXPECT_TRUE(pixelNear(at(14, 10), 0, 0, 255));

    EXPECT_NO_THROW(gc().reloadTexture(dir.file("line.png")));  // nothing uses it yet
}

TEST_F(SpriteTest, ImagesDrawAtNaturalSizeOrStretched)
{
    platform::Image panel(gc(), "panel", resources);
    EXPECT_EQ(panel.getWidth(), 40);
    panel.setAlignment(Origin::Center);
    panel.draw(100, 100);  // 80..120 x 95..105
    EXPECT_TRUE(pixelNear(at(81, 96), 255, 0, 0));
    EXPECT_TRUE(pixelNear(at(118, 104), 255, 255, 255));
    EXPECT_TRUE(pixelNear(at(79, 100), 0, 0, 0));

    panel.draw(platform::Rectf(0, 0, 80, 20));  // each cell becomes 20 x 20
    EXPECT_TRUE(pixelNear(at(25, 15), 0, 255, 0));
    EXPECT_TRUE(pixelNear(at(75, 19), 255, 255, 255));
    EXPECT_TRUE(pixelNear(at(40, 21), 0, 0, 0));
}

TEST_F(SpriteTest, ASectionOfTheFrameIsStretchedOverItsDestination)
{
    Sprite strip(gc(), "cells", resources);
    strip.setFrame(1);  // green
    strip.setColor(Colorf(1, 1, 1, 1));
    strip.drawSection(platform::Rectf(5, 0, 10, 10), platform::Rectf(100, 100, 150, 200));
    EXPECT_TRUE(pixelNear(at(101, 101), 0, 255, 0));
    EXPECT_TRUE(pixelNear(at(148, 198), 0, 255, 0));
    EXPECT_TRUE(pixelNear(at(99, 101), 0, 0, 0));
    EXPECT_TRUE(pixelNear(at(151, 150), 0, 0, 0));

    Sprite panel(gc(), "cells", resources);
    panel.setFrame(0);
    panel.drawSection(platform::Rectf(0, 0, 10, 5), platform::Rectf(0, 0, 20, 10));
    EXPECT_TRUE(pixelNear(at(10, 5), 255, 0, 0)) << "the section is taken from the current frame";
}
