// The screen view: the viewport's cell, sub-cell offset and zoom, and where a world point lands on the screen.
#pragma once

#include "platform/geometry.h"
#include "shell/world_geometry.h"

class World;

// The view the battle frame draws map objects with: the cell at the viewport's top-left
// corner, the sub-cell pixel offset and the pixels per world unit. A world point lands
// at ((x - viewCol x kCellSize) x zoom + offsetX, (y - viewRow x kCellSize) x zoom + offsetY).
struct ScreenView {
    int viewCol = 0;
    int viewRow = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float zoom = 1.0f;

    // The World's current view.
    static ScreenView of(const World& world);

    platform::Pointf toScreen(float worldX, float worldY) const
    {
        return {(worldX - static_cast<float>(viewCol * kCellSize)) * zoom + offsetX,
                (worldY - static_cast<float>(viewRow * kCellSize)) * zoom + offsetY};
    }
};
