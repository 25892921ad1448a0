// The player's selection: the band, clearing it, its middle cell, picked waypoints and the selection groups 1 to 9.
#include "firesupport/fire_support_panel.h"
#include "formations/formation.h"
#include "menus/menu_summary.h"
#include "menus/preferences.h"
#include "platform/text.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

// Starting best distance for waypoint picking; a candidate must also lie within the waypoint
// sprite's height, so this only needs to exceed that radius.
constexpr float kNoWaypointNear = 1000000.0f;

// A screen-space band kept with left <= right and top <= bottom.
struct Band {
    float left;
    float top;
    float right;
    float bottom;
};

// Dragged in any direction; a click without a move is a band of no size at the press.
Band currentBand(const World& world)
{
    // Press (100, 50) dragged to (40, 80) gives left 40, top 50, right 100, bottom 80.
    return {std::min(world.pressX, world.dragX), std::min(world.pressY, world.dragY), std::max(world.pressX, world.dragX),
            std::max(world.pressY, world.dragY)};
}

// Touching edges count as inside.
bool touches(const Band& band, float left, float top, float right, float bottom)
{
    // Overlap test on closed edges, so a zero-size click band lying on or inside a box touches it.
    return band.left <= right && band.top <= bottom && band.right >= left && band.bottom >= top;
}

bool touches(const Band& band, const platform::Rect& r)
{
    return touches(band, static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                   static_cast<float>(r.bottom));
}

// The band selects only while drag-selecting from a press that missed every object, with no build
// or TRP tool open and no order pending.
bool bandActs(const World& world)
{
    return world.dragSelect && !world.pressedOnObject && !world.buildToolOn && !world.trpToolOn &&
           world.orderMode == ORDER_NONE;
}

// A member that follows its formation is taken through the formation when the band reaches
// the formation's symbol, never both ways.
bool takenThroughFormation(const World& world, const Band& band, const Unit& unit)
{
    const Formation* formation = unit.formation;
    // An empty formation, or one not on side A, never takes its members, so they are judged by
    // their own boxes.
    return unit.followsFormation && formation && formation->side == SIDE_A && formation->memberCount > 0 &&
           touches(band, formation->screenRect(world));
}

bool unitWaypointsShown(const World& world, const Unit& unit)
{
    // Only steady side-A units show waypoints, and only when selected or when the display setting
    // shows every unit's.
    return unit.side == SIDE_A && unit.moraleState == MORALE_STEADY &&
           (unit.selected || showsUnitWaypoints(world.waypointDisplay));
}

bool formationWaypointsShown(const World& world, const Formation& formation)
{
    return formation.side == SIDE_A && (formation.selected || showsFormationWaypoints(world.waypointDisplay));
}

// The screen point of a cell's centre.
platform::Pointf cellOnScreen(const World& world, int column, int row)
{
    // The cell's left edge plus the centre offset, shifted by the view's cell and sub-cell offset,
    // all scaled by zoom except the sub-cell offset, which is already in pixels.
    const float cell = kCellSizeF * world.zoom;
    const float centre = static_cast<float>(world.cellCentreOffset) * world.zoom;
    return {static_cast<float>(column) * cell + centre - static_cast<float>(world.viewCol) * cell + world.viewOffsetX,
            static_cast<float>(row) * cell + centre - static_cast<float>(world.viewRow) * cell + world.viewOffsetY};
}

// Only side-A units and formations count as a selection.
bool anythingSelected(const World& world)
{
    for (const auto& unit : world.units) {
        if (unit->selected && unit->side == SIDE_A)
            return true;
    }
    for (const auto& formation : world.formations) {
        if (formation->selected && formation->side == SIDE_A)
            return true;
    }
    return false;
}

void setGroupWithPassengers(Unit& unit, int group)
{
    // The carried passenger is given the group directly before copyGroupToPassengers is called on
    // the carrier.
    unit.groupNumber = group;
    if (unit.carriedPassenger) {
        unit.carriedPassenger->groupNumber = group;
        unit.copyGroupToPassengers();
    }
}

}  // namespace

// Judges one object per call: a non-null unit is handled and the formation is then ignored.
// Returns true when the band selects it; without Shift an untouched object is cleared, so the band
// replaces the selection, while with Shift it adds to it.
bool World::selectInRectangle(Unit* unit, Formation* formation)
{
    if (!bandActs(*this))
        return false;
    const Band band = currentBand(*this);
    if (unit) {
        const platform::Rectf r = unit->screenRect(*this);
        // A member taken through its formation fails here and, without Shift, is cleared below
        // while the formation itself gets selected.
        if (unit->side == SIDE_A && touches(band, r.left, r.top, r.right, r.bottom) &&
            !takenThroughFormation(*this, band, *unit)) {
            unit->setSelected(*this);
            return true;
        }
        if (!shiftHeld)
            unit->clearSelected(*this);
        return false;
    }
    if (!formation)
        return false;
    if (formation->side == SIDE_A && touches(band, formation->screenRect(*this))) {
        formation->select(*this);
        return true;
    }
    if (!shiftHeld)
        formation->deselect(*this);
    return false;
}

// Inclusive point-in-box test on each side-A unit's screen box; the first match in the units list
// wins.
Unit* World::playerUnitUnderCursor()
{
    const float x = static_cast<float>(mouseX);
    const float y = static_cast<float>(mouseY);
    for (const auto& unit : units) {
        if (unit->side != SIDE_A)
            continue;
        const platform::Rectf r = unit->screenRect(*this);
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return unit.get();
    }
    return nullptr;
}

// Also drops any pending order, the command menu and the picked waypoint, whose -1 column and row
// mean none.
void World::deselectAll()
{
    for (const auto& unit : units) {
        if (unit->selected && unit->side == SIDE_A)
            unit->clearSelected(*this);
    }
    for (const auto& formation : formations) {
        if (formation->selected && formation->side == SIDE_A)
            formation->deselect(*this);
    }
    orderMode = ORDER_NONE;
    hideCommandMenu();
    pickedWaypointCol = -1;
    pickedWaypointRow = -1;
}

void World::refreshSelectionUi()
{
    if (!anythingSelected(*this)) {
        endWaitingOrder();
        hideCommandMenu();
    }
    // While Ctrl is held in battle or deployment the waypoint under the pointer is picked again
    // after the selection changes.
    if (ctrlHeld && (mode == GAMEMODE_BATTLE || mode == GAMEMODE_DEPLOYMENT))
        pickWaypointUnderPointer();
}

// The middle cell of the box round every selected side-A unit and non-empty formation; integer
// halving rounds toward the top-left, so columns 3 and 8 give 3 + 5 / 2 = 5. Both are -1 when
// nothing is selected.
void World::updateSelectionRef()
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any = false;
    const auto take = [&](int column, int row) {
        // The first cell taken sets all four edges, since any is still false then.
        left = any ? std::min(left, column) : column;
        right = any ? std::max(right, column) : column;
        top = any ? std::min(top, row) : row;
        bottom = any ? std::max(bottom, row) : row;
        any = true;
    };
    for (const auto& unit : units) {
        if (unit->selected && unit->side == SIDE_A)
            take(unit->cellX, unit->cellY);
    }
    for (const auto& formation : formations) {
        if (formation->selected && formation->side == SIDE_A && formation->memberCount > 0)
            take(formation->cellX, formation->cellY);
    }
    selectionRefCol = any ? left + (right - left) / 2 : -1;
    selectionRefRow = any ? top + (bottom - top) / 2 : -1;
}

void World::pickWaypointUnderPointer()
{
    const bool reportShown = menuSummary && menuSummary->shown;
    // With an order, panel, tool, menu or page open the previous pick is left as it was.
    if (orderMode != ORDER_NONE || fireSupportPanelOpen != FIRE_SUPPORT_CLOSED || losToolActive || commandMenuOpen ||
        specsShown || helpPage != 0 || orderOfBattleOpen || reportShown)
        return;
    // Cleared first, so a pointer with no waypoint in reach leaves nothing picked.
    pickedWaypointCol = -1;
    pickedWaypointRow = -1;
    float best = kNoWaypointNear;
    // The reach is the sprite's height in pixels, not scaled by zoom.
    const float radius = static_cast<float>(waypointSprite.getHeight());
    // Returns false on an empty slot, which ends that list: waypoints after the first ORDER_NONE
    // are never considered. Strict < keeps the first of two equally near waypoints.
    const auto consider = [&](int type, int column, int row) {
        if (type == ORDER_NONE)
            return false;
        const platform::Pointf p = cellOnScreen(*this, column, row);
        const float d = distance(p.x, p.y, static_cast<float>(mouseX), static_cast<float>(mouseY));
        if (d <= radius && d < best) {
            best = d;
            pickedWaypointCol = column;
            pickedWaypointRow = row;
        }
        return true;
    };
    for (const auto& unit : units) {
        if (!unitWaypointsShown(*this, *unit))
            continue;
        for (const auto& waypoint : unit->waypoints) {
            if (!consider(waypoint.type, waypoint.x, waypoint.y))
                break;
        }
    }
    for (const auto& formation : formations) {
        if (!formationWaypointsShown(*this, *formation))
            continue;
        for (const Waypoint& waypoint : formation->waypoints) {
            if (!consider(waypoint.type, waypoint.x, waypoint.y))
                break;
        }
    }
}

// Toggles the enabled flag of the first shown waypoint at the picked cell, checking units before
// formations, and returns false when none is there. A unit's flags sit in waypointEnabled at the
// same index as its waypoints.
bool World::switchPickedWaypoint()
{
    const auto flip = [&](std::uint8_t& enabled) {
        endUnsavedExitOffer();
        enabled = enabled ? 0 : 1;
        setNotice(enabled ? "WAYPOINT ENABLED" : "WAYPOINT DISABLED");
        return true;
    };
    for (const auto& unit : units) {
        if (!unitWaypointsShown(*this, *unit))
            continue;
        for (std::size_t i = 0; i < unit->waypoints.size() && unit->waypoints[i].type != ORDER_NONE; ++i) {
            if (unit->waypoints[i].x == pickedWaypointCol && unit->waypoints[i].y == pickedWaypointRow)
                return flip(unit->waypointEnabled[i]);
        }
    }
    for (const auto& formation : formations) {
        if (!formationWaypointsShown(*this, *formation))
            continue;
        for (Waypoint& waypoint : formation->waypoints) {
            if (waypoint.type == ORDER_NONE)
                break;
            if (waypoint.x == pickedWaypointCol && waypoint.y == pickedWaypointRow)
                return flip(waypoint.enabled);
        }
    }
    return false;
}

void World::selectGroup(int n)
{
    // Tools close first; without Shift the group replaces the selection, and with Shift it is
    // added.
    closeAllTools();
    if (!shiftHeld)
        deselectAll();
    for (const auto& unit : units) {
        if (unit->side == SIDE_A && unit->groupNumber == n)
            unit->setSelected(*this);
    }
    for (const auto& formation : formations) {
        if (formation->side == SIDE_A && formation->memberCount > 0 && formation->group == n) {
            // The state panel is turned off whenever a formation of the group is selected.
            statePanelShown = 0;
            formation->select(*this);
        }
    }
    setNotice(platform::format("SELECTED GROUP %1", n));
}

// A number holds either a formation or units of their own, never a formation's members
// one by one.
void World::assignGroup(int n)
{
    for (const auto& unit : units) {
        if (unit->selected && unit->side == SIDE_A)
            setGroupWithPassengers(*unit, n);
        else if (unit->groupNumber == n && unit->side != SIDE_A_PASSENGER)
            setGroupWithPassengers(*unit, -1);
    }
    for (const auto& formation : formations) {
        // Runs after the unit loop, so a selected following member that was just given n loses it
        // again here and only its formation answers to n.
        if (formation->selected && formation->side == SIDE_A) {
            formation->group = n;
            for (Unit* member : formation->members) {
                if (member && member->side == SIDE_A && member->followsFormation)
                    setGroupWithPassengers(*member, -1);
            }
        } else if (formation->group == n) {
            // Any other formation holding n gives it up, so each number names one set.
            formation->group = -1;
        }
    }
    setNotice(platform::format("ADDED TO GROUP %1", n));
}
