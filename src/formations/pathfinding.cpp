#include "formations/pathfinding.h"

#include "formations/formation.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cstdlib>

// A grid A* over the cells with a binary heap of open items. Which cells are open or
// closed in this search is told by a stamp per cell that changes with every search, so
// nothing is cleared between searches and nothing is allocated but a longer node list.
// The search ends as soon as the target is put on the open list: the route is good, not
// always the cheapest.

namespace {

constexpr int STRAIGHT_STEP_COST = 10;
constexpr int DIAGONAL_STEP_COST = 14;
constexpr int HAZARD_PATH_COST = 333;  // a known contamination or a fire
constexpr int STAMP_LIMIT = 1000000;
constexpr int FIRST_STAMP = 10;
constexpr int TERRAIN_TABLES_PER_GROUP = 6;
constexpr float RETRY_AFTER_FAILURE = 5.0f;  // seconds

enum class SearchMode { battle, staticLayers, planning };

// The side whose knowledge and layers the search uses: SIDE_A, SIDE_B or SIDE_NONE.
int sideClassOf(int side)
{
    if (side == SIDE_A || side == SIDE_A_PASSENGER)
        return SIDE_A;
    if (side == SIDE_B || side == SIDE_B_PASSENGER)
        return SIDE_B;
    return SIDE_NONE;
}

int terrainTableFor(const PathRequest& request)
{
    int table = 0;
    if (request.pathType == PATH_QUICKEST)
        table = 2;
    else if (request.pathType == PATH_COVERED)
        table = 4;
    if (request.reducedWeight)
        ++table;
    return table + (request.isVehicle ? TERRAIN_TABLES_PER_GROUP : 0);
}

SearchMode searchModeFor(const PathRequest& request)
{
    if (request.planning)
        return SearchMode::planning;
    return request.staticLayers ? SearchMode::staticLayers : SearchMode::battle;
}

const GridLayer<std::uint8_t>& walkLayerFor(const World& world, const PathRequest& request, SearchMode mode)
{
    switch (mode) {
    case SearchMode::planning: return world.aiMarks;
    case SearchMode::staticLayers: return request.isVehicle ? world.blockedAny : world.occupiedAny;
    case SearchMode::battle: break;
    }
    if (sideClassOf(request.side) == SIDE_A)
        return request.isVehicle ? world.blockedA : world.occupiedA;
    return request.isVehicle ? world.blockedB : world.occupiedB;
}

bool pathSlotHeld(const World& world, int slot)
{
    if (slot < 0)
        return false;
    const std::size_t index = static_cast<std::size_t>(slot);
    return index < world.pathStatus.size() && index < world.pathNodes.size() && index < world.pathTargetX.size() &&
           index < world.pathTargetY.size() && index < world.pathLength.size() && index < world.pathNodeIndex.size();
}

// Nodes the slot really holds: its length, but never more than its node list.
int heldLength(const World& world, std::size_t index)
{
    return std::min<int>(world.pathLength[index], static_cast<int>(world.pathNodes[index].size() / 2));
}

// Column (axis 0) or row (axis 1) of a node; a node beyond either end of the path gives
// the nearest end, a slot without nodes the cell it steers to.
int nodeCoordinate(const World& world, int slot, int node, int axis)
{
    if (!pathSlotHeld(world, slot))
        return 0;
    const std::size_t index = static_cast<std::size_t>(slot);
    const int length = heldLength(world, index);
    if (length <= 0)
        return axis == 0 ? world.pathTargetX[index] : world.pathTargetY[index];
    return world.pathNodes[index][2 * static_cast<std::size_t>(std::clamp(node, 1, length) - 1) +
                                  static_cast<std::size_t>(axis)];
}

class PathSearch {
public:
    PathSearch(World& world, const PathRequest& request)
        : world_(world),
          request_(request),
          mode_(searchModeFor(request)),
          walkLayer_(walkLayerFor(world, request, mode_)),
          terrainCosts_(world.terrainCostTables[static_cast<std::size_t>(terrainTableFor(request))]),
          routeCosts_(request.alternateGrid ? world.aiPathCostsB : world.aiPathCostsA),
          sideClass_(sideClassOf(request.side)),
          slot_(static_cast<std::size_t>(request.slot)),
          mapWidth_(world.cells.innerCount()),
          mapHeight_(world.cells.outerCount())
    {
        const int divisor = world.pathGridDivisor > 0 ? world.pathGridDivisor : 1;
        startColumn_ = request.startColumn / divisor;
        startRow_ = request.startRow / divisor;
        targetColumn_ = request.targetColumn / divisor;
        targetRow_ = request.targetRow / divisor;
    }

    int run()
    {
        if (!onMap(startColumn_, startRow_) || !onMap(targetColumn_, targetRow_) ||
            closedInWalkLayer(targetColumn_, targetRow_)) {
            world_.pathTargetX[slot_] = request_.startColumn;
            world_.pathTargetY[slot_] = request_.startRow;
            return PATHSTATUS_NOT_STARTED;
        }
        takeNewStamps();
        world_.pathLength[slot_] = 0;
        world_.pathNodeIndex[slot_] = 0;
        world_.pathGCost[startColumn_][startRow_] = 0;
        heapSize_ = 1;
        world_.pathOpenX[1] = startColumn_;
        world_.pathOpenY[1] = startRow_;
        place(1, 1);
        itemCount_ = 0;
        for (;;) {
            const int parent = takeRoot();
            expand(world_.pathOpenX[static_cast<std::size_t>(parent)], world_.pathOpenY[static_cast<std::size_t>(parent)]);
            if (world_.pathListState[targetColumn_][targetRow_] == openStamp_) {
                writeNodes();
                world_.advancePath(request_.slot, request_.startColumn, request_.startRow);
                return PATHSTATUS_FOUND;
            }
            if (heapSize_ == 0)
                return PATHSTATUS_NOT_STARTED;
        }
    }

private:
    bool closedInWalkLayer(int column, int row) const { return walkLayer_[column][row] != 0; }

    bool onMap(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < mapWidth_ && row < mapHeight_;
    }

    void takeNewStamps()
    {
        // A mark below the first (a World without its start-up constants, a damaged save)
        // could meet the zeros of a fresh grid: start again as on a wrap.
        if (world_.pathSearchMark > STAMP_LIMIT || world_.pathSearchMark < FIRST_STAMP) {
            world_.pathListState.fill(0);
            world_.pathSearchMark = FIRST_STAMP;
        }
        world_.pathSearchMark += 2;
        closedStamp_ = world_.pathSearchMark;
        openStamp_ = closedStamp_ - 1;
    }

    int itemAt(int position) const { return world_.pathOpenHeap[static_cast<std::size_t>(position)]; }

    int fCost(int position) const { return world_.pathFCost[static_cast<std::size_t>(itemAt(position))]; }

    // Puts the item at the heap position and notes the position at the item's cell, so an
    // improved cell is found in the heap without a scan.
    void place(int position, int item)
    {
        world_.pathOpenHeap[static_cast<std::size_t>(position)] = item;
        world_.pathHeapPosition[world_.pathOpenX[static_cast<std::size_t>(item)]]
                               [world_.pathOpenY[static_cast<std::size_t>(item)]] = position;
    }

    void swapPositions(int a, int b)
    {
        const int itemA = itemAt(a);
        place(a, itemAt(b));
        place(b, itemA);
    }

    // Closes the cheapest open item and returns its number.
    int takeRoot()
    {
        const int item = itemAt(1);
        world_.pathListState[world_.pathOpenX[static_cast<std::size_t>(item)]]
                            [world_.pathOpenY[static_cast<std::size_t>(item)]] = closedStamp_;
        place(1, itemAt(heapSize_));
        --heapSize_;
        siftDown(1);
        return item;
    }

    void siftDown(int position)
    {
        for (;;) {
            const int left = 2 * position;
            int choice = position;
            if (left + 1 <= heapSize_) {
                if (fCost(position) >= fCost(left))
                    choice = left;
                if (fCost(choice) >= fCost(left + 1))
                    choice = left + 1;
            } else if (left <= heapSize_ && fCost(position) >= fCost(left)) {
                choice = left;
            }
            if (choice == position)
                return;
            swapPositions(position, choice);
            position = choice;
        }
    }

    // A new item rises past parents of equal cost, an improved one stays below them.
    void siftUp(int position, bool tiesRise)
    {
        while (position > 1) {
            const int parent = position / 2;
            const bool rises = tiesRise ? fCost(position) <= fCost(parent) : fCost(position) < fCost(parent);
            if (!rises)
                return;
            swapPositions(position, parent);
            position = parent;
        }
    }

    void expand(int parentColumn, int parentRow)
    {
        const int parentG = world_.pathGCost[parentColumn][parentRow];
        for (int row = parentRow - 1; row <= parentRow + 1; ++row) {
            for (int column = parentColumn - 1; column <= parentColumn + 1; ++column) {
                if (!onMap(column, row) || world_.pathListState[column][row] == closedStamp_ ||
                    closedInWalkLayer(column, row))
                    continue;
                const int step = (column != parentColumn && row != parentRow) ? DIAGONAL_STEP_COST : STRAIGHT_STEP_COST;
                const int g = parentG + step + cellCost(column, row);
                if (world_.pathListState[column][row] != openStamp_)
                    open(column, row, g, parentColumn, parentRow);
                else if (g < world_.pathGCost[column][row])
                    improve(column, row, g, parentColumn, parentRow);
            }
        }
    }

    void setParent(int column, int row, int g, int parentColumn, int parentRow)
    {
        world_.pathParentX[column][row] = parentColumn;
        world_.pathParentY[column][row] = parentRow;
        world_.pathGCost[column][row] = g;
    }

    void open(int column, int row, int g, int parentColumn, int parentRow)
    {
        const int item = ++itemCount_;
        const std::size_t index = static_cast<std::size_t>(item);
        ++heapSize_;
        world_.pathOpenX[index] = column;
        world_.pathOpenY[index] = row;
        place(heapSize_, item);
        setParent(column, row, g, parentColumn, parentRow);
        world_.pathHCost[index] =
            STRAIGHT_STEP_COST * (std::abs(column - targetColumn_) + std::abs(row - targetRow_));
        world_.pathFCost[index] = g + world_.pathHCost[index];
        siftUp(heapSize_, true);
        world_.pathListState[column][row] = openStamp_;
    }

    void improve(int column, int row, int g, int parentColumn, int parentRow)
    {
        setParent(column, row, g, parentColumn, parentRow);
        const int position = world_.pathHeapPosition[column][row];
        const std::size_t item = static_cast<std::size_t>(itemAt(position));
        world_.pathFCost[item] = g + world_.pathHCost[item];
        siftUp(position, false);
    }

    int cellCost(int column, int row) const
    {
        if (mode_ == SearchMode::planning)
            return routeCosts_[column][row];
        int cost = terrainCosts_[world_.cells[row][column].terrain];
        if (mode_ == SearchMode::battle || sideClass_ != SIDE_NONE)
            cost += hazardCost(column, row) + obstacleCost(column, row);
        return cost;
    }

    int hazardCost(int column, int row) const
    {
        const MapCell& cell = world_.cells[row][column];
        if ((cell.contamination && isKnownContaminated(world_, column, row, sideClass_)) || cell.fire)
            return HAZARD_PATH_COST;
        return 0;
    }

    // Only an obstacle the side knows and that stops this mover costs anything: it is a
    // detour's worth, not a wall, so a minefield on the only way is still crossed.
    int obstacleCost(int column, int row) const
    {
        const Obstacle* obstacle = world_.cells[row][column].obstacle;
        if (!obstacle || request_.ignoresObstacles ||
            knownObstacleLevel(world_, column, row, sideClass_, request_.isVehicle) != 2)
            return 0;
        return world_.obstaclePathCost[obstacle->type];
    }

    void stepToParent(int& column, int& row) const
    {
        const int parentColumn = world_.pathParentX[column][row];
        row = world_.pathParentY[column][row];
        column = parentColumn;
    }

    // The path from the first step after the start to the target, in travel order.
    void writeNodes()
    {
        int count = 0;
        for (int column = targetColumn_, row = targetRow_; column != startColumn_ || row != startRow_;
             stepToParent(column, row))
            ++count;
        std::vector<std::int32_t>& nodes = world_.pathNodes[slot_];
        nodes.resize(2 * static_cast<std::size_t>(count));
        int column = targetColumn_;
        int row = targetRow_;
        for (std::size_t node = static_cast<std::size_t>(count); node >= 1; --node, stepToParent(column, row)) {
            nodes[2 * node - 2] = column;
            nodes[2 * node - 1] = row;
        }
        world_.pathLength[slot_] = count;
    }

    World& world_;
    const PathRequest& request_;
    SearchMode mode_;
    const GridLayer<std::uint8_t>& walkLayer_;
    const std::array<std::int32_t, TERRAIN_CODE_COUNT>& terrainCosts_;
    const GridLayer<std::int32_t>& routeCosts_;
    int sideClass_;
    std::size_t slot_;
    int mapWidth_;
    int mapHeight_;
    int startColumn_ = 0;
    int startRow_ = 0;
    int targetColumn_ = 0;
    int targetRow_ = 0;
    int closedStamp_ = 0;
    int openStamp_ = 0;
    int heapSize_ = 0;
    int itemCount_ = 0;
};

// The unit's own path type, covered ground while it retreats; a member following its
// formation takes the formation's, and the quickest way in road march.
int unitPathType(const Unit& unit)
{
    int pathType = unit.moraleState == MORALE_RETREATING ? PATH_COVERED : unit.pathType;
    if (unit.formation && unit.followsFormation)
        pathType = unit.formation->shape == FORMATION_MARCH ? PATH_QUICKEST : unit.formation->pathType;
    return pathType;
}

void setOwnCellOccupancy(World& world, const Unit& unit, std::uint8_t value)
{
    const bool seenByOtherSide = unit.side == SIDE_A ? unit.visibleToSideB != 0 : unit.visibleToSideA != 0;
    updateCellOccupancy(world, unit.cellX, unit.cellY, value, unit.side, seenByOtherSide, unit.isVehicle != 0);
}

}  // namespace

int unitPathSlot(const World& world, int unitId)
{
    if (unitId < 0 || unitId > PATH_SLOT_LIMIT)
        return -1;
    if (unitId < PATH_SLOT_MARCH)
        return unitId;
    return unitId + world.pathSlotCount - PATH_SLOT_MARCH + 1;
}

void World::holdPathSlot(int slot)
{
    if (slot < 0 || slot > PATH_SLOT_LIMIT + pathSlotCount || pathSlotHeld(*this, slot))
        return;
    const std::size_t needed = static_cast<std::size_t>(slot) + 1;
    for (std::vector<std::int32_t>* list : {&pathTargetX, &pathTargetY, &pathLength, &pathNodeIndex})
        list->resize(std::max(list->size(), needed), 0);
    pathStatus.resize(std::max(pathStatus.size(), needed), PATHSTATUS_NOT_STARTED);
    pathNodes.resize(std::max(pathNodes.size(), needed), std::vector<std::int32_t>(1, 0));
}

int World::findPath(const PathRequest& request)
{
    // Without the path lists of this map (no battle set up) there is nothing to search.
    if (!pathSlotHeld(*this, request.slot) || pathHeapPosition.outerCount() != cells.innerCount() ||
        pathHeapPosition.innerCount() != cells.outerCount())
        return PATHSTATUS_NOT_STARTED;
    return PathSearch(*this, request).run();
}

void World::advancePath(int slot, int column, int row)
{
    if (!pathSlotHeld(*this, slot))
        return;
    const std::size_t index = static_cast<std::size_t>(slot);
    const int length = heldLength(*this, index);
    if (pathStatus[index] != PATHSTATUS_FOUND || length <= 0) {
        pathTargetX[index] = column;
        pathTargetY[index] = row;
        return;
    }
    int& location = pathNodeIndex[index];
    location = std::clamp(location, 0, length);
    if (location < length && (location == 0 || (column == pathTargetX[index] && row == pathTargetY[index])))
        ++location;
    pathTargetX[index] = pathNodeX(slot, location);
    pathTargetY[index] = pathNodeY(slot, location);
    if (location == length && column == pathTargetX[index] && row == pathTargetY[index])
        pathStatus[index] = PATHSTATUS_NONE;
}

int World::pathNodeX(int slot, int node) const
{
    return nodeCoordinate(*this, slot, node, 0);
}

int World::pathNodeY(int slot, int node) const
{
    return nodeCoordinate(*this, slot, node, 1);
}

bool World::requestUnitPath(Unit& unit, int column, int row, bool repeat)
{
    const int slot = unitPathSlot(*this, unit.id);
    holdPathSlot(slot);
    if (!pathSlotHeld(*this, slot))
        return false;
    const std::size_t index = static_cast<std::size_t>(slot);
    unit.destX = column;
    unit.destY = row;
    if (unit.cellX == column && unit.cellY == row) {
        if (unit.moveOrder == ORDER_UNLOAD)
            unit.unloadAtDestination();
        pathTargetX[index] = unit.pathCellX;
        pathTargetY[index] = unit.pathCellY;
        pathStatus[index] = PATHSTATUS_NOT_STARTED;
        unit.pathRetryTimer = 0.0f;
        unit.pathFailures = 0;
        return true;
    }

    const bool marching = unit.formation && unit.formation->shape == FORMATION_MARCH;
    PathRequest request;
    request.side = unit.side;
    request.slot = slot;
    request.startColumn = unit.pathCellX;
    request.startRow = unit.pathCellY;
    request.targetColumn = column;
    request.targetRow = row;
    request.isVehicle = unit.isVehicle != 0;
    request.reducedWeight = unit.formationPaced && !marching;
    request.ignoresObstacles = unit.ignoresObstacles != 0;
    request.staticLayers = marching && unit.formationPaced && unit.followsFormation && unit.pathFailures == 0 && !repeat;
    request.pathType = unitPathType(unit);

    // While it drives to its path cell the unit still holds the cell it left, which must
    // not close the way back through it.
    const bool liftOwnCell =
        (unit.side == SIDE_A || unit.side == SIDE_B) && (unit.cellX != unit.pathCellX || unit.cellY != unit.pathCellY);
    if (liftOwnCell)
        setOwnCellOccupancy(*this, unit, 0);
    pathStatus[index] = findPath(request);
    if (liftOwnCell)
        setOwnCellOccupancy(*this, unit, 1);

    if (pathStatus[index] == PATHSTATUS_FOUND) {
        unit.pathFailures = 0;
        unit.pathRetryTimer = 0.0f;
        return true;
    }
    ++unit.pathFailures;
    unit.pathRetryTimer = RETRY_AFTER_FAILURE;
    return false;
}

bool World::findMarchPath(int startColumn, int startRow, int targetColumn, int targetRow, bool isVehicle)
{
    if (!pathSlotHeld(*this, PATH_SLOT_MARCH))
        return false;
    PathRequest request;
    request.side = SIDE_NONE;
    request.slot = PATH_SLOT_MARCH;
    request.startColumn = startColumn;
    request.startRow = startRow;
    request.targetColumn = targetColumn;
    request.targetRow = targetRow;
    request.isVehicle = isVehicle;
    request.staticLayers = true;
    request.pathType = PATH_QUICKEST;
    pathStatus[PATH_SLOT_MARCH] = findPath(request);
    return pathStatus[PATH_SLOT_MARCH] == PATHSTATUS_FOUND;
}
