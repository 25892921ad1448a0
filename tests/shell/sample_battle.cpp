// Whole-battle test helpers: the default scenario set up on the sample maps, left and resumed, played on by a scripted clock, and a unit sent into the next cell.
#include "shell/sample_battle.h"

#include "large_battle.h"

#include "firesupport/aircraft.h"

#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/file_steps.h"
#include "screen/hud_buttons.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/world.h"
#include "simulation/damage.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

SampleBattle::SampleBattle(std::optional<std::uint32_t> seed, std::uint64_t clockStartMs)
    : clockMs(clockStartMs),
      clock(platform::isClockScripted() ? nullptr
                                        : std::make_unique<platform::ScopedClockSource>([this] { return clockMs; })),
      world(*headless.world)
{
    std::filesystem::create_directory_symlink(sourceDir() + "/data/map", headless.dir.file("data/map"));
    if (seed)
        platform::srand(*seed);
    // As the program prepares itself before its first battle: without the front end's
    // reset the slow-tick rota would name no unit, and nobody would ever look about.
    world.prepareMainLoop();
}

void SampleBattle::setUpNewBattle(int width, int height, int mission, bool computerOpponent)
{
    world.mapWidth = width;
    world.mapHeight = height;
    ASSERT_EQ(prepareDefaultScenario(world), "");
    if (mapWindow) {
        world.chosenMap.windowColumn = mapWindow->first;
        world.chosenMap.windowRow = mapWindow->second;
    }
    world.mission = mission;
    world.computerOpponent = computerOpponent ? 1 : 0;
    // The generator's defaults: its objective density and the victory points of the map.
    // The generator the World made for its front end is kept: a new one would add its
    // widgets to the window's again with every battle.
    world.battleGenerator->computeVictoryPoints();
    world.mode = GAMEMODE_DEPLOYMENT;
    ASSERT_TRUE(world.setUpBattle());
}

bool SampleBattle::leaveAndResume()
{
    world.closeBattle();
    return resumeSaved();
}

bool SampleBattle::resumeSaved()
{
    world.resumeBattle = 1;
    return world.setUpBattle();
}

void SampleBattle::leaveSavingUnchecked()
{
    const SavedBattleContents contents = savedBattleContents(world);
    std::filesystem::create_directories(std::filesystem::path(savedStatePath()).parent_path());
    writeFileBytes(savedStatePath(), contents.state);
    writeFileBytes(savedScenarioPath(), contents.scenario);
    writeFileBytes(savedMapPath(), contents.map);
    world.mode = GAMEMODE_MENU;  // left without a save of its own
    world.closeBattle();
}

void SampleBattle::playOn(float gameSeconds, const std::function<bool()>& until)
{
    constexpr std::uint64_t kFrameMs = 100;
    // The frames go on from the World's last frame, which a test may have set, on the
    // fixture's clock, also inside a test's own scripted clock.
    clockMs = std::max(kSampleClockStartMs, world.lastFrameMs);
    const platform::ScopedClockSource frames([this] { return clockMs; });
    if (world.mode == GAMEMODE_DEPLOYMENT) {
        // "Start" waits until side A has placed what it bought.
        deploySideA(world);
        onStartBattle(world);
        world.applyFrameRequests();
        ASSERT_EQ(world.mode, GAMEMODE_BATTLE) << "the battle did not start: " << world.notice;
    }
    runAtFastTime(world);
    const float end = world.battleTime + gameSeconds;
    playBattleWhile(world, clockMs, kFrameMs,
                    [this, end, &until] { return world.battleTime < end && !(until && until()); });
}

std::vector<std::uint8_t> readFileBytes(const std::string& path)
{
    return platform::readWholeFile(path).value_or(std::vector<std::uint8_t>{});
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void driveIntoCellNextTo(World& world, Unit& unit, int column, int row)
{
    unit.pathCellX = column;
    unit.pathCellY = row;
    updateCellOccupancy(world, column, row, 1, unit.side, unit.isSeenByEnemy(), unit.isVehicle != 0);
    unit.setStepTarget(world.cellCentre(column), world.cellCentre(row));
    unit.setMoving(true);
}

void shootDown(World& world, Aircraft& plane)
{
    Hit kill;
    kill.aircraft = &plane;
    kill.penetration = -1.0f;
    resolveHit(world, kill);
}

bool isBesideABridge(const World& world, int column, int row)
{
    const TerrainTypeTable& table = world.terrainTypes;
    if (!isOnMap(world, column, row) || world.occupiedAny[column][row] == 0 || world.blockedAny[column][row] == 0 ||
        table.isWater[world.cells[row][column].terrain])
        return false;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (isOnMap(world, c, r) && table.isBridge[world.cells[r][c].terrain])
                return true;
        }
    }
    return false;
}
