// Units in the battle file: the record written and read and the rules between its fields, its pictures and weapons rebuilt, its links by id.
#include "simulation/unit.h"

#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_field_check.h"
#include "shell/saved_path_buffers.h"
#include "shell/world.h"
#include "simulation/unit_fields.h"
#include "simulation/unit_movement.h"
#include "simulation/unit_swing.h"
#include "terrain/map_grid.h"

#include <cmath>

namespace {

const std::string kFile = "battle.sav";

int idOf(const Unit* unit) { return unit ? unit->id : 0; }
int idOf(const Aircraft* plane) { return plane ? plane->id : 0; }

// Where a step sets a unit's target along one axis (Unit::setStepTarget): the centre of
// its path cell, or halfway from there to the centre of the next node, a cell either way
// or none. A halt that leaves a unit driving sends it to its cell's centre, its path cell's.
bool isStepPoint(const World& world, float coordinate, int cell)
{
    const float centre = world.cellCentre(cell);
    return coordinate == centre || coordinate == (centre + world.cellCentre(cell - 1)) * 0.5f ||
           coordinate == (centre + world.cellCentre(cell + 1)) * 0.5f;
}

// The hazard a cell entry left for the frame's end (World::unitVsObstacle and the bogging
// roll after it): none, a mine's penetration and soft damage together, a vehicle stopped
// for good by an anti-tank obstacle or a bogged hull, or the wire's one point of soft
// damage to troops.
bool isRolledHazard(const Unit& unit)
{
    const float penetration = unit.hazardPenetration;
    const float soft = unit.hazardSoftDamage;
    const bool none = penetration == 0.0f && soft == 0.0f;
    const bool mine = penetration >= 1.0f && soft >= 1.0f;
    const bool stopped = penetration == -1.0f && soft == 0.0f && unit.isVehicle;
    const bool wire = penetration == 0.0f && soft == 1.0f && !unit.isVehicle;
    return none || mine || stopped || wire;
}

// The unit's id is no earlier unit's: the rules that follow look up its path and its
// links by id, and would take another unit's for its own. An id that may not stand at all
// is refused by the walk, and is not kept.
void requireIdOfItsOwn(const World& world, const Unit& unit, const UnitType& type, int place, IdPlaces& unitPlaces)
{
    if (const int earlier = unitPlaces.placeOf(unit.id))
        sharedIdFault(unit.id, unitInFile(world, earlier), recordInFile("unit", place, type.name));
    unitPlaces.hold(unit.id, place);
}

}  // namespace

void Unit::checkSavedRecord(SavedFieldCheck& check) const
{
    // A unit keeps its owner while carried and once lost (side none); its losses count
    // against its owner's pool.
    const bool onSideA = side == SIDE_A || side == SIDE_A_PASSENGER;
    check.require(side == SIDE_NONE || onSideA == (ownerIsSideA != 0),
                  platform::format("is on side %1 but owned by side %2", onSideA ? "A" : "B",
                                   ownerIsSideA ? "A" : "B"));
    check.require(isRolledHazard(*this),
                  platform::format("has hazard penetration %1 with soft damage %2, which no hazard leaves on "
                                   "a %3", hazardPenetration, hazardSoftDamage, isVehicle ? "vehicle" : "team"));
    // A vehicle its crew abandoned stays in the way on the cell it holds, where it came to
    // rest (Unit::settleInCellStoodIn).
    if (isAbandonedHull()) {
        check.require(outsideCellSquare(*this, cellX, cellY) <= kArrivalReach,
                      platform::format("lies abandoned at (%1, %2), farther than the arrival reach outside "
                                       "its cell (%3, %4)", posX, posY, cellX, cellY));
        return;
    }
    if (!standsOnMap())
        return;
    // The cell is where the unit is looked for: its terrain, cover and sight, and the cell
    // it closes to others.
    const World& world = check.world();
    const float farthest = farthestFromCellOf(world, *unitTypeOf(world, unitTypeId));
    check.require(outsideCellSquare(*this, cellX, cellY) <= farthest,
                  platform::format("stands at (%1, %2), more than %3 cells from its cell (%4, %5)", posX,
                                   posY, farthest / kCellSizeF, cellX, cellY));
    // A unit drives from its cell into a path cell next to it, which it enters on arrival;
    // a halt gives it its own cell back.
    check.require(cellsApart(pathCellX, pathCellY, cellX, cellY) <= 1,
                  platform::format("drives to path cell (%1, %2), not next to its cell (%3, %4)",
                                   pathCellX, pathCellY, cellX, cellY));
    // The node its path hands it next (where its path cell is then moved) lies next to
    // the path cell it holds.
    const int slot = unitPathSlot(world, id);
    if (world.pathStatusOf(slot) == PATHSTATUS_FOUND && world.pathLength[static_cast<std::size_t>(slot)] > 0) {
        const int node = world.pathNodeIndex[static_cast<std::size_t>(slot)];
        const int column = world.pathNodeX(slot, node);
        const int row = world.pathNodeY(slot, node);
        check.require(cellsApart(column, row, pathCellX, pathCellY) <= 1,
                      platform::format("follows its path to (%1, %2), not next to its path cell (%3, %4)", column,
                                       row, pathCellX, pathCellY));
    }
    // Every halt gives the path cell up or takes it, and leaves the unit within the arrival
    // reach of its cell; nothing moves one at rest: holding a second cell, or farther out,
    // it would stay so for good.
    if (!moving || immobilised) {
        check.require(pathCellX == cellX && pathCellY == cellY,
                      platform::format("rests holding two cells, its cell (%1, %2) and path cell (%3, %4)",
                                       cellX, cellY, pathCellX, pathCellY));
        check.require(outsideCellSquare(*this, cellX, cellY) <= kArrivalReach,
                      platform::format("rests at (%1, %2), farther than the arrival reach outside its cell "
                                       "(%3, %4)", posX, posY, cellX, cellY));
        return;
    }
    // Only a unit that drives uses its step target and its speed.
    if (!operational)
        return;
    check.require(isStepPoint(world, stepTargetX, pathCellX) && isStepPoint(world, stepTargetY, pathCellY),
                  platform::format("drives to (%1, %2), not the centre, an edge or a corner of its path cell "
                                   "(%3, %4)", stepTargetX, stepTargetY, pathCellX, pathCellY));
    // Where its speed and heading could still carry it past the farthest its type swings,
    // every later save would refuse the battle.
    const float ahead = farthestFromCellAhead(*this);
    check.require(ahead <= farthest,
                  platform::format("drives at %1 from (%2, %3) and can still get %4 cells from its cell "
                                   "(%5, %6), past the %7 its type swings",
                                   speed, posX, posY, ahead / kCellSizeF, cellX, cellY, farthest / kCellSizeF));
}

void Unit::checkMainRecord(const World& world, const UnitType& type, SavedFieldCheck& check)
{
    mainFields(check);
    checkMovementByType(check, *this, world, type);
    checkPositionsByType(check, *this, world, type);
    checkValueByType(check, *this, type);
    checkBodyByType(check, *this, type);
    if (standsOnMap())
        requireOnMap(world, cellX, cellY, kFile, check.record());
    checkSavedRecord(check);
}

void Unit::save(platform::BinaryWriter& out)
{
    leadingFields(out);
    out.write(static_cast<std::uint8_t>(plowSprite ? 1 : 0));
    const platform::Colorf tint = iconSprite ? iconSprite->getColor() : platform::Colorf::white();
    for (const float channel : {tint.r, tint.g, tint.b, tint.a})
        out.write(channel);
    for (const SpritePtr& flash : muzzleFlashSprites) {
        if (flash)
            out.write(flash->getAngle());
    }
    mainFields(out);
    out.write(static_cast<std::int32_t>(replayTrack.size()));
    for (ReplaySample& sample : replayTrack)
        sample.fields(out);
}

std::string unitInFile(const World& world, int place)
{
    const Unit& unit = *world.units[static_cast<std::size_t>(place - 1)];
    return recordInFile("unit", place, unitTypeOf(world, unit.unitTypeId)->name);
}

std::unique_ptr<Unit> Unit::load(World& world, platform::BinaryReader& in, IdPlaces& unitPlaces)
{
    auto unit = std::make_unique<Unit>();
    const int place = static_cast<int>(world.units.size()) + 1;
    unit->leadingFields(in);
    std::uint8_t plough = 0;
    in.read(plough);
    const std::string inFile = recordInFile("unit", place);
    requireComplete(in, kFile, inFile);
    // The type gives the pictures, the weapons and so where the main fields begin: a type
    // the databases do not hold stops the read here, before the id is read, so the walk
    // names the unit by its place in the file.
    if (!isUnitTypeId(world, unit->unitTypeId)) {
        SavedFieldCheck check(world, kFile, inFile);
        unit->leadingFields(check);
    }
    const UnitType& type = *unitTypeOf(world, unit->unitTypeId);

    // Only a type built with a mine plough has the pictures of one (a plough its type no
    // longer has is refused below, once the unit's id is read).
    unit->buildPictures(world, type, plough != 0 && type.hasPlow);
    platform::Colorf tint;
    for (float* channel : {&tint.r, &tint.g, &tint.b, &tint.a})
        in.read(*channel);
    if (unit->iconSprite)
        unit->iconSprite->setColor(tint);
    unit->defiladeSprite = type.defiladeSprite;
    unit->buildWeapons(world, type);
    for (SpritePtr& flash : unit->muzzleFlashSprites) {
        if (flash)
            flash->setAngle(in.readOr(0.0f));
    }
    unit->mainFields(in);
    requireComplete(in, kFile, inFile);
    requireIdOfItsOwn(world, *unit, type, place, unitPlaces);
    const std::string name = savedRecordName(world, "unit", unit->id, place);
    SavedFieldCheck check(world, kFile, name, "unit", type.name, unit->unitTypeId);
    unit->leadingFields(check);
    check.requireOfType(plough == 0 || type.hasPlow, "carries a mine plough, which its type no longer has");
    // Its path first, as the file holds the paths before the units: the rules of its record
    // follow the path. An id that may not stand is refused by the walk of the record.
    if (isGivenId(world, unit->id))
        checkPathOfUnit(world, unit->id);
    unit->checkMainRecord(world, type, check);

    const std::string replay = name + "'s replay samples";
    const int samples = readCountOfFixedRecords(in, kFile, replay, recordSize<ReplaySample>(), [&name](int sample) {
        return recordInList(name, "replay sample", sample);
    });
    unit->replayTrack.resize(static_cast<std::size_t>(samples));
    for (ReplaySample& sample : unit->replayTrack)
        sample.fields(in);
    requireCompleteParts(in, kFile, replay);

    unit->aiRemount = world.computerOpponent && !unit->ownerIsSideA && world.forceTypeB != FORCETYPE_INFANTRY &&
                              (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND)
                          ? 1
                          : 0;
    unit->updateSpriteState();
    return unit;
}

void Unit::saveLinks(platform::BinaryWriter& out) const
{
    out.write(static_cast<std::int32_t>(formation ? formation->id : -1));
    for (const int linked : {idOf(carriedPassenger), idOf(targetUnit), idOf(targetAircraft), idOf(mountTarget),
                             idOf(contactUnit), idOf(contactAircraft)})
        out.write(static_cast<std::int32_t>(linked));
}

void Unit::loadLinks(World& world, platform::BinaryReader& in, const std::string& name)
{
    const auto nextId = [&in] { return in.readOr<std::int32_t>(0); };
    const int formationNumber = nextId();
    formation = formationNumber >= 0 ? world.formationAt(formationNumber, ownerIsSideA ? SIDE_A : SIDE_B) : nullptr;
    carriedPassenger = world.unitAt(nextId());
    targetUnit = world.unitAt(nextId());
    targetAircraft = world.aircraftAt(nextId());
    mountTarget = world.unitAt(nextId());
    contactUnit = world.unitAt(nextId());
    contactAircraft = world.aircraftAt(nextId());
    requireCompleteParts(in, kFile, name + "'s links");
}
