// A field of cells of any kind, and a cell's place in it.
#pragma once

#include <cstddef>
#include <vector>

// A width x height field of cells, row 0 at the top of the map.
template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T()) : width_(width), height_(height), cells_(size_t(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    T& at(int x, int y) { return cells_[size_t(y) * width_ + x]; }
    const T& at(int x, int y) const { return cells_[size_t(y) * width_ + x]; }
    T& at(size_t index) { return cells_[index]; }
    const T& at(size_t index) const { return cells_[index]; }
    size_t index(int x, int y) const { return size_t(y) * width_ + x; }
    size_t size() const { return cells_.size(); }

    std::vector<T>& cells() { return cells_; }
    const std::vector<T>& cells() const { return cells_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};
