// The path buffers of battle.sav: the block written and read, and each found path's nodes and node index checked.
#include "shell/saved_path_buffers.h"

#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/world.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <vector>

namespace {

const std::string& kFile = BATTLE_STATE_FILE;
// Two int32 values per node.
constexpr std::size_t kNodeBytes = 8;  // a column and a row

std::string slotName(int slot) { return platform::format("path slot %1", slot); }

// The nodes of a found path: on the map, each one step from the one before (node 1 the
// first). The cell the path steers to is the cell the search started from, a step before
// node 1, until the walk along it takes its first node; from then on it is the node reached.
// The node index counts as the nodes do, from 1, with 0 before the first.
void checkPathNodes(const World& world, int slot, const std::string& path)
{
    const auto s = static_cast<std::size_t>(slot);
    const std::vector<std::int32_t>& nodes = world.pathNodes[s];
    // The nodes are flat (column, row) pairs, read two at a time; the node + 1 bound leaves out a
    // lone trailing value. For nodes {3,4,3,5}, node 1 is (3,4) and node 2 is (3,5), one step from
    // node 1.
    for (std::size_t node = 0; node + 1 < nodes.size(); node += 2) {
        requireOnMap(world, nodes[node], nodes[node + 1], kFile,
                     platform::format("node %1 of %2", static_cast<int>(node / 2) + 1, path));
        if (node > 0 && cellsApart(nodes[node - 2], nodes[node - 1], nodes[node], nodes[node + 1]) != 1)
            savedBattleFault(kFile, platform::format("%1 steps from (%2, %3) to (%4, %5), not a cell next to it", path,
                                                     nodes[node - 2], nodes[node - 1], nodes[node], nodes[node + 1]));
    }
    // A path with no nodes has no node to steer to, so its target is not checked.
    if (nodes.empty())
        return;
    const int index = world.pathNodeIndex[s];
    const int column = world.pathNodeX(slot, index);
    const int row = world.pathNodeY(slot, index);
    const int targetColumn = world.pathTargetX[s];
    const int targetRow = world.pathTargetY[s];
    // At index 0 the target must lie one cell from the node looked up; at any later index it must
    // be that very node. At index 0 with node (3,4), a target of (2,4) passes.
    const bool steers = index == 0 ? cellsApart(targetColumn, targetRow, column, row) == 1
                                   : targetColumn == column && targetRow == row;
    // The index-0 case gets its own message, which says that node 1 is not yet reached.
    if (!steers && index == 0)
        savedBattleFault(kFile, platform::format("%1 has not reached node 1 (%2, %3) and steers to (%4, %5), not a "
                                                 "cell next to it",
                                                 path, column, row, targetColumn, targetRow));
    if (!steers)
        savedBattleFault(kFile, platform::format("%1 at node %2 (%3, %4) steers to (%5, %6)", path, index, column, row,
                                                 targetColumn, targetRow));
}

// A found path's values, the read having taken its nodes.
void checkPath(const World& world, int slot, const std::string& path)
{
    // Only a found path keeps nodes and a node index to check.
    if (world.pathStatusOf(slot) != PATHSTATUS_FOUND)
        return;
    const auto s = static_cast<std::size_t>(slot);
    // The index may run from 0 (before the first node) up to the length, both included.
    if (world.pathNodeIndex[s] < 0 || world.pathNodeIndex[s] > world.pathLength[s])
        savedBattleFault(kFile, platform::format("%1 is at node %2", path, world.pathNodeIndex[s]));
    checkPathNodes(world, slot, path);
}

}  // namespace

void writePathBuffers(World& world, platform::BinaryWriter& out)
{
    // Slots 0 through pathSlotCount are written, one more than the count.
    for (int slot = 0; slot <= world.pathSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        out.write(world.pathTargetX[s]);
        out.write(world.pathTargetY[s]);
        out.write(world.pathStatus[s]);
        out.write(world.pathLength[s]);
        out.write(world.pathNodeIndex[s]);
        if (world.pathStatus[s] != PATHSTATUS_FOUND)
            continue;
        const std::vector<std::int32_t>& nodes = world.pathNodes[s];
        // Exactly two values per node of the length are written, padded with 0 where the vector is
        // shorter, so the read, which takes 2 * length values, stays in step with the file. A
        // negative length writes none.
        for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(std::max(world.pathLength[s], 0)); ++i)
            out.write(i < nodes.size() ? nodes[i] : 0);
    }
    // The slot count follows the slots, so the reader can compare it only after it has read as
    // many slots as its own world holds.
    out.write(world.pathSlotCount);
    out.write(world.pathSearchMark);
}

void readPathBuffers(World& world, platform::BinaryReader& in)
{
    for (int slot = 0; slot <= world.pathSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        in.read(world.pathTargetX[s]);
        in.read(world.pathTargetY[s]);
        in.read(world.pathStatus[s]);
        in.read(world.pathLength[s]);
        in.read(world.pathNodeIndex[s]);
        const std::string slotNamed = slotName(slot);
        // A cut-short slot header is refused before its status and length are used.
        requireComplete(in, kFile, slotNamed);
        if (world.pathStatus[s] != PATHSTATUS_FOUND)
            continue;
        const std::int32_t length = world.pathLength[s];
        // A negative length is refused here, before it is cast to size_t, where it would turn into
        // a vast count.
        if (length < 0)
            savedBattleFault(kFile, platform::format("%1 has %2 nodes", slotNamed, length));
        // The node count goes to requireRecordsWithin before the vector is sized by it. A refused
        // node is named "node N of path slot S".
        requireRecordsWithin(in, kFile, static_cast<std::size_t>(length), kNodeBytes,
                             [&slotNamed](int node) { return platform::format("node %1 of %2", node, slotNamed); });
        std::vector<std::int32_t>& nodes = world.pathNodes[s];
        // The vector is sized to two values per node and then filled in place from the file.
        nodes.assign(2 * static_cast<std::size_t>(length), 0);
        for (std::int32_t& value : nodes)
            in.read(value);
    }
    std::int32_t slotCount = 0;
    in.read(slotCount);
    in.read(world.pathSearchMark);
    requireComplete(in, kFile, "the battle's path slot count");
    // A file made with a different slot count is refused, because every slot before this point was
    // read to this world's count.
    if (slotCount != world.pathSlotCount)
        savedBattleFault(kFile,
                         platform::format("the battle holds %1 path slots, not %2", slotCount, world.pathSlotCount));
}

void checkPathOfUnit(const World& world, int unitId)
{
    checkPath(world, unitPathSlot(world, unitId), platform::format("the path of unit %1", unitId));
}

void checkPathsOfNoUnit(const World& world)
{
    for (int slot = 0; slot <= world.pathSlotCount; ++slot) {
        // Found paths in slots whose unit is absent are checked here under their slot's name;
        // those of units present are left to checkPathOfUnit.
        if (world.pathStatusOf(slot) == PATHSTATUS_FOUND && world.unitAt(unitIdOfPathSlot(world, slot)) == nullptr)
            checkPath(world, slot, slotName(slot));
    }
}
