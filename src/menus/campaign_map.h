#pragma once

#include <cstdint>

class World;

namespace platform {
class DisplayWindow;
}

// The campaign map screen: an isometric grid of regions that "Generate campaign" makes
// and "Back" discards. One object lives with the World from start-up on; until a map is
// generated it is inactive and holds no regions, which is all the battle set-up asks of
// it (while a map is active, the force rosters belong to the campaign).
class CampaignMap {
public:
    // An inactive map with its view at rest: scrolled half a window to the right.
    CampaignMap(World& world, platform::DisplayWindow* window);

    World* world = nullptr;
    platform::DisplayWindow* window = nullptr;  // null for a World without a window
    int scrollX = 0;
    int scrollY = 0;
    int scrollStep = 128;  // pixels per arrow key
    std::uint8_t dirty = 1;  // the view needs drawing
    int columns = 0;
    int rows = 0;
    int hoverCol = 0;  // the region under the pointer
    int hoverRow = 0;
    int mouseX = 0;  // the last pointer position given to the map
    int mouseY = 0;
    int cellWidth = 128;
    int cellHeight = 64;
    std::uint8_t active = 0;  // a campaign map is generated
};
