// A unit that overshoots its step target swings round to it, and a vehicle laying its hull on a target coasts: a real drive stays within the farthest its type allows from its cell and a unit halted out there is saved and resumes there; one near that limit resumes only where its speed and heading keep it within, and how far it can still get never grows while it slows and turns, so no save after a resume the game took is refused; a type that drives but cannot turn is refused at start-up, and a type without a limit widens nothing else's.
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
#include <random>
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

const UnitType& typeOf(const World& world, const Unit& unit)
{
    return *world.unitTypes[static_cast<std::size_t>(unit.unitTypeId)];
}

// The unit type in units.xml drives as given from now on, read as the start-up reads it,
// and so do the units of the type, as units built of it: worth the type's cost, which its
// drive sets, and counted so in their side's force value.
void retype(World& world, Unit& unit, const Drive& drive)
{
    writeDrive(unit.unitTypeId, drive);
    world.unitsResources = platform::ResourceDocument(kUnitsFile);
    loadUnitTypes(world);
    const UnitType& type = typeOf(world, unit);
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
        ofType.pointValue = type.cost;
    }
    world.totalValueA = static_cast<int>(world.ownedForceValue(true));
    world.totalValueB = static_cast<int>(world.ownedForceValue(false));
}

// The farthest outside its cell the unit's type allows.
float farthestFromCellOfUnit(const World& world, const Unit& unit)
{
    return farthestFromCellOf(world, typeOf(world, unit));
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

// Whether the unit lays its hull on a target while it drives, or turns onto its step target
// instead, in the form sideAVehicle takes.
bool laysItsHull(const World&, const Unit& unit) { return mayLayHullWhileDriving(unit); }
bool turnsOntoItsTarget(const World&, const Unit& unit) { return !mayLayHullWhileDriving(unit); }

// The unit on a free cell near the middle of the map's southern edge, just come onto it at
// top speed from the best ground and bogged there on the slowest ground, heading west while
// its step target lies on the next cell east: it turns about through north, slowing.
void overshootItsTarget(World& world, Unit& unit)
{
    // It is put down as deployment puts a unit down, and that only a unit at rest ever is:
    // one still driving from an earlier swing halts first, as the player's stop halts it,
    // and so lets go of the cell it drove to. Put down elsewhere while driving, it would
    // leave that cell closed with nothing holding it, and every later save refused.
    unit.haltWhereItStands(world);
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

// The unit turns and drives on the ground of the cell it holds, not bogged there.
void onItsOwnGround(const World& world, Unit& unit)
{
    const std::uint8_t terrain = world.cells[unit.cellY][unit.cellX].terrain;
    unit.terrainSpeedFactor = world.terrainTypes.effectiveSpeedFactor[terrain][unit.isVehicle ? 1 : 0];
    unit.bogged = 0;
    unit.cellSpeedFactor = Unit::turnShareOn(unit.terrainSpeedFactor, false);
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
    // failure. A refused save (its reason on standard error) ends there: the resume would
    // bring back the save before it and hide which frame was refused.
    Unit* leaveAndResume(int id)
    {
        world.closeBattle();
        if (!world.menuNotice.empty()) {
            ADD_FAILURE() << world.menuNotice;
            return nullptr;
        }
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
        return !u.isWheeled && laysItsHull(w, u);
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
            EXPECT_NE(world.menuNotice.find(platform::format("unit %1 drives at", id)), std::string::npos)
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

// A damaged save may hold a unit west of its cell, heading north at top speed on its own
// ground while its step target lies east, with how far it can still get
// (farthestFromCellAhead) half a world unit inside the farthest its type allows. The resume
// takes it; as it slows and turns for its target (its path curling up inside the circle it
// would turn at the least share of its turn rate) it is saved and resumed in each frame
// until it heads for the target or stops, at a 20 fps game step and at the longest, and
// every one of those saves is taken: no save the game writes after a resume it took is
// refused.
TEST_F(UnitSwing, AUnitResumedJustInsideItsLimitIsSavedInEveryFrameOfItsSwing)
{
    constexpr float kNorth = 0.0f;
    for (const float step : {0.05f, kMaxGameStep}) {
        SCOPED_TRACE(step);
        overshootItsTarget(world, *unit);
        onItsOwnGround(world, *unit);
        unit->hullHeading = unit->desiredHullHeading = kNorth;
        const float limit = farthestFromCellOfUnit(world, *unit);
        for (int pass = 0; pass < 10; ++pass)
            unit->posX -= limit - 0.5f - farthestFromCellAhead(*unit);
        ASSERT_NEAR(farthestFromCellAhead(*unit), limit - 0.5f, 0.01f);
        const int id = unit->id;
        unit = leaveAndResume(id);
        ASSERT_NE(unit, nullptr);
        world.mode = GAMEMODE_BATTLE;
        int frames = 0;
        do {
            driveUnit(*unit, step, world);
            ++frames;
            unit = leaveAndResume(id);
            ASSERT_FALSE(HasFailure()) << "refused after frame " << frames;
            world.mode = GAMEMODE_BATTLE;
        } while (unit->moving && unit->turning && unit->speed > 0.0f && frames < 5000);
        EXPECT_GT(frames, 2);
    }
}

// In every frame of the real drive in which a unit slows and turns (its hull still turning
// for its step target after the frame, or laid on an enemy), how far it can still get from
// its cell does not grow, whichever way it turns, however fast, damaged or bogged, at any
// game step: random poses around its cell, speeds up to its top, headings (a quarter of
// them all but on the way to the target), step targets around it and game steps, for a
// fast wheeled vehicle, a tracked one, one laying its hull on an enemy, one heavily
// damaged after its bound was taken (it turns no faster than the bound assumed), and one
// bogged on the slowest ground.
TEST_F(UnitSwing, HowFarAUnitCanStillGetNeverGrowsWhileItSlowsAndTurns)
{
    constexpr int kPoses = 8000;
    struct Case {
        const char* name;
        bool (*fits)(const World&, const Unit&);
        bool laysHullOnEnemy;
        bool damagedAfterBound;
        bool boggedOnSlowestGround;
    };
    const Case cases[] = {
        {"fast wheeled", [](const World&, const Unit& u) { return u.isWheeled != 0; }, false, false, false},
        {"tracked", [](const World&, const Unit& u) { return !u.isWheeled; }, false, false, false},
        {"laying its hull", [](const World& w, const Unit& u) { return !u.isWheeled && laysItsHull(w, u); }, true,
         false, false},
        {"heavily damaged", [](const World&, const Unit& u) { return !u.isWheeled; }, false, true, false},
        {"bogged", [](const World&, const Unit& u) { return !u.isWheeled; }, false, false, true},
    };
    std::mt19937 random(20240611u);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto anyOf = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fastest side A vehicle that fits.
        unit = nullptr;
        for (const auto& owned : world.units) {
            Unit& vehicle = *owned;
            if (vehicle.side == SIDE_A && vehicle.isVehicle && !vehicle.isFortification && c.fits(world, vehicle) &&
                (!unit || vehicle.maxSpeedPx > unit->maxSpeedPx))
                unit = &vehicle;
        }
        ASSERT_NE(unit, nullptr);
        unit->targetUnit = nullptr;
        unit->targetAircraft = nullptr;
        unit->visibleToSideA = 0;
        if (c.laysHullOnEnemy) {
            ASSERT_NE(layHullOnAnEnemy(*unit), nullptr);
        }
        const float limit = farthestFromCellOfUnit(world, *unit);
        const float topSpeed =
            topSpeedOf(typeOf(world, *unit), fastestGroundOf(world.terrainTypes, unit->isVehicle ? 1 : 0));
        const int column = world.mapWidth / 2;
        const int row = world.mapHeight / 2;
        int slowedAndTurned = 0;
        int grew = 0;
        std::string firstGrowth;
        for (int pose = 0; pose < kPoses; ++pose) {
            world.placeUnitOnCell(*unit, column, row);
            onItsOwnGround(world, *unit);
            if (c.boggedOnSlowestGround) {
                unit->terrainSpeedFactor = world.terrainTypes.effectiveSpeedFactor[TERRAIN_WATER][1];
                unit->bogged = 1;
                unit->cellSpeedFactor = Unit::turnShareOn(unit->terrainSpeedFactor, true);
            }
            unit->damageState = DAMAGE_NONE;
            const bool reverse = anyOf(4) == 0;
            unit->reversing = reverse ? 1 : 0;
            unit->moveOrder = reverse ? ORDER_REVERSE : ORDER_ADVANCE;
            unit->pathCellX = column + anyOf(3) - 1;
            unit->pathCellY = row + anyOf(3) - 1;
            const auto stepPoint = [&](int cell) {
                const int beyond = anyOf(3) - 1;
                return (cellCentre(cell) + cellCentre(cell + beyond)) * 0.5f;
            };
            unit->setStepTarget(stepPoint(unit->pathCellX), stepPoint(unit->pathCellY));
            unit->setMoving(true);
            const auto around = [&](int cell) {
                return uniform(static_cast<float>(cellCorner(cell)) - limit, static_cast<float>(cellCorner(cell + 1)) + limit);
            };
            unit->posX = around(column);
            unit->posY = around(row);
            // A quarter of the hulls lie within a degree of the way to the target, down to a
            // thousandth: on it after the next frame, or still turning in it.
            float heading = uniform(0.0f, 360.0f);
            if (anyOf(4) == 0) {
                const float way = bearing(unit->posX, unit->posY, unit->stepTargetX, unit->stepTargetY);
                const float off = std::pow(10.0f, uniform(-3.0f, 0.0f)) * (anyOf(2) == 0 ? 1.0f : -1.0f);
                heading = way + (reverse ? 180.0f : 0.0f) + off;
            }
            unit->hullHeading = unit->desiredHullHeading = wrapHeading(heading);
            unit->speed = unit->speedLastFrame = anyOf(8) == 0 ? topSpeed : uniform(0.0f, topSpeed);
            // Game steps from the shortest to the longest, as many of each size, and an
            // eighth each of the shortest and the longest.
            const int stepKind = anyOf(8);
            const float step = stepKind == 0   ? kMinGameStep
                               : stepKind == 1 ? kMaxGameStep
                                               : kMinGameStep * std::pow(kMaxGameStep / kMinGameStep, uniform(0.0f, 1.0f));

            const float before = farthestFromCellAhead(*unit);
            if (c.damagedAfterBound)
                unit->damageState = DAMAGE_HEAVY;
            const bool hullAim = unit->mainWeaponNeedsHullAim();
            ASSERT_EQ(hullAim, c.laysHullOnEnemy);
            const float speed = unit->speed;
            driveUnit(*unit, step, world);
            const bool sameCell = unit->cellX == column && unit->cellY == row;
            if (!(speed > 0.0f) || !unit->moving || !sameCell || !(unit->turning || hullAim))
                continue;
            ++slowedAndTurned;
            const float after = farthestFromCellAhead(*unit);
            if (after > before && grew++ == 0)
                firstGrowth = platform::format("from %1 to %2 wu at speed %3 in a %4 s step", before, after, speed, step);
        }
        EXPECT_EQ(grew, 0) << "of " << slowedAndTurned << " frames, first " << firstGrowth;
        EXPECT_GT(slowedAndTurned, kPoses / 4);
    }
}

// A type that gathers speed but cannot turn never turns onto a step target nor slows for
// one: its units would drive straight on past their first step target, off the map, for
// good. The start-up refuses it with the database error that names its record and key, as
// it refuses a number out of its range; a save made after units.xml was so edited goes on
// with the data the battle was made with, and tells that units.xml changed, instead of
// ending the game.
TEST_F(UnitSwing, AFastTypeThatCannotTurnIsRefusedAtStartUp)
{
    writeDrive(unit->unitTypeId, Drive{kFastestGroundSpeed, kFastestGroundSpeed, kTowedGunAcceleration, 0.0});
    std::string dataNotice;
    EXPECT_TRUE(world.saveBattle(&dataNotice));
    EXPECT_NE(dataNotice.find("changed since the game started (units.xml)"), std::string::npos) << dataNotice;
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
    // Each damage gives the record it damaged as the refusal names it.
    struct Case {
        const char* name;
        std::string (*damage)(World&, int noLimitType);
        const char* reason;
    };
    const Case cases[] = {
        {"an aircraft at 1e30",
         [](World& w, int) {
             w.aircraft.front()->posX = 1e30f;
             return platform::format("aircraft %1", w.aircraft.front()->id);
         },
         " has x 1e+30."},
        {"an aircraft past the margin",
         [](World& w, int) {
             w.aircraft.front()->posX = pastTheMargin(w);
             return platform::format("aircraft %1", w.aircraft.front()->id);
         },
         " has x -"},
        {"a formation past the margin",
         [](World& w, int) {
             w.formations.front()->posX = pastTheMargin(w);
             return std::string("the file's 1st formation");
         },
         " has x -"},
        {"a round past the margin",
         [](World& w, int) {
             auto round = std::make_unique<Projectile>();
             round->x = pastTheMargin(w);
             round->y = 100.0f;
             round->ammunitionName = "HEAT";
             w.addProjectile(std::move(round));
             return std::string("the file's 1st projectile");  // the battle's only round
         },
         " has x -"},
        {"a unit of another type past the margin",
         [](World& w, int noLimitType) {
             for (const auto& other : w.units) {
                 if (other->unitTypeId != noLimitType && other->standsOnMap()) {
                     other->posX = other->prevPosX = pastTheMargin(w);
                     return platform::format("unit %1", other->id);
                 }
             }
             return std::string("no unit of another type");
         },
         " has x -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.setUpNewBattle(160, 128);
        world.mode = GAMEMODE_BATTLE;
        ASSERT_FALSE(world.aircraft.empty());
        EXPECT_TRUE(std::isinf(farthestFromCellOfUnit(world, *world.unitAt(id))));
        ASSERT_TRUE(world.saveBattle());
        const std::string record = c.damage(world, world.unitAt(id)->unitTypeId);
        EXPECT_FALSE(world.saveBattle());
        battle.leaveSavingUnchecked();
        EXPECT_FALSE(battle.resumeSaved());
        EXPECT_NE(world.menuNotice.find(record + c.reason), std::string::npos) << world.menuNotice;
    }
}

}  // namespace
