// The battle frame's top layers: tool overlays, then the head-up display in its order, up to the pause veil.

#include "screen/hud_layers.h"

#include "menus/menu_summary.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kVeil{0.0f, 0.0f, 0.0f, 0.35f};

void drawSidePanel(World& world)
{
    world.sidePanelImage.draw(platform::Rectf(static_cast<float>(world.viewportWidth), 0.0f,
                                              static_cast<float>(world.windowWidth),
                                              static_cast<float>(world.windowHeight)));
}

// One large panel at a time: the after-action report yields to the panels a button opens
// over it.
void drawAfterActionReport(World& world)
{
    if (!world.menuSummary || !world.menuSummary->shown || world.fireSupportPanelOpen != 0 ||
        world.orderOfBattleOpen || world.specsShown != 0)
        return;
    world.menuSummary->draw(world.gc, world.viewportWidth / 2, world.windowHeight / 2);
}

void drawPauseVeil(World& world)
{
    if (!world.paused)
        return;
    world.gc.fillRect(platform::Rectf(0.0f, 0.0f, static_cast<float>(world.viewportWidth),
                                      static_cast<float>(world.windowHeight)),
                      kVeil);
    world.drawTextCentered(world.fontLarge, "PAUSED", world.viewportWidth / 2, world.windowHeight / 2);
}

// At most one large panel lies over the middle of the map.
void drawLargePanel(World& world)
{
    if (world.fireSupportPanelOpen == 1 || world.orderOfBattleOpen)
        return;
    if (world.specsShown != 0 && world.specsUnit)
        drawSpecificationPanel(world);
    else
        drawAfterActionReport(world);
}

}  // namespace

void World::drawMinimap()
{
    if (terrainMapSprite.isNull() || terrainMapSprite.getWidth() == 0 || mapWidth <= 0)
        return;
    const float cellScale = miniMapScale;
    const float imageScale = cellScale * static_cast<float>(mapWidth) / static_cast<float>(terrainMapSprite.getWidth());
    terrainMapSprite.setScale(imageScale, imageScale);
    terrainMapSprite.draw(static_cast<float>(miniMapX), static_cast<float>(miniMapY));
    const float left = static_cast<float>(miniMapX);
    const float top = static_cast<float>(miniMapY);
    for (int i = 0; i < screenMarkerCount; ++i) {
        const auto& marker = screenMarkers[static_cast<std::size_t>(i)];
        minimapMarkerSprite.setColor(sideColour(*this, marker[0] == SIDE_A));
        minimapMarkerSprite.draw(left + (static_cast<float>(marker[1]) + 0.5f) * cellScale,
                                 top + (static_cast<float>(marker[2]) + 0.5f) * cellScale);
    }
    for (const auto& ping : mapPings)
        ping->draw(*this, left, top, cellScale);
    const float viewLeft = left + static_cast<float>(std::max(viewCol, 0)) * cellScale;
    const float viewTop = top + static_cast<float>(std::max(viewRow, 0)) * cellScale;
    const float viewRight =
        left + static_cast<float>(std::min(viewCol + viewportWidth / std::max(tileSize, 1), mapWidth)) * cellScale;
    const float viewBottom =
        top + static_cast<float>(std::min(viewRow + windowHeight / std::max(tileSize, 1), mapHeight)) * cellScale;
    drawRectOutline(viewLeft, viewTop, viewRight, viewBottom, kHudWhite);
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
    drawLargePanel(world);
    drawPauseVeil(world);
}
