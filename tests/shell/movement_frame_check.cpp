// The rules of movement checked after every frame of a battle: cells held once, units at rest in the cell they hold, no drive into a held cell, no search in consecutive frames, no unit a save's load would refuse.
#include "shell/movement_frame_check.h"

#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/text.h"
#include "screen/unit_kind.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kNone = -1;

const std::array<const char*, MovementFrameCheck::RULE_COUNT> kRuleNames{
    "cell held by two units",
    "at rest outside the cell it holds by more than the arrival reach",
    "driving into a cell another unit holds",
    "searching its path in consecutive frames",
    "a unit record the load would refuse",
};

using Cell = std::pair<int, int>;

struct Hold {
    const Unit* unit;
    bool drivesTo;  // else it stands on the cell
};

bool isCarried(const Unit& unit) { return unit.side == SIDE_A_PASSENGER || unit.side == SIDE_B_PASSENGER; }

// A vehicle its crew left stays in the way on its cell.
bool isAbandonedVehicle(const Unit& unit)
{
    return !unit.standsOnMap() && !isCarried(unit) && unit.isVehicle && unit.moraleState == MORALE_ROUTED;
}

bool holdsCells(const Unit& unit) { return unit.standsOnMap() || isAbandonedVehicle(unit); }

bool drivesToAnotherCell(const Unit& unit)
{
    return unit.standsOnMap() && (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY);
}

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

}  // namespace

void MovementFrameCheck::beforeFrame(const World& world, bool stopOrdered)
{
    stopOrdered_ = stopOrdered;
    searchesBefore_.clear();
    for (const auto& unit : world.units)
        searchesBefore_[unit->id] = searchesOf(world, *unit);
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
            SavedFieldCheck check(world, "battle.sav", "a unit");
            unit.checkMainRecord(world, *type, check);
        } catch (const SavedBattleError& error) {
            breach(RECORD_REFUSED, {RECORD_REFUSED, unit.id, kNone, kNone, kNone},
                   platform::format("%1, %2; %3", error.message, when, describe(world, unit)));
        }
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

void MovementFrameCheck::breach(Rule rule, EpisodeKey key, const std::string& what)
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
    episodes_.push_back({rule, std::get<1>(key), frame_, frame_, when + what});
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
                breach(CELL_HELD_TWICE, {CELL_HELD_TWICE, first, second, cell.first, cell.second},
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
        const bool atRest = !unit.moving || unit.immobilised || isAbandonedVehicle(unit);
        if (atRest && outsideHeldCells(unit) > kArrivalReach) {
            const auto around = holders.find({cellIndexOf(unit.posX), cellIndexOf(unit.posY)});
            std::string stoodIn = "the cell it stands in is held by nobody else";
            if (around != holders.end()) {
                for (const Hold& hold : around->second) {
                    if (hold.unit != &unit)
                        stoodIn = "the cell it stands in is held by another, " + describeHolder(world, hold);
                }
            }
            breach(RESTS_OUTSIDE_ITS_CELL, {RESTS_OUTSIDE_ITS_CELL, unit.id, kNone, kNone, kNone},
                   describe(world, unit) + "; " + halted(unit) + "; " + stoodIn);
        }
        if (!drivesToAnotherCell(unit))
            continue;
        for (const Hold& hold : holders.at({unit.pathCellX, unit.pathCellY})) {
            if (hold.unit == &unit)
                continue;
            breach(DRIVES_INTO_HELD_CELL,
                   {DRIVES_INTO_HELD_CELL, unit.id, hold.unit->id, unit.pathCellX, unit.pathCellY},
                   describe(world, unit) + "; its path cell held by another, " + describeHolder(world, hold));
        }
    }

    checkRecords(world, "after the frame");

    std::map<int, Seen> now;
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        const auto before = searchesBefore_.find(unit.id);
        const std::uint32_t searches = searchesOf(world, unit);
        const std::uint32_t inFrame = before == searchesBefore_.end() ? 0 : searches - before->second;
        searches_ += inFrame;
        const auto was = seen_.find(unit.id);
        if (inFrame > 0 && was != seen_.end() && was->second.searchedInFrame)
            breach(SEARCHES_EVERY_FRAME, {SEARCHES_EVERY_FRAME, unit.id, kNone, kNone, kNone},
                   describe(world, unit) + platform::format("; %1 searches in this frame, %2 failed in a row",
                                                            inFrame, unit.pathFailures));
        now[unit.id] = {unit.moving != 0, unit.standsOnMap(), isCarried(unit), unit.immobilised != 0,
                        unit.moraleState, unit.cellX, unit.cellY, unit.pathCellX, unit.pathCellY, inFrame > 0};
    }
    seen_ = std::move(now);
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
        std::set<int> units;
        for (const Episode& episode : episodes_) {
            if (episode.rule == rule)
                units.insert(episode.unitId);
        }
        text += platform::format("%1: %2 breaches in %3 episodes of %4 units\n", kRuleNames[rule], breaches_[rule],
                                 episodes(static_cast<Rule>(rule)), static_cast<int>(units.size()));
    }
    return text;
}
