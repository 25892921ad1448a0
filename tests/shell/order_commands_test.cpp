// Tests of the order commands' texts: each caption at its index, and sample entries' exact texts.
#include "shell/order_commands.h"

#include "formations/order_command_rows.h"
#include "shell/world.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own World, so no test sees order commands another test has changed.
class OrderCommands : public testing::Test {
protected:
    // Runs before every test body and fills world.orderCommands, which each test below reads by
    // index or by row name.
    void SetUp() override { fillOrderCommands(world); }
    World world;
};

}  // namespace

// Every user refers to a command by its index: each caption must sit at its own index.
TEST_F(OrderCommands, EveryEntryHasItsCaptionAtItsIndex)
{
    // Sized by ORDER_COMMAND_COUNT, so a list longer than the count fails to compile. A caption's
    // place in this list is the index it is checked against, so inserting a command shifts every
    // caption after it.
    const char* const captions[ORDER_COMMAND_COUNT] = {
        "SOP", "Unload", "No Unload", "Range(S)", "Range(H)", "E.Range(S)", "E.Range(H)", "Clear", "ROF: Fast",
        "ROF: Slow", "PATH", "Shortest", "Quickest", "Covered", "IF", "HE", "Smoke", "Illum", "1 Round", "FFE",
        "Hold", "Cancel", "Advance", "Place", "Contact", "Defend", "Fast", "Scout", "Rotate", "Reverse", "Unload",
        "Del Last", "Del All", "FORM", "Wedge", "E.Line", "E.Left", "E.Right", "Vee", "Column", "Line", "March",
        "Free", "Spacing -", "Spacing +", "Regroup", "ORDERS", "Load", "Unload", "Smoke Off", "Smoke On",
        "Pop Smoke"};
    // Walks every index, so no entry is left unchecked.
    for (int i = 0; i < ORDER_COMMAND_COUNT; ++i) {
        const OrderCommand& command = world.orderCommands[i];
        EXPECT_EQ(command.caption, captions[i]) << "entry " << i;
        // Every entry carries a hover notice, headers included.
        EXPECT_FALSE(command.notice.empty()) << "entry " << i;
        // The headers are the five section titles SOP, PATH, IF, FORM and ORDERS, at indices 0,
        // 10, 14, 33 and 46.
        const bool header = i == 0 || i == 10 || i == 14 || i == 33 || i == 46;
        // Del Last (31) and Del All (32) post no label, as the headers do. For example, entry 31
        // has the description "Delete the last WP" but an empty label.
        const bool postsNothing = header || i == 31 || i == 32;
        // A description is empty exactly for the headers: a header given a description fails, and
        // so does a command left without one.
        EXPECT_EQ(command.description.empty(), header) << "entry " << i;
        EXPECT_EQ(command.label.empty(), postsNothing) << "entry " << i;
    }
}

TEST_F(OrderCommands, SampleEntriesHaveTheirExactTexts)
{
    // The expected texts are held in an OrderCommand, braced in the order caption, description,
    // notice, label. That order must match the order of OrderCommand's members for the comparisons
    // below to line up.
    struct Row {
        int index;
        OrderCommand texts;
    };
    // The indices are listed out of order, and the three "Unload" rows show that only the index,
    // never the caption, identifies a command.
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
    // Each row checks all four texts, so a change to any one of them, even in letter case, fails.
    for (const Row& row : rows) {
        // The index is used unchecked, so every row's index must stay below ORDER_COMMAND_COUNT.
        const OrderCommand& command = world.orderCommands[row.index];
        EXPECT_EQ(command.caption, row.texts.caption) << "entry " << row.index;
        EXPECT_EQ(command.description, row.texts.description) << "entry " << row.index;
        EXPECT_EQ(command.notice, row.texts.notice) << "entry " << row.index;
        EXPECT_EQ(command.label, row.texts.label) << "entry " << row.index;
    }
}

// Each row name reaches the command it names; the notices tell the rows apart where
// captions repeat.
TEST_F(OrderCommands, EachRowNameHoldsItsCommand)
{
    // Pairs a row name with the notice of the command at that row. Where captions repeat, such as
    // "Unload" at 1, 30 and 48, only the notice tells the rows apart.
    struct Named {
        OrderCommandRow row;
        const char* notice;
    };
    // One pair for each of the 52 rows, in index order. A row name whose value points at a
    // neighbouring entry shows up here as a wrong notice.
    const Named named[] = {
        {ORDER_COMMAND_SOP_HEADER, "STANDARD OPERATING PROCEDURE"},
        {ORDER_COMMAND_UNLOAD_ON_CONTACT, "UNLOAD ON CONTACT"},
        {ORDER_COMMAND_NO_UNLOAD_ON_CONTACT, "DO NOT UNLOAD ON CONTACT"},
        {ORDER_COMMAND_RANGE_SOFT, "ENGAGEMENT RANGE VS SOFT TARGETS"},
        {ORDER_COMMAND_RANGE_HARD, "ENGAGEMENT RANGE VS HARD TARGETS"},
        {ORDER_COMMAND_EFFECTIVE_RANGE_SOFT, "USE THE EFFECTIVE RANGE VS SOFT TARGETS"},
        {ORDER_COMMAND_EFFECTIVE_RANGE_HARD, "USE THE EFFECTIVE RANGE VS HARD TARGETS"},
        {ORDER_COMMAND_CLEAR_RANGES, "CLEAR RANGE SETTINGS"},
        {ORDER_COMMAND_FIRE_FAST, "RATE OF FIRE: FAST"},
        {ORDER_COMMAND_FIRE_SLOW, "RATE OF FIRE: SLOW"},
        {ORDER_COMMAND_PATH_HEADER, "PATHFINDING"},
        {ORDER_COMMAND_PATH_SHORTEST, "USE THE SHORTEST PATH"},
        {ORDER_COMMAND_PATH_QUICKEST, "USE THE QUICKEST PATH"},
        {ORDER_COMMAND_PATH_COVERED, "USE THE COVERED PATH"},
        {ORDER_COMMAND_INDIRECT_FIRE_HEADER, "INDIRECT FIRE"},
        {ORDER_COMMAND_TARGET_HE, "SET TARGET (HE)"},
        {ORDER_COMMAND_TARGET_SMOKE, "SET TARGET (SMOKE)"},
        {ORDER_COMMAND_TARGET_ILLUMINATION, "SET TARGET (ILLUMINATION)"},
        {ORDER_COMMAND_FIRE_ONE_ROUND, "FIRE 1 ROUND"},
        {ORDER_COMMAND_FIRE_FOR_EFFECT, "FIRE FOR EFFECT"},
        {ORDER_COMMAND_HOLD_FIRE, "HOLD FIRE"},
        {ORDER_COMMAND_CANCEL_FIRE, "CANCEL"},
        {ORDER_COMMAND_ADVANCE, "ADVANCE TO A WAYPOINT"},
        {ORDER_COMMAND_PLACE, "PLACE TO A NEW LOCATION"},
        {ORDER_COMMAND_CONTACT, "ADVANCE TO CONTACT"},
        {ORDER_COMMAND_DEFEND, "TRY TO FIND BATTLE POSITIONS OVERWATCHING THE WAYPOINT"},
        {ORDER_COMMAND_FAST, "ADVANCE FAST TO A WAYPOINT"},
        {ORDER_COMMAND_SCOUT, "ADVANCE CAUTIOUSLY TO CONTACT"},
        {ORDER_COMMAND_ROTATE, "ROTATE TO A WAYPOINT"},
        {ORDER_COMMAND_REVERSE, "REVERSE TO A WAYPOINT"},
        {ORDER_COMMAND_UNLOAD_AT_WAYPOINT, "UNLOAD AT A WAYPOINT"},
        {ORDER_COMMAND_DELETE_LAST_WAYPOINT, "DELETE THE LAST WAYPOINT"},
        {ORDER_COMMAND_DELETE_ALL_WAYPOINTS, "DELETE ALL WAYPOINTS"},
        {ORDER_COMMAND_FORMATION_HEADER, "FORMATION TYPE/SPACING"},
        {ORDER_COMMAND_FORM_WEDGE, "FORM WEDGE"},
        {ORDER_COMMAND_FORM_ECHELONED_LINE, "FORM ECHELONED LINE"},
        {ORDER_COMMAND_FORM_ECHELON_LEFT, "FORM ECHELON LEFT"},
        {ORDER_COMMAND_FORM_ECHELON_RIGHT, "FORM ECHELON RIGHT"},
        {ORDER_COMMAND_FORM_VEE, "FORM VEE"},
        {ORDER_COMMAND_FORM_COLUMN, "FORM COLUMN"},
        {ORDER_COMMAND_FORM_LINE, "FORM LINE"},
        {ORDER_COMMAND_FORM_MARCH, "ROAD MARCH"},
        {ORDER_COMMAND_FORM_FREE, "FREE FORMATION"},
        {ORDER_COMMAND_NARROWER_SPACING, "NARROWER UNIT SPACING"},
        {ORDER_COMMAND_WIDER_SPACING, "WIDER UNIT SPACING"},
        {ORDER_COMMAND_REGROUP, "REGROUP FORMATION"},
        {ORDER_COMMAND_ORDERS_HEADER, "ORDERS"},
        {ORDER_COMMAND_LOAD_PASSENGERS, "LOAD PASSENGERS"},
        {ORDER_COMMAND_UNLOAD_PASSENGERS, "UNLOAD PASSENGERS"},
        {ORDER_COMMAND_SMOKE_GENERATOR_OFF, "SMOKE GENERATOR OFF"},
        {ORDER_COMMAND_SMOKE_GENERATOR_ON, "SMOKE GENERATOR ON"},
        {ORDER_COMMAND_POP_SMOKE, "CREATE A SMOKE SCREEN"},
    };
    // Indexes orderCommands directly by the row name, so this checks that the name's value and the
    // position fillOrderCommands used agree.
    for (const Named& entry : named)
        EXPECT_EQ(world.orderCommands[entry.row].notice, entry.notice) << "row " << entry.row;
}
