// A unit that overshoots its step target swings round to it: the swing of a real drive stays within the farthest the unit types loaded allow, and a unit halted mid-swing is saved and resumes there.
#include "database/database_bounds.h"
#include "database/unit_type.h"
#include "platform/resource_document.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_field_check.h"
#include "shell/world_geometry.h"
#include "simulation/heading_turn.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "simulation/unit_swing.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kUnitsFile = "data/xml/units.xml";
constexpr float kWest = 270.0f;
constexpr double kTowedGunAcceleration = 0.5;  // m/s², the gentlest of the shipped types
constexpr double kTowedGunTurnRate = 20.0;     // °/s

// What a unit type drives with: top speeds (m/s), acceleration (m/s²) and turn rate (°/s).
struct Drive {
    double maxSpeed;
    double maxSpeedReverse;
    double acceleration;
    double turnRate;
};

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the record's field of units.xml the value.
void setValue(std::string& xml, int id, const std::string& key, double value)
{
    const std::string field = "name=\"" + key + "\" value=\"";
    const std::size_t start = xml.find(field, xml.find("<section name=\"" + std::to_string(id) + "\">")) + field.size();
    xml.replace(start, xml.find('"', start) - start, std::to_string(value));
}

// The unit type in units.xml drives as given from now on, read as the start-up reads it,
// and so does the unit, as a unit built of the type.
void retype(World& world, Unit& unit, const Drive& drive)
{
    std::string xml = readText(kUnitsFile);
    setValue(xml, unit.unitTypeId, "maxSpeed", drive.maxSpeed);
    setValue(xml, unit.unitTypeId, "maxSpeedReverse", drive.maxSpeedReverse);
    setValue(xml, unit.unitTypeId, "acceleration", drive.acceleration);
    setValue(xml, unit.unitTypeId, "turnRate", drive.turnRate);
    std::ofstream(kUnitsFile, std::ios::binary | std::ios::trunc) << xml;
    world.unitsResources = platform::ResourceDocument(kUnitsFile);
    loadUnitTypes(world);
    world.farthestFromCell = farthestFromCellOf(world);
    const UnitType& type = *world.unitTypes[static_cast<std::size_t>(unit.unitTypeId)];
    unit.maxSpeed = type.maxSpeed;
    unit.maxSpeedReverse = type.maxSpeedReverse;
    unit.maxSpeedPx = type.maxSpeed * kWorldUnitsPerMetre;
    unit.maxSpeedReversePx = type.maxSpeedReverse * kWorldUnitsPerMetre;
    unit.acceleration = type.acceleration;
    unit.accelerationPx = type.acceleration * kWorldUnitsPerMetre;
    unit.turnRate = type.turnRate;
}

// The shipped type whose units stand farthest from their cells.
Drive widestSwingingShippedType(const World& world)
{
    const UnitType* widest = nullptr;
    for (const auto& type : world.unitTypes) {
        if (type && (!widest || farthestFromCellOf(*type, world.terrainTypes) >
                                    farthestFromCellOf(*widest, world.terrainTypes)))
            widest = type.get();
    }
    return {widest->maxSpeed, widest->maxSpeedReverse, widest->acceleration, widest->turnRate};
}

// World units outside its cell's square along either axis, as the save measures it.
float outsideItsCell(const Unit& unit)
{
    const auto outside = [](float coordinate, int cell) {
        return std::max({0.0f, static_cast<float>(cellCorner(cell)) - coordinate,
                         coordinate - static_cast<float>(cellCorner(cell + 1))});
    };
    return std::max(outside(unit.posX, unit.cellX), outside(unit.posY, unit.cellY));
}

// The unit on a free cell near the middle of the map's southern edge, just come onto it at
// top speed from the best ground and bogged there on the slowest ground, heading west while
// its step target lies on the next cell east: it turns about through north, slowing.
void overshootItsTarget(World& world, Unit& unit)
{
    int column = world.mapWidth / 2;
    const int row = world.mapHeight - 4;
    while (column + 2 < world.mapWidth && (world.cells[row][column].occupant || world.cells[row][column + 1].occupant))
        ++column;
    world.placeUnitOnCell(unit, column, row);
    unit.pathCellX = column + 1;
    unit.setStepTarget(cellCentre(column + 1), cellCentre(row));
    unit.setMoving(true);
    unit.hullHeading = unit.desiredHullHeading = kWest;
    unit.speed = unit.speedLastFrame = unit.maxSpeedPx * static_cast<float>(fastestGroundFactor(world));
    unit.terrainSpeedFactor = world.terrainTypes.effectiveSpeedFactor[TERRAIN_WATER][1];
    unit.bogged = 1;
    unit.cellSpeedFactor = Unit::turnShareOn(unit.terrainSpeedFactor, true);
}

class UnitSwing : public testing::Test {
protected:
    void SetUp() override
    {
        battle.setUpNewBattle(160, 128);
        world.mode = GAMEMODE_BATTLE;
        for (const auto& owned : world.units) {
            if (owned->side == SIDE_A && owned->isVehicle && !owned->isFortification && !unit) {
                unit = owned.get();
                unit->targetUnit = nullptr;
                unit->targetAircraft = nullptr;
            }
        }
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->moveOrder, ORDER_REVERSE);
    }

    // The battle left (which saves it) and resumed: the unit of the id, or none after a
    // failure.
    Unit* leaveAndResume(int id)
    {
        world.closeBattle();
        EXPECT_EQ(world.menuNotice, "");
        if (!battle.resumeSaved()) {
            ADD_FAILURE() << world.menuNotice;
            return nullptr;
        }
        return world.unitAt(id);
    }

    SampleBattle battle;
    World& world = battle.world;
    Unit* unit = nullptr;
};

// Driven at the longest game step until it reaches its target, the unit of the shipped
// type that swings widest, and one of a type as fast as the database allows that slows and
// turns as gently as the gentlest shipped type (a towed gun) and swings past eight cells,
// stay within the farthest the World allows from their cells. Halted while turning,
// a quarter of the way round, the unit is saved (the save reads its files back and accepts
// them) and resumes where it stood.
TEST_F(UnitSwing, AUnitSwingingRoundItsTargetStaysWithinItsReachAndResumesWhereItWasHalted)
{
    struct Case {
        const char* name;
        Drive (*drive)(const World&);
        bool passesEightCells;
    };
    const Case cases[] = {
        {"the shipped type that swings widest", widestSwingingShippedType, false},
        {"the fastest type, slowing and turning gently",
         [](const World&) {
             return Drive{kFastestGroundSpeed, kFastestGroundSpeed, kTowedGunAcceleration, kTowedGunTurnRate};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(world, *unit, c.drive(world));

        overshootItsTarget(world, *unit);
        float farthest = 0.0f;
        for (int frame = 0; frame < 5000 && unit->moving; ++frame) {
            driveUnit(*unit, kMaxGameStep, world);
            farthest = std::max(farthest, outsideItsCell(*unit));
        }
        ASSERT_FALSE(unit->moving) << "it never got to its target";
        EXPECT_LE(farthest, world.farthestFromCell);
        EXPECT_EQ(farthest > kLeastFarthestFromCell, c.passesEightCells) << farthest / kCellSizeF << " cells";

        overshootItsTarget(world, *unit);
        for (int frame = 0; frame < 5000 && unit->moving && wrapHeading(unit->hullHeading - kWest) < 90.0f; ++frame)
            driveUnit(*unit, kMaxGameStep, world);
        ASSERT_TRUE(unit->moving && unit->turning);
        unit->haltWhereItStands(world);
        const int id = unit->id;
        const float x = unit->posX;
        const float y = unit->posY;
        // Halted out there, it takes the cell it stands in.
        const float outside = outsideItsCell(*unit);
        EXPECT_LE(outside, kArrivalReach);

        unit = leaveAndResume(id);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->posX, x);
        EXPECT_EQ(unit->posY, y);
        EXPECT_EQ(outsideItsCell(*unit), outside);
        world.mode = GAMEMODE_BATTLE;
    }
}

// At the ends of the database's ranges a type may drive at the fastest speed and neither
// slow down nor turn: nothing bounds how far from its cell its unit gets, so no distance is
// refused, and a unit of it that has driven far off the map is saved and resumes there.
TEST_F(UnitSwing, AUnitThatNeitherSlowsNorTurnsIsSavedWhereverItDrove)
{
    retype(world, *unit, Drive{kFastestGroundSpeed, kFastestGroundSpeed, 0.0, 0.0});
    EXPECT_TRUE(std::isinf(world.farthestFromCell));
    overshootItsTarget(world, *unit);
    for (int frame = 0; frame < 200; ++frame)
        driveUnit(*unit, kMaxGameStep, world);
    ASSERT_TRUE(unit->moving);
    const int id = unit->id;
    const float x = unit->posX;
    ASSERT_LT(x, -static_cast<float>(world.mapWidth * kCellSize));  // more than a map's breadth off

    unit = leaveAndResume(id);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->posX, x);
}

}  // namespace
