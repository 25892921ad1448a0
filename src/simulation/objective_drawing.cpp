// The objectives on the battle map: their squares in the owner's colour and their names.
#include "screen/map_text.h"
#include "simulation/objective_drawing.h"

#include "screen/map_markers.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"

namespace {
constexpr platform::Colorf kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kOrange{1.0f, 0.502f, 0.0f, 1.0f};
}  // namespace

platform::Colorf objectiveOwnerColour(int owner, bool changedHands, int mission)
{
    // Any owner other than 0 and SIDE_A is drawn in side B's colours.
    if (owner == 0)
        return kBlue;
    if (owner == SIDE_A)
        return changedHands && mission == MISSION_DEFEND ? kOrange : kGreen;
    return changedHands && mission == MISSION_ADVANCE ? kOrange : kRed;
}

void drawObjective(const Objective& objective, int viewCol, int viewRow, float offsetX, float offsetY, float tileSize,
                   bool outline, World& world)
{
    const platform::Colorf colour = objectiveOwnerColour(objective.owner, objective.changedHands != 0, world.mission);
    const int radius = objective.radius;
    // The square covers cells y - radius to y + radius, so its bottom edge lies one tile past the
    // last cell: y 10, radius 3, viewRow 5 and tiles of 16 at offset 0 give (10 + 3 + 1 - 5) * 16
    // = 144.
    const float bottom = offsetY + tileSize * static_cast<float>(objective.y + radius + 1 - viewRow);
    if (outline) {
        drawOutlinedRect(world, offsetX + tileSize * static_cast<float>(objective.x - radius - viewCol),
                         offsetY + tileSize * static_cast<float>(objective.y - radius - viewRow),
                         offsetX + tileSize * static_cast<float>(objective.x + radius + 1 - viewCol), bottom,
                         colour);
    }
    // The name belongs to the objective's centre cell and stands under its square.
    const platform::Point centre{
        static_cast<int>(offsetX + tileSize * static_cast<float>(objective.x - viewCol) + tileSize / 2.0f),
        static_cast<int>(offsetY + tileSize * static_cast<float>(objective.y - viewRow) + tileSize / 2.0f)};
    // The label is drawn whether or not the outline is, centred on the centre cell's column and
    // kMapLabelGap below the square's bottom edge.
    drawMapTextBelow(world, world.font, objective.name, centre, static_cast<int>(bottom) + kMapLabelGap, colour);
}
