// Tests of the formation record: construction, observation sectors, the waypoint queue, and its battle-file record saved, loaded or refused.
#include "formations/formation.h"

#include "database/database_words.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Template 6 builds a company, with isCompany 1 and a company sprite, and template 2 a platoon
// whose companySprite stays null, as the construction test checks.
constexpr int kTankPlatoon = 2;  // sample templates
constexpr int kTankCompany = 6;

// Offsets in a formation's battle-file record.
constexpr std::size_t kWaypointsAt = 32;
// Each of the twenty waypoint slots takes 17 bytes, and the slots begin after the record's first
// eight 4-byte fields, at offset 32.
constexpr std::size_t kWaypointBytes = 17;
// 32 + 20 * 17 = 372, where the six 4-byte fields begin: member count, side, one unnamed field,
// spacing, shape and path type.
constexpr std::size_t kAfterWaypoints = kWaypointsAt + 20 * kWaypointBytes;  // the member count

using Arcs = std::array<std::array<float, 2>, 3>;

// Each test gets a fresh headless world, and every formation made here is owned by
// world.formations.
class FormationRecord : public testing::Test {
protected:
    void SetUp() override
    {
        // A 30 by 20 grid, so column 29 and row 19 are the last cells a waypoint may hold, and
        // column 30 is refused on load.
        allocateMapGrid(world, 30, 20);
        // Side A's next id is 3, so a side-A record carrying id 3 is refused as never given, while
        // the ids 0 and 2 used here load.
        world.nextFormationIdA = 3;
        world.nextFormationIdB = 1;
    }

    // Template 2 on side A with id 0. Being the first formation pushed, it is the one the
    // damaged-record messages call the 1st.
    Formation& platoon() { return make(kTankPlatoon, SIDE_A, 0); }

    Formation& make(int templateId, int side, int id)
    {
        // The unique_ptr keeps the formation's address fixed when later push_backs move the
        // vector, so references returned earlier stay valid.
        world.formations.push_back(std::make_unique<Formation>(world, templateId, side, id));
        return *world.formations.back();
    }

    static std::vector<std::uint8_t> saved(Formation& formation)
    {
        platform::BinaryWriter out;
        formation.save(out);
        return out.bytes();
    }

    // Returns the SavedBattleError message, or "" when the load succeeds. A loaded formation is
    // dropped, and any other exception reaches the test.
    std::string refusal(const std::vector<std::uint8_t>& bytes)
    {
        platform::BinaryReader in(bytes);
        try {
            Formation::load(in, world);
        } catch (const SavedBattleError& error) {
            return error.message;
        }
        return "";
    }

    // The queue as types, one letter a slot up to the end of the queue.
    static std::string queue(const Formation& formation)
    {
        // Each type becomes the digit '0' + type, so advance, rotate, defend and fast appear as 1,
        // 4, 5 and 9 in the expected strings. Reading stops at the first ORDER_NONE slot.
        std::string text;
        for (const Waypoint& waypoint : formation.waypoints) {
            if (waypoint.type == ORDER_NONE)
                break;
            text += static_cast<char>('0' + waypoint.type);
        }
        return text;
    }

    HeadlessWorld headless;
    // Declared after headless so that the reference is bound only once the headless world exists.
    World& world = *headless.world;
};

void putInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    // Writes in host byte order through memcpy, so unaligned offsets such as kAfterWaypoints + 31
    // can be patched.
    std::memcpy(bytes.data() + offset, &value, 4);
}

}  // namespace

TEST_F(FormationRecord, ConstructionTakesTheTemplateAndStartsIdle)
{
    Formation& formation = make(kTankCompany, SIDE_B, 0);
    EXPECT_EQ(formation.name, "M48A3 tank company");
    EXPECT_EQ(formation.templateId, kTankCompany);
    EXPECT_EQ(formation.groupType, GROUPTYPE_TANK);
    EXPECT_EQ(formation.isCompany, 1);
    EXPECT_EQ(formation.side, SIDE_B);
    EXPECT_NE(formation.sprite, nullptr);
    EXPECT_NE(formation.companySprite, nullptr);
    EXPECT_NE(formation.shapeSprites[8][2], nullptr);
    EXPECT_TRUE(formation.callsign.empty());
    // -1 in destX, destY, aiPlanIndex and reserved marks "none yet", unlike 0, which is a real
    // cell or index.
    EXPECT_EQ(formation.destX, -1);
    EXPECT_EQ(formation.destY, -1);
    EXPECT_EQ(formation.aiPlanIndex, -1);
    EXPECT_EQ(formation.reserved, -1);
    EXPECT_EQ(formation.spacing, SPACING_NORMAL);
    EXPECT_EQ(formation.shape, FORMATION_LINE);
    EXPECT_EQ(formation.pathType, PATH_QUICKEST);
    EXPECT_EQ(formation.order, ORDER_ADVANCE);
    // The three spacing widths in cells, not taken from the record, so a loaded copy gets the same
    // {2, 4, 6}.
    EXPECT_EQ(formation.spacingCells, (std::array<std::int32_t, 3>{2, 4, 6}));
    EXPECT_EQ(formation.moving + formation.assembling + formation.startPending + formation.selected, 0);
    EXPECT_EQ(formation.members, (std::array<Unit*, FORMATION_MEMBERS>{}));
    for (const Waypoint& waypoint : formation.waypoints) {
        EXPECT_EQ(waypoint.type, ORDER_NONE);
        EXPECT_EQ(waypoint.enabled, 1);
    }
    // The default shape is a line, and a line gets the all-round 45/45 arcs in each of the three
    // sectors.
    EXPECT_EQ(formation.sectorArcs, (Arcs{{{45.0f, 45.0f}, {45.0f, 45.0f}, {45.0f, 45.0f}}}));
    EXPECT_EQ(platoon().companySprite, nullptr);
}

TEST_F(FormationRecord, ObservationSectorsFollowTheShape)
{
    struct Case {
        int shape;
        Arcs arcs;
    };
    const Arcs allRound{{{45.0f, 45.0f}, {45.0f, 45.0f}, {45.0f, 45.0f}}};
    // Column, wedge, vee and march keep 45/45 ahead and widen the second sector to one side
    // (80/10) and the third to the other (10/80). The echelons turn both flanks the same way, and
    // shape 0 falls back to all round.
    const Arcs flanks{{{45.0f, 45.0f}, {80.0f, 10.0f}, {10.0f, 80.0f}}};
    const Case cases[] = {
        {FORMATION_LINE, allRound},   {FORMATION_ECHELONED_LINE, allRound},
        {FORMATION_FREE, allRound},   {FORMATION_COLUMN, flanks},
        {FORMATION_WEDGE, flanks},    {FORMATION_VEE, flanks},
        {FORMATION_MARCH, flanks},    {FORMATION_ECHELON_LEFT, {{{45.0f, 45.0f}, {80.0f, 10.0f}, {80.0f, 10.0f}}}},
        {FORMATION_ECHELON_RIGHT, {{{45.0f, 45.0f}, {10.0f, 80.0f}, {10.0f, 80.0f}}}},
        {0, allRound},
    };
    Formation& formation = platoon();
    for (const Case& c : cases) {
        formation.shape = c.shape;
        formation.setObservationSectors();
        EXPECT_EQ(formation.sectorArcs, c.arcs) << "shape " << c.shape;
    }
}

TEST_F(FormationRecord, AFacingOrderReplacesTheFacingOrderBeforeIt)
{
    Formation& formation = platoon();
    formation.addWaypoint(ORDER_ADVANCE, true, 1, 1, 0.0f);
    formation.addWaypoint(ORDER_ROTATE, true, 2, 2, 0.0f);
    // The rotate is kept because it follows an advance.
    EXPECT_EQ(queue(formation), "14");
    formation.addWaypoint(ORDER_DEFEND, false, 3, 3, 5.0f);
    // Defend follows the facing order rotate, so it takes slot 1 with its own cell, enabled flag
    // and delay instead of being appended.
    EXPECT_EQ(queue(formation), "15");
    EXPECT_EQ(formation.waypoints[1].x, 3);
    EXPECT_EQ(formation.waypoints[1].enabled, 0);
    EXPECT_EQ(formation.waypoints[1].delay, 5.0f);
    formation.addWaypoint(ORDER_FAST, true, 4, 4, 0.0f);
    formation.addWaypoint(ORDER_ROTATE, true, 5, 5, 0.0f);
    EXPECT_EQ(queue(formation), "1594");
    // Gives the last slot that stays ahead of a new waypoint of the type. For an advance that is
    // the last filled slot, 3. For a facing order it is one less, 2, because the trailing rotate
    // would be replaced.
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ADVANCE), 3);
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_DEFEND), 2);  // the new one would replace it
}

TEST_F(FormationRecord, AFullQueueOverwritesItsLastSlot)
{
    Formation& formation = platoon();
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ADVANCE), -1);
    for (int i = 0; i < FORMATION_WAYPOINTS - 1; ++i)
        formation.addWaypoint(ORDER_ADVANCE, true, i, 0, 0.0f);
    formation.addWaypoint(ORDER_ROTATE, true, 19, 0, 0.0f);
    // With all twenty slots filled, an advance reports slot 19 and the facing order rotate reports
    // 18, following the same rule.
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ADVANCE), 19);
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ROTATE), 18);

    // With the queue full, the new waypoint overwrites slot 19 and leaves slot 18 as it was.
    formation.addWaypoint(ORDER_SCOUT, true, 25, 1, 0.0f);
    EXPECT_EQ(formation.waypoints[19].type, ORDER_SCOUT);
    EXPECT_EQ(formation.waypoints[19].x, 25);
    EXPECT_EQ(formation.waypoints[18].x, 18);
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ADVANCE), 19);
}

TEST_F(FormationRecord, PushAndPopMoveTheQueue)
{
    Formation& formation = platoon();
    for (int i = 0; i < FORMATION_WAYPOINTS; ++i)
        formation.addWaypoint(ORDER_ADVANCE, false, i, 0, 1.0f);
    // Every slot moves back by one, the new front waypoint is always enabled, and the old slot 19
    // (x = 19) drops off the end.
    formation.pushFrontWaypoint(ORDER_REVERSE, 7, 8, 2.0f);
    EXPECT_EQ(formation.waypoints[0].type, ORDER_REVERSE);
    EXPECT_EQ(formation.waypoints[0].enabled, 1);
    EXPECT_EQ(formation.waypoints[1].x, 0);
    EXPECT_EQ(formation.waypoints[19].x, 18);  // the old last one is lost

    // Every slot moves forward by one, and slot 19 is reset to ORDER_NONE with enabled 1, just as
    // in a fresh formation.
    formation.popWaypoint();
    EXPECT_EQ(formation.waypoints[0].x, 0);
    EXPECT_EQ(formation.waypoints[18].x, 18);
    EXPECT_EQ(formation.waypoints[19].type, ORDER_NONE);
    EXPECT_EQ(formation.waypoints[19].enabled, 1);
    EXPECT_EQ(formation.lastWaypointIndex(ORDER_ADVANCE), 18);

    formation.clearWaypoints();
    EXPECT_EQ(queue(formation), "");
}

TEST_F(FormationRecord, SavingAndLoadingKeepsQueueFlagsArcsAndTexts)
{
    Formation& formation = make(kTankCompany, SIDE_A, 2);
    formation.setCallsign("AB");
    formation.posX = 100.5f;
    formation.cellX = 2;
    formation.destX = 7;
    formation.destY = 9;
    formation.addWaypoint(ORDER_SCOUT, false, 4, 5, 12.5f);
    formation.addWaypoint(ORDER_DEFEND, true, 6, 7, 3.0f);
    formation.memberCount = 3;
    formation.heading = 270.0f;
    formation.spacing = SPACING_WIDE;
    formation.shape = FORMATION_ECHELON_LEFT;
    formation.setObservationSectors();
    formation.pathType = PATH_COVERED;
    formation.assembling = 1;
    formation.aiPlanIndex = 9;
    formation.leaderIndex = 23;
    formation.order = ORDER_UNLOAD;
    formation.aiCommitted = 1;
    formation.selected = 1;  // not kept
    const std::vector<std::uint8_t> bytes = saved(formation);
    // Adds up 32 header bytes, twenty 17-byte slots, six 4-byte fields, three single bytes, two
    // 4-byte fields ending in the name length, the name, the plan, 24 bytes of arcs, three 4-byte
    // fields (group type, leader, order) and a 4 + 4 + 2 byte tail.
    EXPECT_EQ(bytes.size(), 4 * 8 + 20 * 17 + 4 * 6 + 3 + 4 + 4 + formation.name.size() + 4 + 24 + 4 * 3 + 4 + 4 + 2);

    platform::BinaryReader in(bytes);
    const std::unique_ptr<Formation> copy = Formation::load(in, world);
    EXPECT_TRUE(in.atEnd());
    // Saving the loaded copy gives the same bytes, so no kept field is lost or altered on the way
    // through.
    EXPECT_EQ(saved(*copy), bytes);
    EXPECT_EQ(copy->callsign, "AB");
    EXPECT_EQ(copy->name, formation.name);
    EXPECT_EQ(copy->sectorArcs, formation.sectorArcs);
    EXPECT_EQ(copy->waypoints[0].delay, 12.5f);
    EXPECT_EQ(copy->selected, 0);
    // Spacing cells and sprites are not in the record; the load rebuilds them from the template.
    EXPECT_EQ(copy->spacingCells, (std::array<std::int32_t, 3>{2, 4, 6}));
    EXPECT_NE(copy->sprite, nullptr);
    EXPECT_NE(copy->companySprite, nullptr);
}

TEST_F(FormationRecord, EveryTruncationIsRefused)
{
    Formation& formation = platoon();
    formation.setCallsign("C");
    const std::vector<std::uint8_t> bytes = saved(formation);
    // Every cut from zero bytes up to one byte short must throw with a message, so no field read
    // may run past the end.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(refusal({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)}).empty())
            << "cut at " << length;
    EXPECT_EQ(refusal(bytes), "");
}

// Values the battle would index tables with, and queues the battle could not walk.
TEST_F(FormationRecord, DamagedValuesAreRefusedWithTheirReason)
{
    Formation& formation = platoon();
    formation.addWaypoint(ORDER_ADVANCE, true, 29, 19, 0.0f);
    const std::vector<std::uint8_t> bytes = saved(formation);
    const std::size_t nameLength = formation.name.size();
    // Where the plan field sits: past the six 4-byte fields, the three single bytes and two 4-byte
    // fields, then the name's own bytes.
    const std::size_t afterName = kAfterWaypoints + 4 * 6 + 3 + 4 + 4 + nameLength;
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value;
        const char* reason;
    };
    // Each case damages one field of an otherwise valid record. Member count 25 and leader 24 lie
    // just past the 24 member slots, and column 30 just past the grid.
    const Case cases[] = {
        {"template", 0, 4999, "has formation template 4999"},
        {"id", 28, 3, "has id 3, which was never given"},
        {"waypoint order", kWaypointsAt, ORDER_PLACE, "waypoint of order 7"},
        {"waypoint cell", kWaypointsAt + 4, 30, "waypoint column 30"},
        {"queue gap", kWaypointsAt + 2 * kWaypointBytes, ORDER_FAST, "behind the end of its queue"},
        {"member count", kAfterWaypoints, 25, "member count 25"},
        {"side", kAfterWaypoints + 4, SIDE_A_PASSENGER, "side 2"},
        {"spacing", kAfterWaypoints + 12, 3, "spacing 3"},
        {"shape", kAfterWaypoints + 16, 10, "shape 10"},
        {"path type", kAfterWaypoints + 20, 0, "path type 0"},
        {"name length", kAfterWaypoints + 31, -1, "the file's 2nd formation ends early."},  // the platoon is the 1st
        {"plan", afterName, 10, "plan 10"},
        {"group type", afterName + 28, 0, "group type 0"},
        {"leader", afterName + 32, 24, "leader 24"},
        {"order", afterName + 36, 13, "order 13"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        // Each case starts again from the good bytes, so exactly one field is wrong at a time.
        putInt32(damaged, c.offset, c.value);
        const std::string reason = refusal(damaged);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

TEST_F(FormationRecord, MembersAreSavedAsIdsAndUnknownIdsLeaveTheSlotEmpty)
{
    for (int id : {4, 9}) {
        auto unit = std::make_unique<Unit>();
        unit->id = id;
        world.units.push_back(std::move(unit));
    }
    Formation& formation = platoon();
    // Slot 0 holds the unit with id 9 and slot 1 the unit with id 4, so the ids are written in
    // slot order, not unit order.
    formation.members[0] = world.units[1].get();
    formation.members[1] = world.units[0].get();
    platform::BinaryWriter out;
    formation.saveMembers(out);
    // Twenty-four slots of one 4-byte id each.
    ASSERT_EQ(out.size(), 96u);

    std::vector<std::uint8_t> bytes = out.bytes();
    // Slots 2 and 3 get ids that no unit carries; the load leaves them null instead of refusing
    // the record.
    putInt32(bytes, 8, 77);   // no unit has it
    putInt32(bytes, 12, -4);
    Formation& other = make(kTankPlatoon, SIDE_A, 1);
    platform::BinaryReader in(bytes);
    other.loadMembers(in, world, "the file's 2nd formation");
    EXPECT_EQ(other.members[0], world.units[1].get());
    EXPECT_EQ(other.members[1], world.units[0].get());
    EXPECT_EQ(other.members[2], nullptr);
    EXPECT_EQ(other.members[3], nullptr);

    // One byte short of the 96, so the read of the last id fails and the error names the given
    // formation.
    platform::BinaryReader shortRecord(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 95));
    try {
        other.loadMembers(shortRecord, world, "the file's 2nd formation");
        ADD_FAILURE() << "a short record was taken";
    } catch (const SavedBattleError& error) {
        EXPECT_EQ(error.what, "the file's 2nd formation's members end early");
    }
}
