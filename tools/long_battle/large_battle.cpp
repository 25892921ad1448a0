// The largest battle and the smaller scripted ones: their set-up, side A's orders and fire support, their frames, and leaving and resuming them.
#include "large_battle.h"

#include "database/aircraft_type.h"
#include "database/army.h"
#include "database/database_reader.h"
#include "database/flight_template.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/formation_codes.h"
#include "formations/roster_formation.h"
#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "platform/display_window.h"
#include "platform/file_steps.h"
#include "screen/hud_buttons.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"
#include "simulation/objective.h"
#include "terrain/map_cell.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Game seconds, checked against world.battleTime: giveWhenDue sets the next time to the battle
// time of the last orders plus this, so orders given at 61.3 s fall due again at 121.3 s.
constexpr float kOrdersEvery = 60.0f;  // game seconds between side A's orders
constexpr std::uint64_t kFirstSeedClockMs = 1000;
constexpr float kLargestVictoryPoints = 86400.0f;  // the generator's largest
// slowTheDecision sets this as both sides' victory multiplier, and kLargestVictoryPoints as both
// sides' start and pool.
constexpr float kSlowLossMultiplier = 0.15f;

// Null roster slots are skipped, so an empty or all-null roster counts 0 units.
int unitsIn(const Roster& roster)
{
    int units = 0;
    for (const auto& formation : roster) {
        if (formation)
            units += formation->presentUnitCount();
    }
    return units;
}

// The default force's companies again and again, in their order, while they fit.
void fillToSize(World& world, Roster& roster, int side, int unitsPerSide)
{
    // The template ids are taken from the roster as it was before filling, so each pass repeats
    // only those companies, in roster order, and never copies of copies.
    std::vector<int> companies;
    for (const auto& formation : roster) {
        if (formation)
            companies.push_back(formation->templateId);
    }
    int units = unitsIn(roster);
    // Passes repeat until one adds nothing, so a company too big for the room left is passed over
    // while smaller ones still fill it. With 7 units already present, companies of 4 and 3 and a
    // limit of 20, the count goes 11, 14, 18, then stops because 22 and 21 are both over.
    for (bool added = true; added;) {
        added = false;
        for (const int templateId : companies) {
            auto company = std::make_unique<RosterFormation>(world, templateId, side);
            const int size = company->presentUnitCount();
            // A company with no units present is never added; otherwise it would keep `added` true
            // forever without nearing the limit. A company that addToRoster refuses is dropped
            // uncounted.
            if (size == 0 || units + size > unitsPerSide || !addToRoster(roster, std::move(company)))
                continue;
            units += size;
            added = true;
        }
    }
}

// A flight the army has at the scenario's date whose lead aircraft is a helicopter.
bool isFieldedHelicopterFlight(const World& world, const ArmyForceEntry& entry)
{
    // Entries without a positive template id, and flights the army does not have at
    // world.year/month, are rejected before any lookup.
    if (entry.templateId <= 0 || !entry.isAvailableAt(world.year, world.month))
        return false;
    const FlightTemplate* flight = recordAt(world.flightTemplates, entry.templateId);
    // Only the first aircraft type decides; a missing template or type counts as not a helicopter.
    const AircraftType* lead = flight ? recordAt(world.aircraftTypes, flight->aircraftTypes[0]) : nullptr;
    return lead && lead->isHelicopter;
}

}  // namespace

void runAtFastTime(World& world)
{
    // Buttons are pressed as a player would. Fast is pressed only when the scale differs from
    // level 1's, so a repeated call (commandSideA makes one each minute) presses nothing while
    // time already runs at that scale.
    if (world.timeStopped)
        world.onStopButton();
    world.fastLevel = 1;
    if (world.timeScale != fastTimeScale(world.fastLevel))
        world.onFastButton();
}

void pointAtCell(World& world, int column, int row)
{
    // The view's top-left is put half a view before the cell, clamped at 0, and the pointer is put
    // at the centre of the cell's tile. Column 100 with viewCols 20 gives viewCol 90 and mouseX 10
    // * tileSize + tileSize / 2. Column 5 gives viewCol 0 and mouseX 5 * tileSize + tileSize / 2.
    world.viewCol = std::max(0, column - world.viewCols / 2);
    world.viewRow = std::max(0, row - world.viewRows / 2);
    world.viewOffsetX = 0.0f;
    world.viewOffsetY = 0.0f;
    world.mouseX = (column - world.viewCol) * world.tileSize + world.tileSize / 2;
    world.mouseY = (row - world.viewRow) * world.tileSize + world.tileSize / 2;
}

namespace {

// With heldByA false, this picks any objective whose owner is not side A. Distance is compared
// squared in long, ties keep the earlier objective, and no match returns nullptr.
const Objective* nearestObjective(const World& world, int column, int row, bool heldByA)
{
    const Objective* nearest = nullptr;
    long best = LONG_MAX;
    for (const auto& objective : world.objectives) {
        if ((objective->owner == SIDE_A) != heldByA)
            continue;
        const long dx = objective->x - column;
        const long dy = objective->y - row;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = objective.get();
        }
    }
    return nearest;
}

void clickCell(World& world, int column, int row)
{
    pointAtCell(world, column, row);
    world.onFireSupportMapClick();
}

void advanceOnObjectives(World& world)
{
    for (const auto& formation : world.formations) {
        // Only side A formations with members and an empty first waypoint are ordered, so a
        // formation still carrying an order keeps it until that order is done.
        if (formation->side != SIDE_A || formation->memberCount == 0 || formation->waypoints[0].type != ORDER_NONE)
            continue;
        const Objective* objective = nearestObjective(world, formation->cellX, formation->cellY, false);
        if (objective)
            formation->addWaypoint(ORDER_ADVANCE, true, objective->x, objective->y, 0.0f);
    }
}

// A new mission from the panel with its current settings, aimed by a click on the map.
void fireOnObjective(World& world, const Objective& objective)
{
    // With no free tubes, nothing is opened or clicked.
    if (world.freeTubesA == 0)
        return;
    // The panel is toggled only when closed, since a toggle would shut an open one before the new
    // mission.
    if (world.fireSupportPanelOpen == 0)
        world.toggleFireSupportPanel();
    onNewFireMission(world);
    onTargetFireMission(world);
    clickCell(world, objective.x, objective.y);
    // The tools are closed so the next scripted click starts with none active.
    world.closeAllTools();
}

// The first ready flight of side A (of helicopters only, while deploying), chosen in the
// panel's list and sent with the clicks its tasking asks for: one for fixed-wing
// aircraft, the entry and two positions with their targets for helicopters.
void sendFlight(World& world, const Objective& objective, bool helicoptersOnly = false)
{
    // row counts only side A's flights, starting at 1, so chosen stays 0 when none is ready.
    int row = 0;
    int chosen = 0;
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_A)
            continue;
        ++row;
        if (flight->state == FLIGHT_STATE_READY && (!helicoptersOnly || flight->isHelicopterFlight())) {
            chosen = row;
            break;
        }
    }
    if (chosen == 0)
        return;
    world.closeAllTools();
    world.toggleFireSupportPanel();
    // The list is scrolled to start at chosen - 1 and the middle of its first row is clicked. With
    // chosen 3, flightListTop is 2.
    world.flightListTop = std::max(0, chosen - 1);
    world.mouseX = world.flightListBox.left + 5;
    world.mouseY = world.flightListBox.top + world.flightRowHeight / 2;
    world.onFlightListClick();
    // The standoff is 40 columns west of the objective, clamped at 0. For an objective at (30, 50)
    // the clicks are (0,50), (0,50), (30,50), (0,58), (30,50).
    const int standOff = std::max(0, objective.x - 40);
    const int clicks[5][2] = {{0, objective.y},           {standOff, objective.y},  {objective.x, objective.y},
                              {standOff, objective.y + 8}, {objective.x, objective.y}};
    for (const auto& cell : clicks) {
        // The clicks stop as soon as the panel leaves state 3, so a tasking that needs fewer
        // clicks ends there.
        if (world.fireSupportPanelOpen != 3)
            break;
        clickCell(world, cell[0], cell[1]);
    }
    world.closeAllTools();
}

// Side A's obstacles on open cells along the front of its zone, as the build tool lays them.
void placeSideAObstacles(World& world)
{
    const int left = world.zoneX1(0);
    const int right = world.zoneX2(0);
    const int top = world.zoneY1(0);
    const int bottom = world.zoneY2(0);
    // row is not reset between obstacle types, so each type continues at the cell where the last
    // one stopped, walking down each column and then one column to the left.
    int row = top;
    for (const int type : {OBSTACLE_MINES, OBSTACLE_AT, OBSTACLE_WIRE}) {
        // Obstacle types index obstacleStockA from 1, so OBSTACLE_MINES - 1 is its slot.
        int& stock = world.obstacleStockA[static_cast<std::size_t>(type - 1)];
        for (int column = right - 1; stock > 0 && column >= left;) {
            const MapCell& cell = world.cells[row][column];
            if (!cell.obstacle && !world.terrainTypes.isWater[cell.terrain] &&
                !world.terrainTypes.isBuilding[cell.terrain] && world.blockedA[column][row] == 0) {
                world.placeObstacle(type, SIDE_A, column, row, false);
                --stock;
            }
            if (++row >= bottom) {
                row = top;
                --column;
            }
        }
        stock = 0;  // whatever found no open cell stays unbought
    }
}

void placeSideAReferencePoints(World& world)
{
    // next is shared by both lists, so alternate points continue the cycle. With 3 objectives, 4
    // unplaced points in trpsA and 2 in trpsAltA, they get objectives 0, 1, 2, 0, then 1, 2.
    // Points with x other than -1 are left as they are.
    std::size_t next = 0;
    for (auto* points : {&world.trpsA, &world.trpsAltA}) {
        for (TargetReferencePoint& point : *points) {
            if (point.x != -1 || world.objectives.empty())
                continue;
            const Objective& objective = *world.objectives[next++ % world.objectives.size()];
            point.x = objective.x;
            point.y = objective.y;
        }
    }
}

std::vector<std::uint8_t> readWhole(const std::string& path)
{
    // A missing or unreadable file gives an empty vector, never an error.
    return platform::readWholeFile(path).value_or(std::vector<std::uint8_t>{});
}

}  // namespace

void slowTheDecision(World& world)
{
    world.victoryStartA = world.victoryStartB = kLargestVictoryPoints;
    world.victoryPoolA = world.victoryPoolB = kLargestVictoryPoints;
    world.victoryMultiplierA = world.victoryMultiplierB = kSlowLossMultiplier;
}

void deploySideA(World& world)
{
    placeSideAObstacles(world);
    placeSideAReferencePoints(world);
    // Each side A helicopter flight that is ready when reached triggers one sendFlight. That call
    // picks the first ready helicopter flight in the list by itself, and every flight is aimed at
    // the first objective.
    for (const auto& flight : world.flights) {
        if (flight->side == SIDE_A && flight->state == FLIGHT_STATE_READY && flight->isHelicopterFlight() &&
            !world.objectives.empty())
            sendFlight(world, *world.objectives.front(), true);
    }
    world.closeAllTools();
}

std::uint64_t scriptedClockStartMs(unsigned seed)
{
    // Seed 1 gives 1000 ms and seed 5 gives 1004 ms; seeds start at 1.
    return kFirstSeedClockMs + seed - 1;
}

std::unique_ptr<World> makeGameWorld()
{
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {1024, 768};
    auto world = std::make_unique<World>(description, true);
    world->loadResources();
    world->prepareMainLoop();
    return world;
}

std::string setUpLargeBattle(World& world, int unitsPerSide)
{
    // The largest battle is an advance from the default west edge on a square kLargestMapSide map.
    return setUpScriptedBattle(world, kLargestMapSide, kLargestMapSide, unitsPerSide, MISSION_ADVANCE);
}

std::string setUpScriptedBattle(World& world, int mapWidth, int mapHeight, int unitsPerSide, int mission,
                                int startEdge)
{
    if (std::string fault = prepareScriptedScenario(world, mapWidth, mapHeight, unitsPerSide, mission, startEdge);
        !fault.empty())
        return fault;
    return setUpAndStartBattle(world);
}

std::string prepareScriptedScenario(World& world, int mapWidth, int mapHeight, int unitsPerSide, int mission,
                                    int startEdge)
{
    // prepareDefaultScenario receives only the World, so the area must be set on it first. Mission
    // and start edge are written after it, over the default scenario's own values.
    world.mapWidth = mapWidth;
    world.mapHeight = mapHeight;
    if (std::string fault = prepareDefaultScenario(world); !fault.empty())
        return fault;
    world.mission = mission;
    world.playerStartEdge = startEdge;
    // The rosters are filled after the default scenario has made them, so fillToSize repeats that
    // scenario's companies.
    fillToSize(world, world.rosterA, SIDE_A, unitsPerSide);
    fillToSize(world, world.rosterB, SIDE_B, unitsPerSide);
    world.battleGenerator = std::make_unique<BattleGenerator>(world);
    // Victory points are computed from the World with both rosters already filled.
    world.battleGenerator->computeVictoryPoints();
    // setUpAndStartBattle expects the World in deployment mode.
    world.mode = GAMEMODE_DEPLOYMENT;
    return "";
}

void addHelicopterFlights(World& world, int side)
{
    const Army* army = armyOfSide(world, side);
    if (!army)
        return;
    auto& sorties = side == SIDE_A ? world.airRosterA : world.airRosterB;
    for (int i = 0; i < army->flightCount; ++i) {
        const ArmyForceEntry& entry = army->flights[static_cast<std::size_t>(i)];
        // Each fielded helicopter entry takes the first 0 slot of the air roster. Once no slot is
        // free, later entries are not added.
        const auto free = std::find(sorties.begin(), sorties.end(), 0);
        if (free != sorties.end() && isFieldedHelicopterFlight(world, entry))
            *free = entry.templateId;
    }
}

std::string setUpAndStartBattle(World& world, const std::function<void(World&)>& inDeployment)
{
    if (!world.setUpBattle())
        return "the battle could not be set up: " + world.menuNotice;
    // The order is side A's deployment, then the caller's changes, then Start.
    deploySideA(world);
    if (inDeployment)
        inDeployment(world);
    onStartBattle(world);
    // Start's mode change is checked only after the frame's requests are applied.
    world.applyFrameRequests();
    if (world.mode != GAMEMODE_BATTLE)
        return "the battle did not start: " + world.notice;
    runAtFastTime(world);
    return "";
}

void commandSideA(World& world)
{
    if (world.mode != GAMEMODE_BATTLE)
        return;
    advanceOnObjectives(world);
    // Both the fire mission and the flight go to the objective not held by side A that is nearest
    // the middle of the west edge.
    const Objective* target = nearestObjective(world, 0, world.mapHeight / 2, false);
    if (!target)
        return;
    fireOnObjective(world, *target);
    sendFlight(world, *target);
    runAtFastTime(world);
}

void SideAOrders::giveWhenDue(World& world)
{
    // next_ starts at 0, so the first call orders at once.
    if (world.battleTime < next_)
        return;
    commandSideA(world);
    next_ = world.battleTime + kOrdersEvery;
}

void runBattleUpdate(World& world)
{
    world.update();
    // When the summary is requested but not yet shown, the battle is ended here, and the request
    // then takes effect in applyFrameRequests.
    if (world.nextMode == GAMEMODE_SUMMARY && world.mode != GAMEMODE_SUMMARY)
        world.endBattle();
    world.applyFrameRequests();
}

void runScriptedFrame(World& world, std::uint64_t& clockMs, std::uint64_t frameMs)
{
    // The clock moves before the update, so the frame reads the new time.
    clockMs += frameMs;
    runBattleUpdate(world);
}

void playBattleWhile(World& world, std::uint64_t& clockMs, std::uint64_t frameMs, const std::function<bool()>& goOn,
                     SideAOrders* orders, const std::function<void()>& afterFrame)
{
    // The mode is checked before goOn, so goOn is not called once the battle has ended. Passing
    // orders puts them before the frame; a caller giving them in afterFrame gets them after it.
    while (world.mode == GAMEMODE_BATTLE && goOn()) {
        if (orders)
            orders->giveWhenDue(world);
        runScriptedFrame(world, clockMs, frameMs);
        if (afterFrame)
            afterFrame();
    }
}

SavedBattleContents readSavedBattle()
{
    return {readWhole(savedStatePath()), readWhole(savedScenarioPath()), readWhole(savedMapPath())};
}

std::string leaveAndResume(World& world, SavedBattleContents& saved)
{
    // A resumed battle opens with time stopped at normal speed; left that way, the
    // battle it saves again must be the one it read.
    if (!world.timeStopped)
        world.onStopButton();
    // Closing the battle saves it, and the files are read back before the resume reads them.
    world.closeBattle();
    saved = readSavedBattle();
    // resumeBattle set to 1 makes setUpBattle open the saved battle rather than a new one.
    world.resumeBattle = 1;
    if (!world.setUpBattle())
        return world.menuNotice.empty() ? "the saved battle could not be resumed" : world.menuNotice;
    world.applyFrameRequests();
    return "";
}

std::string firstDifference(const SavedBattleContents& saved, const SavedBattleContents& again)
{
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& a;
        const std::vector<std::uint8_t>& b;
    } files[] = {{"battle.sce", saved.scenario, again.scenario},
                 {"battle.map", saved.map, again.map},
                 {"battle.sav", saved.state, again.state}};
    // The files are checked in .sce, .map, .sav order and only the first that differs is reported.
    // at is the length of the common prefix: equal first 100 bytes with sizes 100 and 120 give "at
    // byte 100 (sizes 100 and 120)".
    for (const auto& file : files) {
        if (file.a == file.b)
            continue;
        std::size_t at = 0;
        while (at < file.a.size() && at < file.b.size() && file.a[at] == file.b[at])
            ++at;
        return std::string(file.name) + " at byte " + std::to_string(at) + " (sizes " + std::to_string(file.a.size()) +
               " and " + std::to_string(file.b.size()) + ")";
    }
    return "";
}
