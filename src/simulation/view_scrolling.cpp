// The view scrolled by the arrow keys, the window edges and the minimap, and the pointer followed each frame.
#include "shell/game_modes.h"
#include "shell/world.h"

// The view's upkeep near the end of every frame that is not paused. The view origin is a
// cell (World::viewCol, World::viewRow) and a pixel offset kept in (-tileSize, 0]; the
// press point of a drag (World::pressX, World::pressY) moves with the map so that
// a selection band stays anchored to it.

namespace {

// World::scrollDirections entries.
constexpr std::size_t kUp = 0;
constexpr std::size_t kDown = 1;
constexpr std::size_t kLeft = 2;
constexpr std::size_t kRight = 3;

// One axis of the view: its origin cell, offset, anchored press point and limits.
struct ViewAxis {
    int& cell;
    float& offset;
    float& anchor;
    int minCell;
    int maxCell;
};

ViewAxis horizontal(World& world)
{
    return {world.viewCol, world.viewOffsetX, world.pressX, world.scrollMinCol, world.scrollMaxCol};
}

ViewAxis vertical(World& world)
{
    return {world.viewRow, world.viewOffsetY, world.pressY, world.scrollMinRow, world.scrollMaxRow};
}

bool canMoveBack(const ViewAxis& axis) { return !(axis.cell <= axis.minCell && axis.offset == 0.0f); }
bool canMoveOn(const ViewAxis& axis) { return axis.cell < axis.maxCell; }

// At a limit the offset is dropped, and the anchor gives back what the view did not move.
void stopAt(ViewAxis& axis)
{
    axis.anchor -= axis.offset;
    axis.offset = 0.0f;
}

// Whole cells of a positive offset become a step back of the origin cell (toward the map's
// left or top), a cell at a time, stopping at the lower limit.
void settleBack(ViewAxis& axis, int tile)
{
    while (axis.offset > 0.0f) {
        axis.offset -= static_cast<float>(tile);
        --axis.cell;
        if (axis.cell <= axis.minCell) {
            stopAt(axis);
            return;
        }
    }
}

// Whole cells of a negative offset become steps on, stopping at the upper limit.
void settleOn(ViewAxis& axis, int tile)
{
    while (axis.offset <= -static_cast<float>(tile)) {
        axis.offset += static_cast<float>(tile);
        ++axis.cell;
        if (axis.cell >= axis.maxCell) {
            stopAt(axis);
            return;
        }
    }
}

// The map slides by the pixels: positive toward the right or bottom of the screen, which
// shows more of the map's left or top.
void slide(ViewAxis& axis, float pixels, int tile)
{
    axis.offset += pixels;
    axis.anchor += pixels;
    if (pixels > 0.0f)
        settleBack(axis, tile);
    else
        settleOn(axis, tile);
}

// Arrow keys and window edges; one direction per axis, left before right and up before
// down. Held off while the minimap or the zoom bar is being dragged.
void chooseDirections(World& world)
{
    world.scrollDirections.fill(0);
    if (world.minimapDrag || world.zoomDragLevel != -1)
        return;
    const bool left = world.scrollLeft || world.edgeScrollLeft;
    const bool up = world.scrollUp || world.edgeScrollUp;
    world.scrollDirections[kLeft] = left ? 1 : 0;
    world.scrollDirections[kRight] = !left && (world.scrollRight || world.edgeScrollRight) ? 1 : 0;
    world.scrollDirections[kUp] = up ? 1 : 0;
    world.scrollDirections[kDown] = !up && (world.scrollDown || world.edgeScrollDown) ? 1 : 0;
}

// The jump a minimap click asks for, in pixels right and down; each way only while the view
// can still move that way. The offsets are then brought back into (-tileSize, 0].
void applyMinimapJump(World& world)
{
    if (world.scrollJumpX == 0 && world.scrollJumpY == 0)
        return;
    ViewAxis x = horizontal(world);
    ViewAxis y = vertical(world);
    const float jumpX = static_cast<float>(world.scrollJumpX);
    const float jumpY = static_cast<float>(world.scrollJumpY);
    if ((canMoveBack(x) && jumpX < 0.0f) || (canMoveOn(x) && jumpX > 0.0f)) {
        x.offset -= jumpX;
        x.anchor -= jumpX;
    }
    if ((canMoveBack(y) && jumpY < 0.0f) || (canMoveOn(y) && jumpY > 0.0f)) {
        y.offset -= jumpY;
        y.anchor -= jumpY;
    }
    world.scrollJumpX = 0;
    world.scrollJumpY = 0;
    for (ViewAxis* axis : {&x, &y}) {
        settleBack(*axis, world.tileSize);
        settleOn(*axis, world.tileSize);
    }
}

}  // namespace

void World::scrollView()
{
    chooseDirections(*this);
    ViewAxis x = horizontal(*this);
    ViewAxis y = vertical(*this);
    if (!canMoveBack(x))
        scrollDirections[kLeft] = 0;
    if (!canMoveOn(x))
        scrollDirections[kRight] = 0;
    if (!canMoveOn(y))
        scrollDirections[kDown] = 0;
    if (!canMoveBack(y))
        scrollDirections[kUp] = 0;
    const float pixels = dtReal * scrollSpeed;
    if (scrollDirections[kLeft])
        slide(x, pixels, tileSize);
    if (scrollDirections[kRight])
        slide(x, -pixels, tileSize);
    if (scrollDirections[kUp])
        slide(y, pixels, tileSize);
    if (scrollDirections[kDown])
        slide(y, -pixels, tileSize);
    applyMinimapJump(*this);
}

void World::trackPointer()
{
    const int oldCol = hoverCol;
    const int oldRow = hoverRow;
    updateHoverCell();
    if (mode == GAMEMODE_DEPLOYMENT && pressedOnObject && (hoverCol != oldCol || hoverRow != oldRow))
        moveSelectedInDeployment(hoverCol - oldCol, hoverRow - oldRow);
    if (!leftButtonDown || zoomDragLevel == -1)
        return;
    // A level the zoom cannot reach stops the steps.
    while (zoomLevel < zoomDragLevel) {
        const int before = zoomLevel;
        zoomIn(false);
        if (zoomLevel == before)
            break;
    }
    while (zoomLevel > zoomDragLevel) {
        const int before = zoomLevel;
        zoomOut(false);
        if (zoomLevel == before)
            break;
    }
}
