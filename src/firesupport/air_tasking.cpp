// Air tasking by map clicks: choosing a flight in the air-support list and placing its points.
#include "firesupport/aircraft.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

namespace {

bool contains(const platform::Rect& box, int x, int y)
{
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

bool isMoveStep(int step) { return step == AIR_TASKING_MOVE_TO_POSITION_1 || step == AIR_TASKING_MOVE_TO_POSITION_2; }

// An inbound helicopter flight in battle none of whose helicopters is on the move can be
// ordered on to its other battle position.
bool canBeMovedOn(const World& world, const Flight& flight)
{
    return world.mode == GAMEMODE_BATTLE && flight.state == FLIGHT_STATE_INBOUND && flight.isHelicopterFlight() &&
           !flight.anyAircraftMoving();
}

// What the flight's tasking asks the next click for at the step.
const char* promptFor(const Flight& flight, int step)
{
    if (!flight.isHelicopterFlight())
        return "WAYPOINT";
    switch (step) {
    case AIR_TASKING_POSITION_1: return "BATTLE POSITION 1";
    case AIR_TASKING_TARGET_1: return "TARGET REFERENCE POINT 1";
    case AIR_TASKING_MOVE_TO_POSITION_1: return "LEFT-CLICK TO MOVE TO THE BATTLE POSITION 1";
    case AIR_TASKING_POSITION_2: return "BATTLE POSITION 2";
    case AIR_TASKING_TARGET_2: return "TARGET REFERENCE POINT 2";
    case AIR_TASKING_MOVE_TO_POSITION_2: return "LEFT-CLICK TO MOVE TO THE BATTLE POSITION 2";
    default: return "ENTRY/EXIT POINT";
    }
}

// The next step is asked for on the notice line.
void stepTo(World& world, const Flight& flight, int step)
{
    world.airTaskingStep = step;
    world.setNotice(promptFor(flight, step));
}

// The cell of side A's own map edge in line with the clicked cell.
void entryCellFor(const World& world, int& column, int& row)
{
    column = world.hoverCol;
    row = world.hoverRow;
    switch (world.playerStartEdge) {
    case EDGE_WEST: column = 0; break;
    case EDGE_NORTH: row = 0; break;
    case EDGE_SOUTH: row = world.mapHeight - 1; break;
    case EDGE_EAST: column = world.mapWidth - 1; break;
    default: break;
    }
}

// The tasking is over: the prompt of its last step, still on the notice line for the rest
// of its time, gives way at once.
void backToPanel(World& world)
{
    setShown(world.fireSupportFrame, true);
    world.fireSupportPanelOpen = FIRE_SUPPORT_PANEL;
    world.endNotice();
}

// A helicopter flight's points, one click at a time while deploying; the last one launches
// it. In battle a click only moves an inbound flight on between its battle positions.
void placeHelicopterPoint(World& world, Flight& flight)
{
    const int column = world.hoverCol;
    const int row = world.hoverRow;
    switch (world.airTaskingStep) {
    case AIR_TASKING_ENTRY: {
        int entryColumn = 0;
        int entryRow = 0;
        entryCellFor(world, entryColumn, entryRow);
        if (!world.isOnEntryEdge(entryColumn, entryRow))
            return;
        flight.entryX = entryColumn;
        flight.entryY = entryRow;
        stepTo(world, flight, AIR_TASKING_POSITION_1);
        return;
    }
    case AIR_TASKING_POSITION_1:
        flight.position1X = column;
        flight.position1Y = row;
        stepTo(world, flight, AIR_TASKING_TARGET_1);
        return;
    case AIR_TASKING_TARGET_1:
        flight.target1X = column;
        flight.target1Y = row;
        stepTo(world, flight, AIR_TASKING_POSITION_2);
        return;
    case AIR_TASKING_POSITION_2:
        flight.position2X = column;
        flight.position2Y = row;
        stepTo(world, flight, AIR_TASKING_TARGET_2);
        return;
    case AIR_TASKING_TARGET_2:
        flight.target2X = column;
        flight.target2Y = row;
        flight.selected = 0;
        flight.state = FLIGHT_STATE_INBOUND;
        flight.launch(world);
        backToPanel(world);
        world.airTaskingStep = AIR_TASKING_ENTRY;
        return;
    case AIR_TASKING_MOVE_TO_POSITION_1:
    case AIR_TASKING_MOVE_TO_POSITION_2:
        flight.moveToNextPosition(flight.anyAircraftOnMission());
        return;
    default:
        return;
    }
}

}  // namespace

void World::onFlightListClick()
{
    if (!contains(flightListBox, mouseX, mouseY) || flightRowHeight <= 0)
        return;
    int row = (mouseY - flightListBox.top) / flightRowHeight + 1;
    if (row > flightListRows)
        return;
    row += flightListTop;
    Flight* chosen = nullptr;
    int number = 0;
    for (const auto& flight : flights) {
        if (flight->side != SIDE_A)
            continue;
        if (++number == row)
            chosen = flight.get();
        else
            flight->selected = 0;
    }
    if (!chosen)
        return;
    Flight& flight = *chosen;
    const bool helicopters = flight.isHelicopterFlight();
    // A helicopter flight is planned point by point while deploying and only moved on
    // between its battle positions in battle; a fixed-wing flight is sent in battle.
    const bool plans = flight.state == FLIGHT_STATE_READY && (mode == GAMEMODE_BATTLE || helicopters);
    const bool replans = mode == GAMEMODE_DEPLOYMENT && flight.state == FLIGHT_STATE_INBOUND;
    if (!plans && !replans && !canBeMovedOn(*this, flight))
        return;
    if (replans) {
        flight.state = FLIGHT_STATE_READY;
        flight.recall(*this);
    }
    flight.selected = 1;
    setShown(fireSupportFrame, false);
    fireSupportPanelOpen = FIRE_SUPPORT_AIR_TASKING;
    if (mode != GAMEMODE_BATTLE)
        airTaskingStep = AIR_TASKING_ENTRY;
    else if (flight.currentPosition() == 1 && flight.anyAircraftOnMission())
        airTaskingStep = AIR_TASKING_MOVE_TO_POSITION_2;
    else
        airTaskingStep = AIR_TASKING_MOVE_TO_POSITION_1;
    setNotice(promptFor(flight, airTaskingStep));
}

const char* World::airTaskingPrompt() const
{
    if (fireSupportPanelOpen != FIRE_SUPPORT_AIR_TASKING)
        return nullptr;
    for (const auto& flight : flights) {
        if (flight->side == SIDE_A && flight->selected)
            return promptFor(*flight, airTaskingStep);
    }
    return nullptr;
}

void World::onAirTaskingClick()
{
    updateHoverCell();
    bool stillTasking = false;
    for (const auto& entry : flights) {
        Flight& flight = *entry;
        if (!flight.selected)
            continue;
        const bool helicopters = flight.isHelicopterFlight();
        if (helicopters && !isMoveStep(airTaskingStep))
            stillTasking = true;
        else
            flight.selected = 0;  // this click completes its tasking
        if (flight.state != FLIGHT_STATE_READY && !canBeMovedOn(*this, flight)) {
            flight.selected = 0;
            continue;
        }
        if (!helicopters) {
            flight.position1X = hoverCol;
            flight.position1Y = hoverRow;
            flight.state = FLIGHT_STATE_INBOUND;
            flight.launch(*this);
            continue;
        }
        placeHelicopterPoint(*this, flight);
    }
    if (!stillTasking)
        backToPanel(*this);
}
