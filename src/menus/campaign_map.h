// The campaign map screen: its isometric grid of regions with their forces and states, and the grid smoothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RosterFormation;
class World;

namespace platform {
class DisplayWindow;
}

// Smooths a grid in place, row by row: each cell becomes the integer mean of the cells
// of its 3 x 3 neighbourhood that lie in the grid (itself included), the cells before
// it already smoothed.
void smoothCampaignGrid(std::vector<std::vector<int>>& grid);

// One region of the campaign map. Its four noise levels decide its strength and states.
struct CampaignRegion {
    // The region's forces: lists of companies, owned by the region; empty after generation.
    std::vector<std::vector<std::unique_ptr<RosterFormation>>> rosters;
    int strength = 0;  // 0..3
    int bonus = 0;     // added into the strength; nothing sets it yet
    int level1 = 0;    // 0..3 each
    int level2 = 0;
    int level3 = 0;
    int level4 = 0;
    int counter1 = 0;
    int counter2 = 0;
    int stateA = 1;  // 1..3
    int stateB = 0;  // 0..2
    int stateC = 0;
    std::int16_t strengthScore = 30;  // 30 - 3 x strength
};

// The campaign map screen: an isometric grid of regions that "Generate campaign" makes
// and "Back" discards, which the player can scroll with the keys and point at. One object
// lives with the World from start-up on; until a map is generated it is inactive and
// holds no regions (while a map is active, the force rosters belong to the campaign).
class CampaignMap {
public:
    // An inactive map with its view at rest: scrolled half a window to the right.
    CampaignMap(World& world, platform::DisplayWindow* window);
    ~CampaignMap();
    CampaignMap(const CampaignMap&) = delete;
    CampaignMap& operator=(const CampaignMap&) = delete;

    // A new map of columns x rows regions with random levels; the map becomes active.
    void generate(int columns, int rows);
    // The regions go (with their forces), the map is inactive and its pointer at rest.
    void discard();

    void allocateGrid();
    void randomizeRegions();
    void updateRegionStates();
    void freeRegions();

    // A key pressed on a front-end screen while the map is active: the arrows scroll the
    // view; every key asks for a redraw.
    void scroll(int key);
    // The region under (mouseX, mouseY) of the diamond map, clamped to the grid.
    void cellUnderCursor();

    CampaignRegion& region(int column, int row) { return regions[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }

    World* world = nullptr;
    platform::DisplayWindow* window = nullptr;  // null for a World without a window
    int scrollX = 0;
    int scrollY = 0;
    int scrollStep = 128;  // pixels per arrow key
    std::uint8_t dirty = 1;  // the view needs drawing
    std::vector<std::vector<CampaignRegion>> regions;  // [row][column]; empty until generated
    int columns = 0;
    int rows = 0;
    int hoverCol = 0;  // the region under the pointer
    int hoverRow = 0;
    int mouseX = 0;  // the last pointer position given to the map
    int mouseY = 0;
    int cellWidth = 128;
    int cellHeight = 64;
    std::uint8_t active = 0;  // a campaign map is generated
    std::vector<std::vector<int>> workGrid;  // [row][column], used while generating
};
