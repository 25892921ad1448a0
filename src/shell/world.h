#pragma once

#include "formations/order_command.h"
#include "platform/graphic_context.h"
#include "platform/resource_document.h"
#include "terrain/grid_layer.h"
#include "terrain/map_cell.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/terrain_sprite_loader.h"
#include "terrainsets/terrain_sprite_slots.h"

#include <array>
#include <cstdint>
#include <vector>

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

    // ---- Database tables (database) -------------------------------------------------
    TerrainTypeTable terrainTypes{};

    // ---- Scenario date and era constants (database, menus) --------------------------

    // ---- Label tables (shell) -------------------------------------------------------
    std::array<OrderCommand, ORDER_COMMAND_COUNT> orderCommands{};

    // ---- Display and GUI (shell, screen) --------------------------------------------
    platform::GraphicContext gc;  // the game window's drawing surface
    // The terrain sprite set of the battle's season: 280 slots by absolute number, and the
    // same slots as three groups numbered from 0 (base, transition, feature), the way the
    // map cells name them. Empty outside a battle.
    std::array<TerrainSpriteSlot, TERRAIN_SPRITE_SLOT_COUNT> terrainSprites{};
    TerrainBaseSprites terrainBaseSprites{&terrainSprites[TERRAIN_BASE_FIRST_SLOT], TERRAIN_BASE_SPRITE_COUNT};
    TerrainTransitionSprites terrainTransitionSprites{&terrainSprites[TERRAIN_TRANSITION_FIRST_SLOT],
                                                      TERRAIN_TRANSITION_SPRITE_COUNT};
    TerrainFeatureSprites terrainFeatureSprites{&terrainSprites[TERRAIN_FEATURE_FIRST_SLOT],
                                                TERRAIN_FEATURE_SPRITE_COUNT};
    TerrainSpriteLoader terrainSpriteLoader{*this};  // loads and frees the set; lives with the World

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
