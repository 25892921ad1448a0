// Setting up a new battle: entry points, reference point records, transports and positions.
#include "shell/world.h"

#include "database/army.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "screen/hud_buttons.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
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
#include <vector>

namespace {

// The choices of the front end that a failed resume must not take away.
struct FrontEndChoice {
    int armyA = 0;
    int armyB = 0;
    int year = 0;
    int month = 0;
};

// The placement cursors start on each side's front line.
void placeEntryPoints(World& world)
{
    for (int recon = 0; recon <= 1; ++recon) {
        std::array<int, 2>& a = world.entryPoints[static_cast<std::size_t>(recon * 2)];
        std::array<int, 2>& b = world.entryPoints[static_cast<std::size_t>(recon * 2 + 1)];
        switch (world.playerStartEdge) {
        case 1:
            a = {world.zoneX2(recon) - 3, world.zoneY1(recon) + 2};
            b = {world.zoneBX1(recon) + 2, world.zoneBY1(recon) + 2};
            break;
        case 2:
            a = {world.zoneX1(recon) + 2, world.zoneY2(recon) - 3};
            b = {world.zoneBX1(recon) + 2, world.zoneBY1(recon) + 2};
            break;
        case 3:
            a = {world.zoneX1(recon) + 2, world.zoneY1(recon) + 2};
            b = {world.zoneBX1(recon) + 2, world.zoneBY2(recon) - 3};
            break;
        case 4:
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
    for (int number = 0; number < count; ++number)
        points.push_back(TargetReferencePoint{number, -1, -1, kind, kind == TRP_KIND_MINES ? 40 : 0});
}

void createAllReferencePoints(World& world)
{
    createReferencePoints(world.trpsA, world.artilleryAmmoA[14], TRP_KIND_FIRE);
    createReferencePoints(world.trpsAltA, world.artilleryAmmoA[15], TRP_KIND_MINES);
    createReferencePoints(world.trpsB, world.artilleryAmmoB[14], TRP_KIND_FIRE);
    createReferencePoints(world.trpsAltB, world.artilleryAmmoB[15], TRP_KIND_MINES);
}

// Who boards at once and who digs in, by mission.
void prepareTransportsAndPositions(World& world)
{
    const int infantryB = world.forceTypeB == 2 ? 1 : 0;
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
    world.lastId = 0;
    world.nextFormationIdA = 0;
    world.nextFormationIdB = 0;
    world.unitCountA = 0;
    world.unitCountB = 0;
    world.aiManeuverPlatoons = 0;
    world.aiStartTubes = world.freeTubesB;
    std::copy_n(world.artilleryAmmoB.begin(), 6, world.artilleryAmmoStartB.begin());
    createAllReferencePoints(world);
    world.setupBattleForces();
    world.setInitialFacing();
    prepareTransportsAndPositions(world);
}

int drawDismountRange(const World& world)
{
    const Army* army = world.armyB > 0 && world.armyB < static_cast<int>(world.armies.size())
                           ? world.armies[static_cast<std::size_t>(world.armyB)].get()
                           : nullptr;
    if (!army)
        return 0;
    const int low = army->AIVisualContactDismountRangeMinAt(world.year, world.month);
    const int high = army->AIVisualContactDismountRangeMaxAt(world.year, world.month);
    const int range = high - low > 0 ? low + platform::rand() % (high - low) : low;
    return std::max(range, 0);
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
        const Obstacle& chosen = *known[static_cast<std::size_t>(platform::rand()) % known.size()];
        const auto sameCell = [&](const TargetReferencePoint& other) {
            return other.x == chosen.cellX && other.y == chosen.cellY;
        };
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

void planComputerOpponent(World& world)
{
    world.showProgressText("AI planning...");
    world.placeAiTargetReferencePoints();
    if (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND) {
        world.computeRouteCosts();
        world.computePlacementScores(0);
        world.initAiPlans();
        world.aiDeployAttacker();
    } else if (world.mission == MISSION_ADVANCE) {
        world.computePlacementScores(1);
        world.aiDeployDefender();
    }
    for (const auto& formation : world.formations) {
        const Unit* first = formation->members[0];
        if (formation->side == SIDE_A && first)
            formation->deployAt(first->cellX, first->cellY, -1, -1, 0, world);
    }
    world.aiDismountRange = drawDismountRange(world);
    if (world.mission == MISSION_ADVANCE) {
        world.placeAiObstacles();
        moveMinePointsOntoObstacles(world);
    } else if (world.mission == MISSION_DEFEND) {
        world.placeAiRouteObstacles();
    }
    world.initVictoryPools();
}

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

bool World::setUpBattle()
{
    const bool resumed = resumeBattle != 0;
    if (resumed) {
        const FrontEndChoice choice{armyA, armyB, year, month};
        const std::string fault = loadBattle();
        if (!fault.empty()) {
            // Nothing of the damaged battle stays, and leaving it must not save over the files.
            mode = GAMEMODE_MENU;
            closeBattle();
            armyA = choice.armyA;
            armyB = choice.armyB;
            setScenarioDate(-1, choice.year, choice.month);
            menuNotice = "The saved battle cannot be resumed: " + fault;
            return false;
        }
    } else {
        setUpNewBattle();
    }
    showProgressText("Lightning and shading...");
    updateDaylightAndVisibility(*this);
    computeCellLighting(*this);
    renderElevationMap(*this);
    if (!resumed && (mode == GAMEMODE_DEPLOYMENT || mode == GAMEMODE_BATTLE)) {
        loadUnits(*this);
        planComputerOpponent(*this);
    }
    startBattleScreen();
    return true;
}

void World::setUpNewBattle()
{
    showProgressText("Generating scenario...");
    setupDeploymentZones();
    allocateMapGrid(*this, mapWidth, mapHeight);
    allocatePathBuffers();

    showProgressText("Loading map...");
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
}

void World::startBattleScreen()
{
    showProgressText("Generating map images...");
    renderTerrainMap(*this);
    tintTerrainMap(*this);
    const int available = windowWidth - viewportWidth - 12;
    const int longest = std::max(mapWidth, mapHeight);
    miniMapScale = longest > 0 ? static_cast<float>(available) / static_cast<float>(longest) : 0.0f;
    miniMapX = viewportWidth + 6;
    miniMapY = windowHeight - 180;
    const float imageWidth = static_cast<float>(mapWidth) * miniMapScale;
    const float imageHeight = static_cast<float>(mapHeight) * miniMapScale;
    if (static_cast<float>(available) > imageWidth)
        miniMapX += static_cast<int>((static_cast<float>(available) - imageWidth) * 0.5f);
    if (imageHeight < static_cast<float>(available))
        miniMapY += static_cast<int>((static_cast<float>(available) - imageHeight) * 0.5f);
    terrainMapSprite.setScale(miniMapScale, miniMapScale);

    showProgressText("...");
    updateViewExtents();
    centreView(true, true);
    applyZoomScale();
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
    resumeBattle = 0;
}
