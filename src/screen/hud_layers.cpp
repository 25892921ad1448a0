// The battle frame's top layers: tool overlays, then the head-up display in its order, up to the pause veil.

#include "screen/hud_layers.h"

#include "firesupport/target_reference_point.h"
#include "screen/help_pages.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/message_log.h"
#include "screen/status_overlays.h"
#include "screen/support_panels.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kTrpGreen{0.0f, 0.75f, 0.0f, 1.0f};

void drawSidePanel(World& world)
{
    world.sidePanelImage.draw(platform::Rectf(static_cast<float>(world.viewportWidth), 0.0f,
                                              static_cast<float>(world.windowWidth),
                                              static_cast<float>(world.windowHeight)));
}

}  // namespace

void drawToolOverlays(World& world)
{
    if (!world.trpToolOn)
        return;
    const float radius = world.artilleryTRPRadius * 1.6f * world.zoom;
    for (const auto* points : {&world.trpsA, &world.trpsAltA}) {
        for (const TargetReferencePoint& point : *points) {
            if (point.column == -1 || point.kind != world.trpToolKind)
                continue;
            world.drawCircle(world.viewOffsetX + world.zoom * static_cast<float>((point.column - world.viewCol) * 48 + 24),
                             world.viewOffsetY + world.zoom * static_cast<float>((point.row - world.viewRow) * 48 + 24),
                             radius, kTrpGreen, 1.0f);
        }
    }
}

void drawHeadUpDisplay(World& world)
{
    drawHoverBox(world);
    drawSidePanel(world);
    drawStatePanel(world);
    drawMessageBox(world);
    drawNoticeBar(world);
    drawDaylightGauge(world);
    drawVictoryBars(world);
    world.drawMinimap();
    drawZoomGauge(world);
    drawLargePanel(world);
    drawMapInformationBox(world);
    drawSideInformationBox(world);
    drawHelpPage(world);
    drawFrameRate(world);
    drawPauseVeil(world);
}
