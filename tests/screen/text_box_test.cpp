// Tests of the text box: its rows, its place inside the viewport and window, and its drawing.
#include "screen/text_box.h"

#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

// Copies the strings behind the first count entries of rows, dereferencing each one, so entries
// past count never reach the comparison.
std::vector<std::string> rowsOf(const TextBoxRows& box)
{
    std::vector<std::string> rows;
    for (int row = 0; row < box.count; ++row)
        rows.push_back(*box.rows[static_cast<std::size_t>(row)]);
    return rows;
}

TEST(TextBox, EmptyOptionalRowsLeaveNoGap)
{
    // The second row is empty, so "B" moves up into its place instead of leaving a blank row
    // between "A" and "B".
    EXPECT_EQ(rowsOf(collectTextBoxRows("A", "", "B", {})), (std::vector<std::string>{"A", "B"}));
    // With every row empty, the box still holds exactly one empty row.
    EXPECT_EQ(rowsOf(collectTextBoxRows("", "", "", {})), (std::vector<std::string>{""}));
    // The extra rows end at their first empty entry, so "4", "5" and "6" are dropped instead of
    // closing up behind "2".
    EXPECT_EQ(rowsOf(collectTextBoxRows("A", "B", "C", {"1", "2", "", "4", "5", "6"})),
              (std::vector<std::string>{"A", "B", "C", "1", "2"}));
    // Three rows plus six extras, none of them empty, gives 3 + 6 = 9 rows.
    EXPECT_EQ(rowsOf(collectTextBoxRows("A", "B", "C", {"1", "2", "3", "4", "5", "6"})).size(), 9u);
}

TEST(TextBox, StaysWholeInsideTheViewportAndTheWindow)
{
    struct Case {
        const char* what;
        platform::Point at;
        platform::Size text;
        platform::Point expected;
    };
    // In a 656-pixel viewport of a 600-pixel-high window, with a 4-pixel border round the text.
    const Case cases[] = {
        {"inside", {100, 100}, {100, 30}, {100, 100}},
        {"past the viewport's right edge", {646, 100}, {100, 30}, {552, 100}},
        {"border just on the edge", {552, 100}, {100, 30}, {552, 100}},
        {"past the window's bottom", {100, 590}, {100, 30}, {100, 566}},
        {"past both", {700, 700}, {100, 30}, {552, 566}},
        {"above the top", {100, -20}, {100, 30}, {100, 4}},
        {"border just on the top edge", {100, 4}, {100, 30}, {100, 4}},
        {"left of the window", {-50, 100}, {100, 30}, {4, 100}},
        {"past the top left corner", {-50, -6}, {100, 30}, {4, 4}},
        {"wider and taller than the room: its top left border kept", {300, 300}, {700, 620}, {4, 4}},
    };
    // The text's top left is kept 4 pixels clear of each edge. For example, x = 646 with width 100
    // becomes 656 - 4 - 100 = 552, and y = 590 with height 30 becomes 600 - 4 - 30 = 566. When the
    // text cannot fit, the top left border wins, giving (4, 4).
    for (const Case& c : cases)
        EXPECT_EQ(clampTextBox(c.at.x, c.at.y, c.text.width, c.text.height, 656, 600), c.expected) << c.what;
}

// The box is asked for 10 pixels short of the viewport's edge, so it is clamped. The grey outline
// lands on the viewport's last column and leaves the first column beyond it red. A point 2 pixels
// above the text row and 3 left of the edge falls inside the box's black fill.
TEST(TextBox, DrawsABlackBoxWithAGreyBorderEndingOnTheViewportEdge)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.gc.clear(platform::Colorf(1.0f, 0.0f, 0.0f, 1.0f));
    world.drawTextBox(world.viewportWidth - 10, 100, "Visibility", "", "", {});
    const int edge = world.viewportWidth;
    EXPECT_EQ(world.gc.readPixel(edge - 1, 110), (platform::Pixel{128, 128, 128, 255}));
    EXPECT_EQ(world.gc.readPixel(edge, 110), (platform::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(world.gc.readPixel(edge - 3, 98), (platform::Pixel{0, 0, 0, 255}));
}

}  // namespace
