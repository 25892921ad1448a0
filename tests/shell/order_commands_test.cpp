// Tests of the order commands' texts: each caption at its index, and sample entries' exact texts.
#include "shell/order_commands.h"

#include "shell/world.h"

#include <gtest/gtest.h>

namespace {

class OrderCommands : public testing::Test {
protected:
    void SetUp() override { fillOrderCommands(world); }
    World world;
};

}  // namespace

// Every user refers to a command by its index: each caption must sit at its own index.
TEST_F(OrderCommands, EveryEntryHasItsCaptionAtItsIndex)
{
    const char* const captions[ORDER_COMMAND_COUNT] = {
        "SOP", "Unload", "No Unload", "Range(S)", "Range(H)", "E.Range(S)", "E.Range(H)", "Clear", "ROF: Fast",
        "ROF: Slow", "PATH", "Shortest", "Quickest", "Covered", "IF", "HE", "Smoke", "Illum", "1 Round", "FFE",
        "Hold", "Cancel", "Advance", "Place", "Contact", "Defend", "Fast", "Scout", "Rotate", "Reverse", "Unload",
        "Del Last", "Del All", "FORM", "Wedge", "E.Line", "E.Left", "E.Right", "Vee", "Column", "Line", "March",
        "Free", "Spacing -", "Spacing +", "Regroup", "ORDERS", "Load", "Unload", "Smoke Off", "Smoke On",
        "Pop Smoke"};
    for (int i = 0; i < ORDER_COMMAND_COUNT; ++i) {
        const OrderCommand& command = world.orderCommands[i];
        EXPECT_EQ(command.caption, captions[i]) << "entry " << i;
        EXPECT_FALSE(command.notice.empty()) << "entry " << i;
        const bool header = i == 0 || i == 10 || i == 14 || i == 33 || i == 46;
        const bool postsNothing = header || i == 31 || i == 32;
        EXPECT_EQ(command.description.empty(), header) << "entry " << i;
        EXPECT_EQ(command.label.empty(), postsNothing) << "entry " << i;
    }
}

TEST_F(OrderCommands, SampleEntriesHaveTheirExactTexts)
{
    struct Row {
        int index;
        OrderCommand texts;
    };
    const Row rows[] = {
        // Three different commands share the caption "Unload".
        {1, {"Unload", "Unload on contact", "UNLOAD ON CONTACT", "UNLOAD ON CONTACT"}},
        {30, {"Unload", "Unload", "UNLOAD AT A WAYPOINT", "UNLOAD"}},
        {48, {"Unload", "Unload", "UNLOAD PASSENGERS", "UNLOAD PASSENGERS"}},
        {0, {"SOP", "", "STANDARD OPERATING PROCEDURE", ""}},
        {46, {"ORDERS", "", "ORDERS", ""}},
        // The short label differs from the hover notice.
        {22, {"Advance", "Advance", "ADVANCE TO A WAYPOINT", "ADVANCE"}},
        {23, {"Place", "Place", "PLACE TO A NEW LOCATION", "PLACE"}},
        {25, {"Defend", "Defend/Battle position", "TRY TO FIND BATTLE POSITIONS OVERWATCHING THE WAYPOINT", "DEFEND"}},
        {43, {"Spacing -", "Formation: narrower", "NARROWER UNIT SPACING", "NARROWER SPACING"}},
        {44, {"Spacing +", "Formation: wider", "WIDER UNIT SPACING", "WIDER SPACING"}},
        {31, {"Del Last", "Delete the last WP", "DELETE THE LAST WAYPOINT", ""}},
        {7, {"Clear", "Clear range settings", "CLEAR RANGE SETTINGS", "CLEAR RANGE SETTINGS"}},
        {17, {"Illum", "IF: Illumination", "SET TARGET (ILLUMINATION)", "SET TARGET (ILLUMINATION)"}},
        {51, {"Pop Smoke", "Create a smoke screen", "CREATE A SMOKE SCREEN", "CREATE A SMOKE SCREEN"}},
    };
    for (const Row& row : rows) {
        const OrderCommand& command = world.orderCommands[row.index];
        EXPECT_EQ(command.caption, row.texts.caption) << "entry " << row.index;
        EXPECT_EQ(command.description, row.texts.description) << "entry " << row.index;
        EXPECT_EQ(command.notice, row.texts.notice) << "entry " << row.index;
        EXPECT_EQ(command.label, row.texts.label) << "entry " << row.index;
    }
}
