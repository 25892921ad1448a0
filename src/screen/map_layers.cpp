// The battle frame's map layers: terrain cells or map images, the line-of-sight map, the grid and craters.
#include "screen/battle_frame_layers.h"

#include "screen/crater.h"
#include "screen/map_text.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"
#include "simulation/obstacle_drawing.h"
#include "terrain/map_grid.h"
#include "terrain/map_images.h"
#include "terrainsets/terrain_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Grid line k lies k times this many world units from the map's top or left edge, and zoom turns
// that into pixels: at zoom 0.25 the lines are 400 pixels apart.
constexpr float kGridSpacing = 1600.0f;  // 1,000 m in world units
constexpr platform::Colorf kCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kGridGrey{0.39216f, 0.39216f, 0.39216f, 1.0f};
constexpr platform::Colorf kLabelGrey{0.58824f, 0.58824f, 0.58824f, 0.58824f};

platform::Colorf tintOf(const MapCell& cell) { return {cell.tint[0], cell.tint[1], cell.tint[2], cell.tint[3]}; }

// A whole-map image (any pixels per cell) stretched over the map at the view's zoom. Only
// the part in the window is drawn (with a source pixel to spare on each side, so that
// smoothing at the window's edges is the same), which keeps the closer image zoom levels
// as cheap as the farther ones.
void drawWholeMapImage(World& world, platform::Sprite& image)
{
    // A zero width would make the scale below divide by zero.
    if (image.isNull() || image.getWidth() == 0)
        return;
    const float width = static_cast<float>(image.getWidth());
    const float height = static_cast<float>(image.getHeight());
    // Screen pixels per image pixel: the map's full on-screen width over the image's width, so an
    // image with two pixels a cell gets zoom times kCellSizeF over two.
    const float scale = world.zoom * static_cast<float>(world.mapWidth) * kCellSizeF / width;
    const platform::Pointf origin = mapOrigin(world);
    // Inverts screen = origin + pixel * scale at the window's edges, widens by one pixel and
    // clamps to the image: with origin.x at -250 and scale 10 the first column is floor(25) - 1 =
    // 24.
    const float left = std::max(0.0f, std::floor(-origin.x / scale) - 1.0f);
    const float top = std::max(0.0f, std::floor(-origin.y / scale) - 1.0f);
    const float right = std::min(width, std::ceil((static_cast<float>(world.windowWidth) - origin.x) / scale) + 1.0f);
    const float bottom = std::min(height, std::ceil((static_cast<float>(world.windowHeight) - origin.y) / scale) + 1.0f);
    // An empty range means the map lies wholly outside the window.
    if (left >= right || top >= bottom)
        return;
    // The destination puts the source range through the same transform, so the section lands where
    // the whole stretched image would have put it.
    image.drawSection(platform::Rectf(left, top, right, bottom),
                      platform::Rectf(origin.x + left * scale, origin.y + top * scale, origin.x + right * scale,
                                      origin.y + bottom * scale));
}

// Over a map image every obstacle side A knows of shows its grid marker at its cell.
void markKnownObstacles(World& world)
{
    if (!world.showMapInfo)
        return;
    // Placed by tile size and view offset rather than mapOrigin: an obstacle at cellX 12 with
    // viewCol 10, tileSize 16 and viewOffsetX 3 goes at x 35.
    const float tile = static_cast<float>(world.tileSize);
    for (const auto& obstacle : world.obstacles) {
        if (!obstacle->knownToA)
            continue;
        drawObstacleMarker(world, *obstacle, tile * static_cast<float>(obstacle->cellX - world.viewCol) + world.viewOffsetX,
                           tile * static_cast<float>(obstacle->cellY - world.viewRow) + world.viewOffsetY);
    }
}

// The frame's cell range is relative to the view's first row and column; each cell's ground pieces
// go down before any obstacle side A knows of, so the obstacle sits above them in the cell's
// light.
void drawTerrainCells(World& world, const FrameView& frame)
{
    for (int r = frame.cells.firstRow; r < frame.cells.endRow; ++r) {
        const MapCell* row = world.cells[world.viewRow + r];
        for (int c = frame.cells.firstColumn; c < frame.cells.endColumn; ++c) {
            const MapCell& cell = row[world.viewCol + c];
            const platform::Pointf corner = frame.cellCorner(world, c, r);
            drawCellGroundPieces(world, cell, corner.x, corner.y);
            if (cell.obstacle && cell.obstacle->knownToA)
                drawObstacle(world, tintOf(cell), *cell.obstacle, corner.x, corner.y, world.showMapInfo != 0);
        }
    }
}

void drawLosMap(World& world)
{
    drawWholeMapImage(world, world.losMapSprite);
    // A negative viewpoint column leaves only the image, with no circle.
    if (world.losMapViewX < 0)
        return;
    world.losCircleSprite.setColor(world.losMapFromUnit ? kGreen : kRed);
    const ScreenView view = ScreenView::of(world);
    // The circle is centred on the viewpoint cell, converted to screen pixels through the current
    // view.
    const platform::Pointf centre = view.toScreen(cellCentre(world.losMapViewX), cellCentre(world.losMapViewY));
    world.losCircleSprite.draw(centre.x, centre.y);
}

// "00", "01" .. "09", "10", ...: the line's number counted from 0.
std::array<char, 12> gridLabel(int number)
{
    // Twelve characters hold any int with its sign and terminator; %02d pads only to two digits,
    // so 123 stays "123".
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), "%02d", number);
    return text;
}

// The number on its grey box, both moved alike where the number would reach past the map's
// view.
void drawGridLabel(World& world, int number, float boxLeft, float boxTop, int textX, int textY)
{
    const std::array<char, 12> text = gridLabel(number);
    // Pen and box are found where the number wants to go; keptInMapView gives the box moved into
    // the view, and the difference is the shift: a box at left -4 that comes back at 0 gives dx 4.
    const platform::Point pen = World::textPen(world.font, text.data(), textX, textY, false);
    const platform::Rect wanted = mapTextBox(world.font, text.data(), pen);
    const platform::Rect inside = keptInMapView(world, wanted);
    const int dx = inside.left - wanted.left;
    const int dy = inside.top - wanted.top;
    const float left = boxLeft + static_cast<float>(dx);
    const float top = boxTop + static_cast<float>(dy);
    // The box is a fixed 16 by 14 pixels whatever the number's width.
    world.gc.fillRect(platform::Rectf(left, top, left + 16.0f, top + 14.0f), kLabelGrey);
    drawMapText(world, world.font, text.data(), textX + dx, textY + dy, kBlack);
}

}  // namespace

// The map's top-left corner on screen: the view offset minus the scrolled distance, so with
// viewCol 10 it lies 10 times zoom times kCellSizeF left of viewOffsetX; whole-map images and the
// grid are placed from it.
platform::Pointf mapOrigin(const World& world)
{
    return {world.viewOffsetX - world.zoom * static_cast<float>(world.viewCol) * kCellSizeF,
            world.viewOffsetY - world.zoom * static_cast<float>(world.viewRow) * kCellSizeF};
}

void setObstacleMarkerColours(World& world)
{
    world.minefieldGridSprite.setColor(kCyan);
    world.scatterableMinefieldGridSprite.setColor(kGreen);
    world.antitankGridSprite.setColor(kMagenta);
    world.wireGridSprite.setColor(kYellow);
}

void drawMapLayer(World& world, const FrameView& frame)
{
    // Returning here keeps the line-of-sight overlay off the elevation map.
    if (world.elevationMapMode) {
        const float light = world.ambientLight;
        // Grey at the ambient light level, so the elevation image darkens with the scene.
        world.elevationMapSprite.setColor({light, light, light, 1.0f});
        drawWholeMapImage(world, world.elevationMapSprite);
        markKnownObstacles(world);
        return;
    }
    if (frame.cellMode) {
        drawTerrainCells(world, frame);
    } else {
        // Smoothed when magnified: two pixels a cell would show as blocks.
        tintTerrainMap(world);
        world.terrainMapSprite.setLinearFilter(true);
        drawWholeMapImage(world, world.terrainMapSprite);
        // Switched off straight after, so this sprite's other draws stay unsmoothed.
        world.terrainMapSprite.setLinearFilter(false);
        markKnownObstacles(world);
    }
    if (world.losToolActive)
        drawLosMap(world);
}

void drawCoordinateGrid(World& world)
{
    if (!world.showGrid)
        return;
    const platform::Pointf origin = mapOrigin(world);
    // The screen edges bound each line's length; the world-unit sizes stop the loops before a line
    // falls on or past the map's far edge.
    const float mapRight = origin.x + world.zoom * static_cast<float>(world.mapWidth) * kCellSizeF;
    const float mapBottom = origin.y + world.zoom * static_cast<float>(world.mapHeight) * kCellSizeF;
    const float mapWorldWidth = static_cast<float>(world.mapWidth) * kCellSizeF;
    const float mapWorldHeight = static_cast<float>(world.mapHeight) * kCellSizeF;

    const float lineLeft = std::max(0.0f, origin.x);
    // Horizontal lines end at the viewport's right edge, clear of the side panel.
    const float lineRight = std::min(static_cast<float>(world.viewportWidth), mapRight);
    // Starting at 1 leaves out a line on the map's own edge; lines above the window are skipped
    // but counted, so at zoom 0.25 with origin.y -1000 the first drawn is k 3 at y 200, labelled
    // "02".
    for (int k = 1;; ++k) {
        const float y = world.zoom * static_cast<float>(k) * kGridSpacing + origin.y;
        if (y >= static_cast<float>(world.windowHeight) || static_cast<float>(k) * kGridSpacing >= mapWorldHeight)
            break;
        // Skipped rather than stopped, since later lines may still come into view.
        if (y <= 0.0f)
            continue;
        world.drawLine(lineLeft, y, lineRight, y, kGridGrey);
        drawGridLabel(world, k - 1, lineLeft + 3.0f, y - 12.0f, static_cast<int>(lineLeft) + 5,
                      static_cast<int>(y) - 12);
    }

    const float lineTop = std::max(0.0f, origin.y);
    const float lineBottom = std::min(static_cast<float>(world.windowHeight), mapBottom);
    for (int k = 1;; ++k) {
        const float x = world.zoom * static_cast<float>(k) * kGridSpacing + origin.x;
        // These bounds use the window's width, so lines under the side panel are still drawn.
        if (x >= static_cast<float>(world.windowWidth) || static_cast<float>(k) * kGridSpacing >= mapWorldWidth)
            break;
        if (x <= 0.0f)
            continue;
        world.drawLine(x, lineTop, x, lineBottom, kGridGrey);
        // A line under the side panel has no number in view.
        if (x >= static_cast<float>(world.viewportWidth))
            continue;
        drawGridLabel(world, k - 1, x - 14.0f, lineTop + 2.0f, static_cast<int>(x) - 12,
                      static_cast<int>(lineTop) + 2);
    }
}

void drawCraters(World& world, const FrameView& frame)
{
    if (!frame.cellMode)
        return;
    for (const auto& crater : world.craters) {
        // Off-map craters are skipped because their cell is indexed directly for the tint below.
        if (!isOnMap(world, crater->cellX, crater->cellY))
            continue;
        crater->draw(world, frame.view, tintOf(world.cells[crater->cellY][crater->cellX]));
    }
}
