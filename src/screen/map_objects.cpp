// The battle frame's map objects: units, aircraft, markers, reference points and fire-support overlays.
#include "firesupport/fire_support_panel.h"
#include "screen/battle_frame_layers.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "screen/cell_effect.h"
#include "screen/clock_text.h"
#include "screen/flare.h"
#include "screen/map_markers.h"
#include "screen/map_text.h"
#include "screen/unit_kind.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "simulation/objective_drawing.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrainsets/terrain_pieces.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kFlightBlue{0.12f, 0.56f, 1.0f, 1.0f};
constexpr platform::Colorf kFlightGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kEtaYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kMissionMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Colorf kMissionYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kMissionRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kAirTaskingAlpha = 0.39f;
// Scaled by zoom to pixels, it is both the battle-position circle's radius and the target cross's
// arm: at zoom 0.5 that is 162.5 pixels.
constexpr float kPositionRadiusWorldUnits = 325.0f;

platform::Colorf cellTint(const World& world, int column, int row)
{
    // Off-map positions get full white, so callers may pass any cell without indexing outside
    // world.cells.
    if (!isOnMap(world, column, row))
        return kWhite;
    const auto& tint = world.cells[row][column].tint;
    return {tint[0], tint[1], tint[2], tint[3]};
}

// A unit in a building that side A sees is drawn above the roofs.
bool seenInBuilding(const Unit& unit) { return unit.inBuilding && unit.visibleToSideA; }

// The light of its cell, or full light where a fire or flare lights a unit on the map (a
// carried team keeps its cell's light).
platform::Colorf unitTint(const World& world, const Unit& unit)
{
    // Any other side value falls back to the cell's light even when illuminated.
    if (unit.illuminated && (unit.side == SIDE_A || unit.side == SIDE_B))
        return kWhite;
    return cellTint(world, unit.cellX, unit.cellY);
}

void drawUnit(World& world, Unit& unit, const FrameView& frame)
{
    unit.draw(world.gc, unitTint(world, unit), frame.smallScale, frame.symbolScale, frame.closeZoom, world);
}

// The tint comes from the caller: cell light for aircraft not in play, ambient or full light for
// those in play.
void drawAircraft(World& world, Aircraft& aircraft, const FrameView& frame, platform::Colorf tint)
{
    aircraft.draw(world.viewRow, world.viewCol, world.gc, world.viewOffsetX, world.viewOffsetY, world.zoom, tint,
                  frame.smallScale, frame.symbolScale, frame.closeZoom, world);
}

// The centre of a cell on the screen.
platform::Pointf cellCentre(const World& world, int column, int row)
{
    // The integer offset from the view's first cell is multiplied by kCellSize before conversion;
    // for column viewCol + 2 x is (kHalfCell + 2 * kCellSize) * zoom + viewOffsetX.
    return {(static_cast<float>(kHalfCell) + static_cast<float>((column - world.viewCol) * kCellSize)) * world.zoom + world.viewOffsetX,
            (static_cast<float>(kHalfCell) + static_cast<float>((row - world.viewRow) * kCellSize)) * world.zoom + world.viewOffsetY};
}

void drawLeaderEta(World& world, const Flight& flight, int x, int y)
{
    // The ETA is shown only in battle mode, and only while it exceeds 1.
    if (world.mode != GAMEMODE_BATTLE)
        return;
    const float eta = flight.leaderEta();
    if (eta > 1.0f)
        drawMapTextCentered(world, world.font, minutesAndSeconds(eta, true), x, y, kEtaYellow);
}

void drawBattlePosition(World& world, platform::Pointf centre, float radius, platform::Colorf colour)
{
    // Black circles a pixel inside and outside frame the coloured one on the radius itself.
    world.drawCircleAlpha(centre.x, centre.y, radius - 1.0f, kBlack, 1.0f);
    world.drawCircleAlpha(centre.x, centre.y, radius + 1.0f, kBlack, 1.0f);
    world.drawCircleAlpha(centre.x, centre.y, radius, colour, 1.0f);
}

// The flight's entry, its two battle positions with their target points and, while it
// is being tasked, the move it will make next.
void drawHelicopterFlight(World& world, Flight& flight)
{
    // Highlighting needs the air tasking panel open at a move step and this flight selected.
    const bool movesOn = world.airTaskingStep == AIR_TASKING_MOVE_TO_POSITION_1 ||
                         world.airTaskingStep == AIR_TASKING_MOVE_TO_POSITION_2;
    const bool highlight = world.fireSupportPanelOpen == FIRE_SUPPORT_AIR_TASKING && movesOn && flight.selected;
    const float radius = kPositionRadiusWorldUnits * world.zoom;
    flight.drawEntryArrow(flight.entryX, flight.entryY, world, true, highlight);
    // Only the position the current step moves to turns green; the other stays blue, and each
    // target cross takes its position's colour.
    const platform::Colorf first =
        highlight && world.airTaskingStep == AIR_TASKING_MOVE_TO_POSITION_1 ? kFlightGreen : kFlightBlue;
    const platform::Colorf second = highlight && world.airTaskingStep == AIR_TASKING_MOVE_TO_POSITION_2 ? kFlightGreen : kFlightBlue;
    const platform::Pointf position1 = cellCentre(world, flight.position1X, flight.position1Y);
    const platform::Pointf position2 = cellCentre(world, flight.position2X, flight.position2Y);
    drawBattlePosition(world, position1, radius, first);
    const platform::Pointf target1 = cellCentre(world, flight.target1X, flight.target1Y);
    drawOutlinedCross(world, target1.x, target1.y, radius, first);
    drawBattlePosition(world, position2, radius, second);
    const platform::Pointf target2 = cellCentre(world, flight.target2X, flight.target2Y);
    drawOutlinedCross(world, target2.x, target2.y, radius, second);
    // The move line runs from the entry to position 1, or, once any aircraft is on the mission,
    // from the current position to the other: current position 2 draws position 2 to position 1.
    if (highlight) {
        platform::Pointf from = cellCentre(world, flight.entryX, flight.entryY);
        platform::Pointf to = position1;
        if (flight.anyAircraftOnMission()) {
            from = flight.currentPosition() == 1 ? position1 : position2;
            to = flight.currentPosition() == 1 ? position2 : position1;
        }
        world.drawLineAlpha(from.x, from.y, to.x, to.y, kFlightGreen, kAirTaskingAlpha);
    }
    drawLeaderEta(world, flight, static_cast<int>(position1.x), static_cast<int>(position1.y));
}

void drawEdgeBetweenBlack(World& world, float x1, float y1, float x2, float y2)
{
    // Equal spans count as horizontal, so (0,0) to (10,2) gets its black lines at y minus and plus
    // one.
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    const float dx = vertical ? 1.0f : 0.0f;
    const float dy = vertical ? 0.0f : 1.0f;
    world.drawLine(x1 - dx, y1 - dy, x2 - dx, y2 - dy, kBlack);
    world.drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, kBlack);
    world.drawLine(x1, y1, x2, y2, kFlightBlue);
}

// A triangle around the attack point.
void drawFixedWingFlight(World& world, const Flight& flight)
{
    const int c = flight.position1X - world.viewCol;
    const int r = flight.position1Y - world.viewRow;
    const int offsetX = static_cast<int>(world.viewOffsetX);
    const int offsetY = static_cast<int>(world.viewOffsetY);
    // The base spans from 4 tiles left of the cell's left edge to 5 right of it, 4.5 tiles either
    // side of the cell's centre; the base is 4 tiles below the cell's top and the apex 4 tiles
    // above it.
    const float left = static_cast<float>(world.tileSize * (c - 4) + offsetX);
    const float right = static_cast<float>(world.tileSize * (c + 5) + offsetX);
    const float base = static_cast<float>(world.tileSize * (r + 4) + offsetY);
    const int apexX = world.tileSize * c + world.tileSize / 2 + offsetX;
    const float apexY = static_cast<float>(world.tileSize * (r - 4) + offsetY);
    drawEdgeBetweenBlack(world, left, base, right, base);
    drawEdgeBetweenBlack(world, right, base, static_cast<float>(apexX), apexY);
    drawEdgeBetweenBlack(world, static_cast<float>(apexX), apexY, left, base);
    // The ETA is centred on the attack cell's top edge, inside the triangle.
    drawLeaderEta(world, flight, apexX, world.tileSize * r + offsetY);
}

// Ready is yellow, firing red, and every other state magenta.
platform::Colorf missionColour(int state)
{
    switch (state) {
    case FM_STATE_READY: return kMissionYellow;
    case FM_STATE_FIRING: return kMissionRed;
    default: return kMissionMagenta;
    }
}


// The pattern the mission fires into, its name, its state and its adjustment or spotter.
void drawFireMission(World& world, const FireMission& mission)
{
    const platform::Colorf colour = missionColour(mission.state);
    const int c = mission.targetX - world.viewCol;
    const int r = mission.targetY - world.viewRow;
    const int offsetX = static_cast<int>(world.viewOffsetX);
    const int offsetY = static_cast<int>(world.viewOffsetY);
    const int tile = world.tileSize;
    // The outline spans 2 * width - 1 columns and 2 * length - 1 rows around the target cell, so
    // width 1 outlines that column alone and width 2 one cell more each side.
    drawOutlinedRect(world, static_cast<float>(tile * (c - mission.width + 1) + offsetX),
                     static_cast<float>(tile * (r - mission.length + 1) + offsetY),
                     static_cast<float>(tile * (c + mission.width) + offsetX),
                     static_cast<float>(tile * (r + mission.length) + offsetY), colour);
    // The label's lines stack under the pattern, clear of its outline.
    // The lines belong to the target cell, whose column they stand under.
    const platform::Point target{tile * c + tile / 2 + offsetX, tile * r + tile / 2 + offsetY};
    // The first label line starts kMapLabelGap below the pattern's bottom edge; each further line
    // is one font height lower.
    const int top = tile * (r + mission.length) + offsetY + kMapLabelGap;
    const int line = world.font.getHeight();
    // Out-of-range ammo or state values are clamped to the nearest valid index into their name
    // lists.
    const int ammo = std::clamp(mission.ammo, 0, static_cast<int>(world.artilleryAmmoShortNames.size()) - 1);
    drawMapTextBelow(
        world, world.font,
        "FM #" + std::to_string(mission.id) + " " + world.artilleryAmmoShortNames[static_cast<std::size_t>(ammo)],
        target, top, colour);
    const int state = std::clamp(mission.state, 0, static_cast<int>(FireMission::statusNames.size()) - 1);
    drawMapTextBelow(world, world.font, FireMission::statusNames[static_cast<std::size_t>(state)], target, top + line,
                     colour);
    // A third line shows the adjustment time left while adjusting, or the spotter text once ready
    // or firing; other states show two lines only.
    if (mission.state == FM_STATE_ADJUSTING)
        drawMapTextBelow(world, world.font, minutesAndSeconds(mission.adjustTimeLeft, true), target, top + 2 * line,
                         colour);
    else if (mission.state == FM_STATE_READY || mission.state == FM_STATE_FIRING)
        drawMapTextBelow(world, world.font, spotterText(mission.adjustQuality), target, top + 2 * line, colour);
}

}  // namespace

void drawObjectivesAndReferencePoints(World& world)
{
    if (!world.showMapInfo)
        return;
    for (const auto& objective : world.objectives)
        drawObjective(*objective, world.viewCol, world.viewRow, world.viewOffsetX, world.viewOffsetY,
                      static_cast<float>(world.tileSize), world.zoneArrowsShown != 0, world);
    // Both of side A's reference point lists are drawn; a point with x -1 is left out.
    for (const auto* points : {&world.trpsA, &world.trpsAltA}) {
        for (const TargetReferencePoint& point : *points) {
            if (point.x != -1)
                point.draw(world);
        }
    }
}

// Cell mode only: fire glows and settled flares, with drifting flares left to drawLateLayer.
void drawGroundEffects(World& world, const FrameView& frame)
{
    if (!frame.cellMode)
        return;
    for (const auto& fire : world.fireCells)
        fire->drawGlow(world, frame.view);
    for (const auto& flare : world.flares) {
        if (!flare->drifting)
            flare->draw(world, frame.view);
    }
}

void drawUpperPieces(World& world, const FrameView& frame)
{
    for (int r = frame.cells.firstRow; r < frame.cells.endRow; ++r) {
        const MapCell* row = world.cells[world.viewRow + r];
        for (int c = frame.cells.firstColumn; c < frame.cells.endColumn; ++c) {
            const platform::Pointf corner = frame.cellCorner(world, c, r);
            drawCellUpperPiece(world, row[world.viewCol + c], corner.x, corner.y);
        }
    }
}

// Order sets the stacking: units not seen in buildings go first, then the roofs, then units in
// coverUnits that side A sees in buildings, so those show above the roofs.
void drawBattlefieldObjects(World& world, const FrameView& frame)
{
    for (const auto& unit : world.units) {
        if (!seenInBuilding(*unit))
            drawUnit(world, *unit, frame);
    }
    if (frame.cellMode)
        drawUpperPieces(world, frame);
    for (Unit* unit : world.coverUnits) {
        if (seenInBuilding(*unit))
            drawUnit(world, *unit, frame);
    }
    // The selected formation list is emptied each frame before the formation loop; only side A
    // formations with at least one member are drawn.
    world.selectedFormationIds[0] = -1;
    world.selectedFormationCount = 0;
    for (const auto& formation : world.formations) {
        if (formation->side == SIDE_A && formation->memberCount >= 1)
            formation->draw(world.gc, world);
    }
    // Aircraft not in play are drawn here in their cell's light; those in play are drawn in
    // drawLateLayer.
    for (const auto& aircraft : world.aircraft) {
        if (!aircraft->inPlay)
            drawAircraft(world, *aircraft, frame, cellTint(world, aircraft->cellX, aircraft->cellY));
    }
    if (frame.cellMode) {
        for (const auto& plume : world.smokePlumes)
            plume->draw(frame.view, frame.shade);
    }
    for (const auto& projectile : world.projectiles)
        projectile->drawTracer(world.viewOffsetX, world.viewOffsetY, world.zoom, frame.symbolScale, frame.closeZoom,
                               world.viewRow, world.viewCol, world.gc, world);
    // Fire, smoke and contamination are drawn at half the ambient light.
    const float light = world.ambientLight * 0.5f;
    if (frame.cellMode) {
        for (const auto& effect : world.spriteEffects)
            effect->draw(world, frame.view, frame.shade);
        for (const auto& fire : world.fireCells)
            fire->draw(world, frame.view, light);
        for (const auto& smoke : world.smokeCells)
            smoke->draw(world, frame.view, light);
    } else if (world.showMapInfo) {
        for (const auto& smoke : world.smokeCells) {
            if (smoke->knownToSideA)
                smoke->drawGrid(frame.view);
        }
    }
    // Contamination is drawn in both modes.
    for (const auto& contamination : world.contaminationCells)
        contamination->draw(world, frame.view, light);
}

void drawSupportMarkers(World& world)
{
    if (!world.showMapInfo)
        return;
    for (const auto& flight : world.flights) {
        // Only side A's inbound flights get markers, helicopter flights as positions and others as
        // a triangle.
        if (flight->side != SIDE_A || flight->state != FLIGHT_STATE_INBOUND)
            continue;
        if (flight->isHelicopterFlight())
            drawHelicopterFlight(world, *flight);
        else
            drawFixedWingFlight(world, *flight);
    }
    for (const auto& mission : world.fireMissions) {
        // A negative target column leaves a mission unmarked.
        if (mission->targetX >= 0)
            drawFireMission(world, *mission);
    }
    for (const auto& warning : world.artilleryWarnings)
        warning->draw(world);
}

void drawLateLayer(World& world, const FrameView& frame)
{
    // Drifting flares are drawn in full with cells, or as a light circle with map info on an
    // image.
    for (const auto& flare : world.flares) {
        if (!flare->drifting)
            continue;
        if (frame.cellMode)
            flare->draw(world, frame.view);
        else if (world.showMapInfo)
            flare->drawLightCircle(world, frame.view);
    }
    const float light = world.ambientLight;
    for (const auto& aircraft : world.aircraft) {
        // In-play aircraft take full light when illuminated, otherwise grey at the ambient level.
        if (aircraft->inPlay)
            drawAircraft(world, *aircraft, frame, aircraft->illuminated ? kWhite : platform::Colorf{light, light, light, 1.0f});
    }
    // A column of -1 means no waypoint is picked; as the last step, returning skips nothing else.
    if (world.pickedWaypointCol == -1)
        return;
    const platform::Pointf centre = cellCentre(world, world.pickedWaypointCol, world.pickedWaypointRow);
    world.waypointSelectedSprite.draw(centre.x, centre.y);
}
