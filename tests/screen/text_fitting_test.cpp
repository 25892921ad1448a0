// Tests of fitting a text to its room: breaking it into rows between its words.
#include "screen/text_fitting.h"

#include "support/headless_world.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class TextFitting : public testing::Test {
protected:
    int widthOf(const std::string& text) const { return world.font.getTextSize(text).width; }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// The data folder's longest path, as the start-up names its files.
std::string longestDataPath()
{
    namespace fs = std::filesystem;
    const fs::path top = sourceDir();
    std::string longest;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top / "data")) {
        const std::string path = entry.path().lexically_relative(top).generic_string();
        if (entry.is_regular_file() && path.size() > longest.size())
            longest = path;
    }
    return longest;
}

// Rows break only between words, each as full as its room allows; runs of spaces inside a
// row stay, those at a break go.
TEST_F(TextFitting, ATextIsBrokenBetweenItsWordsIntoRowsOfItsRoom)
{
    struct Case {
        const char* what;
        std::string text;
        int room;
        std::vector<std::string> expected;
    };
    const int two = widthOf("abc abc");
    const Case cases[] = {
        {"fits whole", "abc abc abc", widthOf("abc abc abc"), {"abc abc abc"}},
        {"two words a row", "abc abc abc abc abc", two, {"abc abc", "abc abc", "abc"}},
        {"a pixel short of two words", "abc abc abc", two - 1, {"abc", "abc", "abc"}},
        {"spaces at a break", "  abc   abc  ", widthOf("abc "), {"abc", "abc"}},
        {"spaces inside a row", "abc   abc", 1000, {"abc   abc"}},
        {"empty", "", 100, {""}},
        {"only spaces", "   ", 100, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapTextToWidth(world.font, c.text, c.room, 9), c.expected) << c.what;
}

// A word wider than a row alone, and the last row allowed when more would follow, are cut
// short with "..." within the room, as a single line too wide for its box is.
TEST_F(TextFitting, WhatNoRowCanHoldIsCutShort)
{
    const int room = widthOf("abc abc");
    const std::vector<std::string> longWord = wrapTextToWidth(world.font, "abcdefghijklmnop abc", room, 9);
    ASSERT_EQ(longWord.size(), 2u);
    EXPECT_EQ(longWord[0], fitTextToWidth(world.font, "abcdefghijklmnop", room));
    EXPECT_TRUE(longWord[0].ends_with("...")) << longWord[0];
    EXPECT_LE(widthOf(longWord[0]), room);
    EXPECT_EQ(longWord[1], "abc");

    const std::vector<std::string> twoRows = wrapTextToWidth(world.font, "abc abc abc abc abc", room, 2);
    ASSERT_EQ(twoRows.size(), 2u);
    EXPECT_EQ(twoRows[0], "abc abc");
    EXPECT_TRUE(twoRows[1].ends_with("...")) << twoRows[1];
    EXPECT_LE(widthOf(twoRows[1]), room);
    EXPECT_EQ(wrapTextToWidth(world.font, "abc abc abc", room, 1),
              std::vector<std::string>{fitTextToWidth(world.font, "abc abc abc", room)});
}

// What the start-up says of a folder in the place of the data folder's longest path, a
// sprite document or an image, is wider than an 800-pixel window; in the window's room
// (its edges' margins off) it takes rows of whole words, none cut, the reason whole.
TEST_F(TextFitting, TheStartUpsLongestFailureTakesRowsOfWholeWordsInAnEightHundredPixelWindow)
{
    const std::string path = longestDataPath();
    ASSERT_FALSE(path.empty());
    const std::string reason = path + " cannot be read: Is a directory";
    const int room = 800 - 2 * 16;
    for (const std::string& text : {"ERROR: Resource document " + path + " could not be opened: " + reason,
                                    "ERROR: Cannot load the image " + path + ": " + reason}) {
        SCOPED_TRACE(text);
        ASSERT_GT(widthOf(text), 800);
        const std::vector<std::string> rows = wrapTextToWidth(world.font, text, room, 9);
        EXPECT_GE(rows.size(), 2u);
        std::string joined;
        for (const std::string& row : rows) {
            EXPECT_LE(widthOf(row), room) << row;
            joined += (joined.empty() ? "" : " ") + row;
        }
        EXPECT_EQ(joined, text) << "no word cut, none left out";
    }
}

}  // namespace
