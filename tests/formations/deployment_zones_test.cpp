// Tests of the deployment zones by start edge and mission, the placement cursors' walk, and the entry edge.
#include "platform/random.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <gtest/gtest.h>

namespace {

using Zone = std::array<int, 4>;
using Cell = std::array<int, 2>;

struct ZoneCase {
    int edge;
    int mission;
    int width;
    int height;
    Zone zoneA;
    Zone zoneB;
    Zone reconA;
    Zone reconB;
};

// The defender holds a third, the others a quarter; between an attacker and a defender at
// most 133 cells stay free, the defender's zone reaching forward; recon zones split the gap.
const ZoneCase kZoneCases[] = {
    {1, MISSION_ADVANCE, 256, 256, {0, 0, 64, 256}, {171, 0, 256, 256}, {0, 0, 117, 256}, {117, 0, 256, 256}},
    {1, MISSION_ADVANCE, 512, 100, {0, 0, 128, 100}, {261, 0, 512, 100}, {0, 0, 194, 100}, {194, 0, 512, 100}},
    {1, MISSION_MEETING, 512, 100, {0, 0, 128, 100}, {384, 0, 512, 100}, {0, 0, 256, 100}, {256, 0, 512, 100}},
    {1, MISSION_DEFEND, 512, 100, {0, 0, 251, 100}, {384, 0, 512, 100}, {0, 0, 317, 100}, {317, 0, 512, 100}},
    {2, MISSION_ADVANCE, 200, 600, {0, 0, 200, 150}, {0, 283, 200, 600}, {0, 0, 200, 216}, {0, 216, 200, 600}},
    {3, MISSION_DEFEND, 200, 600, {0, 283, 200, 600}, {0, 0, 200, 150}, {0, 216, 200, 600}, {0, 0, 200, 216}},
    {3, MISSION_MEETING, 200, 100, {0, 75, 200, 100}, {0, 0, 200, 25}, {0, 50, 200, 100}, {0, 0, 200, 50}},
    {4, MISSION_ADVANCE, 512, 100, {384, 0, 512, 100}, {0, 0, 251, 100}, {317, 0, 512, 100}, {0, 0, 317, 100}},
    {4, MISSION_MEETING, 512, 100, {384, 0, 512, 100}, {0, 0, 128, 100}, {256, 0, 512, 100}, {0, 0, 256, 100}},
};

class DeploymentZones : public testing::Test {
protected:
    void setZones(int edge, int mission, int width, int height)
    {
        world.playerStartEdge = edge;
        world.mission = mission;
        world.mapWidth = width;
        world.mapHeight = height;
        world.setupDeploymentZones();
    }

    Cell cursor(int side, bool recon) const
    {
        if (side == SIDE_A)
            return {world.deployCursorAX(recon), world.deployCursorAY(recon)};
        return {world.deployCursorBX(recon), world.deployCursorBY(recon)};
    }

    World world;
};

}  // namespace

TEST_F(DeploymentZones, ZonesFollowTheStartEdgeAndTheMission)
{
    for (const ZoneCase& c : kZoneCases) {
        setZones(c.edge, c.mission, c.width, c.height);
        const std::string name = "edge " + std::to_string(c.edge) + ", mission " + std::to_string(c.mission);
        EXPECT_EQ(world.zoneA, c.zoneA) << name;
        EXPECT_EQ(world.zoneB, c.zoneB) << name;
        EXPECT_EQ(world.reconZoneA, c.reconA) << name;
        EXPECT_EQ(world.reconZoneB, c.reconB) << name;
        EXPECT_EQ((Zone{world.zoneX1(0), world.zoneY1(0), world.zoneX2(0), world.zoneY2(0)}), c.zoneA) << name;
        EXPECT_EQ((Zone{world.zoneBX1(1), world.zoneBY1(1), world.zoneBX2(1), world.zoneBY2(1)}), c.reconB) << name;
    }
}

TEST_F(DeploymentZones, AnUnknownEdgeLeavesTheZones)
{
    setZones(1, MISSION_ADVANCE, 256, 256);
    const Zone before = world.zoneA;
    setZones(5, MISSION_DEFEND, 100, 100);
    EXPECT_EQ(world.zoneA, before);
}

// Side A spreads its units by a 64th of its zone's breadth along the front line and steps
// back by half that; side B packs them cell by cell and steps back two lines.
TEST_F(DeploymentZones, CursorsWalkTheFrontLineAndStepBack)
{
    struct Case {
        int edge;
        int side;
        Cell start;
        Cell next;
        Cell start2;  // near the end of the line
        Cell afterLine;
    };
    // 256 x 256 map in a meeting engagement: zone A is a quarter deep, zone B too.
    const Case cases[] = {
        {1, SIDE_A, {61, 2}, {61, 6}, {61, 254}, {59, 2}},
        {2, SIDE_A, {2, 61}, {6, 61}, {254, 61}, {2, 59}},
        {3, SIDE_A, {2, 194}, {6, 194}, {254, 194}, {2, 196}},
        {4, SIDE_A, {194, 2}, {194, 6}, {194, 254}, {196, 2}},
        {1, SIDE_B, {194, 2}, {194, 3}, {194, 255}, {196, 2}},
        {2, SIDE_B, {2, 194}, {3, 194}, {255, 194}, {2, 196}},
        {3, SIDE_B, {2, 61}, {3, 61}, {255, 61}, {2, 59}},
        {4, SIDE_B, {61, 2}, {61, 3}, {61, 255}, {59, 2}},
    };
    for (const Case& c : cases) {
        setZones(c.edge, MISSION_MEETING, 256, 256);
        const std::size_t entry = c.side == SIDE_A ? 0 : 1;
        world.entryPoints[entry] = c.start;
        world.nextDeployCell(c.side, false);
        EXPECT_EQ(cursor(c.side, false), c.next) << "edge " << c.edge << ", side " << c.side;
        world.entryPoints[entry] = c.start2;
        world.nextDeployCell(c.side, false);
        EXPECT_EQ(cursor(c.side, false), c.afterLine) << "edge " << c.edge << ", side " << c.side;
    }
}

TEST_F(DeploymentZones, TheReconCursorWalksTheReconZone)
{
    setZones(1, MISSION_ADVANCE, 256, 256);  // recon zone A: columns 0..116
    world.entryPoints[2] = {114, 254};
    world.nextDeployCell(SIDE_A, true);
    EXPECT_EQ(cursor(SIDE_A, true), (Cell{112, 2}));
    EXPECT_EQ(cursor(SIDE_A, false), (Cell{0, 0}));  // the ordinary cursor stays
}

// A cursor that walked out of its zone is drawn back in, the column first.
TEST_F(DeploymentZones, ACursorLeavingItsZoneIsDrawnBackIntoIt)
{
    setZones(1, MISSION_ADVANCE, 256, 256);  // zone A: columns 0..63
    platform::srand(3);
    world.entryPoints[0] = {0, 254};
    world.nextDeployCell(SIDE_A, false);  // steps back to column -2
    platform::srand(3);
    EXPECT_EQ(cursor(SIDE_A, false), (Cell{platform::rand() % 64, 2}));

    world.entryPoints[0] = {300, 400};
    world.nextDeployCell(SIDE_A, false);
    const Cell drawn = cursor(SIDE_A, false);
    EXPECT_TRUE(drawn[0] >= 0 && drawn[0] < 64 && drawn[1] >= 0 && drawn[1] < 256) << drawn[0] << ", " << drawn[1];
}

TEST_F(DeploymentZones, OtherSideCodesLeaveTheCursors)
{
    setZones(1, MISSION_ADVANCE, 256, 256);
    const auto before = world.entryPoints;
    world.nextDeployCell(SIDE_A_PASSENGER, false);
    world.nextDeployCell(SIDE_NONE, true);
    EXPECT_EQ(world.entryPoints, before);
}

TEST_F(DeploymentZones, TheEntryEdgeIsSideAsOwnMapEdgeWithinItsZone)
{
    struct Case {
        int edge;
        Cell cell;
        bool onEdge;
    };
    // 100 x 80 map in an advance: zone A is a quarter deep.
    const Case cases[] = {
        {1, {0, 0}, true},   {1, {0, 79}, true},  {1, {1, 40}, false}, {1, {0, 80}, false},
        {4, {99, 40}, true}, {4, {98, 40}, false}, {2, {50, 0}, true},  {2, {50, 1}, false},
        {3, {50, 79}, true}, {3, {100, 79}, false}, {5, {0, 0}, false},
    };
    for (const Case& c : cases) {
        setZones(c.edge, MISSION_ADVANCE, 100, 80);
        EXPECT_EQ(world.isOnEntryEdge(c.cell[0], c.cell[1]), c.onEdge)
            << "edge " << c.edge << " cell " << c.cell[0] << ", " << c.cell[1];
    }
}
