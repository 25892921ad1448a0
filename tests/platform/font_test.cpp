// Tests of the fonts: line heights, drawing on the baseline in the colour, unknown faces and files, and UTF-8 text.
#include "platform/display_fixtures.h"

#include "platform/exception.h"
#include "platform/font.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::Colorf;
using platform::Font;

TEST(Font, HeightIsTheLineHeightAndEmptyTextsHaveIt)
{
    auto window = offscreenWindow(200, 100);
    for (int height : {12, 15, 20}) {
        const Font font(window->getGC(), "Taloma", height);
        EXPECT_LE(font.getHeight(), height);
        EXPECT_GE(font.getHeight(), height - 2);
        EXPECT_EQ(font.getTextSize(""), (platform::Size{0, font.getHeight()}));
        const platform::Size word = font.getTextSize("Hello");
        EXPECT_EQ(word.height, font.getHeight());
        EXPECT_GT(word.width, 3 * height / 2);
        EXPECT_LT(word.width, 5 * height);
        EXPECT_EQ(font.getTextSize("Hello\nHello"), (platform::Size{word.width, 2 * font.getHeight()}));
        EXPECT_GT(font.getTextSize("Hello, world").width, word.width);
    }
    EXPECT_EQ(Font().getTextSize("x"), (platform::Size{0, 0}));
}

TEST(Font, DrawsOnTheBaselineInTheColour)
{
    auto window = offscreenWindow(120, 60);
    platform::GraphicContext& gc = window->getGC();
    gc.clear(Colorf::black());
    const Font font(gc, "DejaVu Sans", 20);
    const int width = font.getTextSize("HEH").width;
    font.drawText(10, 40, "HEH", Colorf(1, 0, 0));

    int lit = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const platform::Pixel pixel = gc.readPixel(x, y);
            if (pixel.r < 128)
                continue;
            ++lit;
            EXPECT_EQ(pixel.g, 0);
            // Capitals stand on the baseline and below the top of the line.
            EXPECT_LT(y, 40) << x;
            EXPECT_GE(y, 40 - font.getAscent()) << x;
            EXPECT_GE(x, 10);
            EXPECT_LT(x, 10 + width);
        }
    }
    EXPECT_GT(lit, 60);
}

TEST(Font, UnknownFamiliesAndFilesAreReported)
{
    auto window = offscreenWindow(10, 10);
    EXPECT_THROW(Font(window->getGC(), "Comic Serif", 15), platform::Exception);
    try {
        Font(window->getGC(), "/nowhere/face.ttf", 15);
        FAIL();
    } catch (const platform::Exception& error) {
        EXPECT_NE(error.message().find("/nowhere/face.ttf"), std::string::npos);
    }
    EXPECT_NO_THROW(Font(window->getGC(), platform::kDejaVuSansFile, 15));

    // An empty file is there: it holds no font the library knows.
    TempDir dir;
    const std::string empty = dir.write("empty.ttf", "");
    try {
        Font(window->getGC(), empty, 15);
        FAIL();
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(), "Cannot open the font " + empty + " (" + empty + "): Couldn't load font file");
    }
    // A folder is refused by the file read, which says why.
    const std::string folder = dir.file("folder.ttf");
    std::filesystem::create_directory(folder);
    try {
        Font(window->getGC(), folder, 15);
        FAIL();
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.message(),
                  "Cannot open the font " + folder + " (" + folder + "): " + folder + " cannot be read: Is a directory");
    }
}

TEST(Font, TextIsUtf8WithLatin1Bytes)
{
    auto window = offscreenWindow(10, 10);
    const Font font(window->getGC(), "Taloma", 15);
    // "Zürich" in UTF-8 and with a lone Latin-1 byte measure the same.
    EXPECT_EQ(font.getTextSize("Z\xc3\xbcrich").width, font.getTextSize("Z\xfcrich").width);
    EXPECT_GT(font.getTextSize("\xc3").width, 0);  // a cut sequence is still drawn
}
