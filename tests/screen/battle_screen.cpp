// The battle-screen fixture of the input tests.
#include "screen/battle_screen.h"

#include "firesupport/target_reference_point.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "platform/input.h"
#include "terrain/occupancy.h"

BattleScreen::BattleScreen(int mode)
{
    // Buttons and sprites are built first, then the front end is reset, and only then is the open
    // battle laid for the mode.
    world.buildGuiButtons();
    world.loadBattleSprites();
    world.resetForFrontEnd();
    layOpenBattle(world, mode);
    world.trpToolKind = TRP_KIND_FIRE;
    // Zoom level 5 at scale 1.0 with the view at column 0, row 0 gives the 48-pixel cells whose
    // centres centreOf computes.
    world.zoomLevel = 5;
    world.zoom = 1.0f;
    world.updateViewExtents();
    world.viewCol = 0;
    world.viewRow = 0;
    world.viewOffsetX = world.viewOffsetY = 0.0f;
    // Edge scrolling starts within 10 pixels of the edge, at 2000 per second; a zoom drag level of
    // −1 means none is set.
    world.stopAtStart = 0;
    world.scrollSpeed = 2000.0f;
    world.zoomDragLevel = -1;
    world.edgeScrollMargin = 10;
}

Unit& BattleScreen::addUnit(int unitTypeId, int side, int column, int row)
{
    const RosterUnit roster(world, unitTypeId, side, true);
    // lastId is raised before the unit is made, so each added unit gets a new id.
    ++world.lastId;
    auto unit = std::make_unique<Unit>(world, world.lastId, roster, side, false, false, nullptr);
    unit->placeOnCell(world, column, row);
    // Snapping to the centre and setting the destination to the same cell leave the unit at rest.
    unit->snapToCellCentre();
    unit->destX = column;
    unit->destY = row;
    (side == SIDE_A ? unit->visibleToSideA : unit->visibleToSideB) = 1;
    // The cell's occupancy is counted for the unit's side, with the vehicle flag taken from the
    // unit.
    updateCellOccupancy(world, column, row, 1, side, false, unit->isVehicle != 0);
    world.units.push_back(std::move(unit));
    // The unique_ptr keeps the unit at a fixed address, so the returned reference stays valid
    // while world.units grows.
    return *world.units.back();
}

Formation& BattleScreen::addFormation(int templateId, int column, int row)
{
    Formation& formation = spawnFromTemplate(world, templateId, SIDE_A);
    formation.heading = 90.0f;
    formation.deployAt(column, row, -1, -1, false, world);
    // After deploying, one update with zero elapsed time runs before the formation is handed back.
    formation.update(0.0f, world);
    return formation;
}

platform::Point BattleScreen::symbolOf(const Formation& formation) const
{
    const platform::Rect r = formation.screenRect(world);
    // The symbol is picked at the centre of the formation's screen rectangle, with integer halves.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void BattleScreen::key(int id, bool shift, bool ctrl, const std::string& text)
{
    // Modifiers go down before the key and come up after it, in reverse order, so the key is seen
    // with them held.
    if (shift)
        world.window->injectKeyDown(platform::KEY_SHIFT);
    if (ctrl)
        world.window->injectKeyDown(platform::KEY_CONTROL);
    world.window->injectKeyDown(id, text);
    world.window->injectKeyUp(id);
    if (ctrl)
        world.window->injectKeyUp(platform::KEY_CONTROL);
    if (shift)
        world.window->injectKeyUp(platform::KEY_SHIFT);
    platform::keepAlive(0);
}

void BattleScreen::move(platform::Point p)
{
    world.window->injectPointerMove(p);
    platform::keepAlive(0);
}

void BattleScreen::press(platform::Point p, int button)
{
    world.window->injectMouseDown(button, p);
    platform::keepAlive(0);
}

void BattleScreen::release(platform::Point p, int button)
{
    world.window->injectMouseUp(button, p);
    platform::keepAlive(0);
}

void BattleScreen::click(platform::Point p, int button)
{
    // The pointer is moved first so the press lands where the pointer already is.
    move(p);
    press(p, button);
    release(p, button);
}

void BattleScreen::drag(platform::Point from, platform::Point to)
{
    move(from);
    press(from);
    // A frame runs after the press and after the move; the button is left down, so the caller must
    // release it.
    frame();
    move(to);
    frame();
}

void BattleScreen::frame(std::uint64_t milliseconds)
{
    // The fixture's clock source reads clockMs, so the update sees the time already advanced, by
    // 20 ms by default.
    clockMs += milliseconds;
    world.update();
}
