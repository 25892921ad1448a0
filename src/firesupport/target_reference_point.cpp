// The map symbol of a target reference point.
#include "firesupport/target_reference_point.h"

#include "screen/map_markers.h"
#include "screen/map_text.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <cstdio>

namespace {
// The full-opacity green shared by the cross and the rounds label.
constexpr platform::Colorf kTrpGreen{0.0f, 0.75f, 0.0f, 1.0f};
// The cross's arm length in world units; it is multiplied by the zoom, so the symbol keeps its
// size relative to the map at every zoom level.
constexpr float kArmWorldUnits = 325.0f;
}  // namespace

void TargetReferencePoint::draw(World& world) const
{
    const bool minePoint = kind == TRP_KIND_MINES;
    if (minePoint && roundsNeeded < 1)
        return;
    // The cell's offset from the view's first column is scaled to world units, and half a cell is
    // added to reach the cell's centre. The result is then zoomed and shifted by the view offset.
    // The row is handled the same way on the next line.
    const float sx = world.viewOffsetX + world.zoom * static_cast<float>((x - world.viewCol) * kCellSize + kHalfCell);
    const float sy = world.viewOffsetY + world.zoom * static_cast<float>((y - world.viewRow) * kCellSize + kHalfCell);
    drawOutlinedCross(world, sx, sy, kArmWorldUnits * world.zoom, kTrpGreen);
    if (!minePoint)
        return;
    // Twelve characters hold any 32-bit int in decimal, including its sign and the terminator.
    char rounds[12];
    std::snprintf(rounds, sizeof rounds, "%d", roundsNeeded);
    // The label sits 20 world units right of and below the cross's centre, scaled with the zoom
    // like the cross.
    drawMapText(world, world.font, rounds, static_cast<int>(sx + 20.0f * world.zoom),
                static_cast<int>(sy + 20.0f * world.zoom), kTrpGreen);
}
