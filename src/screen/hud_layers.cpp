// The head-up display over the map, layer by layer, and the tool overlays under it.
#include "screen/hud_layers.h"

#include "firesupport/target_reference_point.h"
#include "screen/help_pages.h"
#include "screen/hud_colours.h"
#include "screen/message_log.h"
#include "screen/status_overlays.h"
#include "screen/support_panels.h"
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
    drawMessages(world);
    world.drawMinimap();
    drawZoomGauge(world);
    drawLargePanel(world);
    drawMapInformationBox(world);
    drawSideInformationBox(world);
    drawHelpPage(world);
    drawFrameRate(world);
    drawPauseVeil(world);
}
