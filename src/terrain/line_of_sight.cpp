// Line of sight between cells, what range and darkness leave of it, and the lowest eye height that sees a cell.
#include "terrain/line_of_sight.h"

#include "firesupport/aircraft.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_layers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A diagonal step crosses a cell along its diagonal, through that much more of it.
constexpr double DIAGONAL_FACTOR = 1.41421;

// Bresenham's walk over the cells from one cell toward another. The major axis is the
// columns unless the rows are longer; a step whose error overflows also moves the minor
// axis and is diagonal.
class CellWalk {
public:
    CellWalk(int fromColumn, int fromRow, int toColumn, int toRow)
        : column_(fromColumn),
          row_(fromRow),
          columnStep_(toColumn >= fromColumn ? 1 : -1),
          rowStep_(toRow >= fromRow ? 1 : -1)
    {
        const int dx = std::abs(toColumn - fromColumn);
        const int dy = std::abs(toRow - fromRow);
        columnsMajor_ = dx >= dy;
        count_ = columnsMajor_ ? dx : dy;
        minor_ = columnsMajor_ ? dy : dx;
        error_ = count_ / 2;
    }

    // Cells from the first up to, not including, the last.
    int count() const { return count_; }
    int column() const { return column_; }
    int row() const { return row_; }
    // The step that entered the current cell was diagonal (never for the first cell).
    bool diagonal() const { return diagonal_; }

    void step()
    {
        if (columnsMajor_)
            column_ += columnStep_;
        else
            row_ += rowStep_;
        error_ += minor_;
        diagonal_ = error_ >= count_;
        if (!diagonal_)
            return;
        error_ -= count_;
        if (columnsMajor_)
            row_ += rowStep_;
        else
            column_ += columnStep_;
    }

private:
    int column_;
    int row_;
    int columnStep_;
    int rowStep_;
    bool columnsMajor_ = true;
    int count_ = 0;
    int minor_ = 0;
    int error_ = 0;
    bool diagonal_ = false;
};

// The sight line over the walked cells: a second Bresenham line over (cell index,
// height) pairs from (0, eye) to (count - 1, top). next() gives the line's height on the
// step that reaches the next cell index; a steep line climbs several metres per cell and
// is tested where it enters each cell.
class SightLine {
public:
    SightLine(int cellCount, int fromHeight, int toHeight)
        : height_(fromHeight),
          heightStep_(toHeight >= fromHeight ? 1 : -1),
          run_(cellCount - 1),
          rise_(std::abs(toHeight - fromHeight)),
          steps_(std::max(run_, rise_)),
          indexMajor_(run_ >= rise_),
          error_(steps_ / 2)
    {
    }

    // At most count - 1 times.
    int next()
    {
        if (indexMajor_) {
            error_ += rise_;
            if (error_ >= steps_) {
                error_ -= steps_;
                height_ += heightStep_;
            }
            return height_;
        }
        for (;;) {
            height_ += heightStep_;
            error_ += run_;
            if (error_ >= steps_) {
                error_ -= steps_;
                return height_;
            }
        }
    }

private:
    int height_;
    int heightStep_;
    int run_;
    int rise_;
    int steps_;
    bool indexMajor_;
    int error_;
};

float diagonalShare(float value)
{
    return static_cast<float>(value * DIAGONAL_FACTOR);
}

float smokeOf(const SightCell& cell, bool diagonal)
{
    if (cell.smoke == 0)
        return 0.0f;
    const float strength = static_cast<float>(cell.smoke);
    return diagonal ? diagonalShare(strength) : strength;
}

struct TracedLine {
    float value = 0.0f;
    float smoke = 0.0f;
};

// One direction of a line, tested cell by cell as it is walked: the first cell whose
// ground reaches the sight line, or whose obstructions use up the value, decides it.
// With gatherSmoke the cells after that are still walked for their smoke. Nothing on
// the map points to a smoke effect while World::smokeCells is empty, so then no cell is
// asked for one. The cells are read from their compact copies (World::sightCells).
TracedLine traceLine(const World& world, int fromColumn, int fromRow, int fromHeight, int toColumn, int toRow,
                     int toHeight, bool gatherSmoke)
{
    if (!isOnMap(world, fromColumn, fromRow) || !isOnMap(world, toColumn, toRow))
        return {};
    if (fromColumn == toColumn && fromRow == toRow)
        return {100.0f, 0.0f};
    gatherSmoke = gatherSmoke && !world.smokeCells.empty();

    const GridLayer<SightCell>& cells = world.sightCells;
    CellWalk walk(fromColumn, fromRow, toColumn, toRow);
    const int count = walk.count();
    SightLine sight(count, cells[fromRow][fromColumn].height + fromHeight, cells[toRow][toColumn].height + toHeight);
    const auto& obstruction = world.terrainTypes.obstruction;

    TracedLine line{100.0f, 0.0f};
    int index = 0;
    for (; index < count; ++index, walk.step()) {
        const SightCell& cell = cells[walk.row()][walk.column()];
        if (gatherSmoke)
            line.smoke += smokeOf(cell, walk.diagonal());
        if (index == 0)
            continue;  // the viewer's own cell never hides anything
        const int lineHeight = sight.next();
        if (lineHeight <= cell.height) {
            line.value = 0.0f;
            break;
        }
        if (lineHeight <= cell.effectiveHeight) {
            const float points = obstruction[cell.terrain];
            line.value -= walk.diagonal() ? diagonalShare(points) : points;
            if (line.value <= 0.0f) {
                line.value = 0.0f;
                break;
            }
        }
    }
    if (gatherSmoke) {
        for (++index; index < count; ++index) {
            walk.step();
            line.smoke += smokeOf(cells[walk.row()][walk.column()], walk.diagonal());
        }
    }
    return line;
}

}  // namespace

float lineProfile(World& world, int viewerColumn, int viewerRow, int viewerHeight, int targetColumn, int targetRow,
                  int targetHeight)
{
    refreshTerrainLayers(world);
    const TracedLine line =
        traceLine(world, viewerColumn, viewerRow, viewerHeight, targetColumn, targetRow, targetHeight, true);
    world.lineObscurants = line.smoke;
    return line.value;
}

float lineOfSight(World& world, int viewerColumn, int viewerRow, int viewerHeight, int targetColumn, int targetRow,
                  int targetHeight, bool ignoreObscurants)
{
    refreshTerrainLayers(world);
    const bool gatherSmoke = !ignoreObscurants;
    const TracedLine forward =
        traceLine(world, viewerColumn, viewerRow, viewerHeight, targetColumn, targetRow, targetHeight, gatherSmoke);
    const TracedLine backward =
        traceLine(world, targetColumn, targetRow, targetHeight, viewerColumn, viewerRow, viewerHeight, gatherSmoke);
    world.lineObscurants = ignoreObscurants ? 0.0f : (forward.smoke + backward.smoke) * 0.5f;
    return (forward.value + backward.value) * 0.5f;
}

float visibilityAfterRange(const World& world, float viewerAttenuation, float viewerPenetration, float lineOfSight,
                           float distance, bool targetIlluminated, bool air)
{
    const float weather = air ? world.airAttenuation : world.groundAttenuation;
    const float illuminated = air ? world.airIlluminatedAttenuation : world.groundIlluminatedAttenuation;
    const float attenuation = targetIlluminated && illuminated < viewerAttenuation
                                  ? illuminated
                                  : std::min(viewerAttenuation, weather);
    const float excessSmoke = std::max(0.0f, world.lineObscurants - viewerPenetration);
    const float lost = attenuation * distance;
    const float afterRange = lineOfSight - lost;
    return std::max(0.0f, afterRange - excessSmoke);
}

int minimumVisibleHeight(World& world, int viewerColumn, int viewerRow, int targetColumn, int targetRow,
                         const Aircraft* aircraft)
{
    constexpr int highestEye = 50;
    if (!isOnMap(world, viewerColumn, viewerRow) || !isOnMap(world, targetColumn, targetRow))
        return 0;
    const TerrainTypeTable& types = world.terrainTypes;
    const std::uint8_t viewerTerrain = world.cells[viewerRow][viewerColumn].terrain;
    const std::uint8_t targetTerrain = world.cells[targetRow][targetColumn].terrain;
    const int targetHeight = types.isBuilding[targetTerrain] ? types.objectHeight[targetTerrain] : 2;
    const float metres = distance(static_cast<float>(viewerColumn), static_cast<float>(viewerRow),
                                  static_cast<float>(targetColumn), static_cast<float>(targetRow)) *
                         30.0f;
    const float reach = aircraft != nullptr ? std::max(aircraft->sightRange, 8000.0f) : 8000.0f;
    if (metres > reach)
        return 0;
    for (int eye = std::max(8, types.objectHeight[viewerTerrain] + 2); eye <= highestEye; ++eye) {
        const float value =
            lineOfSight(world, viewerColumn, viewerRow, eye, targetColumn, targetRow, targetHeight, true);
        if (value == 0.0f)
            continue;
        if (aircraft == nullptr)
            return eye;
        // Smoke is ignored here, so only distance takes its share.
        const float attenuation = std::min(world.airAttenuation, aircraft->sightFactor);
        if (value - attenuation * metres > 0.0f)
            return eye;
    }
    return 0;
}
