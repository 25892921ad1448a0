// The cells' lighting: hill shading and the tint of the day phase, smoothed, made whole or a few rows a frame.
#pragma once

#include <array>
#include <vector>

class World;

// A relighting of the cells under way (World::cellLighting): the light as it stood when
// it began, and the light of every cell being made, in row order.
struct CellLightingJob {
    using CellLight = std::array<float, 6>;  // light, both shadings, tint R, G, B
    struct Bounds {
        float base = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    bool running = false;
    int nextRow = 0;  // the first row whose cells still have their old light
    int dayPhase = 0;
    Bounds bounds;
    std::vector<CellLight> light;  // [row][col]
};

// Relights every cell from World::ambientLight and the day phase: hill shading from the
// height step to the cell one row and one column further (a slope rising that way catches
// the light), a tint of the phase (reddish at dawn and dusk, bluish at night), then one
// smoothing pass that blends each cell with the mean of its 3 x 3 block.
void computeCellLighting(World& world);

// The same relighting spread over frames: begun with the light and phase of now, then
// each call gives the next rows their new light, top row first, until the whole map has
// it. A new start begins again from the top.
void startCellLighting(World& world);

// The rows a battle frame relights: a 512-row map in 32 frames, about a third of a
// millisecond each.
constexpr int RELIT_ROWS_PER_FRAME = 16;
void continueCellLighting(World& world, int rows);
