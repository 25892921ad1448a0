// The window's mouse handlers: presses, releases and pointer moves on the battle screen, and their hand-over to the front end's screens.
#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "menus/front_end_input.h"
#include "platform/input.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/map_images.h"

#include <algorithm>

// The handlers run inside the event pump: they change World members, open panels and
// queue orders, and never advance the battle. While the line-of-sight image is rendered
// (its progress box pumps the events) no button acts. A press on the map starts one of: a
// waypoint switch (Ctrl on a picked waypoint), an obstacle drag, a message-log press, an
// object pick that may drag the selection (deployment) or a selection band; the release
// ends them all.

namespace {

// Height in pixels of one row in the specification panel's weapon and ammunition lists;
// hoverSpecsPanel divides the pointer's distance below a list's top by it, so a pointer 40 pixels
// down lands on row 2.
constexpr int kSpecsRowHeight = 15;
// The zoom gauge is split into this many equal parts, giving levels 0 to 9.
constexpr int kZoomLevels = 10;

// The modes in which the battle map is on screen; only these pass presses, releases and moves to
// the battle handlers below.
bool showsBattleMap(const World& world)
{
    return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT || world.mode == GAMEMODE_SUMMARY;
}

// Unlike showsBattleMap this leaves out the summary, so map presses, orders and waypoint picks
// work only while deploying or fighting.
bool onBattleScreen(const World& world)
{
    return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT;
}

// Only x is tested: everything left of the viewport's width counts as map, everything from there
// on as side panel, whatever the height.
bool overMap(const World& world, platform::Point p) { return p.x < world.viewportWidth; }

// Edges included.
bool inside(const platform::Rect& box, platform::Point p)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// A panel or menu over the map takes the clicks.
bool panelOpen(const World& world)
{
    return world.specsShown || world.helpPage != 0 || world.orderOfBattleOpen;
}

// ---- Side panel ----------------------------------------------------------------------

bool onMinimap(const World& world, platform::Point p)
{
    // The minimap's size in pixels is the map's size in cells times its scale; the left and top
    // edges count, the right and bottom do not. With 100 columns at scale 1.5 it is 150 pixels
    // wide, so offsets 0 to 149 are on it.
    const float width = static_cast<float>(world.mapWidth) * world.miniMapScale;
    const float height = static_cast<float>(world.mapHeight) * world.miniMapScale;
    return p.x >= world.miniMapX && static_cast<float>(p.x - world.miniMapX) < width && p.y >= world.miniMapY &&
           static_cast<float>(p.y - world.miniMapY) < height;
}

// The view jumps to centre the minimap's cell under the pointer.
void jumpToMinimapCell(World& world, platform::Point p)
{
    // A zero or negative scale would make the division below meaningless, so nothing moves.
    if (world.miniMapScale <= 0.0f)
        return;
    // The pixel offset divided by the scale gives the cell: 30 pixels in at scale 1.5 is column
    // 20.
    const int column = static_cast<int>(static_cast<float>(p.x - world.miniMapX) / world.miniMapScale);
    const int row = static_cast<int>(static_cast<float>(p.y - world.miniMapY) / world.miniMapScale);
    // The jump is counted in pixels, whole tiles from the view's first column to the column that
    // puts the cell in the middle: column 20, 16 columns in view and first column 5 give 20 − 8 −
    // 5 = 7 tiles.
    world.scrollJumpX = world.tileSize * (column - world.viewCols / 2 - world.viewCol);
    world.scrollJumpY = world.tileSize * (row - world.viewRows / 2 - world.viewRow);
}

platform::Rect zoomGauge(const World& world)
{
    // zoomBarRect holds four numbers, taken in the order left, top, right, bottom.
    const auto& r = world.zoomBarRect;
    return {r[0], r[1], r[2], r[3]};
}

// The pointer's share of the gauge's width picks the level: on a gauge from 100 to 300, x = 250
// gives 0.75 and level 7; x = 300 gives 10, which the clamp turns into 9, as it turns anything
// left of the gauge into 0.
int zoomGaugeLevel(const World& world, int x)
{
    const platform::Rect gauge = zoomGauge(world);
    // A gauge without width would divide by zero.
    if (gauge.right == gauge.left)
        return 0;
    const float share = static_cast<float>(x - gauge.left) / static_cast<float>(gauge.right - gauge.left);
    return std::clamp(static_cast<int>(share * kZoomLevels), 0, kZoomLevels - 1);
}

// Any button may start a zoom-gauge drag; only the left one jumps on the minimap.
void pressOnSidePanel(World& world, const platform::InputEvent& event)
{
    if (world.commandMenuOpen)
        return;
    if (onMinimap(world, event.position)) {
        if (event.id == platform::MOUSE_LEFT) {
            jumpToMinimapCell(world, event.position);
            // Keeps the minimap under the pointer while the button stays down (moveOverSidePanel);
            // onMouseUp clears it.
            world.minimapDrag = 1;
        }
    }
    // Any value other than −1 marks a zoom-gauge drag; moveOverSidePanel follows the pointer with
    // it and onMouseUp resets it to −1.
    if (inside(zoomGauge(world), event.position))
        world.zoomDragLevel = zoomGaugeLevel(world, event.position.x);
}

// ---- Message log ---------------------------------------------------------------------

// The row of the shown log box under the point that holds a line with a place; -1 none.
int logRowAt(const World& world, platform::Point p)
{
    // The left edge counts and the right does not; no bottom test is needed, since a row past the
    // list's length is turned down below.
    if (p.x < kLogBoxLeft || p.x >= kLogBoxRight || p.y < kLogBoxTop)
        return -1;
    const int row = (p.y - kLogBoxTop) / kLogRowHeight;
    // The maximised box reads the long log, the normal one the short log, so the same pixel row
    // maps to different lines in the two states.
    const std::size_t rows = world.messagesMaximized ? world.longLog.size() : world.shortLog.size();
    if (row < 0 || static_cast<std::size_t>(row) >= rows)
        return -1;
    const LogLine& line = world.messagesMaximized ? world.longLog[static_cast<std::size_t>(row)]
                                                  : world.shortLog[static_cast<std::size_t>(row)];
    // A line has a place only when it has a nonzero kind and neither coordinate is −1.
    return line.kind != 0 && line.x != -1 && line.y != -1 ? row : -1;
}

// A release on the row pressed centres the map on the line's cell.
void releaseOnLog(World& world)
{
    // Reads the stored pointer, which onMouseUp has just set to the release point.
    const int row = logRowAt(world, {world.mouseX, world.mouseY});
    // Pressing on one row and releasing on another, or on none, does nothing.
    if (row < 0 || row != world.pressedLogRow)
        return;
    const LogLine& line = world.messagesMaximized ? world.longLog[static_cast<std::size_t>(row)]
                                                  : world.shortLog[static_cast<std::size_t>(row)];
    // A cell's size in pixels at the present zoom, and the offset from a cell's corner to its
    // centre.
    const float cell = kCellSizeF * world.zoom;
    const float centre = static_cast<float>(world.cellCentreOffset) * world.zoom;
    // The line's cell is turned into a screen position: its column in pixels, plus the centre
    // offset, less the pixels of the view's first column, plus the view's pixel offset.
    const float sx = static_cast<float>(line.x) * cell + centre - static_cast<float>(world.viewCol) * cell + world.viewOffsetX;
    const float sy = static_cast<float>(line.y) * cell + centre - static_cast<float>(world.viewRow) * cell + world.viewOffsetY;
    // The jump is that position's distance from the middle of the map, taking half the viewport's
    // width and half the window's height.
    world.scrollJumpX = static_cast<int>(sx - static_cast<float>(world.viewportWidth / 2));
    world.scrollJumpY = static_cast<int>(sy - static_cast<float>(world.windowHeight / 2));
}

// ---- Presses on the map --------------------------------------------------------------

bool rectHolds(const platform::Rect& r, platform::Point p) { return inside(r, p); }

// The same test with edges included, for float rectangles.
bool rectHolds(const platform::Rectf& r, platform::Point p)
{
    const float x = static_cast<float>(p.x);
    const float y = static_cast<float>(p.y);
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// While deploying a press on a side-A object picks it: on the selection it keeps the
// selection, on anything else it selects that alone; either way a drag then moves the
// selection instead of drawing a band.
void pickInDeployment(World& world, platform::Point p)
{
    // Four passes in turn: selected side-A formations, selected side-A units or those following a
    // selected formation, then any side-A formation with members, then any side-A unit. The first
    // hit ends the search, so a press on the selection keeps it whole.
    for (const auto& formation : world.formations) {
        if (formation->selected && formation->side == SIDE_A && rectHolds(formation->screenRect(world), p)) {
            world.pressedOnObject = 1;
            return;
        }
    }
    for (const auto& unit : world.units) {
        const bool chosen = unit->selected || (unit->followsFormation && unit->formation && unit->formation->selected);
        if (unit->side == SIDE_A && chosen && rectHolds(unit->screenRect(world), p)) {
            world.pressedOnObject = 1;
            return;
        }
    }
    for (const auto& formation : world.formations) {
        // Formations without members are passed over, so the press falls through to the units.
        if (formation->side == SIDE_A && formation->memberCount > 0 && rectHolds(formation->screenRect(world), p)) {
            world.pressedOnObject = 1;
            world.deselectAll();
            // Only selecting a formation hides the state panel; selecting a single unit leaves it
            // as it is.
            world.statePanelShown = 0;
            formation->select(world);
            return;
        }
    }
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A && rectHolds(unit->screenRect(world), p)) {
            world.pressedOnObject = 1;
            world.deselectAll();
            unit->setSelected(world);
            return;
        }
    }
}

// The line-of-sight tool renders once per press what can be seen from the hovered cell.
void showLineOfSight(World& world)
{
    // The latch lets one press render just once; it is cleared on each release, on a locked
    // release, on a release over the side panel and on pausing.
    if (!world.losToolActive || world.commandMenuOpen || world.losClickLatch || world.elevationMapMode)
        return;
    world.losClickLatch = 1;
    // The hovered cell becomes the point the map is seen from.
    world.losMapViewX = world.hoverCol;
    world.losMapViewY = world.hoverRow;
    renderLosMap(world);
}

void leftPressOnMap(World& world, platform::Point p)
{
    // With a fire support panel open or the line-of-sight tool on, only showLineOfSight runs.
    if (world.fireSupportPanelOpen == FIRE_SUPPORT_CLOSED && !world.losToolActive) {
        if (world.commandMenuOpen || panelOpen(world))
            return;
        // Ctrl on a picked waypoint switches it, if switchPickedWaypoint agrees, and the press
        // ends there without a drag or a band.
        if (world.orderMode == ORDER_NONE && world.ctrlHeld && world.pickedWaypointCol != -1 &&
            world.switchPickedWaypoint()) {
            showLineOfSight(world);
            return;
        }
        // Press and drag start at the same point; moveOverMap moves only the drag point while the
        // button is down.
        world.pressX = world.dragX = static_cast<float>(p.x);
        world.pressY = world.dragY = static_cast<float>(p.y);
        // The build tool comes first: the start cell is kept for buildOverDraggedArea on release.
        if (world.buildToolOn) {
            world.buildDragActive = 1;
            world.buildStartCol = world.hoverCol;
            world.buildStartRow = world.hoverRow;
        } else if (world.mode == GAMEMODE_BATTLE) {
            // In battle the press remembers the log row under it, or −1; releaseOnLog acts only if
            // the release is on that same row.
            world.pressedLogRow = logRowAt(world, p);
        } else if (world.mode == GAMEMODE_DEPLOYMENT && !world.shiftHeld && !world.trpToolOn &&
                   world.orderMode == ORDER_NONE) {
            // Picking is skipped while Shift is held, the reference point tool is on or an order
            // waits.
            pickInDeployment(world, p);
        }
        // pressedOnObject was cleared in onMouseDown, so a band starts unless this press picked an
        // object, and never with the build or reference point tool or a waiting order.
        world.dragSelect =
            !world.pressedOnObject && !world.buildToolOn && !world.trpToolOn && world.orderMode == ORDER_NONE ? 1 : 0;
    }
    showLineOfSight(world);
}

// ---- Left release in deployment and battle ------------------------------------------

bool insideZoneA(const World& world, int column, int row)
{
    // Zone 0's first column and row count, its second ones do not.
    return column >= world.zoneX1(0) && column < world.zoneX2(0) && row >= world.zoneY1(0) && row < world.zoneY2(0);
}

// One drag both builds on the empty cells of the zone and clears the player's own
// obstacles from the others, each taken from or given back to its stock.
void buildOverDraggedArea(World& world)
{
    // Sorting the corners lets a drag in any direction cover the same cells, both ends included:
    // from (5,8) to (3,9) gives columns 3 to 5 and rows 8 to 9, six cells.
    const int left = std::min(world.buildStartCol, world.hoverCol);
    const int right = std::max(world.buildStartCol, world.hoverCol);
    const int top = std::min(world.buildStartRow, world.hoverRow);
    const int bottom = std::max(world.buildStartRow, world.hoverRow);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (!insideZoneA(world, column, row) || !isOnMap(world, column, row))
                continue;
            const MapCell& cell = world.cells[row][column];
            // An empty cell gets the chosen obstacle only on land that is not a building and not
            // blocked for side A, and only while the stock lasts; the reference is to the stock
            // itself, so once it reaches 0 the remaining empty cells stay empty.
            if (cell.obstacle == nullptr) {
                const bool buildable = !world.terrainTypes.isWater[cell.terrain] &&
                                       !world.terrainTypes.isBuilding[cell.terrain] && world.blockedA[column][row] == 0;
                int& stock = obstacleStockOf(world.obstacleStockA, world.buildObstacleType);
                if (buildable && stock >= 1) {
                    world.placeObstacle(world.buildObstacleType, SIDE_A, column, row, false);
                    --stock;
                }
            } else if (cell.obstacle->knownToA) {
                const int type = cell.obstacle->type;
                world.removeObstacleAt(column, row);
                ++obstacleStockOf(world.obstacleStockA, type);
            }
        }
    }
}

// A click on a point of either list clears it; elsewhere a point of the tool's kind is
// placed in its first unplaced slot.
void useTrpTool(World& world)
{
    // Both lists are searched whatever the tool's kind, so a click clears a point of either kind.
    for (auto* list : {&world.trpsA, &world.trpsAltA}) {
        for (TargetReferencePoint& point : *list) {
            if (point.x == world.hoverCol && point.y == world.hoverRow) {
                point.x = -1;
                point.y = -1;
                return;
            }
        }
    }
    // The mine kind goes into the alternate list. When every slot of the list is placed, the click
    // does nothing.
    auto& list = world.trpToolKind == TRP_KIND_MINES ? world.trpsAltA : world.trpsA;
    for (TargetReferencePoint& point : list) {
        if (point.x == -1) {
            point.x = world.hoverCol;
            point.y = world.hoverRow;
            return;
        }
    }
}

void clickSpecsPanel(World& world)
{
    // A hovered weapon row wins over an ammunition row; choosing a weapon starts it at its first
    // ammunition.
    if (world.specsHoverWeapon >= 0 && world.specsHoverWeapon <= 5) {
        world.specsWeaponSlot = world.specsHoverWeapon;
        world.specsAmmoIndex = 0;
    } else if (world.specsHoverAmmo >= 0 && world.specsHoverAmmo <= 4) {
        world.specsAmmoIndex = world.specsHoverAmmo;
    }
    // The armour button steps through 0, 1 and 2, and back to 0.
    if (inside(world.specsArmourButton, {world.mouseX, world.mouseY}))
        world.specsArmourEffect = (world.specsArmourEffect + 1) % 3;
}

// A side-A unit's row selects it alone, closes the panel and centres the view on it.
void clickOrderOfBattle(World& world)
{
    const platform::Rect& box = world.orderOfBattleListBox;
    const platform::Point p{world.mouseX, world.mouseY};
    // The right edge counts and the bottom does not; a row height of zero or less would make the
    // division below meaningless.
    if (p.x < box.left || p.x > box.right || p.y < box.top || p.y >= box.bottom || world.orderOfBattleRowHeight <= 0)
        return;
    const int row = (p.y - box.top) / world.orderOfBattleRowHeight;
    if (row < 0 || static_cast<std::size_t>(row) >= world.orderOfBattleShown.size())
        return;
    // The row counts from the start of the shown list; a null entry or a side-B unit does nothing.
    Unit* unit = *std::next(world.orderOfBattleShown.begin(), row);
    if (!unit || unit->side != SIDE_A)
        return;
    world.deselectAll();
    unit->setSelected(world);
    world.toggleOrderOfBattle();
    const platform::Pointf at = unit->screenPosition(world);
    // Centres the view on the unit the same way releaseOnLog centres on a log line.
    world.scrollJumpX = static_cast<int>(at.x - static_cast<float>(world.viewportWidth / 2));
    world.scrollJumpY = static_cast<int>(at.y - static_cast<float>(world.windowHeight / 2));
}

// A press and release on the same unit or aircraft opens its detail box; the next click
// closes it. In battle the player's own units have none.
void toggleDetails(World& world, bool anySide)
{
    // An open box closes on any release that gets here, wherever it is; opening needs the release
    // on the thing that was pressed.
    if (world.unitDetailsShown) {
        world.unitDetailsShown = 0;
    } else if (world.hoveredUnit && world.hoveredUnit == world.pressedUnit &&
               (anySide || !world.hoveredUnit->ownerIsSideA)) {
        world.unitDetailsShown = 1;
    }
    // The aircraft box is handled on its own, so one release can close one box and open the other.
    if (world.aircraftDetailsShown)
        world.aircraftDetailsShown = 0;
    else if (world.hoveredAircraft && world.hoveredAircraft == world.pressedAircraft)
        world.aircraftDetailsShown = 1;
}

bool nothingWaits(const World& world)
{
    // No order is waiting, and no fire support panel, help page, order of battle or command menu
    // is open.
    return world.orderMode == ORDER_NONE && world.fireSupportPanelOpen == 0 && world.helpPage == 0 &&
           !world.orderOfBattleOpen && !world.commandMenuOpen;
}

bool isOneShotOrder(int mode)
{
    // These three orders end after one placing; the others stay armed for more waypoints.
    return mode == ORDER_SET_RANGE_SOFT || mode == ORDER_SET_RANGE_HARD || mode == ORDER_FIRE_TARGET;
}

// A move, rotate or defend order stays for further waypoints: the notice says so after
// each click, lest the next click, meant to select, be taken for one more waypoint.
void sayOrderStaysArmed(World& world)
{
    // An empty label leaves the notice as it is.
    const std::string& label = armingCommandLabel(world, world.orderMode);
    if (!label.empty())
        world.setNotice(platform::format("%1: CLICK FOR ANOTHER WAYPOINT, RIGHT-CLICK TO END", label));
}

void leftRelease(World& world, bool wasDown, bool wasBuilding)
{
    // Cleared first, so the next press may render the line of sight again.
    world.losClickLatch = 0;
    // The build happens only if the left button was down and a build drag began at the press; both
    // were read before dropMousePresses cleared them.
    if (world.mode == GAMEMODE_DEPLOYMENT && wasDown && wasBuilding)
        buildOverDraggedArea(world);
    if (world.mode == GAMEMODE_DEPLOYMENT && world.trpToolOn)
        useTrpTool(world);
    // Only the first branch that applies runs: a waiting order, then a fire support map click, the
    // specification panel, the order of battle, the log, and last the detail boxes.
    if (world.orderMode != ORDER_NONE && world.fireSupportPanelOpen == FIRE_SUPPORT_CLOSED && !world.commandMenuOpen &&
        !panelOpen(world)) {
        // placeOrderAtPointer reports whether any unit or formation took the order.
        const bool taken = world.placeOrderAtPointer();
        if (isOneShotOrder(world.orderMode)) {
            world.orderMode = ORDER_NONE;
            // The notice named the order: one nobody took ends without having been set.
            if (!taken)
                world.endNotice();
        } else {
            sayOrderStaysArmed(world);
        }
    } else if (world.fireSupportPanelOpen >= FIRE_SUPPORT_PANEL &&
               world.fireSupportPanelOpen <= FIRE_SUPPORT_AIR_TASKING) {
        world.onFireSupportMapClick();
    } else if (world.specsShown) {
        clickSpecsPanel(world);
    } else if (world.orderOfBattleOpen) {
        // Only side A's order of battle takes clicks; side B's ignores them.
        if (world.orderOfBattleSide == SIDE_A)
            clickOrderOfBattle(world);
    } else if (world.mode == GAMEMODE_BATTLE && world.pressedLogRow >= 0) {
        if (nothingWaits(world))
            releaseOnLog(world);
    } else if (nothingWaits(world) && !world.losToolActive) {
        toggleDetails(world, false);
    }
    // Set on every left release that reaches this point, whichever branch ran.
    world.hideCommandMenuRequest = 1;
}

// ---- Right release -------------------------------------------------------------------

void recentreOnPointer(World& world)
{
    // Scrolls by the pointer's distance from the middle of the map, taking half the viewport's
    // width and half the window's height.
    world.scrollJumpX = world.mouseX - world.viewportWidth / 2;
    world.scrollJumpY = world.mouseY - world.windowHeight / 2;
}

void cycleBuildTool(World& world)
{
    // Steps 1 to 2 to 3 and back to 1 (3 % 3 + 1 = 1); any type that is neither the antitank nor
    // the wire obstacle is named a minefield.
    world.buildObstacleType = world.buildObstacleType % 3 + 1;
    world.setNotice(world.buildObstacleType == OBSTACLE_AT     ? "ANTITANK OBSTACLE"
                    : world.buildObstacleType == OBSTACLE_WIRE ? "WIRE OBSTACLE"
                                                               : "MINEFIELD");
}

void cycleTrpTool(World& world)
{
    // Switches between the two kinds on each right click.
    world.trpToolKind = world.trpToolKind == TRP_KIND_FIRE ? TRP_KIND_MINES : TRP_KIND_FIRE;
    world.setNotice(world.trpToolKind == TRP_KIND_MINES ? "TARGET REFERENCE POINT [MINE]" : "TARGET REFERENCE POINT");
}

// The command menu opens a little up and left of the pointer, kept inside the window.
void openCommandMenu(World& world)
{
    // The corner stays at x ≥ 0 and y between 0 and 300 pixels above the window's bottom: pointer
    // y 30 gives 0; a 768-pixel window with pointer y 800 gives 750, cut to 468.
    const int x = std::max(world.mouseX - 30, 0);
    int y = world.mouseY - 50;
    if (y < 0)
        y = 0;
    else if (y > world.windowHeight - 300)
        y = world.windowHeight - 300;
    // Any open menu is hidden before the new layout is made at the new corner.
    world.hideCommandMenu();
    world.layoutCommandMenu(x, y, true);
}

// A right click cancels a waiting range order by clearing the ranges of that kind.
void clearWaitingRanges(World& world)
{
    // Only the two range orders are cancelled this way; any other waiting order leaves the ranges
    // alone.
    const bool soft = world.orderMode == ORDER_SET_RANGE_SOFT;
    if (!soft && world.orderMode != ORDER_SET_RANGE_HARD)
        return;
    // Both the selected side-A units and the selected side-A formations lose their range of that
    // kind.
    for (const auto& unit : world.units) {
        if (!unit->selected || unit->side != SIDE_A)
            continue;
        if (soft)
            unit->setEngagementRangeSoft(ENGAGEMENT_RANGE_CLEAR);
        else
            unit->setEngagementRangeHard(ENGAGEMENT_RANGE_CLEAR);
    }
    for (const auto& formation : world.formations) {
        if (!formation->selected || formation->side != SIDE_A)
            continue;
        if (soft)
            formation->setEngagementRangeSoft(world, 0, 0, 0.0f, true, false);
        else
            formation->setEngagementRangeHard(world, 0, 0, 0.0f, true, false);
    }
}

void rightRelease(World& world)
{
    // With nothing waiting or open, the command menu opens unless a tool is on; a build or
    // reference point tool instead steps to its next kind, and the view recentres only when no
    // command menu is open after that step.
    if (world.orderMode == ORDER_NONE && world.fireSupportPanelOpen == FIRE_SUPPORT_CLOSED && !panelOpen(world)) {
        if (!world.losToolActive && !world.buildToolOn && !world.trpToolOn)
            openCommandMenu(world);
        if (world.buildToolOn)
            cycleBuildTool(world);
        else if (world.trpToolOn)
            cycleTrpTool(world);
        else if (!world.commandMenuOpen)
            recentreOnPointer(world);
    }
    // Aiming and air tasking end on a right click; the panel's other states are left open.
    if (world.fireSupportPanelOpen == FIRE_SUPPORT_AIMING || world.fireSupportPanelOpen == FIRE_SUPPORT_AIR_TASKING)
        world.closeAllTools();
    // clearWaitingRanges decides by the order mode, so it runs before the waiting order ends.
    clearWaitingRanges(world);
    world.endWaitingOrder();
}

void wheel(World& world, int button)
{
    // Wheel turns reach here as releases; any other button id does nothing.
    if (button == platform::MOUSE_WHEEL_UP)
        world.zoomIn(true);
    else if (button == platform::MOUSE_WHEEL_DOWN)
        world.zoomOut(true);
}

// ---- Pointer moves -------------------------------------------------------------------

void hoverSpecsPanel(World& world, platform::Point p)
{
    // specsUnit may be null; the check tests it and both indices before looking up the ammunition
    // table.
    const Unit* unit = world.specsUnit;
    const auto hasAmmo = [unit](int slot, int kind) {
        return unit && slot >= 0 && slot < UNIT_WEAPON_SLOTS && kind >= 0 && kind < UNIT_AMMO_KINDS &&
               unit->ammoTypes[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)] != nullptr;
    };
    // Both are cleared on each move, so leaving the lists drops the highlight.
    world.specsHoverWeapon = -1;
    world.specsHoverAmmo = -1;
    if (inside(world.specsAmmoBox, p)) {
        // Ammunition rows 0 to 4 light only if the chosen weapon has ammunition of that kind.
        const int row = (p.y - world.specsAmmoBox.top) / kSpecsRowHeight;
        if (row <= 4 && hasAmmo(world.specsWeaponSlot, row))
            world.specsHoverAmmo = row;
    } else if (inside(world.specsWeaponBox, p)) {
        // Weapon rows 0 to 5 light only if that weapon has a first ammunition kind and the chosen
        // ammunition index is valid.
        const int row = (p.y - world.specsWeaponBox.top) / kSpecsRowHeight;
        if (row <= 5 && world.specsAmmoIndex >= 0 && world.specsAmmoIndex <= 4 && hasAmmo(row, 0))
            world.specsHoverWeapon = row;
    }
}

void moveOverMap(World& world, platform::Point p)
{
    // onPointerMove cleared this flag first, so it stays set only while the pointer is over the
    // map.
    world.pointerOverMap = 1;
    world.mouseX = p.x;
    world.mouseY = p.y;
    // The old cell is kept so a deployment drag can move the selection by the cells crossed.
    const int oldCol = world.hoverCol;
    const int oldRow = world.hoverRow;
    world.updateHoverCell();
    if (world.leftButtonDown) {
        world.dragX = static_cast<float>(p.x);
        world.dragY = static_cast<float>(p.y);
        // The selection moves by the change in cell: from (10,4) to (11,4) it moves by (+1,0).
        // Moves within one cell do nothing.
        if (world.mode == GAMEMODE_DEPLOYMENT && world.pressedOnObject &&
            (world.hoverCol != oldCol || world.hoverRow != oldRow))
            world.moveSelectedInDeployment(world.hoverCol - oldCol, world.hoverRow - oldRow);
    }
    // While Ctrl is held the waypoint under the pointer is picked again on each move.
    if (world.ctrlHeld && onBattleScreen(world))
        world.pickWaypointUnderPointer();
}

void moveOverSidePanel(World& world, platform::Point p)
{
    if (world.commandMenuOpen)
        return;
    // A minimap drag jumps only while the pointer stays on the minimap; a zoom-gauge drag follows
    // x anywhere, clamped to the gauge's levels.
    if (world.minimapDrag && onMinimap(world, p))
        jumpToMinimapCell(world, p);
    else if (world.zoomDragLevel != -1)
        world.zoomDragLevel = zoomGaugeLevel(world, p.x);
}

}  // namespace

void World::onMouseDown(const platform::InputEvent& event)
{
    // While input is locked presses are dropped.
    if (inputLocked)
        return;
    // When paused or off the battle map only the map generator screen takes presses, with the
    // pointer's position stored first.
    if (paused || !showsBattleMap(*this)) {
        if (mode == GAMEMODE_MENU && screen == SCREEN_GENERATOR) {
            mouseX = event.position.x;
            mouseY = event.position.y;
            onMenuMouseDown(*this, event);
        }
        return;
    }
    if (event.id == platform::MOUSE_LEFT) {
        // What was hovered at the press is kept, so toggleDetails can check that the release lands
        // on the same thing.
        leftButtonDown = 1;
        pressedUnit = hoveredUnit;
        pressedAircraft = hoveredAircraft;
    }
    // Every press, with any button, first clears the state left by the previous one.
    pressedOnObject = 0;
    dragSelect = 0;
    buildDragActive = 0;
    pressedLogRow = -1;
    // The side panel takes any button; on the map only left presses in battle or deployment do
    // anything, so map presses in the summary are ignored here.
    if (!overMap(*this, event.position))
        pressOnSidePanel(*this, event);
    else if (onBattleScreen(*this) && event.id == platform::MOUSE_LEFT)
        leftPressOnMap(*this, event.position);
}

void World::onMouseUp(const platform::InputEvent& event)
{
    // A locked release still clears the line-of-sight latch, so the next press after the lock may
    // render again.
    if (inputLocked) {
        losClickLatch = 0;
        return;
    }
    // Every menu screen takes releases, not only the generator.
    if (paused || !showsBattleMap(*this)) {
        if (mode == GAMEMODE_MENU) {
            mouseX = event.position.x;
            mouseY = event.position.y;
            onMenuMouseUp(*this, event);
        }
        return;
    }
    // Any release ends a minimap or zoom-gauge drag.
    minimapDrag = 0;
    zoomDragLevel = -1;
    const bool left = event.id == platform::MOUSE_LEFT;
    // Read before dropMousePresses clears them.
    const bool wasDown = left && leftButtonDown;
    const bool wasBuilding = left && buildDragActive;
    dropMousePresses();
    // The pointer and hover cell move to the release point first, so the handlers below act where
    // the button came up.
    if (overMap(*this, event.position)) {
        mouseX = event.position.x;
        mouseY = event.position.y;
        updateHoverCell();
        // In the summary a left release opens or closes details for units of either side, and a
        // right release recentres unless the order of battle is open.
        if (mode == GAMEMODE_SUMMARY) {
            if (left && nothingWaits(*this) && !specsShown && !losToolActive && !buildToolOn && !trpToolOn)
                toggleDetails(*this, true);
            else if (event.id == platform::MOUSE_RIGHT && !orderOfBattleOpen)
                recentreOnPointer(*this);
        } else if (left) {
            leftRelease(*this, wasDown, wasBuilding);
        } else if (event.id == platform::MOUSE_RIGHT) {
            rightRelease(*this);
        }
    } else {
        // A release over the side panel ends a line-of-sight press all the same.
        losClickLatch = 0;
    }
    // Wheel turns are handled on every release on the battle map that gets this far, over the map
    // or the side panel.
    wheel(*this, event.id);
}

void World::onPointerMove(const platform::InputEvent& event)
{
    const platform::Point p = event.position;
    if (!paused && showsBattleMap(*this)) {
        // Each flag is set when the pointer is within the margin of that window edge: with a
        // margin of 10 and a width of 1024, x below 10 scrolls left and x above 1014 scrolls
        // right.
        edgeScrollLeft = p.x < edgeScrollMargin ? 1 : 0;
        edgeScrollRight = p.x > windowWidth - edgeScrollMargin ? 1 : 0;
        edgeScrollUp = p.y < edgeScrollMargin ? 1 : 0;
        edgeScrollDown = p.y > windowHeight - edgeScrollMargin ? 1 : 0;
        // Cleared here so that only moveOverMap sets it again.
        pointerOverMap = 0;
        if (overMap(*this, p))
            moveOverMap(*this, p);
        else
            moveOverSidePanel(*this, p);
        // Hover in the specification panel is checked wherever the pointer is.
        if (specsShown)
            hoverSpecsPanel(*this, p);
    }
    // The menus get pointer moves even while paused; the pointer is stored only for these four
    // screens.
    if (mode == GAMEMODE_MENU) {
        if (screen == SCREEN_SCENARIO_LIST || screen == SCREEN_PURCHASE || screen == SCREEN_MAP_CHOICE ||
            screen == SCREEN_GENERATOR) {
            mouseX = p.x;
            mouseY = p.y;
        }
        onMenuPointerMove(*this, event);
    }
}

// Shared by releases and pausing; it leaves the zoom drag and the line-of-sight latch alone, which
// callers reset themselves.
void World::dropMousePresses()
{
    leftButtonDown = 0;
    pressedOnObject = 0;
    dragSelect = 0;
    buildDragActive = 0;
    minimapDrag = 0;
}
