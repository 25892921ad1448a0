#include "screen/hud_layers.h"

#include "firesupport/target_reference_point.h"
#include "menus/menu_summary.h"
#include "screen/hud_colours.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr platform::Colorf kTrpGreen{0.0f, 0.75f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kLime{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kVeil{0.0f, 0.0f, 0.0f, 0.35f};
constexpr int kLogLineHeight = 15;

const HoverLabel* shownHoverLabel(const World& world)
{
    for (const HoverLabel* label : {&world.formationHoverLabel, &world.unitHoverLabel, &world.aircraftHoverLabel}) {
        if (!label->text.empty())
            return label;
    }
    return nullptr;
}

void drawHoverBox(World& world)
{
    if (world.commandMenuOpen || world.fireSupportPanelOpen != 0 || world.specsPanelOpen != 0 || world.helpPage != 0 ||
        world.orderOfBattleOpen)
        return;
    if (const HoverLabel* label = shownHoverLabel(world)) {
        static const std::array<std::string, 6> noLines{};
        world.drawTextBox(label->x, label->y, label->text, "", "", noLines);
        return;
    }
    if (world.losReadoutDistance == 0.0f)
        return;
    char text[24];
    std::snprintf(text, sizeof text, "%dm", static_cast<int>(world.losReadoutDistance));
    world.drawTextColored(world.font, text, world.mouseX + 10, world.mouseY - 12,
                          world.losReadoutVisible ? kLime : kRed);
}

void drawSidePanel(World& world)
{
    world.sidePanelImage.draw(platform::Rectf(static_cast<float>(world.viewportWidth), 0.0f,
                                              static_cast<float>(world.windowWidth),
                                              static_cast<float>(world.windowHeight)));
}

// The latest log lines at the top left of the map, the notice at its bottom.
void drawMessages(World& world)
{
    int y = 5;
    for (const LogLine& line : world.shortLog) {
        if (line.kind == 0)
            continue;
        world.drawTextColored(world.font, line.text, 10, y, messageTextColour(line.kind));
        y += kLogLineHeight;
    }
    if (!world.notice.empty())
        world.drawTextCentered(world.font, world.notice, world.viewportWidth / 2, world.windowHeight - 25);
}

// One large panel at a time: the after-action report yields to the panels a button opens
// over it.
void drawAfterActionReport(World& world)
{
    if (!world.menuSummary || !world.menuSummary->shown || world.fireSupportPanelOpen != 0 ||
        world.orderOfBattleOpen || world.specsPanelOpen != 0)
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
    drawMessages(world);
    world.drawMinimap();
    drawAfterActionReport(world);
    drawPauseVeil(world);
}
