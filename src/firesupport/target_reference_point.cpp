#include "firesupport/target_reference_point.h"

#include "screen/map_markers.h"
#include "shell/world.h"

#include <cstdio>

namespace {
constexpr platform::Colorf kTrpGreen{0.0f, 0.75f, 0.0f, 1.0f};
constexpr float kArmWorldUnits = 325.0f;
}  // namespace

void drawTrpMarker(World& world, const TargetReferencePoint& point)
{
    const bool minePoint = point.kind == TRP_KIND_MINES;
    if (minePoint && point.roundsNeeded < 1)
        return;
    const float x = world.viewOffsetX + world.zoom * static_cast<float>((point.column - world.viewCol) * 48 + 24);
    const float y = world.viewOffsetY + world.zoom * static_cast<float>((point.row - world.viewRow) * 48 + 24);
    drawOutlinedCross(world, x, y, kArmWorldUnits * world.zoom, kTrpGreen);
    if (!minePoint)
        return;
    char rounds[12];
    std::snprintf(rounds, sizeof rounds, "%d", point.roundsNeeded);
    world.drawTextColored(world.font, rounds, static_cast<int>(x + 20.0f * world.zoom),
                          static_cast<int>(y + 20.0f * world.zoom), kTrpGreen);
}
