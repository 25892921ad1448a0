#pragma once

#include "database/era.h"
#include "formations/order_command.h"
#include "platform/resource_document.h"
#include "terrain/grid_layer.h"
#include "terrain/map_cell.h"
#include "terrain/terrain_type_table.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AircraftType;
class AmmunitionType;
class ArtilleryShell;
class Army;
class FlightTemplate;
class FormationTemplate;
class UnitType;
class WeaponType;

// The one game object. It owns every piece of state of the program; there is exactly one,
// it lives until the process ends, and every operation is either a member of it or
// receives it. Members are grouped by the subsystem that owns them; each group's
// functions are defined in that subsystem's folder.

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Test support -------------------------------------------------------------
    // Headless: no window and no audio device; drawing goes to an off-screen surface and
    // waits that only a player could watch (the 8 s of a fatal error) are skipped.
    bool headless = false;

    // ---- Resource documents (shell) -------------------------------------------------
    platform::ResourceDocument resources;          // data/graphics/resources.xml
    platform::ResourceDocument customResources;    // data/graphics/resources_custom.xml (army flags)
    platform::ResourceDocument aircraftResources;  // the databases of data/xml
    platform::ResourceDocument ammunitionResources;
    platform::ResourceDocument armiesResources;
    platform::ResourceDocument erasResources;
    platform::ResourceDocument flightsResources;
    platform::ResourceDocument formationsResources;
    platform::ResourceDocument unitsResources;
    platform::ResourceDocument weaponsResources;

    // ---- Database tables (database) -------------------------------------------------
    TerrainTypeTable terrainTypes{};
    // Indexed by record id; slot 0 stays empty, slots without a record stay null.
    std::array<std::unique_ptr<AmmunitionType>, 3000> ammunition;
    std::array<std::unique_ptr<WeaponType>, 3000> weaponTypes;
    std::array<std::unique_ptr<UnitType>, 5000> unitTypes;
    std::array<std::unique_ptr<AircraftType>, 5000> aircraftTypes;
    std::array<std::unique_ptr<FormationTemplate>, 5000> formationTemplates;
    std::array<std::unique_ptr<FlightTemplate>, 1000> flightTemplates;
    std::array<std::unique_ptr<Army>, 50> armies;                // army ids 1..49
    std::array<Era, kEraSlots> eras;                              // era N of eras.xml is record N - 1
    std::array<std::unique_ptr<ArtilleryShell>, 14> shellPrototypes;  // one per shell kind

    // ---- Scenario date and era constants (database, menus) --------------------------
    // Stores the date and copies the constants of an era (given, or with -1 the era of
    // the date) into the members below.
    void setScenarioDate(int era, int year, int month);
    int year = 0;
    int month = 0;
    float artilleryTRPRadius = 0.0f;
    float artilleryAdjustRadius = 0.0f;
    float HQRadiusInfantry = 0.0f;
    float HQRadiusVehicle = 0.0f;
    float infantryVulnerability = 0.0f;
    float thermalImagingMinRange = 0.0f;
    float unknownArmorKE = 0.0f;
    float unknownArmorCE = 0.0f;
    float planeDelay = 0.0f;
    int planeDelayRandom = 0;
    float heloDelay = 0.0f;
    float planeCASRadius = 0.0f;
    float planeSEADRadius = 0.0f;

    // ---- Label tables (shell) -------------------------------------------------------
    std::array<OrderCommand, ORDER_COMMAND_COUNT> orderCommands{};

    // ---- Display and GUI (shell, screen) --------------------------------------------

    // ---- Game flow and clocks (shell) -----------------------------------------------

    // ---- Scenario settings (shell, menus) -------------------------------------------
    int mission = 0;
    int defence = 0;
    int groundCondition = GROUNDCOND_GOOD;
    int mapWidth = 0;
    int mapHeight = 0;

    // ---- Map grid and layers (terrain) ----------------------------------------------
    // Allocated per battle by allocateMapGrid, released by freeMapGrid. The cells and the
    // AI cost layers are indexed [row][col], every byte and int layer [col][row].
    GridLayer<MapCell> cells;
    GridLayer<std::array<std::int16_t, 4>> aiCellCosts;
    GridLayer<std::int16_t> aiCostScratch;
    // Closed (1) or open (0) as side A, side B and the bare terrain see each cell.
    GridLayer<std::uint8_t> occupiedA;
    GridLayer<std::uint8_t> blockedA;
    GridLayer<std::uint8_t> occupiedB;
    GridLayer<std::uint8_t> blockedB;
    GridLayer<std::uint8_t> aiMarks;
    GridLayer<std::uint8_t> occupiedAny;
    GridLayer<std::uint8_t> blockedAny;
    GridLayer<std::int32_t> aiPathCostsA;
    GridLayer<std::int32_t> aiPathCostsB;
    // Path search: flat lists of width x height + 2 entries, grids of (width + 1) x
    // (height + 1), and one entry per path slot 0..pathSlotCount.
    std::vector<std::int32_t> pathOpenHeap;
    std::vector<std::int32_t> pathOpenX;
    std::vector<std::int32_t> pathOpenY;
    std::vector<std::int32_t> pathFCost;
    std::vector<std::int32_t> pathHCost;
    GridLayer<std::int32_t> pathListState;
    GridLayer<std::int32_t> pathParentX;
    GridLayer<std::int32_t> pathParentY;
    GridLayer<std::int32_t> pathGCost;
    std::vector<std::int32_t> pathTargetX;
    std::vector<std::int32_t> pathTargetY;
    std::vector<std::int32_t> pathStatus;
    std::vector<std::int32_t> pathLength;
    std::vector<std::int32_t> pathNodeIndex;
    int pathSlotCount = 700;
    // Line-of-sight profile buffers, max(width, height) entries.
    std::vector<std::int16_t> lineHeights;
    std::vector<std::int16_t> lineEffectiveHeights;
    std::vector<float> lineObstructions;
    // Height range of the loaded battle area and the elevation image's colour steps.
    int minHeight = 0;
    int maxHeight = 0;
    float elevationTop = 0.0f;
    float elevationSensitivityMin = 0.0f;
    float elevationSensitivity = 0.0f;
    TerrainCostTables terrainCostTables{};
    // The seven byte layers in the order the battle file stores them.
    std::array<GridLayer<std::uint8_t>*, 7> byteLayers();

    // ---- View (shell) ---------------------------------------------------------------

    // ---- Input, tools and display toggles (screen) ----------------------------------

    // ---- Menu screens (menus) -------------------------------------------------------

    // ---- Forces and fire support stocks (menus, firesupport) ------------------------

    // ---- Battle containers and id counters (shell) ----------------------------------

    // ---- Computer opponent (formations) ---------------------------------------------

    // ---- Victory (simulation) -------------------------------------------------------

    // ---- Messages (screen) ----------------------------------------------------------

    // ---- Sound (screen) -------------------------------------------------------------
};
