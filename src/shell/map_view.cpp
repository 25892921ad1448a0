// The map view: zoom steps, the view extents and limits, and the cell under the pointer.
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "terrainsets/terrain_pieces.h"

#include <algorithm>

namespace {

constexpr int kZoomLevels = 10;

// One zoom step. Every step keeps tile size, zoom, extents, scroll limits and sprite scale
// consistent; a drag in progress is dropped.
void zoomBy(World& world, int step, bool keepPointer)
{
    world.dropMousePresses();
    world.updateHoverCell();
    const int oldPointerCol = world.pointerCol;
    const int oldPointerRow = world.pointerRow;
    const int oldViewCols = world.viewCols;
    const int oldViewRows = world.viewRows;
    const int oldTileSize = world.tileSize;

    world.zoomLevel = std::clamp(world.zoomLevel + step, 0, kZoomLevels - 1);
    world.tileSize = world.zoomSizes[static_cast<std::size_t>(world.zoomLevel)];
    if (world.tileSize == oldTileSize)
        return;
    world.zoom = static_cast<float>(world.tileSize) / kCellSizeF;
    world.updateViewExtents();
    world.applyZoomScale();
    world.updateHoverCell();

    // Either the cell under the pointer stays under it, or the centre cell at the centre.
    const int dCol = keepPointer ? oldPointerCol - world.pointerCol : oldViewCols / 2 - world.viewCols / 2;
    const int dRow = keepPointer ? oldPointerRow - world.pointerRow : oldViewRows / 2 - world.viewRows / 2;
    world.viewCol += dCol;
    world.viewRow += dRow;
    world.viewOffsetX = 0.0f;
    world.viewOffsetY = 0.0f;
    world.clampView();
    world.updateHoverCell();
}

// Dropping a sub-cell offset moves the map under a drag's start point with it.
void dropOffsetX(World& world)
{
    world.pressX -= world.viewOffsetX;
    world.viewOffsetX = 0.0f;
}

void dropOffsetY(World& world)
{
    world.pressY -= world.viewOffsetY;
    world.viewOffsetY = 0.0f;
}

}  // namespace

void World::zoomIn(bool keepPointer) { zoomBy(*this, 1, keepPointer); }

void World::zoomOut(bool keepPointer) { zoomBy(*this, -1, keepPointer); }

void World::updateViewExtents()
{
    tileSize = static_cast<int>(zoom * kCellSizeF);
    const int columns = viewportWidth / tileSize;
    const int rows = windowHeight / tileSize;
    viewCols = columns + 2;
    viewRows = rows + 2;
    // Up to -scrollMin cells of empty space may show beyond each edge of the map.
    scrollMaxCol = mapWidth - scrollMinCol - columns;
    scrollMaxRow = mapHeight - scrollMinRow - rows;
}

void World::clampView()
{
    // An origin exactly on a limit loses its offset too.
    if (viewCol <= scrollMinCol) {
        viewCol = scrollMinCol;
        dropOffsetX(*this);
    }
    if (viewCol >= scrollMaxCol) {
        viewCol = scrollMaxCol;
        dropOffsetX(*this);
    }
    if (viewRow <= scrollMinRow) {
        viewRow = scrollMinRow;
        dropOffsetY(*this);
    }
    if (viewRow >= scrollMaxRow) {
        viewRow = scrollMaxRow;
        dropOffsetY(*this);
    }
    centreView(viewCols >= mapWidth, viewRows >= mapHeight);
}

void World::centreView(bool centreX, bool centreY)
{
    if (centreX) {
        viewCol = mapWidth / 2 - viewCols / 2;
        dropOffsetX(*this);
    }
    if (centreY) {
        viewRow = mapHeight / 2 - viewRows / 2;
        dropOffsetY(*this);
    }
}

void World::updateHoverCell()
{
    // Integer division truncates toward zero: a pointer just left of the first drawn cell
    // still names it.
    pointerCol = (mouseX - static_cast<int>(viewOffsetX)) / tileSize + viewCol;
    pointerRow = (mouseY - static_cast<int>(viewOffsetY)) / tileSize + viewRow;
    hoverCol = std::max(0, std::min(pointerCol, mapWidth - 1));
    hoverRow = std::max(0, std::min(pointerRow, mapHeight - 1));
}

void World::applyZoomScale()
{
    scaleTerrainSprites(*this, zoom);
    for (platform::Sprite* sprite : {&minefieldSprite, &scatterableMinefieldSprite, &antitankSprite, &wireSprite,
                                     &minefieldGridSprite, &scatterableMinefieldGridSprite, &antitankGridSprite,
                                     &wireGridSprite})
        sprite->setScale(zoom, zoom);
}

int World::viewCentreCol() const { return viewCol + viewCols / 2; }

int World::viewCentreRow() const { return viewRow + viewRows / 2; }

int World::listenerHeight() const
{
    return listenerHeightAt(zoomLevel);
}

void World::onZoomInButton()
{
    closeAllTools();
    zoomIn(false);
}

void World::onZoomOutButton()
{
    closeAllTools();
    zoomOut(false);
}
