// The rules between the occupancy layers, the map and what holds the cells: the bytes, the terrain's layers against the map, the held cells, and each side's closures against the terrain's.
#include "terrain/occupancy_rules.h"

#include "firesupport/aircraft.h"
#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ByteLayer = GridLayer<std::uint8_t>;

struct NamedLayer {
    ByteLayer World::*layer;
    const char* name;
};

constexpr NamedLayer kOccupiedA{&World::occupiedA, "side A's occupied layer"};
constexpr NamedLayer kBlockedA{&World::blockedA, "side A's blocked layer"};
constexpr NamedLayer kOccupiedB{&World::occupiedB, "side B's occupied layer"};
constexpr NamedLayer kBlockedB{&World::blockedB, "side B's blocked layer"};
constexpr NamedLayer kOccupiedAny{&World::occupiedAny, "the terrain's occupied layer"};
constexpr NamedLayer kBlockedAny{&World::blockedAny, "the terrain's blocked layer"};

// Every byte layer the battle file stores (World::byteLayers): the game keeps each to 0
// or 1, the computer's route layer to 0.
constexpr std::array<NamedLayer, 7> kByteLayers{
    {kOccupiedA, kBlockedA, kOccupiedB, kBlockedB, {&World::aiMarks, "the computer's route layer"}, kOccupiedAny,
     kBlockedAny}};
static_assert(kByteLayers.size() == std::tuple_size_v<decltype(std::declval<World&>().byteLayers())>);

// A side's pair of layers, or the terrain's.
struct LayerPair {
    NamedLayer occupied;
    NamedLayer blocked;
};

LayerPair pairOf(int side)
{
    if (side == SIDE_A)
        return {kOccupiedA, kBlockedA};
    if (side == SIDE_B)
        return {kOccupiedB, kBlockedB};
    return {kOccupiedAny, kBlockedAny};
}

constexpr std::uint8_t kOpen = 0;
constexpr std::uint8_t kClosed = 1;

// The index of a cell in a byte layer's elements, which run column by column.
std::size_t indexOf(const World& world, int column, int row)
{
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(world.occupiedAny.innerCount()) +
           static_cast<std::size_t>(row);
}

OccupancyBreach breachAt(OccupancyBreach::Kind kind, int column, int row, const NamedLayer& layer, int side,
                         std::uint8_t value)
{
    return {kind, column, row, layer.name, side, value, nullptr, CellHold::standsOn};
}

void findBytesNotOpenOrClosed(const World& world, const std::function<void(const OccupancyBreach&)>& found)
{
    const int rows = world.occupiedAny.innerCount();
    for (const NamedLayer& named : kByteLayers) {
        const std::vector<std::uint8_t>& bytes = (world.*named.layer).elements();
        // Most layers hold no stray byte: one pass over them all first.
        std::uint8_t any = 0;
        for (const std::uint8_t byte : bytes)
            any |= byte;
        if ((any & ~kClosed) == 0)
            continue;
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            if (bytes[index] > kClosed)
                found(breachAt(OccupancyBreach::BYTE_NOT_OPEN_OR_CLOSED, static_cast<int>(index) / rows,
                               static_cast<int>(index) % rows, named, SIDE_NONE, bytes[index]));
        }
    }
}

// The terrain's layers are the set-up's marks of the map (markTerrainLayers), which nothing
// changes after. Each side's layers are held to them: a byte away from the map would have
// every later save refused once a unit let go of the cell.
void findTerrainLayersAwayFromTheMap(const World& world, const MapTerrainLayers& ofTheMap,
                                     const std::function<void(const OccupancyBreach&)>& found)
{
    const ByteLayer& occupied = ofTheMap.occupied;
    const ByteLayer& blocked = ofTheMap.blocked;
    const LayerPair terrain = pairOf(SIDE_NONE);
    const auto& occupiedAny = (world.*terrain.occupied.layer).elements();
    const auto& blockedAny = (world.*terrain.blocked.layer).elements();
    if (occupied.elements() == occupiedAny && blocked.elements() == blockedAny)
        return;
    const int rows = world.occupiedAny.innerCount();
    for (std::size_t index = 0; index < occupiedAny.size(); ++index) {
        const bool occupiedAway = occupiedAny[index] != occupied.elements()[index];
        if (!occupiedAway && blockedAny[index] == blocked.elements()[index])
            continue;
        const NamedLayer& named = occupiedAway ? terrain.occupied : terrain.blocked;
        found(breachAt(OccupancyBreach::TERRAIN_LAYER_AWAY_FROM_MAP, static_cast<int>(index) / rows,
                       static_cast<int>(index) % rows, named, SIDE_NONE,
                       occupiedAway ? occupiedAny[index] : blockedAny[index]));
    }
}

// Every cell a unit holds, and how: on the map the one it stands on and the one it drives
// to, a hull the one it lies on.
template <class Visit>
void forEachCellHeldByAUnit(const World& world, Visit&& visit)
{
    for (const auto& owned : world.units) {
        const Unit& unit = *owned;
        if (!holdsCells(unit))
            continue;
        visit(unit, unit.cellX, unit.cellY, unit.isAbandonedHull() ? CellHold::liesOn : CellHold::standsOn);
        if (drivesToAnotherCell(unit))
            visit(unit, unit.pathCellX, unit.pathCellY, CellHold::drivesTo);
    }
}

// The game never puts a unit where the terrain closes the cell to it: not beside a bridge,
// nor a vehicle or a unit that cannot move into a building. Each unit is held to the
// terrain's layer its own placings and moves read (readsBlockedLayer). A unit there would
// open that closure once it let go.
void findUnitsOnTerrainClosures(const World& world, const std::function<void(const OccupancyBreach&)>& found)
{
    const LayerPair terrain = pairOf(SIDE_NONE);
    forEachCellHeldByAUnit(world, [&](const Unit& unit, int column, int row, CellHold hold) {
        if (!isOnMap(world, column, row))
            return;
        const NamedLayer& named = readsBlockedLayer(unit) ? terrain.blocked : terrain.occupied;
        if ((world.*named.layer)[column][row] == kOpen)
            return;
        OccupancyBreach breach = breachAt(OccupancyBreach::UNIT_ON_TERRAIN_CLOSURE, column, row, named, SIDE_NONE,
                                          kClosed);
        breach.unit = &unit;
        breach.hold = hold;
        found(breach);
    });
}

// Its own side's layer always shows what a unit holds: its side's units and searches keep
// off it. A hull shows in both sides' layers for good.
void findHeldCellsOpen(const World& world, const std::function<void(const OccupancyBreach&)>& found)
{
    forEachCellHeldByAUnit(world, [&](const Unit& unit, int column, int row, CellHold hold) {
        if (!isOnMap(world, column, row))
            return;
        for (const int side : {SIDE_A, SIDE_B}) {
            if (side != unit.side && !unit.isAbandonedHull())
                continue;
            const LayerPair layers = pairOf(side);
            for (const NamedLayer& named : {layers.occupied, layers.blocked}) {
                if ((world.*named.layer)[column][row] != kOpen)
                    continue;
                OccupancyBreach breach = breachAt(OccupancyBreach::HELD_CELL_OPEN, column, row, named, side, kOpen);
                breach.unit = &unit;
                breach.hold = hold;
                found(breach);
                break;
            }
        }
    });
}

// Every cell something holds: a unit or a hull (forEachCellHeldByAUnit), and an aircraft's
// wreck the one it came down in.
std::vector<std::uint8_t> heldCells(const World& world)
{
    std::vector<std::uint8_t> held(world.occupiedAny.elements().size(), 0);
    const auto hold = [&](int column, int row) {
        if (isOnMap(world, column, row))
            held[indexOf(world, column, row)] = 1;
    };
    forEachCellHeldByAUnit(world, [&](const Unit&, int column, int row, CellHold) { hold(column, row); });
    for (const auto& plane : world.aircraft) {
        if (plane->crashed)
            hold(plane->cellX, plane->cellY);
    }
    return held;
}

// A byte of a side's layer away from the terrain's: closed, something must hold the cell
// (the side's own units, an enemy it sees or saw there, a hull or a wreck); open, a unit
// let go of a cell the terrain keeps closed.
void findClosuresAgainstTheTerrain(const World& world, const std::function<void(const OccupancyBreach&)>& found)
{
    const std::vector<std::uint8_t> held = heldCells(world);
    const int rows = world.occupiedAny.innerCount();
    const LayerPair terrain = pairOf(SIDE_NONE);
    const auto& occupiedAny = (world.*terrain.occupied.layer).elements();
    const auto& blockedAny = (world.*terrain.blocked.layer).elements();
    for (const int side : {SIDE_A, SIDE_B}) {
        const LayerPair layers = pairOf(side);
        const auto& occupied = (world.*layers.occupied.layer).elements();
        const auto& blocked = (world.*layers.blocked.layer).elements();
        for (std::size_t index = 0; index < held.size(); ++index) {
            if (occupied[index] == occupiedAny[index] && blocked[index] == blockedAny[index])
                continue;
            const int column = static_cast<int>(index) / rows;
            const int row = static_cast<int>(index) % rows;
            const bool occupiedOpened = occupied[index] == kOpen && occupiedAny[index] != kOpen;
            const bool blockedOpened = blocked[index] == kOpen && blockedAny[index] != kOpen;
            if (occupiedOpened || blockedOpened) {
                const NamedLayer& named = occupiedOpened ? layers.occupied : layers.blocked;
                found(breachAt(OccupancyBreach::TERRAIN_CLOSURE_OPENED, column, row, named, side, kOpen));
            }
            const bool occupiedClosed = occupied[index] != kOpen && occupiedAny[index] == kOpen;
            const bool blockedClosed = blocked[index] != kOpen && blockedAny[index] == kOpen;
            if ((occupiedClosed || blockedClosed) && held[index] == 0) {
                const NamedLayer& named = occupiedClosed ? layers.occupied : layers.blocked;
                found(breachAt(OccupancyBreach::CLOSED_CELL_UNHELD, column, row, named, side,
                               (world.*named.layer)[column][row]));
            }
        }
    }
}

const char* holdWords(CellHold hold)
{
    switch (hold) {
    case CellHold::drivesTo: return "drives to";
    case CellHold::liesOn: return "lies abandoned on";
    case CellHold::standsOn: break;
    }
    return "stands on";
}

}  // namespace

MapTerrainLayers markMapTerrainLayers(const World& world)
{
    MapTerrainLayers layers;
    markTerrainLayers(world, layers.occupied, layers.blocked);
    return layers;
}

void findOccupancyBreaches(const World& world, const std::function<void(const OccupancyBreach&)>& found)
{
    if (world.occupiedAny.empty())
        return;
    findOccupancyBreaches(world, markMapTerrainLayers(world), found);
}

void findOccupancyBreaches(const World& world, const MapTerrainLayers& ofTheMap,
                           const std::function<void(const OccupancyBreach&)>& found)
{
    if (world.occupiedAny.empty())
        return;
    findBytesNotOpenOrClosed(world, found);
    findTerrainLayersAwayFromTheMap(world, ofTheMap, found);
    findUnitsOnTerrainClosures(world, found);
    findHeldCellsOpen(world, found);
    findClosuresAgainstTheTerrain(world, found);
}

std::string occupancyBreachText(const OccupancyBreach& breach)
{
    const std::string cell = platform::format("cell (%1, %2)", breach.column, breach.row);
    switch (breach.kind) {
    case OccupancyBreach::BYTE_NOT_OPEN_OR_CLOSED:
        return platform::format("%1 holds %2 in %3, which holds only 0 or 1", cell, breach.value, breach.layer);
    case OccupancyBreach::HELD_CELL_OPEN:
        return platform::format("%1, which unit %2 %3, is open in %4", cell, breach.unit->id, holdWords(breach.hold),
                                breach.layer);
    case OccupancyBreach::UNIT_ON_TERRAIN_CLOSURE:
        return platform::format("%1, which unit %2 %3, is closed in %4", cell, breach.unit->id,
                                holdWords(breach.hold), breach.layer);
    case OccupancyBreach::CLOSED_CELL_UNHELD:
        return platform::format("%1 is closed in %2 with no unit, hull or wreck holding it", cell, breach.layer);
    case OccupancyBreach::TERRAIN_CLOSURE_OPENED:
        return platform::format("%1, which the terrain closes, is open in %2", cell, breach.layer);
    case OccupancyBreach::TERRAIN_LAYER_AWAY_FROM_MAP:
        return breach.value == kOpen
                   ? platform::format("%1 is open in %2, where the map's terrain closes it", cell, breach.layer)
                   : platform::format("%1 is closed in %2, where the map's terrain leaves it open", cell, breach.layer);
    }
    return cell;
}
