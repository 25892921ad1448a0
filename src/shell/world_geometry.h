// The world's geometry: the cell size, the map sizes battles are made on, the metre conversions, cell centres and the listener height.
#pragma once

#include <algorithm>

// World units along one side of a map cell.
inline constexpr int kCellSize = 48;
inline constexpr float kCellSizeF = static_cast<float>(kCellSize);
// World units from a cell's corner to its centre.
inline constexpr int kHalfCell = kCellSize / 2;

// The sides of the battle area in cells that the scenario generator offers: no battle the
// game makes has a smaller or a larger map.
inline constexpr int kSmallestMapSide = 64;
inline constexpr int kLargestMapSide = 512;

inline constexpr float kMetresPerWorldUnit = 0.625f;
inline constexpr float kWorldUnitsPerMetre = 1.6f;
// The ratio in double precision, for checks made in doubles.
inline constexpr double kWorldUnitsPerMetreD = 1.6;
inline constexpr float kMetresPerCell = kCellSizeF * kMetresPerWorldUnit;

// The world coordinate of a cell's corner along one axis.
constexpr int cellCorner(int index) { return index * kCellSize; }

// How far the span from low to high along one axis reaches outside the cell's span (0 when
// it lies within it); a point is the span with low and high the same.
inline float outsideCellSpan(float low, float high, int cell)
{
    return std::max({0.0f, static_cast<float>(cellCorner(cell)) - low, high - static_cast<float>(cellCorner(cell + 1))});
}

// The world coordinate of a cell's centre along one axis; the offset from the corner is a
// half cell unless a record carries its own.
constexpr float cellCentre(int index, int centreOffset = kHalfCell)
{
    return static_cast<float>(cellCorner(index) + centreOffset);
}

// The cell that holds a world coordinate along one axis (truncated towards zero).
inline int cellIndexOf(float coordinate) { return static_cast<int>(coordinate / kCellSizeF); }

// The 3-D sound listener's height in world units over a view at zoomLevel (0..9): higher as
// the view zooms out, so distant sounds fade.
inline int listenerHeightAt(int zoomLevel)
{
    return static_cast<int>(static_cast<float>((9 - zoomLevel) * 50 + 2) * kWorldUnitsPerMetre);
}
