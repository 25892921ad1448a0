// A unit that overshoots its step target swings round to it, and a vehicle laying its hull on a target coasts: a real drive stays within the farthest its type allows from its cell and a unit halted out there is saved and resumes there; one near that limit resumes only where its speed and heading keep it within; a type that drives but cannot turn is refused at start-up, and a type without a limit widens nothing else's.
#include "database/database_bounds.h"
#include "database/database_fixtures.h"
#include "database/unit_type.h"
#include "platform/resource_document.h"
#include "platform/text.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/sample_battle.h"
#include "shell/saved_field_check.h"
#include "shell/world_geometry.h"
#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "simulation/heading_turn.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "simulation/unit_swing.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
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

// The unit type of the id in units.xml drives as given from now on.
void writeDrive(int unitTypeId, const Drive& drive)
{
    std::string xml = readText(kUnitsFile);
    setValue(xml, unitTypeId, "maxSpeed", drive.maxSpeed);
    setValue(xml, unitTypeId, "maxSpeedReverse", drive.maxSpeedReverse);
    setValue(xml, unitTypeId, "acceleration", drive.acceleration);
    setValue(xml, unitTypeId, "turnRate", drive.turnRate);
    std::ofstream(kUnitsFile, std::ios::binary | std::ios::trunc) << xml;
}

// The unit type in units.xml drives as given from now on, read as the start-up reads it,
// and so do the units of the type, as units built of it.
void retype(World& world, Unit& unit, const Drive& drive)
{
    writeDrive(unit.unitTypeId, drive);
    world.unitsResources = platform::ResourceDocument(kUnitsFile);
    loadUnitTypes(world);
    const UnitType& type = *world.unitTypes[static_cast<std::size_t>(unit.unitTypeId)];
    for (const auto& owned : world.units) {
        Unit& ofType = *owned;
        if (ofType.unitTypeId != unit.unitTypeId)
            continue;
        ofType.maxSpeed = type.maxSpeed;
        ofType.maxSpeedReverse = type.maxSpeedReverse;
        ofType.maxSpeedPx = type.maxSpeed * kWorldUnitsPerMetre;
        ofType.maxSpeedReversePx = type.maxSpeedReverse * kWorldUnitsPerMetre;
        ofType.acceleration = type.acceleration;
        ofType.accelerationPx = type.acceleration * kWorldUnitsPerMetre;
        ofType.turnRate = type.turnRate;
    }
}

// The farthest outside its cell the unit's type allows.
float farthestFromCellOfUnit(const World& world, const Unit& unit)
{
    return farthestFromCellOf(world, *world.unitTypes[static_cast<std::size_t>(unit.unitTypeId)]);
}

// The shipped type whose units stand farthest from their cells.
Drive widestSwingingShippedType(const World& world)
{
    const UnitType* widest = nullptr;
    for (const auto& type : world.unitTypes) {
        if (type && (!widest || farthestFromCellOf(world, *type) > farthestFromCellOf(world, *widest)))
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

// Whether the unit's type lays its hull on a target while it drives, or turns onto its
// step target instead.
bool laysItsHull(const World& world, const Unit& unit)
{
    return laysHullOnTarget(world, *unitTypeOf(world, unit.unitTypeId));
}

bool turnsOntoItsTarget(const World& world, const Unit& unit) { return !laysItsHull(world, unit); }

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
    driveIntoCellNextTo(world, unit, column + 1, row);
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
        unit = sideAVehicle([](const World&, const Unit&) { return true; });
        ASSERT_NE(unit, nullptr);
    }

    // The first vehicle of side A (no position) that fits, with no target of its own.
    Unit* sideAVehicle(bool (*fits)(const World&, const Unit&))
    {
        for (const auto& owned : world.units) {
            Unit& vehicle = *owned;
            if (vehicle.side == SIDE_A && vehicle.isVehicle && !vehicle.isFortification &&
                vehicle.moveOrder != ORDER_REVERSE && fits(world, vehicle)) {
                vehicle.targetUnit = nullptr;
                vehicle.targetAircraft = nullptr;
                return &vehicle;
            }
        }
        return nullptr;
    }

    // An enemy the unit's main weapon needs its hull laid on, now its target.
    Unit* layHullOnAnEnemy(Unit& layer)
    {
        for (const auto& owned : world.units) {
            layer.targetUnit = owned.get();
            if (owned->side == SIDE_B && layer.mainWeaponNeedsHullAim())
                return owned.get();
        }
        layer.targetUnit = nullptr;
        return nullptr;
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

    // Saved and resumed while it drives out there, the unit stands where it stood; halted
    // then, it comes to rest within the arrival reach of the one cell it holds, and is
    // saved and resumed there. The distance outside its cell when first saved.
    float saveOnTheMoveThenHalted()
    {
        EXPECT_TRUE(unit->moving);
        const float x = unit->posX;
        const float y = unit->posY;
        const float outside = outsideItsCell(*unit);
        const int id = unit->id;
        unit = leaveAndResume(id);
        if (!unit)
            return outside;
        EXPECT_EQ(unit->posX, x);
        EXPECT_EQ(unit->posY, y);
        EXPECT_EQ(outsideItsCell(*unit), outside);
        world.mode = GAMEMODE_BATTLE;

        unit->haltWhereItStands(world);
        for (int frame = 0; frame < 5000 && unit->moving; ++frame)
            driveUnit(*unit, kMaxGameStep, world);
        EXPECT_FALSE(unit->moving);
        EXPECT_LE(outsideItsCell(*unit), kArrivalReach);
        const float restX = unit->posX;
        const float restY = unit->posY;
        unit = leaveAndResume(id);
        if (unit) {
            EXPECT_EQ(unit->posX, restX);
            EXPECT_EQ(unit->posY, restY);
            world.mode = GAMEMODE_BATTLE;
        }
        return outside;
    }

    SampleBattle battle;
    World& world = battle.world;
    Unit* unit = nullptr;
};

// Driven at the longest game step until it reaches its target, the unit of the shipped
// type that swings widest, and one of a type as fast as the database allows that slows and
// turns as gently as the gentlest shipped type (a towed gun) and swings past eight cells,
// stay within the farthest their types allow from their cells. Saved while turning, a
// quarter of the way round, the unit resumes where it stood (the save reads its files back
// and accepts them); halted then, it rests in the cell it holds.
TEST_F(UnitSwing, AUnitSwingingRoundItsTargetStaysWithinItsReachAndResumesWhereItStood)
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
        EXPECT_LE(farthest, farthestFromCellOfUnit(world, *unit));
        EXPECT_EQ(farthest > kLeastFarthestFromCell, c.passesEightCells) << farthest / kCellSizeF << " cells";

        overshootItsTarget(world, *unit);
        for (int frame = 0; frame < 5000 && unit->moving && wrapHeading(unit->hullHeading - kWest) < 90.0f; ++frame)
            driveUnit(*unit, kMaxGameStep, world);
        ASSERT_TRUE(unit->moving && unit->turning);
        const float outside = saveOnTheMoveThenHalted();
        EXPECT_EQ(outside > kLeastFarthestFromCell, c.passesEightCells) << outside / kCellSizeF << " cells";
        ASSERT_NE(unit, nullptr);
    }
}

// A vehicle whose main weapon must be laid with the hull wants no speed while it engages:
// with its hull laid on the enemy it coasts straight on until it stops. Of a fast type that
// turns fast and brakes gently it coasts far past the circle it turns (under seven cells)
// and past eight cells, yet within the farthest its type allows; let go of the enemy it
// drives back to its step target. Saved while it coasts, three quarters of the way and
// past eight cells, it resumes where it stood (the save reads its files back and accepts
// them); halted then, it rests in the cell it holds.
TEST_F(UnitSwing, AVehicleLayingItsHullCoastsWithinItsReachAndResumesWhereItStood)
{
    constexpr Drive kFastTurningGentleBraking{30.0, 10.0, kTowedGunAcceleration, 120.0};
    unit = sideAVehicle([](const World& w, const Unit& u) {
        return !u.isWheeled && laysHullOnTarget(w, *unitTypeOf(w, u.unitTypeId));
    });
    ASSERT_NE(unit, nullptr);
    retype(world, *unit, kFastTurningGentleBraking);
    const auto engage = [this] {
        overshootItsTarget(world, *unit);
        return layHullOnAnEnemy(*unit) != nullptr;
    };

    ASSERT_TRUE(engage());
    float farthest = 0.0f;
    float coasted = 0.0f;
    for (int frame = 0; frame < 5000 && unit->moving; ++frame) {
        driveUnit(*unit, kMaxGameStep, world);
        farthest = std::max(farthest, outsideItsCell(*unit));
        if (unit->targetUnit && unit->speed == 0.0f) {
            coasted = outsideItsCell(*unit);
            unit->targetUnit = nullptr;
        }
    }
    ASSERT_FALSE(unit->moving) << "it never got to its target";
    EXPECT_GT(coasted, kLeastFarthestFromCell) << coasted / kCellSizeF << " cells";
    EXPECT_LE(farthest, farthestFromCellOfUnit(world, *unit)) << farthest / kCellSizeF << " cells";

    // Down to half its speed it has coasted three quarters of its stopping distance.
    ASSERT_TRUE(engage());
    const float halfSpeed = unit->speed / 2.0f;
    for (int frame = 0; frame < 5000 && unit->speed > halfSpeed; ++frame)
        driveUnit(*unit, kMaxGameStep, world);
    ASSERT_TRUE(unit->moving);
    EXPECT_GT(saveOnTheMoveThenHalted(), kLeastFarthestFromCell);
    ASSERT_NE(unit, nullptr);
}

// Just inside the farthest its type swings, a unit that its speed and heading carry on
// outward gets past it when driven on, and so the game's own save and the resume refuse
// it; one whose speed is spent there, or that heads back for its step target at speed,
// resumes, plays on for two game minutes within its limit and is saved and resumed again.
// A vehicle that may lay its hull on an enemy could coast on whichever way it heads, so it
// is taken only with its speed spent.
TEST_F(UnitSwing, NearItsLimitAUnitResumesOnlyWhereItsDriveKeepsItWithin)
{
    enum Drive { OUTWARD, BACK_TO_ITS_TARGET, SPEED_SPENT };
    struct Case {
        const char* name;
        bool laysHull;
        Drive drive;
        bool refused;
    };
    const Case cases[] = {
        {"driving outward", false, OUTWARD, true},
        {"heading back for its target", false, BACK_TO_ITS_TARGET, false},
        {"its speed spent", false, SPEED_SPENT, false},
        {"laying its hull, driving outward", true, OUTWARD, true},
        {"laying its hull, its speed spent", true, SPEED_SPENT, false},
    };
    // Two world units inside its limit west of its cell, its step target on the next cell
    // east, as overshootItsTarget leaves it.
    const auto placeNearItsLimit = [this](const Case& c) {
        overshootItsTarget(world, *unit);
        unit->posX = static_cast<float>(cellCorner(unit->cellX)) - (farthestFromCellOfUnit(world, *unit) - 2.0f);
        if (c.drive == BACK_TO_ITS_TARGET)
            unit->hullHeading = unit->desiredHullHeading =
                bearing(unit->posX, unit->posY, unit->stepTargetX, unit->stepTargetY);
        if (c.drive == SPEED_SPENT)
            unit->speed = unit->speedLastFrame = 0.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.mode = GAMEMODE_MENU;  // the battle before is left without a save
        world.closeBattle();
        world.menuNotice.clear();
        battle.setUpNewBattle(160, 128);
        world.mode = GAMEMODE_BATTLE;
        unit = sideAVehicle(c.laysHull ? laysItsHull : turnsOntoItsTarget);
        ASSERT_NE(unit, nullptr);
        const int id = unit->id;
        const float limit = farthestFromCellOfUnit(world, *unit);
        if (c.refused) {
            placeNearItsLimit(c);
            float farthest = 0.0f;
            for (int frame = 0; frame < 5000 && unit->moving; ++frame) {
                driveUnit(*unit, kMaxGameStep, world);
                farthest = std::max(farthest, outsideItsCell(*unit));
            }
            EXPECT_GT(farthest, limit);
            placeNearItsLimit(c);
            EXPECT_FALSE(world.saveBattle());
            battle.leaveSavingUnchecked();
            EXPECT_FALSE(battle.resumeSaved());
            EXPECT_NE(world.menuNotice.find(platform::format("a unit of id %1 drives at", id)), std::string::npos)
                << world.menuNotice;
            EXPECT_NE(world.menuNotice.find("its type swings"), std::string::npos) << world.menuNotice;
            continue;
        }
        placeNearItsLimit(c);
        unit = leaveAndResume(id);
        ASSERT_NE(unit, nullptr);
        float farthest = 0.0f;
        battle.playOn(120.0f, [&] {
            if (const Unit* resumed = world.unitAt(id))
                farthest = std::max(farthest, outsideItsCell(*resumed));
            return false;
        });
        EXPECT_LE(farthest, limit);
        ASSERT_NE(leaveAndResume(id), nullptr);
    }
}

// A type that gathers speed but cannot turn never turns onto a step target nor slows for
// one: its units would drive straight on past their first step target, off the map, for
// good. The start-up refuses it with the database error that names its record and key, as
// it refuses a number out of its range; a save made after units.xml was so edited fails
// (its read-back takes the databases on disk) instead of ending the game.
TEST_F(UnitSwing, AFastTypeThatCannotTurnIsRefusedAtStartUp)
{
    writeDrive(unit->unitTypeId, Drive{kFastestGroundSpeed, kFastestGroundSpeed, kTowedGunAcceleration, 0.0});
    EXPECT_FALSE(world.saveBattle());
    world.unitsResources = platform::ResourceDocument(kUnitsFile);
    EXPECT_EQ(fatalText([this] { loadUnitTypes(world); }),
              invalidData(std::to_string(unit->unitTypeId) + "/turnRate", "units.xml"));
}

// At the ends of the database's ranges a type may drive at the fastest speed and neither
// slow down nor turn (it never gathers speed, but a save may hold its unit at speed):
// nothing bounds how far from its cell its unit gets, so no distance of its own is
// refused, and a unit of it that has driven far off the map is saved and resumes there.
// It widens the bounds of nothing else: an aircraft, a formation or a round more than a
// map's breadth off the map, or a unit of another type farther beyond the map than that
// type swings, is refused by the game's own save and by the resume.
TEST_F(UnitSwing, AUnitThatNeitherSlowsNorTurnsIsSavedWhereverItDroveAndWidensNothingElse)
{
    retype(world, *unit, Drive{kFastestGroundSpeed, kFastestGroundSpeed, 0.0, 0.0});
    EXPECT_TRUE(std::isinf(farthestFromCellOfUnit(world, *unit)));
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
    world.closeBattle();

    // World units west of the map: a map's breadth and a cell.
    static const auto pastTheMargin = [](const World& w) { return -static_cast<float>((w.mapWidth + 1) * kCellSize); };
    struct Case {
        const char* name;
        void (*damage)(World&, int noLimitType);
        const char* reason;
    };
    const Case cases[] = {
        {"an aircraft at 1e30", [](World& w, int) { w.aircraft.front()->posX = 1e30f; }, "has x 1e+30."},
        {"an aircraft past the margin", [](World& w, int) { w.aircraft.front()->posX = pastTheMargin(w); }, "has x -"},
        {"a formation past the margin", [](World& w, int) { w.formations.front()->posX = pastTheMargin(w); },
         "a formation has x -"},
        {"a round past the margin",
         [](World& w, int) {
             auto round = std::make_unique<Projectile>();
             round->x = pastTheMargin(w);
             round->y = 100.0f;
             round->ammunitionName = "HEAT";
             w.addProjectile(std::move(round));
         },
         "a projectile has x -"},
        {"a unit of another type past the margin",
         [](World& w, int noLimitType) {
             for (const auto& other : w.units) {
                 if (other->unitTypeId != noLimitType && other->standsOnMap()) {
                     other->posX = other->prevPosX = pastTheMargin(w);
                     return;
                 }
             }
         },
         "a unit has x -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.setUpNewBattle(160, 128);
        world.mode = GAMEMODE_BATTLE;
        ASSERT_FALSE(world.aircraft.empty());
        EXPECT_TRUE(std::isinf(farthestFromCellOfUnit(world, *world.unitAt(id))));
        ASSERT_TRUE(world.saveBattle());
        c.damage(world, world.unitAt(id)->unitTypeId);
        EXPECT_FALSE(world.saveBattle());
        battle.leaveSavingUnchecked();
        EXPECT_FALSE(battle.resumeSaved());
        EXPECT_NE(world.menuNotice.find(c.reason), std::string::npos) << world.menuNotice;
    }
}

}  // namespace
