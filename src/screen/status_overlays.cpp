// The map information box, the side panel's information box, the frame rate and the pause veil, and where the boxes over the map stand.
#include "screen/status_overlays.h"

#include "firesupport/target_reference_point.h"
#include "menus/menu_summary.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/clock_text.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/screen_rects.h"
#include "screen/text_fitting.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "simulation/obstacle.h"

#include <algorithm>

namespace {

// kLime marks the deployment stock that the open tool places; kRed marks a frame rate at or below
// kLowFrameRate.
constexpr platform::Colorf kLime{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The veil is black at 100/255 opacity, about 39%, so the game stays visible beneath it.
constexpr platform::Colorf kVeil{0.0f, 0.0f, 0.0f, 100.0f / 255.0f};
constexpr float kLowFrameRate = 10.0f;
// Used by mapInformationTexts: each terrain value starts at least 40 × k pixels from the first,
// and at least 4 pixels after the previous text.
constexpr int kMapValueSpacing = 40;
constexpr int kMapValueGap = 4;
// The map information box reaches this far left of the window's right edge and ends this
// far left of the map's; its texts end this far in from its right edge.
constexpr int kMapInformationReach = 370;
constexpr int kMapInformationInset = 20;
constexpr int kMapInformationRightPadding = 3;
// A box's texts start this far in from its left and top edges.
constexpr int kBoxPadding = 5;
// The frame rate's black box.
constexpr platform::Rect kFrameRateBox{25, 200, 80, 220};

// Any of these hides the map information box: the fire-support panel, a help page, the
// specification panel, the order of battle, or a shown after-action summary.
bool largePanelOrHelpOpen(const World& world)
{
    return world.fireSupportPanelOpen == FIRE_SUPPORT_PANEL || world.helpPage != 0 || world.specsShown != 0 ||
           world.orderOfBattleOpen || (world.menuSummary && world.menuSummary->shown);
}

// The side panel's information box from V + 10 to its black fill's right edge at W - 8.
int sideInformationRoom(const World& world)
{
    // The 2 keeps text off the fill's edge. For example, a 1024-wide window with an 800-wide
    // viewport leaves 1024 - 8 - 810 - 2 = 204 pixels.
    return world.windowWidth - 8 - (world.viewportWidth + 10) - 2;
}

void drawStockLine(World& world, int y, const std::string& text, bool active)
{
    world.drawTextColored(world.font, fitTextToWidth(world.font, text, sideInformationRoom(world)),
                          world.viewportWidth + 10, y, active ? kLime : HUD_TEXT_COLOUR);
}

// A point whose x is -1 has not been placed yet and counts as stock.
int unplacedPoints(const std::vector<TargetReferencePoint>& points)
{
    return static_cast<int>(
        std::count_if(points.begin(), points.end(), [](const TargetReferencePoint& point) { return point.x == -1; }));
}

// What side A may still place in deployment, lime for the kind the open tool places.
void drawDeploymentStocks(World& world)
{
    // These lambdas decide the lime line: a build tool of that obstacle type, or a TRP tool of
    // that kind, must be on.
    const auto building = [&world](int type) { return world.buildToolOn && world.buildObstacleType == type; };
    const auto designating = [&world](int kind) { return world.trpToolOn && world.trpToolKind == kind; };
    const auto stock = [&world](int type) { return obstacleStockOf(world.obstacleStockA, type); };
    // The stock lines run every 15 pixels from 120. That puts them below the weather lines at
    // 10..85 and inside the black fill, which reaches 200.
    drawStockLine(world, 120, platform::format("Minefields: %1", stock(OBSTACLE_MINES)), building(OBSTACLE_MINES));
    drawStockLine(world, 135, platform::format("Antitank: %1", stock(OBSTACLE_AT)), building(OBSTACLE_AT));
    drawStockLine(world, 150, platform::format("Wire: %1", stock(OBSTACLE_WIRE)), building(OBSTACLE_WIRE));
    drawStockLine(world, 165, platform::format("TRP: %1", unplacedPoints(world.trpsA)), designating(TRP_KIND_FIRE));
    drawStockLine(world, 180, platform::format("TRP [Mine]: %1", unplacedPoints(world.trpsAltA)),
                  designating(TRP_KIND_MINES));
}

std::string windText(const World& world)
{
    const std::string strength = World::labelAt(world.windStrengthNames, world.windStrength);
    if (world.windStrength == 0)  // WINDSTRENGTH_CALM: no direction
        return platform::format("Wind: %1", strength);
    return platform::format("Wind: %1, %2", World::labelAt(world.compassNames, world.windDirection), strength);
}

}  // namespace

std::string cellObscurantsText(const MapCell& cell)
{
    // Smoke appears only when side A knows of it; fire appears whether or not it is known.
    const bool knownSmoke = cell.smoke != nullptr && cell.smoke->knownToSideA;
    const std::string smoke = knownSmoke ? platform::format("OBSCURANTS (%1)", cell.smoke->percent) : std::string();
    if (cell.fire != nullptr)
        return knownSmoke ? smoke + ", FIRE" : "FIRE";
    return smoke;
}

// The box is in window coordinates: its left edge is 370 pixels inside the window's right edge and
// its right edge 20 pixels inside the viewport's. A 1024-wide window with an 800-wide viewport
// gives left 654 and right 780.
platform::Rect mapInformationBoxFrame(const World& world)
{
    return {world.windowWidth - kMapInformationReach, world.windowHeight - kBottomBoxTopRise,
            world.viewportWidth - kMapInformationInset, world.windowHeight - kBottomBoxBottomRise};
}

platform::Rect mapInformationBoxArea(const World& world)
{
    // An empty rect means hidden this frame. The empty-cells test also keeps drawMapInformationBox
    // from indexing a grid with no rows.
    if (!world.showMapInfo || !world.pointerOverMap || largePanelOrHelpOpen(world) || world.cells.empty())
        return {};
    return withOutline(mapInformationBoxFrame(world));
}

// The texts of the box from just inside its left edge, each cut to the box. The five
// values of the second line stand 40 pixels apart; one that would run into the next
// pushes it right.
std::vector<PanelText> mapInformationTexts(const World& world, const MapCell& cell, int column, int row)
{
    const TerrainTypeTable& types = world.terrainTypes;
    const std::size_t code = cell.terrain;
    const platform::Rect frame = mapInformationBoxFrame(world);
    const int x0 = frame.left + kBoxPadding;
    const int right = frame.right - kMapInformationRightPadding;
    const int top = frame.top + kBoxPadding;
    const platform::Font& font = world.fontSmall;
    std::vector<PanelText> texts;
    const auto line = [&](const std::string& text, int x, int y) {
        // Each text is cut to the room between its own x and the box's right edge less its
        // padding.
        texts.push_back({fitTextToWidth(font, text, right - x), x, y, kHudWhite});
    };
    line(platform::format(cell.steep ? "%1, %2, Slope" : "%1, %2", column, row), x0, top);
    // Travel is the mean of the two effective speed factors as a percentage. The extra 0.1 lifts
    // float products that land just under a whole number before truncation: 0.7 and 0.9 give 0.8 ×
    // 100.1 = 80.08, shown as 80.
    const auto& speed = types.effectiveSpeedFactor[code];
    const std::string values[] = {
        platform::format("%1m(%2)", cell.height, cell.effectiveHeight - cell.height),
        platform::format("COV %1", static_cast<int>(types.cover[code])),
        platform::format("CON %1", static_cast<int>(types.concealment[code])),
        platform::format("TRA %1", static_cast<int>((speed[0] + speed[1]) * 0.5f * 100.1f)),
        platform::format("REL %1", static_cast<int>(types.relief[code])),
    };
    // Traced example: a height text 45 pixels wide moves x to x0 + 49, past x0 + 40, so "COV"
    // starts at x0 + 49. The next text then takes the larger of its own end and x0 + 80.
    int x = x0;
    for (int k = 0; k < 5; ++k) {
        x = std::max(x, x0 + kMapValueSpacing * k);
        line(values[k], x, top + 12);
        x += font.getTextSize(values[k]).width + kMapValueGap;
    }
    // Lines sit 12 pixels apart at fixed slots, so an absent obstacle or contamination leaves its
    // line blank rather than moving the lines below up.
    line(platform::format("Terrain: %1", types.name[code]), x0, top + 24);
    if (cell.obstacle != nullptr && cell.obstacle->knownToA)
        line(cell.obstacle->name, x0, top + 36);
    if (cell.contamination != nullptr && cell.contamination->knownToSideA)
        line("CONTAMINATED", x0, top + 48);
    // The obscurants line is always added at top + 60, as an empty text when there is neither
    // smoke nor fire.
    line(cellObscurantsText(cell), x0, top + 60);
    return texts;
}

void drawMapInformationBox(World& world)
{
    // A zero-width area is the hidden case from mapInformationBoxArea.
    if (mapInformationBoxArea(world).width() <= 0)
        return;
    // The hover cell is clamped into the map, so a pointer at the very edge still indexes a real
    // cell.
    const int column = std::clamp(world.hoverCol, 0, world.mapWidth - 1);
    const int row = std::clamp(world.hoverRow, 0, world.mapHeight - 1);
    const platform::Rectf box(mapInformationBoxFrame(world));
    world.gc.fillGradient(box, kPanelGradient);
    world.drawRectOutline(box.left, box.top, box.right, box.bottom, kHudWhite);
    // Cells are indexed row first, then column.
    for (const PanelText& text : mapInformationTexts(world, world.cells[row][column], column, row))
        world.drawTextColored(world.fontSmall, text.text, text.x, text.y, text.colour);
}

void drawSideInformationBox(World& world)
{
    const int v = world.viewportWidth;
    // The black fill from y 8 to 200 holds both the weather lines and the deployment stocks below
    // them.
    world.gc.fillRect(platform::Rectf(static_cast<float>(v + 8), 8.0f, static_cast<float>(world.windowWidth - 8), 200.0f),
                      kHudBlack);
    if (world.mode == GAMEMODE_DEPLOYMENT)
        drawDeploymentStocks(world);
    const auto text = [&world, v](const std::string& line, int y) {
        world.drawTextColored(world.font, fitTextToWidth(world.font, line, sideInformationRoom(world)), v + 10, y,
                              HUD_TEXT_COLOUR);
    };
    // Only the label uses the side colour; the clock follows it in white at v + 70.
    text("Time: ", 10);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    splitClock(world.battleTime, hours, minutes, seconds);
    world.drawTextColored(world.font, formatClock(hours, minutes, seconds, true), v + 70, 10, kHudWhite);
    text(platform::format("Mission: %1", World::labelAt(world.missionNames, world.mission)), 25);
    text(platform::format("Visibility: %1m", static_cast<int>(world.groundVisibleRange)), 40);
    text(World::labelAt(world.temperatureNames, world.temperature), 55);
    text(platform::format("Ground cond: %1", World::labelAt(world.groundConditionNames, world.groundCondition)), 70);
    text(windText(world), 85);
}

// An empty rect means no frame-rate box this frame.
platform::Rect frameRateArea(const World& world) { return world.showFps ? kFrameRateBox : platform::Rect{}; }

void drawFrameRate(World& world)
{
    if (!world.showFps)
        return;
    world.gc.fillRect(platform::Rectf(kFrameRateBox), kHudBlack);
    // Three figures take the small font to stay in the black box.
    const int left = kFrameRateBox.left + kBoxPadding;
    // The room for the text runs from the padded left edge to 2 pixels short of the box, 80 - 30 -
    // 2 = 48 pixels. The text turns red at 10 fps or below.
    drawTextFitted(world, platform::format("%1 FPS", static_cast<int>(world.fps)), left,
                   kFrameRateBox.top + kBoxPadding, kFrameRateBox.right - left - 2,
                   world.fps > kLowFrameRate ? kHudWhite : kRed);
}

void drawPauseVeil(World& world)
{
    if (!world.paused)
        return;
    // The veil covers the whole window, but "PAUSED" is centred on the middle of the map viewport,
    // not the window.
    world.gc.fillRect(platform::Rectf(0.0f, 0.0f, static_cast<float>(world.windowWidth),
                                      static_cast<float>(world.windowHeight)),
                      kVeil);
    world.drawTextCentered(world.fontLarge, "PAUSED", world.viewportWidth / 2, world.windowHeight / 2);
}
