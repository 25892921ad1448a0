// The battle set-up: a new battle built from the front end's settings (map, weather, objectives, forces, the computer's planning) or a saved one read back, and the battle screen made ready.

#include "shell/world.h"

#include "database/army.h"
#include "database/database_words.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "menus/scenario_list.h"
#include "platform/random.h"
#include "screen/hud_buttons.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "simulation/objective_placement.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/cell_lighting.h"
#include "terrain/cell_pieces.h"
#include "terrain/daylight.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"
#include "terrain/map_images.h"
#include "terrain/occupancy.h"
#include "terrain/weather.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The choices of the front end that a failed resume must not take away.
struct FrontEndChoice {
    // These are copied before loadBattle. setUpBattle writes them back when the load fails,
    // putting the date back through setScenarioDate.
    int armyA = 0;
    int armyB = 0;
    int year = 0;
    int month = 0;
};

// The placement cursors start on each side's front line.
void placeEntryPoints(World& world)
{
    // Slots 0 and 1 hold side A's and side B's cursors for the main zones; slots 2 and 3 do the
    // same for the recon zones. Each cursor sits 2 cells in from a zone edge, or 3 when counted
    // back from its far edge (x2 - 3, y2 - 3). On an edge none of the cases name, the cursors keep
    // their values.
    for (int recon = 0; recon <= 1; ++recon) {
        std::array<int, 2>& a = world.entryPoints[static_cast<std::size_t>(recon * 2)];
        std::array<int, 2>& b = world.entryPoints[static_cast<std::size_t>(recon * 2 + 1)];
        switch (world.playerStartEdge) {
        case EDGE_WEST:
            a = {world.zoneX2(recon) - 3, world.zoneY1(recon) + 2};
            b = {world.zoneBX1(recon) + 2, world.zoneBY1(recon) + 2};
            break;
        case EDGE_NORTH:
            a = {world.zoneX1(recon) + 2, world.zoneY2(recon) - 3};
            b = {world.zoneBX1(recon) + 2, world.zoneBY1(recon) + 2};
            break;
        case EDGE_SOUTH:
            a = {world.zoneX1(recon) + 2, world.zoneY1(recon) + 2};
            b = {world.zoneBX1(recon) + 2, world.zoneBY2(recon) - 3};
            break;
        case EDGE_EAST:
            a = {world.zoneX1(recon) + 2, world.zoneY1(recon) + 2};
            b = {world.zoneBX2(recon) - 3, world.zoneBY1(recon) + 2};
            break;
        default:
            break;
        }
    }
}

// As many records of a kind as the side bought (stock entry 14 or 15), numbered from 0.
void createReferencePoints(std::vector<TargetReferencePoint>& points, int count, int kind)
{
    // Points are numbered 0 to count - 1 and sit off the map at (-1, -1) until placed. Mine points
    // carry TRP_MINE_ROUNDS and fire points carry 0. A count of 0 or less makes none. The vector
    // is appended to, not cleared.
    for (int number = 0; number < count; ++number)
        points.push_back(TargetReferencePoint{number, -1, -1, kind, kind == TRP_KIND_MINES ? TRP_MINE_ROUNDS : 0});
}

void createAllReferencePoints(World& world)
{
    createReferencePoints(world.trpsA, world.artilleryAmmoA[ARTY_STOCK_REFERENCE_POINTS], TRP_KIND_FIRE);
    createReferencePoints(world.trpsAltA, world.artilleryAmmoA[ARTY_STOCK_MINE_POINTS], TRP_KIND_MINES);
    createReferencePoints(world.trpsB, world.artilleryAmmoB[ARTY_STOCK_REFERENCE_POINTS], TRP_KIND_FIRE);
    createReferencePoints(world.trpsAltB, world.artilleryAmmoB[ARTY_STOCK_MINE_POINTS], TRP_KIND_MINES);
}

// Who boards at once (flag 0) or stays on foot beside its transport (flag 1), and who digs
// in, by mission.
void prepareTransportsAndPositions(World& world)
{
    // infantryB is 1 when side B's force is infantry, and it is used for both flags in meeting and
    // defend missions. On an advance side B digs in, on a defence side A does, and in a meeting
    // engagement neither side does.
    const int infantryB = world.forceTypeB == FORCETYPE_INFANTRY ? 1 : 0;
    switch (world.mission) {
    case MISSION_ADVANCE:
        world.assignTransports(SIDE_A, 0, 0);
        world.assignTransports(SIDE_B, 1, 0);
        world.digInDefenders(SIDE_B);
        break;
    case MISSION_MEETING:
        world.assignTransports(SIDE_A, 0, 0);
        world.assignTransports(SIDE_B, infantryB, infantryB);
        break;
    case MISSION_DEFEND:
        world.assignTransports(SIDE_A, 1, 1);
        world.assignTransports(SIDE_B, infantryB, infantryB);
        world.digInDefenders(SIDE_A);
        break;
    default:
        break;
    }
}

void loadUnits(World& world)
{
    world.showProgressText("Loading units...");
    placeEntryPoints(world);
    if (world.selectedScenario)
        world.clearForceTables(*world.selectedScenario);
    // Ids and counters start at zero for every new battle, before any unit is made.
    world.lastId = 0;
    world.nextFormationIdA = 0;
    world.nextFormationIdB = 0;
    world.unitCountA = 0;
    world.unitCountB = 0;
    world.aiManeuverPlatoons = 0;
    // Side B's free tubes and its first six stock entries are kept as starting amounts before
    // setupBattleForces runs.
    world.aiStartTubes = world.freeTubesB;
    std::copy_n(world.artilleryAmmoB.begin(), 6, world.artilleryAmmoStartB.begin());
    // The points are made here so that placeAiTargetReferencePoints finds them in the planning
    // that follows.
    createAllReferencePoints(world);
    world.setupBattleForces();
    world.setInitialFacing();
    prepareTransportsAndPositions(world);
}

// Each of the side's formations with members forms up in its shape around the cell where
// the placement put its first member, recon formations within the recon zone.
void formUpInPlace(World& world, int side)
{
    for (const auto& formation : world.formations) {
        // A formation whose first slot is empty, or that belongs to the other side, is passed
        // over.
        const Unit* first = formation->members[0];
        if (formation->side == side && first)
            formation->deployAt(first->cellX, first->cellY, -1, -1, false, world);
    }
}

// The search covers Chebyshev rings from 1 to 16. A unit with no dry free cell that close stays
// where it is.
constexpr int kDryCellReach = 16;  // cells searched around a unit left on water

bool isDryFreeCell(const World& world, const Unit& unit, const std::array<int, 4>& zone, int column, int row)
{
    // The zone is {x1, y1, x2, y2}, with x2 and y2 just outside it. The cell must be on the map
    // and dry, have no occupant, and have nothing in the occupancy layer for this unit.
    return column >= zone[0] && column < zone[2] && row >= zone[1] && row < zone[3] && isOnMap(world, column, row) &&
           !world.terrainTypes.isWater[world.cells[row][column].terrain] && !world.cells[row][column].occupant &&
           occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed()) == 0;
}

// A unit that the placement left in a ford steps to the nearest dry free cell of its
// zone: no one starts a battle standing in the water.
void moveUnitsOutOfWater(World& world)
{
    for (const auto& owned : world.units) {
        Unit& unit = *owned;
        if ((unit.side != SIDE_A && unit.side != SIDE_B) || !isOnMap(world, unit.cellX, unit.cellY) ||
            !world.terrainTypes.isWater[world.cells[unit.cellY][unit.cellX].terrain])
            continue;
        const bool recon = unit.formation && (unit.formation->groupType == GROUPTYPE_RECON_MECH ||
                                              unit.formation->groupType == GROUPTYPE_RECON_INF);
        // Recon formations look for dry ground within their recon zone; all others look within
        // their side's main zone.
        const std::array<int, 4>& zone = unit.side == SIDE_A ? (recon ? world.reconZoneA : world.zoneA)
                                                             : (recon ? world.reconZoneB : world.zoneB);
        bool moved = false;
        // The first dry free cell on the nearest ring wins, scanned row by row from the top left.
        // A unit at (10, 10) tries (9, 9), (10, 9), (11, 9), (9, 10) and so on, skipping the cells
        // inside the ring.
        for (int reach = 1; reach <= kDryCellReach && !moved; ++reach) {
            for (int dy = -reach; dy <= reach && !moved; ++dy) {
                for (int dx = -reach; dx <= reach && !moved; ++dx) {
                    const int column = unit.cellX + dx;
                    const int row = unit.cellY + dy;
                    if (std::max(std::abs(dx), std::abs(dy)) != reach || !isDryFreeCell(world, unit, zone, column, row))
                        continue;
                    world.placeUnitOnCell(unit, column, row);
                    moved = true;
                }
            }
        }
    }
}

// Side B's mine reference points go onto obstacles it knows of, unless another of its
// points is there already.
void moveMinePointsOntoObstacles(World& world)
{
    std::vector<const Obstacle*> known;
    for (const auto& obstacle : world.obstacles) {
        if (obstacle->knownToB)
            known.push_back(obstacle.get());
    }
    if (known.empty())
        return;
    for (TargetReferencePoint& point : world.trpsAltB) {
        // Obstacles are drawn with repetition, so two points can pick the same one. The second
        // point then finds the cell taken and keeps the cell it already had.
        const Obstacle& chosen = *known[static_cast<std::size_t>(platform::rand()) % known.size()];
        const auto sameCell = [&](const TargetReferencePoint& other) {
            return other.x == chosen.cellX && other.y == chosen.cellY;
        };
        // A cell is taken when any of side B's fire points, or another mine point, is already on
        // it. The point itself is excluded by its index.
        const bool taken = std::any_of(world.trpsB.begin(), world.trpsB.end(), sameCell) ||
                           std::any_of(world.trpsAltB.begin(), world.trpsAltB.end(), [&](const TargetReferencePoint& other) {
                               return other.index != point.index && sameCell(other);
                           });
        if (!taken) {
            point.x = chosen.cellX;
            point.y = chosen.cellY;
        }
    }
}

// The computer's terrain analysis and deployment; the player's formations are then formed
// up in place around their first members. Without the computer, side B is formed up the
// same way first.
void planComputerOpponent(World& world)
{
    world.showProgressText("AI planning...");
    // Side B's reference points are placed even when no computer plays. On an advance the computer
    // defends; otherwise it plans routes and attacks.
    world.placeAiTargetReferencePoints();
    if (world.computerOpponent) {
        if (world.mission == MISSION_ADVANCE) {
            world.computePlacementScores(1);
            world.aiDeployDefender();
        } else {
            world.computeRouteCosts();
            world.computePlacementScores(0);
            world.initAiPlans();
            world.aiDeployAttacker();
        }
    } else {
        formUpInPlace(world, SIDE_B);
    }
    formUpInPlace(world, SIDE_A);
    // This runs after every formation has formed up, so it also catches cells chosen by deployAt.
    moveUnitsOutOfWater(world);
    if (world.computerOpponent) {
        world.aiDismountRange = world.drawAiDismountRange();
        if (world.mission == MISSION_ADVANCE) {
            // Obstacles are placed before the mine points move, since the mine points can only
            // move onto obstacles already in the container.
            world.placeAiObstacles();
            moveMinePointsOntoObstacles(world);
        } else if (world.mission == MISSION_DEFEND) {
            world.planAiSmokeScreens();
        }
    }
    world.initVictoryPools();
}

// Missions outside the three give null, and startBattleScreen then posts no line.
const char* missionLine(int mission)
{
    switch (mission) {
    case MISSION_MEETING: return "MEETING ENGAGEMENT: Capture and hold the objective locations";
    case MISSION_ADVANCE: return "ADVANCE: Capture and hold the objective locations";
    case MISSION_DEFEND: return "DEFEND: Hold the objective locations";
    default: return nullptr;
    }
}

}  // namespace

int World::drawAiDismountRange() const
{
    // Army index 0 counts as no army, as does an index outside the table. Without an army, the
    // range is 0.
    const Army* army = armyB > 0 && armyB < static_cast<int>(armies.size()) ? armies[static_cast<std::size_t>(armyB)].get()
                                                                         : nullptr;
    if (!army)
        return 0;
    const int low = army->AIVisualContactDismountRangeMinAt(year, month);
    const int high = army->AIVisualContactDismountRangeMaxAt(year, month);
    // The draw runs from low up to high - 1: low 300 and high 500 give 300 to 499. When high is
    // not above low, low is taken. A negative result becomes 0.
    const int range = high - low > 0 ? low + platform::rand() % (high - low) : low;
    return std::max(range, 0);
}

bool World::setUpBattle()
{
    const bool resumed = resumeBattle != 0;
    if (resumed) {
        const FrontEndChoice choice{armyA, armyB, year, month};
        const std::string fault = loadBattle();
        if (!fault.empty()) {
            // Nothing of the damaged battle stays, and nothing saves over the files.
            mode = GAMEMODE_MENU;
            discardBattle();
            armyA = choice.armyA;
            armyB = choice.armyB;
            setScenarioDate(-1, choice.year, choice.month);
            // kNoSavedBattle is shown as it stands; any other fault is wrapped by cannotBeResumed.
            menuNotice = fault == kNoSavedBattle ? fault : cannotBeResumed(fault);
            return false;
        }
    } else {
        const std::string fault = setUpNewBattle();
        if (!fault.empty()) {
            mode = GAMEMODE_MENU;
            discardBattle();
            selectedScenario.reset();
            menuNotice = "The scenario cannot be built: " + fault;
            return false;
        }
    }
    showProgressText("Lightning and shading...");
    updateDaylightAndVisibility(*this);
    computeCellLighting(*this);
    renderElevationMap(*this);
    // Units and planning happen only for a new battle in deployment or battle mode. A resumed
    // battle skips both.
    if (!resumed && (mode == GAMEMODE_DEPLOYMENT || mode == GAMEMODE_BATTLE)) {
        loadUnits(*this);
        planComputerOpponent(*this);
    }
    // The scenario's strings are freed, and the scenario dropped, once the set-up no longer uses
    // them.
    if (selectedScenario) {
        freeStringTriple(*selectedScenario);
        selectedScenario.reset();
    }
    // This comes after loadUnits, so the sprite spares scale with the unit count.
    prepareBattleStorage();
    startBattleScreen();
    return true;
}

std::string World::setUpNewBattle()
{
    showProgressText("Generating scenario...");
    if (selectedScenario) {
        // A scenario sets the map size before the zones and grid are sized from it. Without a
        // scenario, mapWidth and mapHeight keep their values.
        const std::string fault = readTwoInts(*selectedScenario, mapWidth, mapHeight);
        if (!fault.empty())
            return fault;
    }
    setupDeploymentZones();
    allocateMapGrid(*this, mapWidth, mapHeight);
    allocatePathBuffers();

    showProgressText("Loading map...");
    // A failed read does not stop the set-up; the remaining steps run on whatever the grid holds.
    const std::string mapFault = loadMapBitmaps(*this, chosenMap);
    markSteepCells(*this);
    buildCellPieces(*this);
    setDustFactor(*this);

    showProgressText("Weather...");
    randomizeWind(*this);

    showProgressText("Objectives...");
    placeObjectives(*this);
    initOccupancyLayers(*this);

    showProgressText("Loading terrain graphics...");
    terrainSpriteLoader.loadTerrainSpriteSet(terrain);
    battleTime = 0.0f;
    // A map that could not be read leaves open ground; the player learns why.
    if (!mapFault.empty())
        postMessage(mapFault, MESSAGE_COLOR_WHITE, -1, -1);
    return {};
}

void World::startBattleScreen()
{
    showProgressText("Generating map images...");
    renderTerrainMap(*this);
    tintTerrainMap(*this);
    // The minimap keeps 6 pixels on each side of the space to the right of the viewport. A 1280
    // window with a 1012 viewport gives 256. A 128 x 64 map then scales by 2 to 256 x 128, so x
    // stays at 1018 and y moves down by 64. A map with no extent gets scale 0.
    const int available = windowWidth - viewportWidth - 12;
    const int longest = std::max(mapWidth, mapHeight);
    miniMapScale = longest > 0 ? static_cast<float>(available) / static_cast<float>(longest) : 0.0f;
    miniMapX = viewportWidth + 6;
    miniMapY = windowHeight - 180;
    const float imageWidth = static_cast<float>(mapWidth) * miniMapScale;
    const float imageHeight = static_cast<float>(mapHeight) * miniMapScale;
    if (static_cast<float>(available) > imageWidth)
        miniMapX += static_cast<int>((static_cast<float>(available) - imageWidth) * 0.5f);
    // The height is centred against available too, not against the 180 pixels below miniMapY's
    // base.
    if (imageHeight < static_cast<float>(available))
        miniMapY += static_cast<int>((static_cast<float>(available) - imageHeight) * 0.5f);
    terrainMapSprite.setScale(miniMapScale, miniMapScale);

    showProgressText("...");
    updateViewExtents();
    centreView(true, true);
    applyZoomScale();
    // Wind ambience stops, then starts again only when there is wind, with both drifts set to 1.
    stopWind();
    if (windStrength != 0) {
        windFrequencyDrift = 1;
        windVolumeDrift = 1;
        startWindAmbience();
    }
    showBattleScreenButtons(*this);
    if (!resumeBattle) {
        if (const char* line = missionLine(mission))
            postMessage(line, MESSAGE_COLOR_WHITE, -1, -1);
    }
    // Clearing the flag here means the mission line above is posted once per new battle. The next
    // setUpBattle then builds a new battle unless a resume is asked for again.
    resumeBattle = 0;
}
