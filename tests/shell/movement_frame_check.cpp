// The rules of movement checked after every frame of a battle: cells held once and closed in the layers, units at rest in the cell they hold, no drive into a held cell, no search in consecutive frames, no unit a save's load would refuse, every mine that goes off at a unit hitting it, what the units were seen doing and what the battle's stagings caused.
#include "shell/movement_frame_check.h"

#include "firesupport/aircraft.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/text.h"
#include "screen/sprite_effect.h"
#include "screen/unit_kind.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kNone = -1;
// A mine's roll waiting on a unit: its penetration is a whole 1..kMostMinePenetration, where
// an anti-tank obstacle's or a bogging's is -1.
constexpr float kLeastMinePenetration = 1.0f;

const std::array<const char*, MovementFrameCheck::RULE_COUNT> kRuleNames{
    "cell held by two units",
    "at rest outside the cell it holds by more than the arrival reach",
    "driving into a cell another unit holds",
    "searching its path in consecutive frames",
    "a cell a unit holds open in a layer that is to close it",
    "a cell closed in a side's layer with nothing holding it",
    "a cell the terrain closes opened in a side's layer",
    "a layer byte other than 0 or 1",
    "a byte of the terrain's layers other than the map gives",
    "a unit on a cell the terrain closes to it",
    "a unit record the load would refuse",
    "a mine that went off at a unit without hitting it",
};

// Every count of Sightings, walked by += so that none is left out of a total. The size
// check fails to compile when a member is added without being listed here, the distinct
// check when one is listed twice in another's stead.
using Sightings = MovementFrameCheck::Sightings;
constexpr std::array kSightingCounts{
    &Sightings::thirdCellTakes,
    &Sightings::driveBacks,
    &Sightings::setDowns,
    &Sightings::leftPlayInThirdCell,
    &Sightings::wrecksDown,
    &Sightings::minesGoneOff,
    &Sightings::minesGoneOffUnstaged,
    &Sightings::stoppedForGood,
    &Sightings::bogged,
    &Sightings::mineHitsAsked,
    &Sightings::mineHitsFound,
    &Sightings::mineHitsOnStoppedVehicles,
    &Sightings::minedArrivalsHaltedOnward,
    &Sightings::minesSetOffAfterTheFrameEnd,
    &Sightings::minesSetOffAfterAResolution,
    &Sightings::minesSetOffByOrders,
    &Sightings::playersStopsIntoMinedCells,
    &Sightings::stagedBoggingsResolved,
    &Sightings::stagedArrivalsHaltedOnward,
    &Sightings::mineHitsAfterPlayersStops,
    &Sightings::mineHitsAfterStagedBoggings,
    &Sightings::mineHitsAfterStagedArrivals,
};

constexpr bool listsEachOnce()
{
    for (std::size_t i = 0; i < kSightingCounts.size(); ++i) {
        for (std::size_t j = i + 1; j < kSightingCounts.size(); ++j) {
            if (kSightingCounts[i] == kSightingCounts[j])
                return false;
        }
    }
    return true;
}

static_assert(sizeof(Sightings) == kSightingCounts.size() * sizeof(int), "a count of Sightings is not listed");
static_assert(listsEachOnce(), "a count of Sightings is listed twice");

bool isAboutCells(int rule)
{
    return rule == MovementFrameCheck::CLOSED_CELL_UNHELD || rule == MovementFrameCheck::TERRAIN_CLOSURE_OPENED ||
           rule == MovementFrameCheck::BYTE_NOT_OPEN_OR_CLOSED ||
           rule == MovementFrameCheck::TERRAIN_LAYER_AWAY_FROM_MAP;
}

using Cell = std::pair<int, int>;

struct Hold {
    const Unit* unit;
    bool drivesTo;  // else it stands on the cell
};

bool isCarried(const Unit& unit) { return unit.side == SIDE_A_PASSENGER || unit.side == SIDE_B_PASSENGER; }

std::map<Cell, std::vector<Hold>> holdersByCell(const World& world)
{
    std::map<Cell, std::vector<Hold>> holders;
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (!holdsCells(unit))
            continue;
        holders[{unit.cellX, unit.cellY}].push_back({&unit, false});
        if (drivesToAnotherCell(unit))
            holders[{unit.pathCellX, unit.pathCellY}].push_back({&unit, true});
    }
    return holders;
}

// How far the coordinate lies outside the cell's span on its axis; 0 inside it.
float outsideSpan(float coordinate, int cell)
{
    const float low = static_cast<float>(cellCorner(cell));
    const float high = static_cast<float>(cellCorner(cell + 1));
    return std::max({low - coordinate, coordinate - high, 0.0f});
}

float outsideCell(const Unit& unit, int column, int row)
{
    return std::max(outsideSpan(unit.posX, column), outsideSpan(unit.posY, row));
}

// The least distance outside a cell the unit holds.
float outsideHeldCells(const Unit& unit)
{
    const float own = outsideCell(unit, unit.cellX, unit.cellY);
    return drivesToAnotherCell(unit) ? std::min(own, outsideCell(unit, unit.pathCellX, unit.pathCellY)) : own;
}

const char* orderWord(int order)
{
    switch (order) {
    case ORDER_ADVANCE: return "advance";
    case ORDER_REVERSE: return "reverse";
    case ORDER_CONTACT: return "contact";
    case ORDER_SCOUT: return "scout";
    case ORDER_FAST: return "fast";
    case ORDER_UNLOAD: return "unload";
    default: return "other order";
    }
}

const char* sideWord(const Unit& unit)
{
    if (unit.standsOnMap())
        return unit.side == SIDE_A ? "A" : "B";
    return unit.ownerIsSideA ? "A, out of play" : "B, out of play";
}

std::string cellText(int column, int row) { return platform::format("(%1,%2)", column, row); }

// The unit's id, type, side, cells, position and what it was doing.
std::string describe(const World& world, const Unit& unit)
{
    std::string text = platform::format("unit %1 %2 (side %3) cell %4", unit.id, unit.name, sideWord(unit),
                                        cellText(unit.cellX, unit.cellY));
    if (drivesToAnotherCell(unit))
        text += " driving to " + cellText(unit.pathCellX, unit.pathCellY);
    char position[96];
    std::snprintf(position, sizeof position, " at (%.1f, %.1f) in cell (%d,%d), %.1f wu outside its cell", unit.posX,
                  unit.posY, cellIndexOf(unit.posX), cellIndexOf(unit.posY),
                  outsideCell(unit, unit.cellX, unit.cellY));
    text += position;
    text += platform::format(": %1, %2, %3 order", unitStateText(world, unit), unit.moving ? "moving" : "at rest",
                             orderWord(unit.moveOrder));
    if (unit.immobilised)
        text += ", immobilised";
    if (unit.contactUnit)
        text += platform::format(", in contact with unit %1", unit.contactUnit->id);
    if (unit.standsOnMap()) {
        text += ", destination " + cellText(unit.destX, unit.destY);
        if (world.pathStatusOf(unitPathSlot(world, unit.id)) == PATHSTATUS_FOUND)
            text += " on a path found";
    }
    return text;
}

std::string describeHolder(const World& world, const Hold& hold)
{
    return std::string(hold.drivesTo ? "driving to it: " : "standing on it: ") + describe(world, *hold.unit);
}

std::uint32_t searchesOf(const World& world, const Unit& unit)
{
    const int slot = unitPathSlot(world, unit.id);
    if (slot < 0 || static_cast<std::size_t>(slot) >= world.pathSearchCounts.size())
        return 0;
    return world.pathSearchCounts[static_cast<std::size_t>(slot)];
}

// One side's pair of layers.
struct Layers {
    const GridLayer<std::uint8_t>& occupied;
    const GridLayer<std::uint8_t>& blocked;
};

Layers layersOf(const World& world, int side)
{
    if (side == SIDE_A)
        return {world.occupiedA, world.blockedA};
    if (side == SIDE_B)
        return {world.occupiedB, world.blockedB};
    return {world.occupiedAny, world.blockedAny};  // the terrain's
}

const char* layerName(int side) { return side == SIDE_A ? "side A's layer" : "side B's layer"; }

const char* holdWords(CellHold hold)
{
    switch (hold) {
    case CellHold::drivesTo: return "driving to it";
    case CellHold::liesOn: return "lying on it";
    case CellHold::standsOn: break;
    }
    return "standing on it";
}

std::string bytesText(const Layers& layers, int column, int row)
{
    return platform::format("occupied %1 blocked %2", static_cast<int>(layers.occupied[column][row]),
                            static_cast<int>(layers.blocked[column][row]));
}

// A cell and what closes it: each side's layer and the terrain's.
std::string bytesOf(const World& world, int column, int row)
{
    return "cell " + cellText(column, row) + ": side A's layer " + bytesText(layersOf(world, SIDE_A), column, row) +
           ", side B's " + bytesText(layersOf(world, SIDE_B), column, row) + ", the terrain's " +
           bytesText(layersOf(world, SIDE_NONE), column, row);
}

bool isWreck(const Aircraft& plane) { return plane.crashed != 0; }

bool hasObstacle(const World& world, int column, int row, int type)
{
    const Obstacle* obstacle = isOnMap(world, column, row) ? world.cells[row][column].obstacle : nullptr;
    return obstacle && obstacle->type == type;
}

// Whether a halt took the unit from its cell into the path cell it drove to, a minefield's.
bool tookMinedPathCell(const World& world, Cell cell, Cell pathCell, const Unit& unit)
{
    return pathCell != cell && pathCell == Cell{unit.cellX, unit.cellY} &&
           hasObstacle(world, unit.cellX, unit.cellY, OBSTACLE_MINES);
}

bool mineRollWaits(const Unit& unit) { return unit.hazardPenetration >= kLeastMinePenetration; }

bool isWhole(float value) { return value == std::floor(value); }

// A mine's roll: a whole penetration and a whole soft damage, each from 1 to its most.
bool isMineRoll(float penetration, float softDamage)
{
    return isWhole(penetration) && penetration >= kLeastMinePenetration &&
           penetration <= static_cast<float>(kMostMinePenetration) && isWhole(softDamage) && softDamage >= 1.0f &&
           softDamage <= static_cast<float>(kMostMineSoftDamage);
}

World::HazardsResolved hazardsResolvedOn(const World& world, int id)
{
    const auto index = static_cast<std::size_t>(id);
    return id >= 0 && index < world.hazardsResolved.size() ? world.hazardsResolved[index] : World::HazardsResolved{};
}

const Unit* unitById(const World& world, int id)
{
    const auto found = std::find_if(world.units.begin(), world.units.end(),
                                    [id](const auto& unit) { return unit->id == id; });
    return found == world.units.end() ? nullptr : found->get();
}

// The unit a mine blast is shown at: the one nearest to it, within a cell, not carried (in
// play, or just lost there). A mine goes off at the spot where the unit entered the cell,
// and it stays there for the rest of the frame.
const Unit* unitAtBlast(const World& world, float x, float y)
{
    const Unit* nearest = nullptr;
    float least = kCellSizeF;
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (isCarried(unit))
            continue;
        const float apart = std::hypot(unit.posX - x, unit.posY - y);
        if (apart < least) {
            least = apart;
            nearest = &unit;
        }
    }
    return nearest;
}

// Whether the coordinate lies the arrival reach less one world unit outside the cell's span:
// where setDownWithinReachOfCell puts a unit it has to move.
bool atTheSetDownEdge(float coordinate, int cell)
{
    return std::fabs(outsideSpan(coordinate, cell) - (kArrivalReach - 1.0f)) < 1.0e-3f;
}

// Driving back into the cell it holds after a halt: on its cell, no other reserved, and
// moving to its cell's centre.
bool drivesBackIntoItsCell(const World& world, const Unit& unit)
{
    return unit.standsOnMap() && unit.moving && !unit.immobilised && !drivesToAnotherCell(unit) &&
           std::fabs(unit.stepTargetX - world.cellCentre(unit.cellX)) < 0.5f &&
           std::fabs(unit.stepTargetY - world.cellCentre(unit.cellY)) < 0.5f;
}

}  // namespace

MovementFrameCheck::Sightings& MovementFrameCheck::Sightings::operator+=(const Sightings& other)
{
    for (const auto count : kSightingCounts)
        this->*count += other.*count;
    return *this;
}

void MovementFrameCheck::staged(const Unit& unit, Staging staging) { staged_[unit.id] = staging; }

MovementFrameCheck::Staging MovementFrameCheck::stagingOf(int id) const
{
    const auto found = staged_.find(id);
    return found == staged_.end() ? NOT_STAGED : found->second;
}

void MovementFrameCheck::beforeFrame(const World& world, bool stopOrdered)
{
    stopOrdered_ = stopOrdered;
    lookAround(world, false);
    before_.clear();
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        const auto last = seen_.find(unit.id);
        if (last != seen_.end() && last->second.mineWentOffOnEntering && unit.standsOnMap() &&
            cellsApart(last->second.cellX, last->second.cellY, unit.cellX, unit.cellY) == 1)
            ++sightings_.minedArrivalsHaltedOnward;
        // The player's stop of a vehicle just across: its halt took the mined path cell.
        if (last != seen_.end() && stagingOf(unit.id) == PLAYERS_STOP_INTO_MINES && unit.standsOnMap()) {
            const Seen& was = last->second;
            if (tookMinedPathCell(world, {was.cellX, was.cellY}, {was.pathCellX, was.pathCellY}, unit))
                ++sightings_.playersStopsIntoMinedCells;
        }
        Seen& now = before_[unit.id];
        now.onMap = unit.standsOnMap();
        now.immobilised = unit.immobilised != 0;
        now.cellX = unit.cellX;
        now.cellY = unit.cellY;
        now.damagePoints = unit.damagePoints;
        now.men = unit.men;
        now.operational = unit.operational != 0;
        now.pathCellX = unit.pathCellX;
        now.pathCellY = unit.pathCellY;
        now.pathCellMined = hasObstacle(world, unit.pathCellX, unit.pathCellY, OBSTACLE_MINES);
        now.stoppedForGoodPending = unit.hazardPenetration == -1.0f;
        now.searches = searchesOf(world, unit);
        now.hazardsResolved = hazardsResolvedOn(world, unit.id).count;
    }
    checkRecords(world, "after the orders before the frame");
}

void MovementFrameCheck::checkRecords(const World& world, const char* when)
{
    for (const auto& owned : world.units) {
        Unit& unit = *owned;
        const UnitType* type = unitTypeOf(world, unit.unitTypeId);
        if (!type)
            continue;
        try {
            SavedFieldCheck check(world, "battle.sav", platform::format("unit %1", unit.id));
            unit.checkMainRecord(world, *type, check);
        } catch (const SavedBattleError& error) {
            breach(RECORD_REFUSED, {RECORD_REFUSED, unit.id, kNone, kNone, kNone}, unit.id,
                   platform::format("%1, %2; %3", error.message, when, describe(world, unit)));
        }
    }
}

void MovementFrameCheck::lookAround(const World& world, bool afterAFrame)
{
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (!drivesBackIntoItsCell(world, unit)) {
            drivingBack_.erase(unit.id);
        } else if (drivingBack_.insert(unit.id).second) {
            ++sightings_.driveBacks;
        }
    }
    std::map<const void*, std::pair<float, float>> blasts;
    std::vector<MineHit> shown;
    newBlastUnits_.clear();
    for (const auto& effect : world.spriteEffects) {
        if (effect->type != SPRITE_EFFECT_MINE_BLAST)
            continue;
        const std::pair<float, float> at{effect->x, effect->y};
        blasts[effect.get()] = at;
        const auto known = mineBlasts_.find(effect.get());
        if (known != mineBlasts_.end() && known->second == at)
            continue;
        ++sightings_.minesGoneOff;
        sightings_.minesSetOffByOrders += afterAFrame ? 0 : 1;
        // A mine set off by the orders before a frame is resolved at that frame's end, one
        // set off in a frame by its end.
        const Unit* unit = unitAtBlast(world, effect->x, effect->y);
        const Staging staging = unit ? stagingOf(unit->id) : NOT_STAGED;
        sightings_.minesGoneOffUnstaged += staging == NOT_STAGED ? 1 : 0;
        shown.push_back({unit ? unit->id : kNone, effect->x, effect->y, frame_, !afterAFrame,
                         afterAFrame ? frame_ : frame_ + 1, unit && unit->operational});
        shown.back().staging = staging;
        if (unit) {
            newBlastUnits_.insert(unit->id);
            // Set off by the orders, its roll waits for the frame's end.
            if (!afterAFrame)
                seeRoll(shown.back(), *unit);
        }
    }
    mineBlasts_ = std::move(blasts);
    // A mine's roll still waiting after a frame was set off by a halt after the unit's
    // frame-end resolution: its hit is due by the next frame's end. It is the unit's last
    // blast; an earlier one of the frame was resolved in it.
    std::set<int> waiting;
    for (auto hit = shown.rbegin(); hit != shown.rend(); ++hit) {
        const Unit* unit = unitById(world, hit->unit);
        if (!afterAFrame || !unit || !mineRollWaits(*unit) || !waiting.insert(unit->id).second)
            continue;
        hit->dueFrame = frame_ + 1;
        seeRoll(*hit, *unit);
        ++sightings_.minesSetOffAfterTheFrameEnd;
        const auto before = before_.find(unit->id);
        if (before != before_.end() && hazardsResolvedOn(world, unit->id).count > before->second.hazardsResolved)
            ++sightings_.minesSetOffAfterAResolution;
    }
    mineHits_.insert(mineHits_.end(), shown.begin(), shown.end());
}

void MovementFrameCheck::seeRoll(MineHit& hit, const Unit& unit)
{
    hit.rollSeen = true;
    hit.penetration = unit.hazardPenetration;
    hit.softDamage = unit.hazardSoftDamage;
}

bool MovementFrameCheck::resolvedInFrame(const World& world, const MineHit& hit, const Unit& unit) const
{
    const auto before = before_.find(unit.id);
    const World::HazardsResolved resolved = hazardsResolvedOn(world, unit.id);
    if (before == before_.end() || resolved.count == before->second.hazardsResolved)
        return false;
    if (!isMineRoll(resolved.penetration, resolved.softDamage))
        return false;
    if (hit.rollSeen && (resolved.penetration != hit.penetration || resolved.softDamage != hit.softDamage))
        return false;
    // The roll's hit handed to the damage model: on a vehicle its armour may leave no other
    // trace, and a stop kept without it would pass for the hit's.
    return resolved.hitHandedOn;
}

std::set<int> MovementFrameCheck::judgeMineHits(const World& world)
{
    std::set<int> found;
    std::vector<MineHit> later;
    for (const MineHit& hit : mineHits_) {
        if (hit.dueFrame > frame_) {
            later.push_back(hit);
            continue;
        }
        ++sightings_.mineHitsAsked;
        const Unit* unit = unitById(world, hit.unit);
        const auto before = unit ? before_.find(unit->id) : before_.end();
        // One hit is resolved on a unit at a frame's end: a second due is a mine that went
        // off for nothing.
        if (before != before_.end() && found.count(unit->id) == 0) {
            const Seen& start = before->second;
            const bool resolved = resolvedInFrame(world, hit, *unit);
            const bool marked = (hit.operationalWhenShown && !unit->operational) || unit->men < start.men ||
                                unit->damagePoints > start.damagePoints;
            // A vehicle that outlives a hazard's hit is stopped for good by it; one stopped
            // before may keep no mark where the armour held.
            const bool stopped = unit->isVehicle && unit->immobilised && !start.immobilised;
            const bool stoppedBefore = unit->isVehicle && start.immobilised;
            if (resolved && (marked || stopped || stoppedBefore)) {
                found.insert(unit->id);
                ++sightings_.mineHitsFound;
                sightings_.mineHitsOnStoppedVehicles += marked || stopped ? 0 : 1;
                countStagedHit(hit);
                continue;
            }
        }
        breach(MINE_WENT_OFF_WITHOUT_HIT,
               {MINE_WENT_OFF_WITHOUT_HIT, hit.unit, kNone, cellIndexOf(hit.x), cellIndexOf(hit.y)}, hit.unit,
               describeMineHit(world, hit, unit));
    }
    mineHits_ = std::move(later);
    return found;
}

void MovementFrameCheck::countStagedHit(const MineHit& hit)
{
    // The staging's own mine: set off by the player's stop before the frame, or by the halt
    // the bogging's resolution made, its roll waiting past the frame. An arrival's is counted
    // with its halt onward (countSightings).
    if (hit.staging == PLAYERS_STOP_INTO_MINES && hit.shownBeforeAFrame)
        ++sightings_.mineHitsAfterPlayersStops;
    if (hit.staging == BOGGING_INTO_MINES && !hit.shownBeforeAFrame && hit.dueFrame > hit.shownAt)
        ++sightings_.mineHitsAfterStagedBoggings;
}

std::string MovementFrameCheck::describeMineHit(const World& world, const MineHit& hit, const Unit* unit) const
{
    char at[64];
    std::snprintf(at, sizeof at, "a mine gone off at (%.1f, %.1f)", hit.x, hit.y);
    std::string text = at + std::string(" in cell ") + cellText(cellIndexOf(hit.x), cellIndexOf(hit.y)) +
                       platform::format(", seen %1 frame %2, its hit due by the end of frame %3; ",
                                        hit.shownBeforeAFrame ? "before" : "after",
                                        hit.shownBeforeAFrame ? hit.shownAt + 1 : hit.shownAt, hit.dueFrame);
    if (!unit)
        return text + "no unit at it";
    text += describe(world, *unit) + "; " + halted(*unit);
    const auto before = before_.find(unit->id);
    if (before != before_.end()) {
        const Seen& start = before->second;
        char marks[160];
        std::snprintf(marks, sizeof marks, "; in the frame men %d -> %d, damage %.1f -> %.1f, %s", start.men,
                      static_cast<int>(unit->men), start.damagePoints, unit->damagePoints,
                      start.immobilised ? "immobilised before" : "not immobilised before");
        text += marks;
    }
    if (hit.rollSeen)
        text += platform::format("; its roll when it went off: penetration %1, soft damage %2", hit.penetration,
                                 hit.softDamage);
    const World::HazardsResolved resolved = hazardsResolvedOn(world, unit->id);
    if (before != before_.end() && resolved.count > before->second.hazardsResolved)
        text += platform::format("; the roll resolved in the frame: penetration %1, soft damage %2, %3",
                                 resolved.penetration, resolved.softDamage,
                                 resolved.hitHandedOn ? "its hit handed to the damage model"
                                                      : "no hit with it handed to the damage model");
    else
        text += "; no roll resolved on it in the frame";
    if (unit->hazardPenetration != 0.0f || unit->hazardSoftDamage != 0.0f)
        text += platform::format("; a roll waits: penetration %1, soft damage %2", unit->hazardPenetration,
                                 unit->hazardSoftDamage);
    return text;
}

void MovementFrameCheck::countSightings(const World& world, const std::set<int>& mineHitsResolved)
{
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        const auto was = seen_.find(unit.id);
        if (was != seen_.end() && was->second.onMap) {
            const Seen& last = was->second;
            const Cell held{unit.cellX, unit.cellY};
            const bool third = held != Cell{last.cellX, last.cellY} && held != Cell{last.pathCellX, last.pathCellY};
            const bool wasBetweenCells = last.pathCellX != last.cellX || last.pathCellY != last.cellY;
            if (third && unit.standsOnMap() && wasBetweenCells)
                ++sightings_.thirdCellTakes;
            if (third && !unit.standsOnMap() && !isCarried(unit))
                ++sightings_.leftPlayInThirdCell;
            if (unit.standsOnMap() && unit.immobilised && !last.immobilised &&
                (atTheSetDownEdge(unit.posX, unit.cellX) || atTheSetDownEdge(unit.posY, unit.cellY)))
                ++sightings_.setDowns;
        }
        const auto before = before_.find(unit.id);
        if (before == before_.end())
            continue;
        const Seen& start = before->second;
        const Staging staging = stagingOf(unit.id);
        // Two cells entered in the frame, the first its mined path cell: the arrival there,
        // then a halt into the next node. A mine goes off where the unit stands, which after
        // an arrival past the border lies in the next node: only with no minefield there is
        // a blast the arrival's.
        const bool haltedOnward = unit.standsOnMap() && start.pathCellMined &&
                                  cellsApart(start.cellX, start.cellY, unit.cellX, unit.cellY) >= 2 &&
                                  cellsApart(start.pathCellX, start.pathCellY, unit.cellX, unit.cellY) == 1;
        if (haltedOnward && newBlastUnits_.count(unit.id) != 0 &&
            !hasObstacle(world, unit.cellX, unit.cellY, OBSTACLE_MINES))
            ++sightings_.minedArrivalsHaltedOnward;
        // A staged arrival halted on, and of those one whose arrival set off a mine hit in the
        // frame (the next node holds no obstacle: the blast is the arrival's).
        if (haltedOnward && staging == ARRIVAL_HALTED_ON_CONTACT) {
            ++sightings_.stagedArrivalsHaltedOnward;
            sightings_.mineHitsAfterStagedArrivals +=
                newBlastUnits_.count(unit.id) != 0 && mineHitsResolved.count(unit.id) != 0 ? 1 : 0;
        }
        const bool enteredCell = start.cellX != unit.cellX || start.cellY != unit.cellY;
        if (!unit.isVehicle || !unit.standsOnMap() || !unit.immobilised || start.immobilised ||
            !(enteredCell || start.stoppedForGoodPending) || unit.damagePoints != start.damagePoints ||
            !isOnMap(world, unit.cellX, unit.cellY))
            continue;
        // A staged bogging is no stop of the game's own: it counts when its resolution in the
        // frame (the stop's roll) halted the vehicle into its mined path cell.
        if (staging == BOGGING_INTO_MINES) {
            const World::HazardsResolved resolved = hazardsResolvedOn(world, unit.id);
            if (resolved.count != start.hazardsResolved && resolved.penetration == -1.0f &&
                tookMinedPathCell(world, {start.cellX, start.cellY}, {start.pathCellX, start.pathCellY}, unit))
                ++sightings_.stagedBoggingsResolved;
            continue;
        }
        // A mine that goes off stops a vehicle too, but it is counted by its blast. Any cell
        // the unit held or took in the frame may hold the anti-tank obstacle that stopped it.
        if (mineHitsResolved.count(unit.id) != 0)
            continue;
        ++sightings_.stoppedForGood;
        const bool antiTank = hasObstacle(world, start.cellX, start.cellY, OBSTACLE_AT) ||
                              hasObstacle(world, start.pathCellX, start.pathCellY, OBSTACLE_AT) ||
                              hasObstacle(world, unit.cellX, unit.cellY, OBSTACLE_AT);
        sightings_.bogged += antiTank ? 0 : 1;
    }
}

// What changed for the unit in this frame that could have brought it to rest where it is.
std::string MovementFrameCheck::halted(const Unit& unit) const
{
    const auto before = seen_.find(unit.id);
    if (before == seen_.end())
        return "first frame watched";
    const Seen& was = before->second;
    std::string text = was.moving ? "came to rest in this frame" : "already at rest";
    if (was.pathCellX != was.cellX || was.pathCellY != was.cellY)
        text += ", had been driving from " + cellText(was.cellX, was.cellY) + " to " +
                cellText(was.pathCellX, was.pathCellY);
    const Cell stoodIn{cellIndexOf(unit.posX), cellIndexOf(unit.posY)};
    if (stoodIn == Cell{was.pathCellX, was.pathCellY} && stoodIn != Cell{unit.cellX, unit.cellY})
        text += ", stands in the cell it had been driving to";
    else if (stoodIn != Cell{was.cellX, was.cellY} && stoodIn != Cell{unit.cellX, unit.cellY})
        text += ", stands in a third cell";
    if (was.carried && unit.standsOnMap())
        text += ", set down from its transport";
    if (was.onMap && !unit.standsOnMap())
        text += ", left play";
    if (stopOrdered_ && unit.side == SIDE_A)
        text += ", the player's stop order given";
    if (!was.immobilised && unit.immobilised)
        text += ", immobilised";
    if (was.moraleState != unit.moraleState)
        text += platform::format(", morale %1 -> %2", was.moraleState, unit.moraleState);
    if ((unit.moveOrder == ORDER_CONTACT || unit.moveOrder == ORDER_SCOUT) && unit.contactUnit)
        text += ", a contact halt";
    if (was.cellX != unit.cellX || was.cellY != unit.cellY)
        text += ", took cell " + cellText(unit.cellX, unit.cellY) + " from " + cellText(was.cellX, was.cellY);
    return text;
}

void MovementFrameCheck::breach(Rule rule, EpisodeKey key, int subject, const std::string& what)
{
    ++breaches_[rule];
    const auto open = open_.find(key);
    if (open != open_.end() && episodes_[open->second].lastFrame == frame_ - 1) {
        episodes_[open->second].lastFrame = frame_;
        return;
    }
    char when[48];
    std::snprintf(when, sizeof when, "frame %d (%.1f s): ", frame_, battleTime_);
    open_[key] = episodes_.size();
    episodes_.push_back({rule, subject, frame_, frame_, when + what});
}

void MovementFrameCheck::afterFrame(const World& world)
{
    ++frame_;
    battleTime_ = world.battleTime;
    const auto holders = holdersByCell(world);

    for (const auto& [cell, holds] : holders) {
        for (std::size_t i = 0; i < holds.size(); ++i) {
            for (std::size_t j = i + 1; j < holds.size(); ++j) {
                const int first = std::min(holds[i].unit->id, holds[j].unit->id);
                const int second = std::max(holds[i].unit->id, holds[j].unit->id);
                breach(CELL_HELD_TWICE, {CELL_HELD_TWICE, first, second, cell.first, cell.second}, first,
                       "cell " + cellText(cell.first, cell.second) + " held by two; " +
                           describeHolder(world, holds[i]) + "; " + describeHolder(world, holds[j]));
            }
        }
    }

    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (!holdsCells(unit))
            continue;
        ++unitFrames_;
        const bool atRest = !unit.moving || unit.immobilised || unit.isAbandonedHull();
        if (atRest && outsideHeldCells(unit) > kArrivalReach) {
            const auto around = holders.find({cellIndexOf(unit.posX), cellIndexOf(unit.posY)});
            std::string stoodIn = "the cell it stands in is held by nobody else";
            if (around != holders.end()) {
                for (const Hold& hold : around->second) {
                    if (hold.unit != &unit)
                        stoodIn = "the cell it stands in is held by another, " + describeHolder(world, hold);
                }
            }
            breach(RESTS_OUTSIDE_ITS_CELL, {RESTS_OUTSIDE_ITS_CELL, unit.id, kNone, kNone, kNone}, unit.id,
                   describe(world, unit) + "; " + halted(unit) + "; " + stoodIn);
        }
        if (!drivesToAnotherCell(unit))
            continue;
        for (const Hold& hold : holders.at({unit.pathCellX, unit.pathCellY})) {
            if (hold.unit == &unit)
                continue;
            breach(DRIVES_INTO_HELD_CELL,
                   {DRIVES_INTO_HELD_CELL, unit.id, hold.unit->id, unit.pathCellX, unit.pathCellY}, unit.id,
                   describe(world, unit) + "; its path cell held by another, " + describeHolder(world, hold));
        }
    }

    checkLayers(world);
    lookAround(world, true);
    countSightings(world, judgeMineHits(world));
    checkRecords(world, "after the frame");
    countWrecks(world);

    std::map<int, Seen> now;
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        const auto before = before_.find(unit.id);
        const std::uint32_t searches = searchesOf(world, unit);
        const std::uint32_t inFrame = before == before_.end() ? 0 : searches - before->second.searches;
        searches_ += inFrame;
        const auto was = seen_.find(unit.id);
        if (inFrame > 0 && was != seen_.end() && was->second.searchedInFrame)
            breach(SEARCHES_EVERY_FRAME, {SEARCHES_EVERY_FRAME, unit.id, kNone, kNone, kNone}, unit.id,
                   describe(world, unit) + platform::format("; %1 searches in this frame, %2 failed in a row",
                                                            inFrame, unit.pathFailures));
        Seen& seen = now[unit.id];
        seen.moving = unit.moving != 0;
        seen.onMap = unit.standsOnMap();
        seen.carried = isCarried(unit);
        seen.immobilised = unit.immobilised != 0;
        seen.moraleState = unit.moraleState;
        seen.cellX = unit.cellX;
        seen.cellY = unit.cellY;
        seen.pathCellX = unit.pathCellX;
        seen.pathCellY = unit.pathCellY;
        seen.searchedInFrame = inFrame > 0;
        seen.mineWentOffOnEntering = before != before_.end() &&
                                     (before->second.cellX != unit.cellX || before->second.cellY != unit.cellY) &&
                                     hasObstacle(world, unit.cellX, unit.cellY, OBSTACLE_MINES) &&
                                     newBlastUnits_.count(unit.id) != 0;
    }
    seen_ = std::move(now);
    staged_.clear();
}

// The cell's bytes in every layer, and the units near it (standing, driving or lying within
// a cell of it, in play or not) with what changed for them, and any aircraft wreck there.
std::string MovementFrameCheck::describeCell(const World& world, int column, int row) const
{
    constexpr int kUnitsShown = 6;
    const auto near = [column, row](int c, int r) { return cellsApart(column, row, c, r) <= 1; };
    std::string text = bytesOf(world, column, row);
    int shown = 0;
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (isCarried(unit) || !(near(unit.cellX, unit.cellY) || near(unit.pathCellX, unit.pathCellY) ||
                                 near(cellIndexOf(unit.posX), cellIndexOf(unit.posY))))
            continue;
        if (shown++ == kUnitsShown) {
            text += "; and more units";
            break;
        }
        text += "; near it " + describe(world, unit) + "; " + halted(unit);
    }
    if (shown == 0)
        text += "; no unit near it";
    for (const auto& plane : world.aircraft) {
        if (isWreck(*plane) && near(plane->cellX, plane->cellY))
            text += platform::format("; the wreck of aircraft %1 (side %2) in cell %3", plane->name,
                                     plane->side == SIDE_A ? "A" : "B", cellText(plane->cellX, plane->cellY));
    }
    return text;
}

// The rules of the layers are the load's (findOccupancyBreaches); a breach is told here with
// the cell's bytes and the units near it.
void MovementFrameCheck::checkLayers(const World& world)
{
    // Marked once: the map's terrain stays as the set-up left it for the battle watched.
    // (A grid of another size is another battle's, never to be compared byte by byte.)
    if (terrainOfTheMap_.occupied.elements().size() != world.occupiedAny.elements().size())
        terrainOfTheMap_ = markMapTerrainLayers(world);
    const int rows = world.occupiedAny.innerCount();
    findOccupancyBreaches(world, terrainOfTheMap_, [&](const OccupancyBreach& found) {
        const int column = found.column;
        const int row = found.row;
        const int cellIndex = column * rows + row;
        switch (found.kind) {
        case OccupancyBreach::BYTE_NOT_OPEN_OR_CLOSED:
            breach(BYTE_NOT_OPEN_OR_CLOSED, {BYTE_NOT_OPEN_OR_CLOSED, kNone, kNone, column, row}, cellIndex,
                   platform::format("%1 in %2, ", static_cast<int>(found.value), found.layer) +
                       describeCell(world, column, row));
            break;
        case OccupancyBreach::HELD_CELL_OPEN: {
            const Unit& unit = *found.unit;
            breach(HELD_CELL_OPEN, {HELD_CELL_OPEN, unit.id, found.side, column, row}, unit.id,
                   std::string("open in ") + layerName(found.side) + ", " + holdWords(found.hold) + ": " +
                       describe(world, unit) + "; " + halted(unit) + "; " + describeCell(world, column, row));
            break;
        }
        case OccupancyBreach::TERRAIN_CLOSURE_OPENED:
            breach(TERRAIN_CLOSURE_OPENED, {TERRAIN_CLOSURE_OPENED, kNone, found.side, column, row}, cellIndex,
                   std::string("opened in ") + layerName(found.side) + ", " + describeCell(world, column, row));
            break;
        case OccupancyBreach::CLOSED_CELL_UNHELD:
            breach(CLOSED_CELL_UNHELD, {CLOSED_CELL_UNHELD, kNone, found.side, column, row}, cellIndex,
                   std::string("closed in ") + layerName(found.side) + ", " + describeCell(world, column, row));
            break;
        case OccupancyBreach::UNIT_ON_TERRAIN_CLOSURE: {
            const Unit& unit = *found.unit;
            breach(UNIT_ON_TERRAIN_CLOSURE, {UNIT_ON_TERRAIN_CLOSURE, unit.id, kNone, column, row}, unit.id,
                   std::string("closed in ") + found.layer + ", " + holdWords(found.hold) + ": " +
                       describe(world, unit) + "; " + describeCell(world, column, row));
            break;
        }
        case OccupancyBreach::TERRAIN_LAYER_AWAY_FROM_MAP:
            breach(TERRAIN_LAYER_AWAY_FROM_MAP, {TERRAIN_LAYER_AWAY_FROM_MAP, kNone, kNone, column, row}, cellIndex,
                   platform::format("%1 in %2, ", static_cast<int>(found.value), found.layer) +
                       describeCell(world, column, row));
            break;
        }
    });
}

void MovementFrameCheck::countWrecks(const World& world)
{
    std::set<int> notDown;
    for (const auto& plane : world.aircraft) {
        if (!isWreck(*plane))
            notDown.insert(plane->id);
        else if (notDown_.count(plane->id) != 0)
            ++sightings_.wrecksDown;
    }
    notDown_ = std::move(notDown);
}

int MovementFrameCheck::episodes(Rule rule) const
{
    return static_cast<int>(
        std::count_if(episodes_.begin(), episodes_.end(), [rule](const Episode& e) { return e.rule == rule; }));
}

std::string MovementFrameCheck::episodesOf(Rule rule, int most) const
{
    std::string text;
    int shown = 0;
    for (const Episode& episode : episodes_) {
        if (episode.rule != rule)
            continue;
        if (shown++ == most) {
            text += platform::format("  ... and %1 more\n", episodes(rule) - most);
            break;
        }
        text += platform::format("  [%1 frames] %2\n", episode.lastFrame - episode.firstFrame + 1, episode.what);
    }
    return text;
}

std::string MovementFrameCheck::report() const
{
    std::string text = platform::format("%1 frames watched, %2 unit-frames, %3 path searches of units\n", frame_,
                                        unitFrames_, searches_);
    for (int rule = 0; rule < RULE_COUNT; ++rule) {
        std::set<int> subjects;
        for (const Episode& episode : episodes_) {
            if (episode.rule == rule)
                subjects.insert(episode.subject);
        }
        text += platform::format("%1: %2 breaches in %3 episodes of %4 %5\n", kRuleNames[rule], breaches_[rule],
                                 episodes(static_cast<Rule>(rule)), static_cast<int>(subjects.size()),
                                 isAboutCells(rule) ? "cells" : "units");
    }
    const Sightings& s = sightings_;
    text += platform::format("seen: %1 third cells taken by a halt, %2 drives back into the own cell, %3 immobilised "
                             "units set down at the reach, %4 units leaving play in a third cell, %5 mines gone off "
                             "(%6 of them at no staged unit), %7 vehicles stopped for good by the game's own roll "
                             "(%8 of them bogged down, the others by an anti-tank obstacle)\n",
                             s.thirdCellTakes, s.driveBacks, s.setDowns, s.leftPlayInThirdCell, s.minesGoneOff,
                             s.minesGoneOffUnstaged, s.stoppedForGood, s.bogged);
    text += platform::format("aircraft come down: %1 wrecks\n", s.wrecksDown);
    text += platform::format("mine hits: %1 asked for, %2 found (%3 of them on a vehicle stopped before, by the roll "
                             "resolved and its hit handed on); nested hazards: %4 arrivals in a mined cell that set a mine off, halted on "
                             "into the next node in the frame or right after it, %5 mines set off by a halt after "
                             "the frame-end resolution (%6 of them after the unit's own hazard was resolved), %7 by "
                             "the orders before a frame\n",
                             s.mineHitsAsked, s.mineHitsFound, s.mineHitsOnStoppedVehicles,
                             s.minedArrivalsHaltedOnward, s.minesSetOffAfterTheFrameEnd,
                             s.minesSetOffAfterAResolution, s.minesSetOffByOrders);
    text += platform::format("stagings that took: %1 player's stops into the mined cell (%2 mines they set off hit), "
                             "%3 staged boggings resolved into the mined cell (%4 mines their halts set off hit), "
                             "%5 staged arrivals halted on into the next node (%6 mines they set off hit)\n",
                             s.playersStopsIntoMinedCells, s.mineHitsAfterPlayersStops, s.stagedBoggingsResolved,
                             s.mineHitsAfterStagedBoggings, s.stagedArrivalsHaltedOnward,
                             s.mineHitsAfterStagedArrivals);
    return text;
}
