// The battle frame's range of visible cells, and the camera shake that moves the view for one frame.
#pragma once

class World;

// The cells the battle frame draws, relative to the view's top-left cell: columns
// firstColumn .. endColumn - 1 and rows firstRow .. endRow - 1. The range starts one cell
// before the view (that cell shows partly when the view is shifted by a sub-cell offset)
// and keeps to the map: every cell (viewCol + c, viewRow + r) in it lies on the map.
struct VisibleCells {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;

    bool empty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

// From the view's first cell on one axis, the cells that fit in the viewport and the
// map's size on that axis.
VisibleCells visibleCellRange(int viewCol, int viewCols, int mapWidth, int viewRow, int viewRows, int mapHeight);
VisibleCells visibleCells(const World& world);

// The camera shake of one frame: the view offset is moved by up to screenShake / 10
// pixels on each axis for the frame and put back afterwards. Four rand() calls when the
// shake is at least 10, none otherwise.
class CameraShake {
public:
    explicit CameraShake(World& world);
    ~CameraShake();
    CameraShake(const CameraShake&) = delete;
    CameraShake& operator=(const CameraShake&) = delete;

private:
    World& world_;
    float savedOffsetX_;
    float savedOffsetY_;
};
