// The battle frame's top layers: the head-up display in its order, up to the pause veil, and where its boxes lie on the map.

#include "screen/hud_layers.h"

#include "screen/help_pages.h"
#include "screen/hud_panels.h"
#include "screen/status_overlays.h"
#include "screen/support_panels.h"
#include "screen/unsaved_exit.h"
#include "shell/world.h"

namespace {

void drawSidePanel(World& world)
{
    world.sidePanelImage.draw(platform::Rectf(static_cast<float>(world.viewportWidth), 0.0f,
                                              static_cast<float>(world.windowWidth),
                                              static_cast<float>(world.windowHeight)));
}

}  // namespace

std::array<platform::Rect, kHudAreas> hudAreasOverMap(const World& world)
{
    return {messageBoxArea(world),   noticeBarArea(world),    daylightGaugeArea(world),
            victoryBarsArea(world),  selectionBoxArea(world), mapInformationBoxArea(world),
            frameRateArea(world)};
}

void drawHeadUpDisplay(World& world)
{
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
    // The box of what lies under the pointer covers the HUD boxes below it, whose texts
    // would otherwise show through its lines (it stays within the map and is not drawn
    // while a panel or the help is open).
    drawHoverBox(world);
    drawHelpPage(world);
    drawUnsavedExitBox(world);
    drawFrameRate(world);
    drawPauseVeil(world);
}
