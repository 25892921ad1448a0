// Formation slots: the shapes, the mixed layout, the road march, the push while assembling
// and the turn toward the next waypoint.
#include "formations/formation.h"
#include "formations/formation_fixtures.h"

#include "formations/pathfinding.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sample templates: five M48A3 tanks; an M60A1 tank company of fourteen.
constexpr int kFiveTanks = 1;
constexpr int kTankCompany = 7;
constexpr int kTargetColumn = 20;
constexpr int kTargetRow = 15;

struct Offset {
    float dx;
    float dy;
};

class SlotGeometry : public testing::Test {
protected:
    void SetUp() override { layOpenBattle(world, GAMEMODE_BATTLE); }

    Formation& spawn(int templateId) { return spawnFromTemplate(world, templateId, SIDE_A); }

    static Unit& member(Formation& formation, int index) { return *formation.members[static_cast<std::size_t>(index)]; }

    // Puts the member on a cell and makes it the formation's leader cell when it leads.
    void place(Formation& formation, int index, int column, int row)
    {
        world.placeUnitOnCell(member(formation, index), column, row);
        if (index == 0) {
            formation.cellX = column;
            formation.cellY = row;
            formation.posX = member(formation, 0).posX;
            formation.posY = member(formation, 0).posY;
        }
    }

    // Slots around the target cell for the formation's own heading.
    void planInPlace(Formation& formation, int x = kTargetColumn, int y = kTargetRow)
    {
        formation.destX = x;
        formation.destY = y;
        formation.planMove(x, y, false, -1, -1, -1, -1, false, false, world);
    }

    static Offset slotOffset(const Formation& formation, int index, int x = kTargetColumn, int y = kTargetRow)
    {
        const auto& slot = formation.slotPositions[static_cast<std::size_t>(index)];
        return {slot[0] - static_cast<float>(x * 48 + 24), slot[1] - static_cast<float>(y * 48 + 24)};
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

struct ShapeCase {
    const char* name;
    int templateId;
    int shape;
    int spacing;
    std::vector<Offset> north;  // offsets from the target centre facing north, in member order
};

// Facing east turns every offset a quarter clockwise.
Offset turnedEast(Offset north)
{
    return {-north.dy, north.dx};
}

TEST_F(SlotGeometry, EachShapeLaysOutItsPatternForTheHeading)
{
    constexpr float s = 192.0f;  // normal spacing: 4 cells
    constexpr float d = 135.7645f;  // 192 along a diagonal
    const std::vector<ShapeCase> cases = {
        {"line", kFiveTanks, FORMATION_LINE, SPACING_NORMAL, {{0, 0}, {-s, 0}, {s, 0}, {-2 * s, 0}, {2 * s, 0}}},
        {"column, wide", kFiveTanks, FORMATION_COLUMN, SPACING_WIDE, {{0, 0}, {0, 288}, {0, 576}, {0, 864}, {0, 1152}}},
        {"march off the road is a column", kFiveTanks, FORMATION_MARCH, SPACING_NARROW,
         {{0, 0}, {0, 96}, {0, 192}, {0, 288}, {0, 384}}},
        {"wedge", kFiveTanks, FORMATION_WEDGE, SPACING_NORMAL, {{0, 0}, {-d, d}, {d, d}, {-2 * d, 2 * d}, {2 * d, 2 * d}}},
        {"vee", kFiveTanks, FORMATION_VEE, SPACING_NORMAL, {{0, 0}, {-d, -d}, {d, -d}, {-2 * d, -2 * d}, {2 * d, -2 * d}}},
        {"echelon left", kFiveTanks, FORMATION_ECHELON_LEFT, SPACING_NORMAL,
         {{0, 0}, {-d, d}, {-2 * d, 2 * d}, {-3 * d, 3 * d}, {-4 * d, 4 * d}}},
        {"echelon right", kFiveTanks, FORMATION_ECHELON_RIGHT, SPACING_NORMAL,
         {{0, 0}, {d, d}, {2 * d, 2 * d}, {3 * d, 3 * d}, {4 * d, 4 * d}}},
        {"echeloned line of a platoon: rows of 3", kFiveTanks, FORMATION_ECHELONED_LINE, SPACING_NORMAL,
         {{0, 0}, {-s, 0}, {s, 0}, {0, s}, {-s, s}}},
        {"echeloned line of a company: rows of 5", kTankCompany, FORMATION_ECHELONED_LINE, SPACING_NORMAL,
         {{0, 0}, {-s, 0}, {s, 0}, {-2 * s, 0}, {2 * s, 0}, {0, s}, {-s, s}}},
    };
    for (const ShapeCase& c : cases) {
        Formation& formation = spawn(c.templateId);
        formation.shape = c.shape;
        formation.spacing = c.spacing;
        for (const float heading : {0.0f, 90.0f}) {
            SCOPED_TRACE(std::string(c.name) + (heading == 0.0f ? ", facing north" : ", facing east"));
            formation.heading = heading;
            planInPlace(formation);
            for (std::size_t i = 0; i < c.north.size(); ++i) {
                const Offset expected = heading == 0.0f ? c.north[i] : turnedEast(c.north[i]);
                const Offset got = slotOffset(formation, static_cast<int>(i));
                EXPECT_NEAR(got.dx, expected.dx, 0.05f) << "member " << i;
                EXPECT_NEAR(got.dy, expected.dy, 0.05f) << "member " << i;
            }
        }
    }
}

TEST_F(SlotGeometry, AnUnknownShapeGivesNoSlotsAndNoOrders)
{
    for (const int shape : {0, 10}) {
        Formation& formation = spawn(kFiveTanks);
        formation.shape = shape;
        planInPlace(formation);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(formation.slotPositions[static_cast<std::size_t>(i)][0], NO_SLOT) << shape;
            EXPECT_FALSE(member(formation, i).hasWaypoint()) << shape;
        }
    }
}

// Members that do not follow, or are not on the map, take no slot and do not count in the
// pattern; the free shape keeps each member's offset from the leader.
TEST_F(SlotGeometry, OnlyFollowersCountAndTheFreeShapeKeepsOffsets)
{
    Formation& formation = spawn(kFiveTanks);
    formation.heading = 0.0f;
    member(formation, 1).followsFormation = 0;
    planInPlace(formation);
    EXPECT_EQ(formation.slotPositions[1][0], NO_SLOT);
    EXPECT_NEAR(slotOffset(formation, 2).dx, -192.0f, 0.05f) << "the third member takes the second place";

    Formation& free = spawn(kFiveTanks);
    free.shape = FORMATION_FREE;
    free.heading = 45.0f;  // not used: no rotation
    place(free, 0, 5, 5);
    place(free, 1, 8, 9);
    planInPlace(free);
    EXPECT_NEAR(slotOffset(free, 0).dx, 0.0f, 0.05f);
    EXPECT_NEAR(slotOffset(free, 1).dx, 3 * 48.0f, 0.05f);
    EXPECT_NEAR(slotOffset(free, 1).dy, 4 * 48.0f, 0.05f);
}

TEST_F(SlotGeometry, MixedPlatoonsPutTheTeamsHalfASpacingAheadOfTheVehicles)
{
    Formation& formation = spawn(kFiveTanks);
    formation.heading = 0.0f;
    // Two members on foot make the platoon mixed.
    member(formation, 1).isVehicle = 0;
    member(formation, 3).isVehicle = 0;
    ASSERT_TRUE(formation.isMixed());
    planInPlace(formation);
    const std::vector<std::pair<int, Offset>> expected = {
        {0, {0, 0}}, {2, {-192, 0}}, {4, {192, 0}},  // vehicles on the target
        {1, {0, -96}}, {3, {-192, -96}},             // teams afresh, half a spacing ahead
    };
    for (const auto& [index, offset] : expected) {
        EXPECT_NEAR(slotOffset(formation, index).dx, offset.dx, 0.05f) << "member " << index;
        EXPECT_NEAR(slotOffset(formation, index).dy, offset.dy, 0.05f) << "member " << index;
    }
}

// Forming up on the leader before a move north: a member already standing ahead of its
// slot would have to drive back, so the whole pattern slides forward to it, never past
// the destination.
TEST_F(SlotGeometry, AssemblingSlotsSlideForwardSoNobodyDrivesBack)
{
    struct Case {
        int destinationRow;
        float expectedPush;
    };
    for (const Case& c : {Case{5, 96.0f}, Case{13, 48.0f}}) {
        Formation& formation = spawn(kFiveTanks);
        place(formation, 0, 10, 14);
        place(formation, 1, 6, 14);
        place(formation, 2, 14, 12);  // two cells ahead of the leader's line
        place(formation, 3, 2, 14);
        place(formation, 4, 18, 14);
        formation.destX = 10;
        formation.destY = c.destinationRow;
        formation.planMove(10, 14, false, -1, -1, -1, -1, false, false, world);
        SCOPED_TRACE(c.destinationRow);
        EXPECT_FLOAT_EQ(formation.heading, 0.0f);
        EXPECT_NEAR(slotOffset(formation, 0, 10, 14).dy, -c.expectedPush, 0.05f);
        EXPECT_NEAR(slotOffset(formation, 2, 10, 14).dy, -c.expectedPush, 0.05f);
        EXPECT_NEAR(slotOffset(formation, 2, 10, 14).dx, 192.0f, 0.05f);
    }
}

TEST_F(SlotGeometry, UnderReverseTheFormationFacesAwayFromItsDestination)
{
    Formation& formation = spawn(kFiveTanks);
    place(formation, 0, 10, 14);
    formation.order = ORDER_REVERSE;
    formation.destX = 10;
    formation.destY = 4;
    formation.planMove(10, 14, false, -1, -1, -1, -1, false, false, world);
    EXPECT_FLOAT_EQ(formation.heading, 180.0f);
}

// A line of three driving east turns south at the destination: each member keeps its
// offset from the leader turned a quarter, the next-leg line slides south until nobody
// has to go back, and all drive straight east abreast until the front reaches the
// rearmost line of the next leg.
TEST_F(SlotGeometry, ArrivingTheFormationTurnsTowardTheNextWaypoint)
{
    Formation& formation = spawn(kFiveTanks);
    member(formation, 3).followsFormation = 0;
    member(formation, 4).followsFormation = 0;
    place(formation, 0, 5, 15);
    place(formation, 1, 5, 11);  // north of the leader
    place(formation, 2, 5, 19);  // south
    formation.heading = 90.0f;
    formation.destX = 15;
    formation.destY = 15;
    formation.moving = 1;
    formation.addWaypoint(ORDER_ADVANCE, true, 15, 25, 0.0f);
    formation.planMove(15, 15, true, -1, -1, -1, -1, true, true, world);

    const float leaderX = 5 * 48 + 24;
    const float destinationX = 15 * 48 + 24;
    const float y = 15 * 48 + 24;
    const float s = 192.0f;
    struct Expected {
        int index;
        Offset slot;      // absolute
        Offset nextSlot;  // absolute
    };
    const float ahead = leaderX + (destinationX - leaderX - s);
    for (const Expected& e : {Expected{0, {ahead, y}, {destinationX, y + s}},
                              Expected{1, {ahead, y - s}, {destinationX + s, y + s}},
                              Expected{2, {ahead, y + s}, {destinationX - s, y + s}}}) {
        const auto& slot = formation.slotPositions[static_cast<std::size_t>(e.index)];
        const auto& next = formation.nextLegSlotPositions[static_cast<std::size_t>(e.index)];
        EXPECT_NEAR(slot[0], e.slot.dx, 0.1f) << e.index;
        EXPECT_NEAR(slot[1], e.slot.dy, 0.1f) << e.index;
        EXPECT_NEAR(next[0], e.nextSlot.dx, 0.1f) << e.index;
        EXPECT_NEAR(next[1], e.nextSlot.dy, 0.1f) << e.index;
    }
    const Unit& leader = member(formation, 0);
    EXPECT_EQ(leader.waypoints[0].x, static_cast<int>(ahead / 48.0f));
    EXPECT_EQ(leader.waypoints[1].x, 15);
    EXPECT_EQ(leader.waypoints[1].y, static_cast<int>((y + s) / 48.0f));
}

TEST_F(SlotGeometry, NoTurnOnArrivalTowardARotateDefendDisabledOrSameCellWaypoint)
{
    struct Case {
        const char* name;
        int type;
        bool enabled;
        int x;
        int y;
    };
    for (const Case& c : {Case{"rotate", ORDER_ROTATE, true, 15, 25}, Case{"defend", ORDER_DEFEND, true, 15, 25},
                          Case{"disabled", ORDER_ADVANCE, false, 15, 25},
                          Case{"on the destination", ORDER_ADVANCE, true, 15, 15}}) {
        Formation& formation = spawn(kFiveTanks);
        place(formation, 0, 5, 15);
        formation.heading = 90.0f;
        formation.destX = 15;
        formation.destY = 15;
        formation.moving = 1;
        formation.addWaypoint(c.type, c.enabled, c.x, c.y, 0.0f);
        formation.planMove(15, 15, true, -1, -1, -1, -1, true, true, world);
        EXPECT_EQ(formation.nextLegSlotPositions[0][0], NO_SLOT) << c.name;
        EXPECT_NEAR(slotOffset(formation, 0, 15, 15).dx, 0.0f, 0.05f) << c.name << ": straight to the slot";
    }
}

// A move onto the leader's own cell re-forms a scattered formation around it.
TEST_F(SlotGeometry, AMoveOntoTheLeadersCellReformsTheFormation)
{
    Formation& formation = spawn(kFiveTanks);
    formation.heading = 0.0f;
    place(formation, 0, 10, 10);
    place(formation, 1, 3, 25);
    place(formation, 2, 30, 2);
    place(formation, 3, 11, 11);
    place(formation, 4, 20, 20);
    for (int i = 0; i < 5; ++i)
        member(formation, i).clearWaypoints();
    formation.update(0.1f, world);
    formation.startMove(formation.cellX, formation.cellY, world, false);
    formation.update(0.1f, world);  // nothing to assemble
    formation.update(0.1f, world);  // the move itself
    ASSERT_EQ(formation.moving, 1);
    EXPECT_EQ(member(formation, 1).waypoints[0].x, 6) << "4 cells west of the leader";
    EXPECT_EQ(member(formation, 1).waypoints[0].y, 10);
    EXPECT_EQ(member(formation, 2).waypoints[0].x, 14);
    EXPECT_EQ(member(formation, 2).waypoints[0].y, 10);
}

// ---- Sending a member to its slot -----------------------------------------------------

TEST_F(SlotGeometry, MembersLookAroundForCoverOrQuickGoing)
{
    struct Case {
        const char* name;
        int pathType;
        std::uint8_t better;  // terrain of the cell beside the slot
        bool taken;           // another unit stands on the better cell
        int expectedColumn;
    };
    for (const Case& c : {Case{"cover", PATH_COVERED, TERRAIN_TREES_DECIDUOUS, false, 21},
                          Case{"a road", PATH_QUICKEST, TERRAIN_PAVED_ROAD, false, 21},
                          Case{"no look-around on the shortest way", PATH_SHORTEST, TERRAIN_TREES_DECIDUOUS, false, 20},
                          Case{"a taken cell is passed over", PATH_COVERED, TERRAIN_TREES_DECIDUOUS, true, 20}}) {
        layOpenBattle(world, GAMEMODE_BATTLE);
        world.cells[kTargetRow][21].terrain = c.better;
        initOccupancyLayers(world);
        Formation& formation = spawn(kFiveTanks);
        if (c.taken)
            place(formation, 4, 21, kTargetRow);
        formation.pathType = c.pathType;
        member(formation, 0).clearWaypoints();
        formation.moveMemberToSlot(kTargetColumn * 48 + 24, kTargetRow * 48 + 24, false, 0, -1, -1, -1, -1, world);
        EXPECT_EQ(member(formation, 0).waypoints[0].x, c.expectedColumn) << c.name;
        EXPECT_EQ(member(formation, 0).waypoints[0].y, kTargetRow) << c.name;
    }
}

// A slot the member cannot reach still leaves it its deployment facing.
TEST_F(SlotGeometry, AMemberWithoutAFreeCellStillTakesItsDeploymentFacing)
{
    layOpenBattle(world, GAMEMODE_DEPLOYMENT);
    Formation& formation = spawn(kFiveTanks);
    world.placeUnitOnCell(member(formation, 0), 2, 2);
    for (int column = 0; column < world.mapWidth; ++column) {
        for (int row = 0; row < world.mapHeight; ++row)
            world.blockedA[column][row] = 1;
    }
    formation.heading = 90.0f;
    formation.moveMemberToSlot(5 * 48 + 24, 15 * 48 + 24, false, 0, 20, 15, -1, -1, world);
    EXPECT_FLOAT_EQ(member(formation, 0).facingOrder, 90.0f);
}

// ---- Road march -----------------------------------------------------------------------

// Rough ground with a road running east along row 5 and then south along column 25.
class RoadMarch : public SlotGeometry {
protected:
    void SetUp() override
    {
        SlotGeometry::SetUp();
        for (int row = 0; row < world.mapHeight; ++row) {
            for (int column = 0; column < world.mapWidth; ++column)
                world.cells[row][column].terrain = TERRAIN_ROUGH;
        }
        for (int column = 2; column <= 25; ++column)
            world.cells[5][column].terrain = TERRAIN_PAVED_ROAD;
        for (int row = 5; row <= 25; ++row)
            world.cells[row][25].terrain = TERRAIN_PAVED_ROAD;
        initOccupancyLayers(world);
    }

    Formation& column(int spacing)
    {
        Formation& formation = spawn(kFiveTanks);
        member(formation, 4).followsFormation = 0;
        for (int i = 0; i < 4; ++i)
            place(formation, i, 5 - i, 5);
        formation.shape = FORMATION_MARCH;
        formation.spacing = spacing;
        formation.moving = 1;
        return formation;
    }

    bool isRoad(float x, float y) const
    {
        return world.cells[static_cast<int>(y / 48.0f)][static_cast<int>(x / 48.0f)].terrain == TERRAIN_PAVED_ROAD;
    }
};

TEST_F(RoadMarch, TheColumnStringsOutAlongTheRoadFromTheTarget)
{
    Formation& formation = column(SPACING_WIDE);
    formation.destX = 25;
    formation.destY = 20;
    formation.planMove(25, 20, true, -1, -1, -1, -1, true, false, world);
    const int length = world.pathLength[PATH_SLOT_MARCH];
    ASSERT_GT(length, 19);
    for (int i = 0; i < 4; ++i) {
        const int cell = length - 1 - 6 * i;
        const auto& slot = formation.slotPositions[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(slot[0], static_cast<float>(world.pathNodeX(PATH_SLOT_MARCH, cell + 1) * 48 + 24)) << i;
        EXPECT_FLOAT_EQ(slot[1], static_cast<float>(world.pathNodeY(PATH_SLOT_MARCH, cell + 1) * 48 + 24)) << i;
        EXPECT_TRUE(isRoad(slot[0], slot[1])) << "member " << i << " waits on the road";
    }
    EXPECT_EQ(member(formation, 0).waypoints[0].x, 25);
    EXPECT_EQ(member(formation, 0).waypoints[0].y, 20);
}

TEST_F(RoadMarch, AShortRouteStacksTheTailOnItsFirstCellAndReverseLaysItOutForward)
{
    Formation& formation = column(SPACING_WIDE);
    formation.destX = 12;
    formation.destY = 5;  // 7 road cells from the tail at column 2
    formation.planMove(12, 5, false, -1, -1, -1, -1, true, false, world);
    ASSERT_EQ(world.pathLength[PATH_SLOT_MARCH], 10);
    const auto columnOf = [&](int i) { return static_cast<int>(formation.slotPositions[static_cast<std::size_t>(i)][0] / 48.0f); };
    EXPECT_EQ(columnOf(0), 12);  // route cells 9, 3, 0, 0 from the tail's next cell
    EXPECT_EQ(columnOf(1), 6);
    EXPECT_EQ(columnOf(2), 3);
    EXPECT_EQ(columnOf(3), 3);

    formation.order = ORDER_REVERSE;
    formation.planMove(12, 5, false, -1, -1, -1, -1, true, false, world);
    EXPECT_EQ(columnOf(0), 3) << "the first member at the column's tail";
    EXPECT_EQ(columnOf(1), 9);
    EXPECT_EQ(columnOf(2), 12);
    EXPECT_EQ(columnOf(3), 12);
}

// A road march that finds no road route lays out no slot: no member is sent anywhere, the
// player is told, and the move ends as soon as the formation looks at it again. A column
// whose tail already stands on the target has no route to find either, and is spared the
// search through the whole map that would only fail.
TEST_F(RoadMarch, WithoutARouteNobodyMovesAndThePlayerIsTold)
{
    struct Case {
        const char* name;
        bool tailOnTarget;  // else the target is walled in
    };
    for (const Case c : {Case{"target walled in", false}, Case{"tail on the target", true}}) {
        SCOPED_TRACE(c.name);
        HeadlessWorld fresh;
        World& w = *fresh.world;
        layOpenBattle(w, GAMEMODE_BATTLE);
        constexpr std::uint8_t kClosed = 43;  // no speed: closed to every mover
        for (int column = 29; column <= 31; ++column) {
            for (int row = 19; row <= 21; ++row)
                w.cells[row][column].terrain = column == 30 && row == 20 ? std::uint8_t{TERRAIN_PLAIN} : kClosed;
        }
        initOccupancyLayers(w);
        Formation& formation = spawnFromTemplate(w, kFiveTanks, SIDE_A);
        for (int i = 0; i < 5; ++i) {
            w.placeUnitOnCell(member(formation, i), 5 - i, 5);
            member(formation, i).clearWaypoints();
        }
        formation.shape = FORMATION_MARCH;
        formation.order = ORDER_ADVANCE;
        formation.moving = 1;
        const Unit& tail = member(formation, 4);
        formation.destX = c.tailOnTarget ? tail.pathCellX : 30;
        formation.destY = c.tailOnTarget ? tail.pathCellY : 20;
        constexpr int kUntouched = 7;  // a search starts by emptying the route
        w.pathLength[PATH_SLOT_MARCH] = kUntouched;

        formation.planMove(formation.destX, formation.destY, true, -1, -1, -1, -1, true, false, w);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(member(formation, i).waypoints[0].type, ORDER_NONE) << "member " << i;
            EXPECT_EQ(formation.slotPositions[static_cast<std::size_t>(i)][0], NO_SLOT) << "member " << i;
        }
        EXPECT_TRUE(w.shortLog[0].text.ends_with(formation.callsign + ": " + formation.name + " finds no road route"))
            << w.shortLog[0].text;
        EXPECT_EQ(w.pathLength[PATH_SLOT_MARCH] == kUntouched, c.tailOnTarget) << "a search only off the target";
        formation.update(0.1f, w);
        EXPECT_EQ(formation.moving, 0) << "the move ends with nothing to do";
    }
}

}  // namespace
