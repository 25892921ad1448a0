#include "firesupport/trp_coverage.h"

#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "shell/geometry.h"
#include "shell/world.h"

namespace {
constexpr float kMetresPerCell = 30.0f;
}

int trpCoverageAt(const World& world, int ammo, int column, int row, bool sideIsA)
{
    const bool mines = ammo == ARTY_AMMO_MINES;
    const std::vector<TargetReferencePoint>& points =
        sideIsA ? (mines ? world.trpsAltA : world.trpsA) : (mines ? world.trpsAltB : world.trpsB);
    int coverage = 0;
    for (const TargetReferencePoint& point : points) {
        if (point.column == -1 || (mines && point.roundsNeeded == 0))
            continue;
        const float metres = distance(static_cast<float>(point.column), static_cast<float>(point.row),
                                      static_cast<float>(column), static_cast<float>(row)) *
                             kMetresPerCell;
        if (metres <= world.artilleryTRPRadius)
            return 1;
        if (metres <= world.artilleryTRPRadius + world.artilleryAdjustRadius)
            coverage = 2;
    }
    return coverage;
}
