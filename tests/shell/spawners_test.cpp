// Tests of the World's spawners: shells, bomb lines, effects, craters, obstacles, wrecks, and formations and flights with their units.
#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/database_fixtures.h"
#include "database/database_words.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/flight.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/flare.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/force_labels.h"
#include "shell/game_modes.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "support/seeded_random.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// A battle of 10 x 8 cells (480 x 384 world units) with the label tables filled.
class Spawners : public testing::Test {
protected:
    // Every test starts here: 10 columns by 8 rows of 48-unit cells, battle mode, and a fixed seed
    // of 7, so the scatter and rolls inside the spawners repeat from run to run.
    void SetUp() override
    {
        fillFormationLetters(world);
        fillGroupTypeOrders(world);
        createShellPrototypes(world);
        allocateMapGrid(world, 10, 8);
        world.mode = GAMEMODE_BATTLE;
        platform::srand(7);
    }

    // Places a bare unit at the centre of a cell and marks the cell occupied. Column 6, row 5
    // gives position (6*48+24, 5*48+24) = (312, 264). Each Unit sits behind a unique_ptr, so the
    // returned reference stays valid when later pushes grow world.units.
    Unit& addUnit(int side, int col, int row)
    {
        auto unit = std::make_unique<Unit>();
        // Ids follow insertion order from 1. Tests that also set world.lastId must not rely on
        // these ids matching it.
        unit->id = static_cast<int>(world.units.size()) + 1;
        unit->side = side;
        unit->ownerIsSideA = side == SIDE_A ? 1 : 0;
        unit->cellX = col;
        unit->cellY = row;
        unit->posX = static_cast<float>(col * 48 + 24);
        unit->posY = static_cast<float>(row * 48 + 24);
        // The cell grid is indexed [row][col], the reverse of the call's argument order.
        world.cells[row][col].occupant = unit.get();
        world.units.push_back(std::move(unit));
        return *world.units.back();
    }

    World world;
};

// Gives the cell of the one shell in the world, or nullopt when there are none or several. A
// refused spawn and a duplicated spawn both fail an expected cell.
std::optional<std::pair<int, int>> onlyShellCell(const World& world)
{
    if (world.artilleryShells.size() != 1)
        return std::nullopt;
    const ArtilleryShell& shell = *world.artilleryShells.front();
    return std::make_pair(shell.cellX, shell.cellY);
}

}  // namespace

TEST_F(Spawners, ArtilleryShellOffTheMapIsAimedAtItsPoint)
{
    struct Case {
        int col, row;
        float x, y;
        std::optional<std::pair<int, int>> cell;
    };
    // When the given cell lies off the map, the cell comes from the point truncated by 48. For
    // example, (100, 200) gives (2, 4), and that cell must itself be on the map: 480/48 = 10 and
    // 400/48 = 8 both lie past the last column 9 and row 7.
    const Case cases[] = {
        {3, 4, 10.0f, 10.0f, std::make_pair(3, 4)},   // a cell on the map wins over the point
        {-1, 0, -5.0f, 100.0f, std::nullopt},          // a negative point is refused
        {12, 0, 100.0f, 200.0f, std::make_pair(2, 4)}, // the point's cell
        {-1, -1, 0.0f, 0.0f, std::make_pair(0, 0)},
        {-1, -1, 480.0f, 10.0f, std::nullopt},         // the point's cell is off the map too
        {0, 8, 10.0f, 400.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that onlyShellCell sees only this case's shell.
        world.artilleryShells.clear();
        world.spawnArtilleryShell(c.col, c.row, c.x, c.y, 30.0f, 0, SIDE_A, true, true);
        EXPECT_EQ(onlyShellCell(world), c.cell) << c.col << "," << c.row << " at " << c.x << "," << c.y;
    }
}

namespace {

// A strike aircraft flying east at 100 units/s with iron bombs in slot 2, index 1.
class BombLine : public Spawners {
protected:
    // Builds on the base fixture, then loads ammunition "1" as a bomb of kind BOMB_IRON and puts
    // it in the aircraft's slot 2, index 1. This is the slot and index every dropBombLine call
    // below names.
    void SetUp() override
    {
        Spawners::SetUp();
        world.ammunitionResources = document(
            section("1", ammunitionFields().set("tracerType", "BOMB_IRON").set("bomb", "TRUE").xml()),
            "ammunition.xml");
        world.spawnAircraft(1, SIDE_B, nullptr);
        plane = world.aircraft.back().get();
        plane->ammunition[2][1] = std::make_unique<AmmunitionType>(world, "1");
        // The plane starts at x 0, so the expected flight times below are measured from the left
        // map edge.
        plane->posX = 0.0f;
        plane->posY = 100.0f;
        plane->heading = 90.0f;
        plane->speed = 100.0f;
    }

    Aircraft* plane = nullptr;
};

}  // namespace

TEST_F(BombLine, ReleasesTheWholeBurstAsALineTwoCellsApart)
{
    // dropBombLine releases as many bombs as burstRounds holds for the slot, so setting 5 here is
    // what makes five shells.
    plane->burstRounds[2] = 5;
    world.dropBombLine(*plane, 2, 1, 24.0f, 100.0f);

    EXPECT_EQ(plane->burstRounds[2], 0);
    ASSERT_EQ(world.artilleryShells.size(), 5u);
    int k = 0;
    for (const auto& shell : world.artilleryShells) {
        // Aim points step 96 units, two cells, from the first aim point. Each shell may land up to
        // 14 units away in either axis.
        const float aimX = 24.0f + 96.0f * static_cast<float>(k);
        EXPECT_NEAR(shell->x, aimX, 14.0f) << k;
        EXPECT_NEAR(shell->y, 100.0f, 14.0f) << k;
        // The shell's cell is taken from its scattered position, not from the aim point.
        EXPECT_EQ(shell->cellX, static_cast<int>(shell->x / 48.0f));
        EXPECT_EQ(shell->kind, BOMB_IRON);
        EXPECT_EQ(shell->side, SIDE_B);
        EXPECT_FALSE(shell->fromArtillery);
        EXPECT_TRUE(shell->playSounds);
        // The time is the aim point's x plus 96, over the speed of 100. The first bomb takes
        // (24+96)/100 = 1.2 s and the third (216+96)/100 = 3.12 s.
        EXPECT_NEAR(shell->flightTime, (aimX + 96.0f) / 100.0f, 1e-4f);
        ++k;
    }
}

// Aim points whose scattered impact falls off the map are skipped but still use up a bomb.
TEST_F(BombLine, BombsFallingOffTheMapAreCountedButNotCreated)
{
    plane->burstRounds[2] = 3;
    // Aim points are 420, 516 and 612. Only 420 (at most 434 after scatter) lies inside the
    // 480-unit-wide map, so one shell is made while all three bombs are used up.
    world.dropBombLine(*plane, 2, 1, 420.0f, 100.0f);
    EXPECT_EQ(plane->burstRounds[2], 0);
    EXPECT_EQ(world.artilleryShells.size(), 1u);
}

TEST_F(BombLine, NothingWithoutBombsOrAmmunition)
{
    // Three refusals in a row: an empty burst, an empty ammunition slot, and a slot index past the
    // aircraft's slots. None of them may create a shell.
    world.dropBombLine(*plane, 2, 1, 24.0f, 100.0f);  // burst count 0
    plane->burstRounds[0] = 2;
    world.dropBombLine(*plane, 0, 0, 24.0f, 100.0f);  // no ammunition in that slot
    world.dropBombLine(*plane, 7, 0, 24.0f, 100.0f);  // no such slot
    EXPECT_TRUE(world.artilleryShells.empty());

    // With a stationary plane the bomb is still dropped and its flight time comes out exactly 0.
    plane->speed = 0.0f;
    plane->burstRounds[2] = 1;
    world.dropBombLine(*plane, 2, 1, 24.0f, 100.0f);
    ASSERT_EQ(world.artilleryShells.size(), 1u);
    EXPECT_EQ(world.artilleryShells.front()->flightTime, 0.0f);
}

// Truncation toward zero lets a point less than a cell left of or above the map through.
TEST_F(Spawners, SpriteEffectNeedsItsPointOnTheMap)
{
    // The cell is the point truncated by 48. -10 and -47 truncate to 0 and pass, while -50 and -48
    // give -1. 479 and 383 map to the last column 9 and row 7, and 480 and 384 fall one cell
    // beyond.
    const std::pair<float, float> accepted[] = {{-10.0f, 10.0f}, {10.0f, -47.0f}, {479.0f, 383.0f}, {0.0f, 0.0f}};
    const std::pair<float, float> refused[] = {{-50.0f, 10.0f}, {480.0f, 10.0f}, {10.0f, 384.0f}, {10.0f, -48.0f}};
    for (const auto& [x, y] : accepted) {
        world.spriteEffects.clear();
        world.spawnSpriteEffect(16, x, y, 1.0f, 1.0f);
        EXPECT_EQ(world.spriteEffects.size(), 1u) << x << "," << y;
    }
    for (const auto& [x, y] : refused) {
        world.spriteEffects.clear();
        world.spawnSpriteEffect(16, x, y, 1.0f, 1.0f);
        EXPECT_TRUE(world.spriteEffects.empty()) << x << "," << y;
    }

    // For effect type 17 with scale 0.5 and factor 2.0, the test pins the derived values: maximum
    // alpha 0.4, scale 1.5, scale cap 1.5 and ring speed 20.
    world.spawnSpriteEffect(17, 100.0f, 100.0f, 0.5f, 2.0f);
    ASSERT_FALSE(world.spriteEffects.empty());
    const SpriteEffect& effect = *world.spriteEffects.back();
    EXPECT_FLOAT_EQ(effect.maxAlpha, 0.4f);
    EXPECT_FLOAT_EQ(effect.scale, 1.5f);
    EXPECT_FLOAT_EQ(effect.maxScale, 1.5f);  // the cap is not scaled
    EXPECT_FLOAT_EQ(effect.ringSpeed, 20.0f);
}

TEST_F(Spawners, SmokeOnASmokyCellIsRaisedOrAdded)
{
    struct Case {
        int strength;
        bool add;
        int percent;
    };
    // Each case starts from a 50% cloud. Raising keeps the larger value capped at 100: 60 gives
    // 60, 30 stays 50, 250 gives 100. Adding sums with the same cap: 60 gives 110, capped to 100;
    // 30 gives 80. Zero or negative strengths leave 50 unchanged.
    const Case cases[] = {{60, false, 60}, {60, true, 100}, {30, false, 50}, {30, true, 80}, {0, true, 50},
                          {-20, true, 50}, {250, false, 100}};
    for (const Case& c : cases) {
        world.smokeCells.clear();
        // Both the list and the cell's pointer are reset, so the first call below creates a fresh
        // effect rather than finding the previous case's cloud.
        world.cells[2][3].smoke = nullptr;
        world.setCellEffect(CELLEFFECT_SMOKE, false, 3, 2, 50, SIDE_A, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, c.add, 3, 2, c.strength, SIDE_A, 0.0f);
        // The second call must update the existing cloud; a second smoke cell here would mean the
        // cell pointer check failed.
        ASSERT_EQ(world.smokeCells.size(), 1u);
        EXPECT_EQ(world.cells[2][3].smoke, world.smokeCells.front().get());
        EXPECT_EQ(world.smokeCells.front()->percent, c.percent) << c.strength << (c.add ? " added" : " raised");
    }
}

TEST_F(Spawners, CellEffectsAreCreatedOnlyOnTheMapWithAStrength)
{
    // Refused in turn: a strength of 0, column 10 off the map, contamination whose concentration
    // argument is 0 despite strength 100, and effect type 4. Type 4 must appear in none of the
    // three lists.
    world.setCellEffect(CELLEFFECT_FIRE, true, 1, 1, 0, SIDE_A, 0.0f);
    world.setCellEffect(CELLEFFECT_FIRE, true, 10, 1, 40, SIDE_A, 0.0f);
    world.setCellEffect(CELLEFFECT_CONTAMINATION, true, 1, 1, 100, SIDE_A, 0.0f);
    world.setCellEffect(4, true, 1, 1, 40, SIDE_A, 5.0f);
    EXPECT_TRUE(world.fireCells.empty());
    EXPECT_TRUE(world.contaminationCells.empty());
    EXPECT_TRUE(world.smokeCells.empty());

    world.setCellEffect(CELLEFFECT_FIRE, true, 1, 1, 40, SIDE_A, 0.0f);
    ASSERT_EQ(world.fireCells.size(), 1u);
    EXPECT_EQ(world.cells[1][1].fire, world.fireCells.front().get());
    // Fire intensity is the strength as a fraction, so 40 gives 0.4.
    EXPECT_FLOAT_EQ(world.fireCells.front()->intensity, 0.4f);
}

// Contamination is an amount without upper limit.
TEST_F(Spawners, ContaminationKeepsItsAmount)
{
    // Contamination ignores the strength argument and takes its amount from the last one.
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 4, 4, 0, SIDE_B, 250.0f);
    ASSERT_EQ(world.contaminationCells.size(), 1u);
    CellEffect& effect = *world.contaminationCells.front();
    EXPECT_EQ(world.cells[4][4].contamination, &effect);
    EXPECT_FLOAT_EQ(effect.concentration, 250.0f);
    // Raising keeps the larger amount (250 over 100). Adding sums with no cap, 250 + 100 = 350.
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 4, 4, 0, SIDE_B, 100.0f);
    EXPECT_FLOAT_EQ(effect.concentration, 250.0f);
    world.setCellEffect(CELLEFFECT_CONTAMINATION, true, 4, 4, 0, SIDE_B, 100.0f);
    EXPECT_FLOAT_EQ(effect.concentration, 350.0f);
}

TEST_F(Spawners, WhoKnowsOfACellEffect)
{
    // Deployment mode is set first so that the knowledge checks below are not mixed with the
    // battle-mode roll tested further down.
    world.mode = GAMEMODE_DEPLOYMENT;
    world.setCellEffect(CELLEFFECT_SMOKE, false, 2, 2, 30, SIDE_A, 0.0f);
    CellEffect& smoke = *world.smokeCells.front();
    EXPECT_EQ(smoke.knownToSideA, 1);
    EXPECT_EQ(smoke.knownToSideB, 0);
    world.setCellEffect(CELLEFFECT_SMOKE, false, 2, 2, 30, SIDE_A, 0.0f);
    EXPECT_EQ(smoke.knownToSideB, 0);  // side A knew already
    world.setCellEffect(CELLEFFECT_SMOKE, false, 2, 2, 30, SIDE_B, 0.0f);
    EXPECT_EQ(smoke.knownToSideB, 1);  // a side that did not know makes it known to both

    // In battle, a side B unit beside new contamination finds it on an even roll.
    world.mode = GAMEMODE_BATTLE;
    // The unit sits at column 6, row 5, the neighbour east of the contaminated cell (5, 5).
    addUnit(SIDE_B, 6, 5);
    // The generator is set up so that the next draw is even before the contamination is placed,
    // which makes the finding roll succeed.
    seedRandomWhere([] { return platform::rand() % 2 == 0; });
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 5, 5, 0, SIDE_A, 10.0f);
    EXPECT_EQ(world.contaminationCells.front()->knownToSideB, 1);
}

TEST_F(Spawners, CraterIsRefusedOnWaterAndOffTheMap)
{
    // Cells are [row][col], so these are columns 2 and 3 of row 1, the cells the crater calls
    // below target.
    world.cells[1][2].terrain = TERRAIN_WATER;
    world.cells[1][3].terrain = TERRAIN_WATER_FROZEN;
    // Three refusals: open water, and columns -1 and 10 off the map. Frozen water at column 3 is
    // accepted on the next call.
    world.spawnCrater(2, 1, 100.0f, 60.0f, 1.0f);
    world.spawnCrater(-1, 1, 0.0f, 60.0f, 1.0f);
    world.spawnCrater(10, 1, 0.0f, 60.0f, 1.0f);
    EXPECT_TRUE(world.craters.empty());
    world.spawnCrater(3, 1, 150.0f, 60.0f, 0.66f);
    ASSERT_EQ(world.craters.size(), 1u);
    const Crater& crater = *world.craters.front();
    EXPECT_EQ(crater.cellX, 3);
    EXPECT_EQ(crater.cellY, 1);
    EXPECT_FLOAT_EQ(crater.x, 150.0f);
    // The stored scale is half the given one, 0.66 to 0.33.
    EXPECT_FLOAT_EQ(crater.scale, 0.33f);
}

TEST_F(Spawners, ObstaclesReplaceEachOtherOnACell)
{
    // The placing side knows the obstacle at once, so side A's flag is 1.
    world.placeObstacle(OBSTACLE_WIRE, SIDE_A, 4, 3, false);
    ASSERT_EQ(world.obstacles.size(), 1u);
    EXPECT_EQ(world.cells[3][4].obstacle, world.obstacles.front().get());
    EXPECT_EQ(world.obstacles.front()->name, "BARBED WIRE");
    EXPECT_EQ(world.obstacles.front()->knownToA, 1);

    // A new obstacle on an occupied cell replaces the old one. The list keeps one entry and the
    // cell points at the newcomer, even though another side placed it.
    world.placeObstacle(OBSTACLE_AT, SIDE_B, 4, 3, false);
    ASSERT_EQ(world.obstacles.size(), 1u);
    EXPECT_EQ(world.obstacles.front()->name, "AT OBSTACLE");
    EXPECT_EQ(world.cells[3][4].obstacle, world.obstacles.front().get());

    // Type 0 clears the cell and places nothing.
    world.placeObstacle(0, SIDE_A, 4, 3, false);  // only removes
    EXPECT_TRUE(world.obstacles.empty());
    EXPECT_EQ(world.cells[3][4].obstacle, nullptr);

    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 1, 1, false);
    // Removing from an empty cell must leave the mines at (1, 1) untouched.
    world.removeObstacleAt(2, 2);  // nothing there: nothing changes
    EXPECT_EQ(world.obstacles.size(), 1u);
}

// Mines scattered by artillery onto a unit are found by the unit's side at once.
TEST_F(Spawners, ScatteredMinesOnAUnit)
{
    // The side B unit stands on the very cell the mines land on.
    addUnit(SIDE_B, 5, 5);
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 5, 5, true);
    ASSERT_EQ(world.obstacles.size(), 1u);
    const Obstacle& mines = *world.obstacles.front();
    EXPECT_EQ(mines.name, "SCATTERABLE MINES");
    EXPECT_EQ(mines.scatterable, 1);
    EXPECT_EQ(mines.knownToA, 1);
    EXPECT_EQ(mines.knownToB, 1);

    // With no unit near row 7, column 0, only the placing side learns of the scattered mines.
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 0, 7, true);  // no unit near
    EXPECT_EQ(world.obstacles.back()->knownToB, 0);
    // Mines laid without scattering get the plain name.
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 0, 6, false);
    EXPECT_EQ(world.obstacles.back()->name, "MINES");
}

TEST_F(Spawners, BurningWreckLeavesAGlowForTheTimeBeyond900Seconds)
{
    // With both extra arguments 0, the plume lives 1800 s, and a fixed glow is added for the 900 s
    // beyond 900.
    world.spawnSmokePlume(100.0f, 100.0f, 0.0f, 0.0f);
    ASSERT_EQ(world.smokePlumes.size(), 1u);
    EXPECT_FLOAT_EQ(world.smokePlumes.front()->life, 1800.0f);
    ASSERT_EQ(world.flares.size(), 1u);
    const Flare& glow = *world.flares.front();
    EXPECT_EQ(glow.drifting, 0);
    EXPECT_FLOAT_EQ(glow.remaining, 900.0f);

    // A plume whose life comes to 900 s or less has no time beyond 900, so no second glow appears.
    world.spawnSmokePlume(100.0f, 100.0f, 1.2f, 0.0f);
    EXPECT_FLOAT_EQ(world.smokePlumes.back()->life, 900.0f);
    // A nonzero last argument marks the lifetime fixed, and this plume adds no glow either; the
    // flare count staying at 1 checks both calls.
    world.spawnSmokePlume(100.0f, 100.0f, 0.0f, 120.0f);
    EXPECT_EQ(world.smokePlumes.back()->fixedLifetime, 1);
    EXPECT_EQ(world.flares.size(), 1u);
}

TEST_F(Spawners, CoverUnitsAreListedOnce)
{
    Unit& first = addUnit(SIDE_A, 1, 1);
    Unit& second = addUnit(SIDE_A, 2, 1);
    // Adding the same unit a second time must not list it twice; units are told apart by address.
    world.addCoverUnit(&first);
    world.addCoverUnit(&second);
    world.addCoverUnit(&first);
    EXPECT_EQ(world.coverUnits.size(), 2u);
}

namespace {

// Unit types 1 (a truck) and 2 (a vehicle with a mine plough); aircraft type 1; formation
// templates 1 (a tank platoon of three), 2 (a company of six plough vehicles), 3 (a recon
// platoon of one) and 4 (a mechanized HQ of two); flight template 1 of four aircraft.
class Forces : public Spawners {
protected:
    void SetUp() override
    {
        // On top of the base battle: unit, sprite, aircraft, formation and flight resources are
        // loaded as the class comment lists, then mission and zones are set.
        Spawners::SetUp();
        world.unitsResources = document(
            section("1", vehicleFields().xml()) + section("2", ploughVehicle().xml()), "units.xml");
        loadUnitType(world, "1", 1);
        loadUnitType(world, "2", 2);
        // The pictures the units and aircraft make of these types.
        std::string sprites;
        // Every sprite name the two unit types, the formation markers and the aircraft ask for is
        // declared, all pointing at one image file.
        for (const char* id : {"truck_s", "truck_w", "truck_d", "nato_f", "nato_h", "plow_s", "plow_w", "plow_d",
                               "nato_f_plow", "nato_h_plow", "unidentified1", "jet_s", "jet_w", "jet_d", "air_f",
                               "air_h"})
            sprites += std::string("<sprite name=\"") + id + "\" file=\"marker.png\"/>";
        world.resources = document(sprites, "resources.xml");
        addFormationSprites(world);
        world.aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
        loadAircraftType(world, "1", 1);

        Fields platoon = formationFields();
        addMembers(platoon, {2, 1, 2});
        // The company is marked isCompany; LeadUnitsOfAnAttackFitTheirPloughs shows it ploughs by
        // thirds rather than as one platoon.
        Fields company = formationFields().set("type", "GROUPTYPE_INF_MECH").set("isCompany", "TRUE");
        addMembers(company, {2, 2, 2, 2, 2, 2});
        Fields recon = formationFields().set("type", "GROUPTYPE_RECON_MECH");
        addMembers(recon, {1});
        // isVehicleHQ is what gives the HQ leader the vehicle command radius in
        // UnitsSkipClosedCells.
        Fields headquarters = formationFields().set("type", "GROUPTYPE_HQ_MECH").set("isVehicleHQ", "TRUE");
        addMembers(headquarters, {2, 1});
        world.formationsResources = document(section("1", platoon.xml()) + section("2", company.xml()) +
                                                 section("3", recon.xml()) + section("4", headquarters.xml()),
                                             "formations.xml");
        for (int id = 1; id <= 4; ++id)
            loadFormationTemplate(world, std::to_string(id), id);

        Fields flight = flightFields();
        for (int k = 1; k <= 4; ++k)
            flight.set("unit" + std::to_string(k) + "Type", "1");
        world.flightsResources = document(section("1", flight.xml()), "flights.xml");
        loadFlightTemplate(world, "1", 1);

        world.mission = MISSION_ADVANCE;
        // Side B's force type is one of the inputs to which side B formations
        // SideBFormationsTheOpponentMayManoeuvre sees listed.
        world.forceTypeB = 1;
        // Zones of edge 1: side A columns 0..1 (recon 0..3), side B 7..9 (recon 4..9).
        world.setupDeploymentZones();
        // Indices 0 and 2 are side A's main and recon cursors (column 1 and column 3, both at row
        // 0), as FormationsMoveThePlacementCursor shows.
        world.entryPoints = {{{1, 0}, {7, 0}, {3, 0}, {7, 4}}};
    }

    // Fills slot fields unit1Type, unit2Type and so on from 1 in list order. Each member gets a
    // radio.
    static void addMembers(Fields& fields, std::initializer_list<int> unitTypes)
    {
        int k = 1;
        for (const int unitType : unitTypes) {
            fields.set("unit" + std::to_string(k) + "Type", std::to_string(unitType));
            fields.set("unit" + std::to_string(k) + "Radio", "TRUE");
            ++k;
        }
    }

    static Fields ploughVehicle()
    {
        return vehicleFields()
            .set("hasPlow", "TRUE")
            .set("spriteIconNatoFriendPlow", "nato_f_plow")
            .set("spriteIconNatoHostilePlow", "nato_h_plow")
            .set("spriteVehiclePlowSummer", "plow_s")
            .set("spriteVehiclePlowWinter", "plow_w")
            .set("spriteVehiclePlowDesert", "plow_d");
    }

    // Rosters are always built for side A; the side a formation joins comes from the
    // spawnFormation argument.
    RosterFormation roster(int templateId)
    {
        return RosterFormation(world, templateId, SIDE_A);
    }

    // One character per unit in spawn order, '1' where a plough sprite was set, so a whole force
    // can be compared as one string.
    std::string ploughs() const
    {
        std::string fitted;
        for (const auto& unit : world.units)
            fitted += unit->plowSprite ? '1' : '0';
        return fitted;
    }
};

}  // namespace

TEST_F(Forces, FormationNamesItsUnitsBySlot)
{
    // New unit ids continue from lastId, so the two units become 11 and 12.
    world.lastId = 10;
    RosterFormation platoon = roster(1);
    // Slot 1 is skipped, so the callsigns below jump from A/0 to A/2.
    platoon.units[1]->present = 0;  // not bought: its slot number stays unused
    world.spawnFormation(platoon, SIDE_A);

    ASSERT_EQ(world.formations.size(), 1u);
    const Formation& formation = *world.formations.front();
    EXPECT_EQ(formation.callsign, "A");
    EXPECT_EQ(formation.name, "Tank Platoon");
    EXPECT_EQ(formation.id, 0);
    EXPECT_EQ(formation.groupType, GROUPTYPE_TANK);
    ASSERT_EQ(world.units.size(), 2u);
    EXPECT_EQ(world.units[0]->callsign, "A/0");
    EXPECT_EQ(world.units[1]->callsign, "A/2");
    EXPECT_EQ(world.units[0]->id, 11);
    EXPECT_EQ(world.units[1]->id, 12);
    EXPECT_EQ(world.lastId, 12);
    EXPECT_EQ(formation.members[0], world.units[0].get());
    EXPECT_EQ(formation.members[1], world.units[1].get());
    EXPECT_EQ(world.units[0]->formation, &formation);
    EXPECT_EQ(world.units[0]->formationId, 0);
    EXPECT_EQ(world.nextFormationIdA, 1);
    EXPECT_EQ(world.nextFormationLetterA, 1);
    EXPECT_EQ(world.unitCountA, 2);
}

TEST_F(Forces, FormationLettersCountLikeSpreadsheetColumns)
{
    // Letters count like bijective base 26: 0 to 25 give A to Z, 26 to 701 the 676 two-letter
    // names, and 702 the first three-letter name.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [counter, name] : cases) {
        world.nextFormationLetterB = counter;
        RosterFormation recon = roster(3);
        world.spawnFormation(recon, SIDE_B);
        EXPECT_EQ(world.formations.back()->callsign, name) << counter;
        EXPECT_EQ(world.units.back()->callsign, std::string(name) + "/0");
    }
    // Six formations were spawned, one per case, all for side B.
    EXPECT_EQ(world.nextFormationIdB, 6);  // side B counts its own formations
    EXPECT_EQ(world.nextFormationIdA, 0);
}

// In an attack the lead unit of a platoon, or of each third of a company, fits its plough.
TEST_F(Forces, LeadUnitsOfAnAttackFitTheirPloughs)
{
    RosterFormation platoon = roster(1);
    RosterFormation company = roster(2);
    world.spawnFormation(platoon, SIDE_A);
    world.spawnFormation(company, SIDE_A);
    // The platoon fits only its first unit. The six-vehicle company fits units 0, 2 and 4, the
    // first of each pair.
    EXPECT_EQ(ploughs(), "100"
                         "101010");

    // Side B attacks only when side A defends; HQ formations never plough.
    world.units.clear();
    // This side B platoon is spawned while the mission is still MISSION_ADVANCE, so it must fit no
    // plough.
    RosterFormation defender = roster(1);
    world.spawnFormation(defender, SIDE_B);
    world.mission = MISSION_DEFEND;
    RosterFormation attacker = roster(1);
    RosterFormation headquarters = roster(4);
    world.spawnFormation(attacker, SIDE_B);
    world.spawnFormation(headquarters, SIDE_B);
    // Three units of the defender, then the attacking platoon's lead unit, then the HQ's two
    // units.
    EXPECT_EQ(ploughs(), "000"
                         "100"
                         "00");
}

TEST_F(Forces, SideBFormationsTheOpponentMayManoeuvre)
{
    RosterFormation headquarters = roster(4);  // mechanized HQ: always a candidate
    RosterFormation recon = roster(3);         // reconnaissance: never
    world.spawnFormation(headquarters, SIDE_B);
    world.spawnFormation(recon, SIDE_B);
    // These lists are indexed by formation id. The HQ took id 0, and the recon formation's id 1
    // stays 0.
    EXPECT_EQ(world.aiFormationGroupTypes[0], GROUPTYPE_HQ_MECH);
    EXPECT_EQ(world.aiFormationSizes[0], 2);
    EXPECT_EQ(world.aiFormationGroupTypes[1], 0);
    EXPECT_EQ(world.aiManeuverPlatoons, 1);
    EXPECT_EQ(world.nextFormationIdB, 2);

    // An infantry force adds its tanks whatever the draw.
    world.forceTypeB = 2;
    RosterFormation tanks = roster(1);
    world.spawnFormation(tanks, SIDE_B);
    EXPECT_EQ(world.aiFormationGroupTypes[2], GROUPTYPE_TANK);
    EXPECT_EQ(world.aiManeuverPlatoons, 2);
    // Two HQ units, one recon unit and three tanks make 6.
    EXPECT_EQ(world.unitCountB, 6);

    // A company counts three platoons.
    RosterFormation company = roster(2);
    world.forceTypeB = 1;
    int draws = 0;
    // Up to 50 company spawns, each a fresh draw. Whenever one changes the platoon count, it must
    // raise it by exactly 3.
    while (world.aiFormationGroupTypes[static_cast<std::size_t>(world.nextFormationIdB)] == 0 && draws < 50) {
        const int before = world.aiManeuverPlatoons;
        world.spawnFormation(company, SIDE_B);
        if (world.aiManeuverPlatoons != before) {
            EXPECT_EQ(world.aiManeuverPlatoons, before + 3);
        }
        ++draws;
    }
}

// Each unit moves the side's cursor on, and the formation two more steps.
TEST_F(Forces, FormationsMoveThePlacementCursor)
{
    RosterFormation platoon = roster(1);
    RosterFormation recon = roster(3);
    world.spawnFormation(platoon, SIDE_A);
    world.spawnFormation(recon, SIDE_A);
    // Side A's cursor walks down its front line one row a unit, and two more after each
    // formation.
    EXPECT_EQ(world.units[0]->cellY, 0);
    EXPECT_EQ(world.units[1]->cellY, 1);
    // The fourth unit is the recon unit, placed from cursor (3, 0). One unit plus two steps leaves
    // that cursor at (3, 3).
    EXPECT_EQ(world.units[3]->cellX, 3);  // the recon cursor
    EXPECT_EQ(world.units[3]->cellY, 0);
    EXPECT_EQ(world.entryPoints[0], (std::array<int, 2>{1, 5}));
    EXPECT_EQ(world.entryPoints[2], (std::array<int, 2>{3, 3}));
    // Placement also marks the grid, [row][col], with the unit on row 1.
    EXPECT_EQ(world.cells[1][1].occupant, world.units[1].get());
}

TEST_F(Forces, FlightBringsItsAircraftWithTheNextIds)
{
    world.lastId = 30;
    // A flight takes the current lastFlightId and then raises it, so starting at 1 yields ids 1
    // and 2 and leaves 3.
    world.lastFlightId = 1;
    world.spawnFlight(1, SIDE_A);
    world.spawnFlight(1, SIDE_B);

    ASSERT_EQ(world.flights.size(), 2u);
    EXPECT_EQ(world.flights[0]->id, 1);
    EXPECT_EQ(world.flights[1]->id, 2);
    EXPECT_EQ(world.lastFlightId, 3);
    ASSERT_EQ(world.aircraft.size(), 8u);
    for (std::size_t i = 0; i < world.aircraft.size(); ++i) {
        const Aircraft& plane = *world.aircraft[i];
        // Each flight holds four aircraft in spawn order, so aircraft i belongs to flight i/4 at
        // position i%4.
        const Flight& flight = *world.flights[i / 4];
        EXPECT_EQ(plane.id, 31 + static_cast<int>(i));
        EXPECT_EQ(plane.flight, &flight);
        EXPECT_EQ(flight.aircraft[i % 4], &plane);
    }
    EXPECT_EQ(world.lastId, 38);

    // An unknown template still makes a flight, but with no aircraft.
    world.spawnFlight(999, SIDE_A);  // no such template: an empty flight
    EXPECT_TRUE(world.flights.back()->aircraft.empty());
}

// Side B's order of battle lists units by group type order, then units without formation.
TEST_F(Forces, OrderOfBattleOfSideB)
{
    RosterFormation tanks = roster(1);
    RosterFormation headquarters = roster(4);
    // A side A formation is mixed in to check that it is left out of side B's list.
    RosterFormation ownRecon = roster(3);
    world.spawnFormation(tanks, SIDE_B);
    world.spawnFormation(ownRecon, SIDE_A);
    world.spawnFormation(headquarters, SIDE_B);
    Unit& loose = addUnit(SIDE_B, 9, 7);

    world.collectOrderOfBattleB();
    std::vector<std::string> listed;
    for (const Unit* unit : world.orderOfBattleB)
        listed.push_back(unit == &loose ? "loose" : unit->callsign);
    // Side B's tank platoon took letter A and its HQ letter B. The HQ is listed first by group
    // type order, and the unit without a formation comes last.
    EXPECT_EQ(listed, (std::vector<std::string>{"B/0", "B/1", "A/0", "A/1", "A/2", "loose"}));
}

// A vehicle is not placed on a cell its side sees closed; the HQ leader gets its command radius.
TEST_F(Forces, UnitsSkipClosedCells)
{
    // Column 1, row 1 is closed to side A, the cell the HQ's second unit would otherwise take from
    // the cursor.
    world.blockedA[1][1] = 1;  // layers are [col][row]
    world.HQRadiusVehicle = 400.0f;
    RosterFormation headquarters = roster(4);
    world.spawnFormation(headquarters, SIDE_A);
    ASSERT_EQ(world.units.size(), 2u);
    EXPECT_EQ(world.units[0]->cellY, 0);
    // The second unit skips row 1 and lands on row 2; the occupancy layer, also [col][row],
    // records it there.
    EXPECT_EQ(world.units[1]->cellY, 2);
    EXPECT_EQ(world.occupiedA[1][2], 1);
    // Only the leader gets the vehicle HQ radius; the other member keeps 0.
    EXPECT_FLOAT_EQ(world.units[0]->commandRadius, 400.0f);
    EXPECT_FLOAT_EQ(world.units[1]->commandRadius, 0.0f);
}
