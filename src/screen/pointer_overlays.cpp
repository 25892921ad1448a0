// What a map click would do, drawn under the pointer: fire-mission areas, air tasking, the selection band, obstacle building, target reference points and the order cursors.
#include "firesupport/fire_support_panel.h"
#include "screen/hud_colours.h"
#include "screen/hud_layers.h"

#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "firesupport/trp_coverage.h"
#include "formations/formation.h"
#include "screen/clock_text.h"
#include "screen/map_markers.h"
#include "screen/map_text.h"
#include "screen/unit_kind.h"
#include "screen/order_colours.h"
#include "screen/order_placement.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::Colorf;
using platform::Pointf;

constexpr Colorf kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kFlightBlue{0.12f, 0.56f, 1.0f, 1.0f};
constexpr Colorf kSightMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Colorf kTrpGreen{0.0f, 0.75f, 0.0f, 1.0f};
// Fire-mission areas and the attack-run triangle are filled at 50 of 255 opacity so the map shows
// through.
constexpr float kAreaAlpha = 50.0f / 255.0f;
constexpr Colorf kAreaGreen{0.0f, 1.0f, 0.0f, kAreaAlpha};
constexpr Colorf kAreaYellow{1.0f, 1.0f, 0.0f, kAreaAlpha};
constexpr Colorf kAreaOrange{1.0f, 0.49804f, 0.0f, kAreaAlpha};
constexpr Colorf kAreaRed{1.0f, 0.0f, 0.0f, kAreaAlpha};
constexpr Colorf kBoxBlack{0.0f, 0.0f, 0.0f, 200.0f / 255.0f};
constexpr Colorf kBoxGreen{0.0f, 1.0f, 0.0f, 200.0f / 255.0f};
constexpr Colorf kBoxFill{0.0f, 1.0f, 0.0f, 50.0f / 255.0f};
constexpr Colorf kBuildYellow{1.0f, 1.0f, 0.0f, 150.0f / 255.0f};
constexpr Colorf kBuildRed{1.0f, 0.0f, 0.0f, 150.0f / 255.0f};
constexpr float kTranslucent = 0.39f;
constexpr float kPlannedCircleAlpha = 0.4f;
// The radius of a battle-position circle and the arm length of the crosses, in world units; each
// use multiplies it by the zoom.
constexpr float kPositionRadiusWorldUnits = 325.0f;

// Lines drawn beside a translucent area use its hue at full opacity so they stay readable.
Colorf opaque(Colorf colour)
{
    return {colour.r, colour.g, colour.b, 1.0f};
}

// The centre of a cell on the screen.
Pointf cellPoint(const World& world, int column, int row)
{
    // The cell's centre in world units, less the view's top-left cell, scaled by the zoom and
    // shifted by the scroll offset; fractional pixels are kept.
    return {static_cast<float>(column * kCellSize + kHalfCell - world.viewCol * kCellSize) * world.zoom + world.viewOffsetX,
            static_cast<float>(row * kCellSize + kHalfCell - world.viewRow * kCellSize) * world.zoom + world.viewOffsetY};
}

// The left edge of a column and the top edge of a row, in whole pixels.
int columnEdge(const World& world, int column)
{
    // Uses the tile size in pixels rather than kCellSize times zoom, and drops the fraction of the
    // offset, so area rectangles snap to whole pixels.
    return world.tileSize * (column - world.viewCol) + static_cast<int>(world.viewOffsetX);
}

int rowEdge(const World& world, int row)
{
    return world.tileSize * (row - world.viewRow) + static_cast<int>(world.viewOffsetY);
}

// The colour of who would observe the fire at a cell.
Colorf spotterColour(int observer)
{
    // Observer 2 is green, 1 yellow, and any other value red.
    return observer == 2 ? kGreen : observer == 1 ? kYellow : kRed;
}

// ---- Fire missions --------------------------------------------------------------------

// The target the selected missions had when the player began to aim them; they keep it
// until the click.
platform::Point previousMissionTarget(const World& world)
{
    // The first selected side-A mission decides; with none selected the result is (-1, -1), which
    // drawFireMissionTarget reads as no earlier target through its x >= 0 test.
    for (const auto& mission : world.fireMissions) {
        if (mission->selected && mission->side == SIDE_A)
            return {mission->targetX, mission->targetY};
    }
    return {-1, -1};
}

float longestArtilleryDelay(const World& world)
{
    // An army index of 0 or less, or past the list, gives no delay, so the quick test below
    // becomes a response under 0.1 s.
    if (world.armyA <= 0 || world.armyA >= static_cast<int>(world.armies.size()))
        return 0.0f;
    return world.armies[static_cast<std::size_t>(world.armyA)]->artyDelayMaxAt(world.year, world.month);
}

void drawLineToTrp(World& world, Pointf from, const TargetReferencePoint* point, Colorf colour)
{
    if (!point)
        return;
    const Pointf to = cellPoint(world, point->x, point->y);
    world.drawLine(from.x, from.y, to.x, to.y, colour);
}

// The area a mission would fire on at the hovered cell, coloured by how soon it could fire
// there, with its response time and spotter; mines need a mine point in reach.
void drawFireMissionTarget(World& world)
{
    const int h = world.hoverCol;
    const int v = world.hoverRow;
    const int w = world.fireMissionWidth;
    const int l = world.fireMissionLength;
    const int ammo = world.fireMissionAmmo;
    const platform::Point previous = previousMissionTarget(world);
    const bool hadTarget = previous.x >= 0;
    const bool mines = ammo == ARTY_AMMO_MINES;
    // The response time counts from the earlier target to the hovered cell, so a retarget can be
    // faster than a fresh mission.
    const float t = fireMissionResponseTime(world, previous.x, previous.y, h, v, ammo, true);
    const int coverage = trpCoverageAt(world, ammo, h, v, true);
    // Quick means under half the army's longest delay plus 0.1 s: with a longest delay of 120 s a
    // response below 60.1 s is quick.
    const bool quick = t < 0.5f * longestArtilleryDelay(world) + 0.1f;
    // Coverage 1 wins over everything and shows green; otherwise a quick response is yellow,
    // coverage 2 orange, and anything else red.
    const Colorf area = coverage == 1 ? kAreaGreen : quick ? kAreaYellow : coverage == 2 ? kAreaOrange : kAreaRed;
    // The rectangle runs from the left edge of column h-w+1 to the left edge of column h+w, so it
    // covers 2w-1 columns centred on the hover (w = 2 gives h-1 to h+1), and the same for rows
    // with l; mines draw no area without coverage 1.
    if (!mines || coverage == 1)
        world.gc.fillRect(platform::Rectf(static_cast<float>(columnEdge(world, h - w + 1)),
                                          static_cast<float>(rowEdge(world, v - l + 1)),
                                          static_cast<float>(columnEdge(world, h + w)),
                                          static_cast<float>(rowEdge(world, v + l))),
                          area);
    const Pointf hovered = cellPoint(world, h, v);
    const Pointf old = cellPoint(world, previous.x, previous.y);
    // Only the first matching case draws a line: to the nearest point when covered, from the old
    // target on a quick retarget, to the nearest point under the last flag in battle with coverage
    // 2, else from any old target; mines never draw the retarget line.
    if (coverage == 1)
        drawLineToTrp(world, hovered, nearestTrp(world, ammo, h, v, true, false), opaque(area));
    else if (hadTarget && !mines && quick)
        world.drawLine(old.x, old.y, hovered.x, hovered.y, opaque(area));
    else if (world.mode == GAMEMODE_BATTLE && coverage == 2 && !mines)
        drawLineToTrp(world, hovered, nearestTrp(world, ammo, h, v, true, true), opaque(area));
    else if (hadTarget && !mines)
        world.drawLine(old.x, old.y, hovered.x, hovered.y, opaque(area));

    // Mines without coverage 1 show only the warning at the pointer and skip the time and spotter
    // texts.
    if (mines && coverage != 1) {
        drawMapTextCentered(world, world.font, "NO TRP", world.mouseX, world.mouseY - 10, kHudWhite);
        return;
    }
    const int x = columnEdge(world, h) + world.tileSize / 2;
    // The response time sits on the top edge of the area and the spotter 10 pixels below its
    // bottom edge.
    drawMapTextCentered(world, world.font, minutesAndSeconds(t, true), x, rowEdge(world, v - l), kHudWhite);
    const int observer = findCellObserver(world, h, v, SIDE_A);
    drawMapTextCentered(world, world.font, spotterText(observer), x, rowEdge(world, v + l) + 10,
                        spotterColour(observer));
}

// ---- Air tasking ----------------------------------------------------------------------

void drawPositionCircles(World& world, Pointf centre, float alpha)
{
    // A black ring one pixel inside and one outside the blue ring outlines it against any terrain.
    const float radius = kPositionRadiusWorldUnits * world.zoom;
    world.drawCircleAlpha(centre.x, centre.y, radius - 1.0f, kBlack, alpha);
    world.drawCircleAlpha(centre.x, centre.y, radius + 1.0f, kBlack, alpha);
    world.drawCircleAlpha(centre.x, centre.y, radius, kFlightBlue, alpha);
}

// What the lead helicopter would see and reach from a battle position, and whether it sees
// the hovered cell from there.
void drawSightFrom(World& world, Flight& flight, int column, int row)
{
    // Without a lead aircraft nothing is drawn, not even the sight line to the hover.
    const Aircraft* lead = flight.leadAircraft();
    if (!lead)
        return;
    const Pointf b = cellPoint(world, column, row);
    // The sight circle uses the larger of the air visibility and the lead's own sight, converted
    // from metres to world units and then to pixels.
    const float sight = std::max(world.airVisibleRange, lead->sightRange) * kWorldUnitsPerMetre * world.zoom;
    world.drawCircle(b.x, b.y, sight, kSightMagenta, 1.0f);
    drawMapTextCentered(world, world.font, "LOS", static_cast<int>(b.x), static_cast<int>(b.y + sight) + 10, kHudWhite);
    // Only the lead's first weapon and its first ammunition record are shown; without either the
    // weapon ring is skipped.
    const WeaponType* weapon = lead->weapons[0].get();
    const AmmunitionType* ammunition = weapon ? lead->ammoRecord(0, 0) : nullptr;
    if (weapon && ammunition) {
        const float sightReach = std::max(weapon->nightVision, world.airVisibleRange);
        const bool outranged = ammunition->maxRange > sightReach;
        // The ring is the shorter of the ammunition's reach and the distance it can be aimed at;
        // when the ammunition outreaches that, the ring stops at the sight limit and the weapon
        // name turns red.
        const float radius = (outranged ? sightReach : ammunition->maxRange) * kWorldUnitsPerMetre * world.zoom;
        world.drawCircle(b.x, b.y, radius, kRed, 1.0f);
        drawMapTextCentered(world, world.font, weapon->name, static_cast<int>(b.x), static_cast<int>(b.y - radius) - 10,
                            outranged ? kRed : Colorf::white());
    }
    const Pointf hovered = cellPoint(world, world.hoverCol, world.hoverRow);
    // A minimum visible height of 0 is taken as no line of sight from the position to the hovered
    // cell.
    if (minimumVisibleHeight(world, column, row, world.hoverCol, world.hoverRow, lead) == 0) {
        world.drawLineAlpha(b.x, b.y, hovered.x, hovered.y, kRed, kTranslucent);
        drawMapTextCentered(world, world.font, "NO LOS", static_cast<int>(hovered.x), static_cast<int>(hovered.y) - 10,
                            kHudWhite);
    } else {
        world.drawLineAlpha(b.x, b.y, hovered.x, hovered.y, kFlightBlue, kTranslucent);
    }
}

// The hovered cell moved onto side A's map edge: where the helicopters would come in.
platform::Point entryCellUnderPointer(const World& world)
{
    // West, and any other edge value, puts the entry on column 0.
    switch (world.playerStartEdge) {
    case EDGE_NORTH: return {world.hoverCol, 0};
    case EDGE_SOUTH: return {world.hoverCol, world.mapHeight - 1};
    case EDGE_EAST: return {world.mapWidth - 1, world.hoverRow};
    default: return {0, world.hoverRow};
    }
}

void drawHelicopterTasking(World& world, Flight& flight)
{
    // The steps build up the route: 1 is choosing the entry edge, 2 the first position, 3 viewing
    // from it, 5 the second position, 6 viewing from that; step 4 and any other value draw nothing
    // past the entry arrow.
    const int step = world.airTaskingStep;
    const Pointf hovered = cellPoint(world, world.hoverCol, world.hoverRow);
    if (step == 1) {
        const platform::Point entry = entryCellUnderPointer(world);
        flight.drawEntryArrow(entry.x, entry.y, world, false, false);
        return;
    }
    if (step != 2 && step != 3 && step != 5 && step != 6)
        return;
    // From step 2 on, the entry is fixed, so its arrow is drawn at the stored cell rather than
    // under the pointer.
    flight.drawEntryArrow(flight.entryX, flight.entryY, world, true, false);
    const Pointf entry = cellPoint(world, flight.entryX, flight.entryY);
    const Pointf position1 = cellPoint(world, flight.position1X, flight.position1Y);
    if (step == 2) {
        world.drawLineAlpha(entry.x, entry.y, hovered.x, hovered.y, kFlightBlue, kTranslucent);
        drawPositionCircles(world, hovered, kPlannedCircleAlpha);
        return;
    }
    // From step 3 on, the first position is fixed and drawn at full opacity; the planned one under
    // the pointer uses 0.4.
    drawPositionCircles(world, position1, 1.0f);
    if (step == 3) {
        drawSightFrom(world, flight, flight.position1X, flight.position1Y);
        return;
    }
    // From step 5 on, the target chosen after the first position is marked with a cross.
    const Pointf target1 = cellPoint(world, flight.target1X, flight.target1Y);
    drawOutlinedCross(world, target1.x, target1.y, kPositionRadiusWorldUnits * world.zoom, kFlightBlue);
    if (step == 5) {
        world.drawLineAlpha(position1.x, position1.y, hovered.x, hovered.y, kFlightBlue, kTranslucent);
        drawPositionCircles(world, hovered, kPlannedCircleAlpha);
        return;
    }
    drawPositionCircles(world, cellPoint(world, flight.position2X, flight.position2Y), 1.0f);
    drawSightFrom(world, flight, flight.position2X, flight.position2Y);
}

// The reach of close air support and of air-defence suppression around the hovered cell,
// and the triangle of the attack run with the flight's delay.
void drawFixedWingTasking(World& world)
{
    const Pointf hovered = cellPoint(world, world.hoverCol, world.hoverRow);
    // Both reaches are given in metres and centred on the hovered cell, each labelled 10 pixels
    // below its circle.
    for (const auto& [metres, label] : {std::pair{world.planeCASRadius, "CAS"}, std::pair{world.planeSEADRadius, "SEAD"}}) {
        const float radius = metres * kWorldUnitsPerMetre * world.zoom;
        world.drawCircleAlpha(hovered.x, hovered.y, radius, kFlightBlue, 1.0f);
        drawMapTextCentered(world, world.font, label, static_cast<int>(hovered.x),
                            static_cast<int>(hovered.y + radius) + 10, kHudWhite);
    }
    const int h = world.hoverCol;
    const int v = world.hoverRow;
    const float tile = static_cast<float>(world.tileSize);
    // Unlike columnEdge, these keep fractional pixels, so the triangle follows the scroll offset
    // smoothly.
    const auto x = [&](int column) { return tile * static_cast<float>(column - world.viewCol) + world.viewOffsetX; };
    const auto y = [&](int row) { return tile * static_cast<float>(row - world.viewRow) + world.viewOffsetY; };
    // The base runs along the bottom of row v+3 from the left edge of column h-4 to the right edge
    // of column h+4, and the apex is the middle of column h at the top of row v-4: nine columns
    // wide and eight rows high.
    world.gc.fillTriangle({x(h - 4), y(v + 4)}, {x(h + 5), y(v + 4)}, {x(h) + tile / 2.0f, y(v - 4)},
                          {0.0f, 1.0f, 0.0f, kAreaAlpha});
    // The delay and its random spread are shown only in battle, one row above the triangle's apex.
    if (world.mode == GAMEMODE_BATTLE)
        drawMapTextCentered(
            world, world.font,
            minutesAndSeconds(world.planeDelay, true) + " (+/-" + std::to_string(world.planeDelayRandom) + "s)",
            columnEdge(world, h) + world.tileSize / 2, rowEdge(world, v - 5), kHudWhite);
}

void drawAirTasking(World& world)
{
    // Each selected side-A flight draws its own overlay; the fixed-wing overlay depends only on
    // the world, not on the flight.
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_A || !flight->selected)
            continue;
        if (flight->isHelicopterFlight())
            drawHelicopterTasking(world, *flight);
        else
            drawFixedWingTasking(world);
    }
}

// ---- Tools ----------------------------------------------------------------------------

bool drawSelectionBand(World& world)
{
    // A click without movement is not a band; returning false lets drawToolOverlays try the
    // building and reference-point tools.
    if (!world.dragSelect || (world.pressX == world.dragX && world.pressY == world.dragY))
        return false;
    const float x1 = std::min(world.pressX, world.dragX);
    const float x2 = std::max(world.pressX, world.dragX);
    const float y1 = std::min(world.pressY, world.dragY);
    const float y2 = std::max(world.pressY, world.dragY);
    // Black outlines one pixel outside and inside frame the green one, and the fill is inset by 2
    // pixels so it does not cover the outlines.
    world.drawRectOutline(x1 - 1.0f, y1 - 1.0f, x2 + 1.0f, y2 + 1.0f, kBoxBlack);
    world.drawRectOutline(x1 + 1.0f, y1 + 1.0f, x2 - 1.0f, y2 - 1.0f, kBoxBlack);
    world.drawRectOutline(x1, y1, x2, y2, kBoxGreen);
    world.gc.fillRect(platform::Rectf(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f), kBoxFill);
    return true;
}

// The cells the obstacle drag covers: yellow where side A may build, red elsewhere.
bool drawBuildingArea(World& world)
{
    if (!world.buildDragActive)
        return false;
    const float tile = static_cast<float>(world.tileSize);
    // The loops take the min and max of the start and hovered cells, so a drag in any direction
    // covers the same inclusive rectangle.
    for (int column = std::min(world.buildStartCol, world.hoverCol); column <= std::max(world.buildStartCol, world.hoverCol);
         ++column) {
        for (int row = std::min(world.buildStartRow, world.hoverRow); row <= std::max(world.buildStartRow, world.hoverRow);
             ++row) {
            // Zone 0's bounds are half-open: a cell is inside when x1 <= column < x2 and y1 <= row
            // < y2, and it must also be open to side A.
            const bool allowed = world.zoneX1(0) <= column && column < world.zoneX2(0) && world.zoneY1(0) <= row &&
                                 row < world.zoneY2(0) && isCellOpenForSide(world, column, row, SIDE_A);
            const float left = tile * static_cast<float>(column - world.viewCol) + world.viewOffsetX;
            const float top = tile * static_cast<float>(row - world.viewRow) + world.viewOffsetY;
            world.gc.fillRect(platform::Rectf(left, top, left + tile, top + tile), allowed ? kBuildYellow : kBuildRed);
        }
    }
    return true;
}

// The reach of the points of the kind being placed, and where the next would go; a cross
// over a point already there.
bool drawReferencePointTool(World& world)
{
    if (!world.trpToolOn)
        return false;
    const float radius = world.artilleryTRPRadius * kWorldUnitsPerMetre * world.zoom;
    bool onPoint = false;
    bool freeSlot = false;
    // Both of side A's point lists are searched; an x of -1 marks an empty slot.
    for (const auto* points : {&world.trpsA, &world.trpsAltA}) {
        for (const TargetReferencePoint& point : *points) {
            // A point of any kind under the pointer counts, but only points of the tool's kind get
            // reach circles or offer a free slot.
            if (point.x != -1 && point.x == world.hoverCol && point.y == world.hoverRow)
                onPoint = true;
            if (point.kind != world.trpToolKind)
                continue;
            if (point.x == -1) {
                freeSlot = true;
                continue;
            }
            const Pointf centre = cellPoint(world, point.x, point.y);
            world.drawCircle(centre.x, centre.y, radius, kTrpGreen, 1.0f);
        }
    }
    // The reach circles are drawn even with the pointer off the map; the cross or preview needs it
    // on the map, and the tool still counts as drawn.
    if (!world.pointerOverMap)
        return true;
    const Pointf hovered = cellPoint(world, world.hoverCol, world.hoverRow);
    // An existing point under the pointer takes precedence and shows a red cross, rather than a
    // preview circle for a new point.
    if (onPoint) {
        const float arm = kPositionRadiusWorldUnits * world.zoom;
        world.drawLine(hovered.x - arm, hovered.y, hovered.x + arm, hovered.y, kRed);
        world.drawLine(hovered.x, hovered.y - arm, hovered.x, hovered.y + arm, kRed);
    } else if (freeSlot) {
        world.drawCircle(hovered.x, hovered.y, radius, kTrpGreen, 1.0f);
    }
    return true;
}

// ---- Order cursors --------------------------------------------------------------------

bool isRangeMode(int mode)
{
    return mode == ORDER_SET_RANGE_SOFT || mode == ORDER_SET_RANGE_HARD;
}

// Orders that start where the object's queued moves end.
bool chainsOnRoute(int mode)
{
    // Range, placement and indirect-fire orders start from the object's present position instead
    // of the end of its queued route.
    return !isRangeMode(mode) && mode != ORDER_PLACE && mode != ORDER_FIRE_TARGET;
}

bool turnsInPlace(int type)
{
    return type == ORDER_ROTATE || type == ORDER_DEFEND;
}

// The last queued waypoint that moves the object, or the given cell.
template <class Queue>
platform::Point lastMoveOf(const Queue& waypoints, platform::Point end)
{
    // The queue ends at the first ORDER_NONE; rotations and defence orders leave the end where it
    // was, so a move to (5, 5) followed by a rotation ends at (5, 5).
    for (const auto& waypoint : waypoints) {
        if (waypoint.type == ORDER_NONE)
            break;
        if (!turnsInPlace(waypoint.type))
            end = {waypoint.x, waypoint.y};
    }
    return end;
}

struct Cursor {
    Pointf start;
    Pointf target;
    platform::Point cell;
};

// Where an object's arrow goes: its cell moved with the pointer, or for the range orders
// the pointer moved by the object's offset in tiles.
Cursor aimFrom(const World& world, int mode, int column, int row, Pointf position)
{
    Cursor cursor;
    cursor.cell = {orderTargetColumn(world, mode, column), orderTargetRow(world, mode, row)};
    cursor.start = position;
    // For the range orders the arrow points at the pointer's pixel shifted by whole tiles of the
    // object's offset, not at a cell centre; the shifted cell is still kept for the acceptance
    // test.
    if (isRangeMode(mode))
        cursor.target = {static_cast<float>((column - world.selectionRefCol) * world.tileSize + world.mouseX),
                         static_cast<float>((row - world.selectionRefRow) * world.tileSize + world.mouseY)};
    else
        cursor.target = cellPoint(world, cursor.cell.x, cursor.cell.y);
    return cursor;
}

void drawArrow(World& world, const Cursor& cursor, Colorf colour)
{
    world.drawLineAlpha(cursor.start.x, cursor.start.y, cursor.target.x, cursor.target.y, colour, kTranslucent);
    // The triangle sprite is shared, so its angle and colour are set again before every draw.
    world.triangleSprite.setAngle(0.0f);
    world.triangleSprite.setColor(colour);
    world.triangleSprite.draw(cursor.target.x, cursor.target.y);
}

float rangeReading(const World& world, const Cursor& cursor)
{
    // Screen pixels are divided by the zoom to get world units, then by world units per metre to
    // get metres.
    return distance(cursor.start.x, cursor.start.y, cursor.target.x, cursor.target.y) / world.zoom /
           kWorldUnitsPerMetre;
}

// Each selected object's arrow from the end of its queued route to where the click would
// send it, in the order's colour when it would take the order, in red when it would not;
// the range orders read the distance beside the pointer, indirect fire the spotter.
void drawOrderCursors(World& world)
{
    const int mode = world.orderMode;
    // With no colour for this mode, the acceptance test is skipped and every arrow is red.
    const std::optional<Colorf> colour = orderCursorColour(world, mode);
    // The selection reference must be current before aiming, since aimFrom offsets each object
    // from selectionRefCol/Row.
    world.updateSelectionRef();
    // -1 marks no reading yet, so only the first selected unit and the first selected formation
    // each supply a distance.
    float unitReading = -1.0f;
    float formationReading = -1.0f;
    for (const auto& unit : world.units) {
        if (!unit->selected || unit->side != SIDE_A)
            continue;
        Cursor cursor = aimFrom(world, mode, unit->cellX, unit->cellY, unit->screenPosition(world));
        if (isRangeMode(mode) && unitReading == -1.0f)
            unitReading = rangeReading(world, cursor);
        if (chainsOnRoute(mode)) {
            platform::Point end{-1, -1};
            // A unit's current destination is the route's start only when it differs from its cell
            // and the unit is not dug in; queued moves can still move the start on.
            if ((unit->destX != unit->cellX || unit->destY != unit->cellY) && unit->coverState != COVER_DUG_IN)
                end = {unit->destX, unit->destY};
            end = lastMoveOf(unit->waypoints, end);
            if (end.x != -1)
                cursor.start = cellPoint(world, end.x, end.y);
        }
        const bool accepted = colour && unitAcceptsOrder(world, *unit, mode, cursor.cell.x, cursor.cell.y);
        drawArrow(world, cursor, accepted ? *colour : kRed);
    }
    for (const auto& formation : world.formations) {
        if (!formation->selected || formation->side != SIDE_A)
            continue;
        Cursor cursor = aimFrom(world, mode, formation->cellX, formation->cellY, formation->screenPosition(world));
        if (isRangeMode(mode) && formationReading == -1.0f)
            formationReading = rangeReading(world, cursor);
        if (chainsOnRoute(mode)) {
            platform::Point end{-1, -1};
            // A formation counts its destination while it is moving or about to start.
            if (formation->moving || formation->startPending)
                end = {formation->destX, formation->destY};
            end = lastMoveOf(formation->waypoints, end);
            if (end.x != -1)
                cursor.start = cellPoint(world, end.x, end.y);
        }
        const bool accepted = colour && formationAcceptsOrder(world, *formation, mode, cursor.cell.x, cursor.cell.y);
        drawArrow(world, cursor, accepted ? *colour : kRed);
    }
    // A formation's distance is shown in preference to a unit's, truncated to whole metres.
    const float reading = formationReading != -1.0f ? formationReading : unitReading;
    if (reading != -1.0f)
        drawPointerReadout(world, std::to_string(static_cast<int>(reading)) + "m", kHudWhite);
    // Indirect fire also shows who would observe the hovered cell, in the same colours as the
    // fire-mission overlay.
    if (mode == ORDER_FIRE_TARGET) {
        const int observer = findCellObserver(world, world.hoverCol, world.hoverRow, SIDE_A);
        drawPointerReadout(world, spotterText(observer), spotterColour(observer));
    }
}

}  // namespace

void drawToolOverlays(World& world)
{
    // The fire-support panel's state picks at most one of the fire-mission and air-tasking
    // overlays.
    if (world.fireSupportPanelOpen == FIRE_SUPPORT_AIMING)
        drawFireMissionTarget(world);
    else if (world.fireSupportPanelOpen == FIRE_SUPPORT_AIR_TASKING)
        drawAirTasking(world);
    // The tools run only with no order pending and no press on an object; thanks to
    // short-circuiting, the selection band hides the building area, and either of them hides the
    // reference-point tool.
    if (!world.pressedOnObject && world.orderMode == ORDER_NONE && !drawSelectionBand(world) && !drawBuildingArea(world))
        drawReferencePointTool(world);
    // The order cursors are drawn last, over any panel overlay.
    if (world.orderMode != ORDER_NONE)
        drawOrderCursors(world);
}
