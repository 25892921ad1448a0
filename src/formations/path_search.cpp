// The path search: one grid A* over the cells from a start to a target cell, into a path slot.
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "screen/cell_effect.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_layers.h"

#include <cstdlib>

// A grid A* over the cells with a binary heap of open cells. Which cells are open or
// closed in this search is told by a stamp per cell that changes with every search, so
// nothing is cleared between searches and nothing is allocated but a longer node list.
// The search ends as soon as the target is put on the open list: the route is good, not
// always the cheapest.
//
// A search visits tens of thousands of cells, so it reads compact grids that share one
// index order ([col][row], with the spare column and row of the search grids): each cell's
// terrain code, with a mark where a hazard may lie, from World::pathCellCodes; only a
// marked cell's record is looked at for its fire, contamination and obstacle. The open
// list holds each item's estimate beside it, and each open item knows its place in the
// list, so an improved cell is found without a scan; items are numbered as they are
// opened, so those still open lie close together. The items and the parent grid name a
// cell by its column and row in one number (column << 16 | row).

namespace {

constexpr int STRAIGHT_STEP_COST = 10;
constexpr int DIAGONAL_STEP_COST = 14;
constexpr int HAZARD_PATH_COST = 333;  // a known contamination or a fire
constexpr int STAMP_LIMIT = 1000000;
constexpr int FIRST_STAMP = kFirstPathSearchMark;
constexpr int TERRAIN_TABLES_PER_GROUP = 6;
constexpr int KEY_ROW_BITS = 16;
constexpr std::int32_t KEY_ROW_MASK = 0xFFFF;
constexpr int LARGEST_SEARCHED_SIDE = 0xFFFF;

std::int32_t cellKey(int column, int row) { return column << KEY_ROW_BITS | row; }
int keyColumn(std::int32_t key) { return key >> KEY_ROW_BITS; }
int keyRow(std::int32_t key) { return key & KEY_ROW_MASK; }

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

template <class T>
void markCellsOf(World& world, const BattleList<T>& objects)
{
    for (const auto& object : objects) {
        if (!isOnMap(world, object->cellX, object->cellY))
            continue;
        std::uint16_t& code = world.pathCellCodes[object->cellX][object->cellY];
        if (code & PATH_CELL_HAZARD)
            continue;
        code |= PATH_CELL_HAZARD;
        world.pathHazards.marked.push_back(object->cellX * world.pathCellCodes.innerCount() + object->cellY);
    }
}

// Marks every cell where a fire, a contamination or an obstacle lies, when one was added
// or a list changed since the marks were made. A mark left by a hazard since gone only
// makes the search look at that cell's record.
void refreshHazardMarks(World& world)
{
    PathHazardMarks& marks = world.pathHazards;
    if (marks.made && marks.additions == world.hazardAdditions && marks.fires == world.fireCells.size() &&
        marks.contaminations == world.contaminationCells.size() && marks.obstacles == world.obstacles.size())
        return;
    std::vector<std::uint16_t>& codes = world.pathCellCodes.elements();
    for (const std::int32_t cell : marks.marked)
        codes[static_cast<std::size_t>(cell)] &= static_cast<std::uint16_t>(~PATH_CELL_HAZARD);
    marks.marked.clear();
    markCellsOf(world, world.fireCells);
    markCellsOf(world, world.contaminationCells);
    markCellsOf(world, world.obstacles);
    marks.made = true;
    marks.additions = world.hazardAdditions;
    marks.fires = world.fireCells.size();
    marks.contaminations = world.contaminationCells.size();
    marks.obstacles = world.obstacles.size();
}

class PathSearch {
public:
    PathSearch(World& world, const PathRequest& request)
        : world_(world),
          request_(request),
          mode_(searchModeFor(request)),
          walk_(walkLayerFor(world, request, mode_).elements().data()),
          terrainCosts_(world.terrainCostTables[static_cast<std::size_t>(terrainTableFor(request))]),
          routeCosts_((request.alternateGrid ? world.aiPathCostsB : world.aiPathCostsA).elements().data()),
          sideClass_(sideClassOf(request.side)),
          slot_(static_cast<std::size_t>(request.slot)),
          mapWidth_(world.cells.innerCount()),
          mapHeight_(world.cells.outerCount()),
          gridStride_(world.pathListState.innerCount()),
          withHazards_(mode_ == SearchMode::battle || (mode_ == SearchMode::staticLayers && sideClass_ != SIDE_NONE)),
          stamps_(world.pathListState.elements().data()),
          parents_(world.pathParent.elements().data()),
          gCosts_(world.pathGCost.elements().data()),
          cellItems_(world.pathCellItem.elements().data()),
          cellCodes_(world.pathCellCodes.elements().data()),
          heap_(world.pathOpenHeap.data()),
          items_(world.pathOpenItems.data())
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
            walk_[walkIndex(targetColumn_, targetRow_)] != 0) {
            world_.pathTargetX[slot_] = request_.startColumn;
            world_.pathTargetY[slot_] = request_.startRow;
            return PATHSTATUS_NOT_STARTED;
        }
        takeNewStamps();
        world_.pathLength[slot_] = 0;
        world_.pathNodeIndex[slot_] = 0;
        gCosts_[gridIndex(startColumn_, startRow_)] = 0;
        heapSize_ = 1;
        items_[1].cell = cellKey(startColumn_, startRow_);
        put(1, {0, 1});
        itemCount_ = 0;
        for (;;) {
            expand(takeRoot());
            if (targetOpened_) {
                writeNodes();
                world_.advancePath(request_.slot, request_.startColumn, request_.startRow);
                return PATHSTATUS_FOUND;
            }
            if (heapSize_ == 0)
                return PATHSTATUS_NOT_STARTED;
        }
    }

private:
    bool onMap(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < mapWidth_ && row < mapHeight_;
    }

    int gridIndex(int column, int row) const { return column * gridStride_ + row; }
    int gridIndex(std::int32_t key) const { return gridIndex(keyColumn(key), keyRow(key)); }
    int walkIndex(int column, int row) const { return column * mapHeight_ + row; }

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

    void put(int position, PathOpenEntry entry)
    {
        heap_[position] = entry;
        items_[entry.item].position = position;
    }

    // Closes the cheapest open cell and returns it. The last entry takes the root's place
    // and sinks past every child of no greater cost, the left one first.
    std::int32_t takeRoot()
    {
        const std::int32_t key = items_[heap_[1].item].cell;
        stamps_[gridIndex(key)] = closedStamp_;
        const PathOpenEntry sinking = heap_[heapSize_];
        --heapSize_;
        int position = 1;
        for (;;) {
            const int left = 2 * position;
            int choice = position;
            std::int32_t choiceCost = sinking.fCost;
            if (left <= heapSize_ && choiceCost >= heap_[left].fCost) {
                choice = left;
                choiceCost = heap_[left].fCost;
            }
            if (left + 1 <= heapSize_ && choiceCost >= heap_[left + 1].fCost)
                choice = left + 1;
            if (choice == position)
                break;
            put(position, heap_[choice]);
            position = choice;
        }
        if (heapSize_ > 0)
            put(position, sinking);
        return key;
    }

    // A new entry rises past parents of equal cost, an improved one stays below them.
    void rise(int position, PathOpenEntry entry, bool tiesRise)
    {
        while (position > 1) {
            const int parent = position / 2;
            const bool rises = tiesRise ? entry.fCost <= heap_[parent].fCost : entry.fCost < heap_[parent].fCost;
            if (!rises)
                break;
            put(position, heap_[parent]);
            position = parent;
        }
        put(position, entry);
    }

    // The neighbours, rows outer and columns inner, each reached from the parent for the
    // step's cost and the cell's own. Away from the map's edge all eight are there.
    void expand(std::int32_t parentKey)
    {
        const int column = keyColumn(parentKey);
        const int row = keyRow(parentKey);
        const int cell = gridIndex(column, row);
        const Parent parent{parentKey, column, row, cell, walkIndex(column, row), gCosts_[cell]};
        if (parent.column > 0 && parent.row > 0 && parent.column + 1 < mapWidth_ && parent.row + 1 < mapHeight_) {
            visit(parent, -1, -1);
            visit(parent, 0, -1);
            visit(parent, 1, -1);
            visit(parent, -1, 0);
            visit(parent, 1, 0);
            visit(parent, -1, 1);
            visit(parent, 0, 1);
            visit(parent, 1, 1);
            return;
        }
        for (int dr = parent.row > 0 ? -1 : 0; dr <= (parent.row + 1 < mapHeight_ ? 1 : 0); ++dr) {
            for (int dc = parent.column > 0 ? -1 : 0; dc <= (parent.column + 1 < mapWidth_ ? 1 : 0); ++dc) {
                if (dc != 0 || dr != 0)
                    visit(parent, dc, dr);
            }
        }
    }

    struct Parent {
        std::int32_t key;
        int column;
        int row;
        int cell;      // in the search grids
        int walkCell;  // in the walk layer
        int g;
    };

    // A closed neighbour and one closed in the walk layer are passed over; an open one is
    // improved when this way is cheaper. Made in place at each of the eight calls, with
    // the step known there.
    [[gnu::always_inline]] void visit(const Parent& parent, int dc, int dr)
    {
        const int cell = parent.cell + dc * gridStride_ + dr;
        const std::int32_t stamp = stamps_[cell];
        if (stamp == closedStamp_ || walk_[parent.walkCell + dc * mapHeight_ + dr] != 0)
            return;
        const int step = (dc != 0 && dr != 0) ? DIAGONAL_STEP_COST : STRAIGHT_STEP_COST;
        const int column = parent.column + dc;
        const int row = parent.row + dr;
        const int g = parent.g + step + cellCost(cell, column, row);
        if (stamp != openStamp_)
            open(cell, column, row, g, parent.key);
        else if (g < gCosts_[cell])
            improve(cell, column, row, g, parent.key);
    }

    int remainingCost(int column, int row) const
    {
        return STRAIGHT_STEP_COST * (std::abs(column - targetColumn_) + std::abs(row - targetRow_));
    }

    void open(int cell, int column, int row, int g, int parent)
    {
        parents_[cell] = parent;
        gCosts_[cell] = g;
        stamps_[cell] = openStamp_;
        const int item = ++itemCount_;
        cellItems_[cell] = item;
        items_[item].cell = cellKey(column, row);
        ++heapSize_;
        rise(heapSize_, {g + remainingCost(column, row), item}, true);
        targetOpened_ = targetOpened_ || (column == targetColumn_ && row == targetRow_);
    }

    void improve(int cell, int column, int row, int g, int parent)
    {
        parents_[cell] = parent;
        gCosts_[cell] = g;
        const int item = cellItems_[cell];
        rise(items_[item].position, {g + remainingCost(column, row), item}, false);
    }

    int cellCost(int cell, int column, int row) const
    {
        if (mode_ == SearchMode::planning)
            return routeCosts_[walkIndex(column, row)];
        const std::uint16_t code = cellCodes_[cell];
        int cost = terrainCosts_[code & 0xFF];
        if (withHazards_ && (code & PATH_CELL_HAZARD))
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

    // The path from the first step after the start to the target, in travel order.
    void writeNodes()
    {
        const std::int32_t start = cellKey(startColumn_, startRow_);
        const std::int32_t target = cellKey(targetColumn_, targetRow_);
        int count = 0;
        for (std::int32_t key = target; key != start; key = parents_[gridIndex(key)])
            ++count;
        std::vector<std::int32_t>& nodes = world_.pathNodes[slot_];
        nodes.resize(2 * static_cast<std::size_t>(count));
        std::int32_t key = target;
        for (std::size_t node = static_cast<std::size_t>(count); node >= 1; --node, key = parents_[gridIndex(key)]) {
            nodes[2 * node - 2] = keyColumn(key);
            nodes[2 * node - 1] = keyRow(key);
        }
        world_.pathLength[slot_] = count;
    }

    World& world_;
    const PathRequest& request_;
    SearchMode mode_;
    const std::uint8_t* walk_;
    const std::array<std::int32_t, TERRAIN_CODE_COUNT>& terrainCosts_;
    const std::int32_t* routeCosts_;
    int sideClass_;
    std::size_t slot_;
    int mapWidth_;
    int mapHeight_;
    int gridStride_;
    bool withHazards_;
    std::int32_t* stamps_;
    std::int32_t* parents_;
    std::int32_t* gCosts_;
    std::int32_t* cellItems_;
    const std::uint16_t* cellCodes_;
    PathOpenEntry* heap_;
    PathOpenItem* items_;
    int startColumn_ = 0;
    int startRow_ = 0;
    int targetColumn_ = 0;
    int targetRow_ = 0;
    int closedStamp_ = 0;
    int openStamp_ = 0;
    int heapSize_ = 0;
    int itemCount_ = 0;
    bool targetOpened_ = false;
};

// The search grids and lists are those of the map on which the battle stands.
bool holdsSearchGrids(const World& world)
{
    const std::size_t cells = static_cast<std::size_t>(world.cells.innerCount()) *
                              static_cast<std::size_t>(world.cells.outerCount());
    const int columns = world.cells.innerCount() + 1;
    const int rows = world.cells.outerCount() + 1;
    for (const GridLayer<std::int32_t>* grid :
         {&world.pathListState, &world.pathParent, &world.pathGCost, &world.pathCellItem}) {
        if (grid->outerCount() != columns || grid->innerCount() != rows)
            return false;
    }
    return world.pathOpenHeap.size() >= cells + 2 && world.pathOpenItems.size() >= cells + 2 && !world.cells.empty() && columns <= LARGEST_SEARCHED_SIDE &&
           rows <= LARGEST_SEARCHED_SIDE;
}

}  // namespace

int World::findPath(const PathRequest& request)
{
    // Without the path lists of this map (no battle set up) there is nothing to search.
    if (!holdsPathSlot(*this, request.slot) || !holdsSearchGrids(*this))
        return PATHSTATUS_NOT_STARTED;
    const auto slot = static_cast<std::size_t>(request.slot);
    if (pathSearchCounts.size() <= slot)
        pathSearchCounts.resize(slot + 1, 0);
    ++pathSearchCounts[slot];
    refreshTerrainLayers(*this);
    refreshHazardMarks(*this);
    return PathSearch(*this, request).run();
}
