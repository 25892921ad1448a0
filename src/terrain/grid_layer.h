// The grid layer: one block of per-cell values, indexed by row or by column.
#pragma once

#include <cstddef>
#include <vector>

// A per-cell layer of the map grid held in one block. layer[outer] gives the row (or
// column) that starts at outer, so each layer keeps the index order its readers use:
// the cells [row][col], the byte and int layers [col][row]. Every element starts
// value-initialised (zero, or a record's own defaults).
template <typename T>
class GridLayer {
public:
    void allocate(int outerCount, int innerCount)
    {
        outerCount_ = outerCount;
        innerCount_ = innerCount;
        elements_.assign(static_cast<std::size_t>(outerCount) * static_cast<std::size_t>(innerCount), T{});
    }

    // Gives the memory back; the layer is empty until the next allocate.
    void release()
    {
        std::vector<T>().swap(elements_);
        outerCount_ = 0;
        innerCount_ = 0;
    }

    T* operator[](int outer) { return elements_.data() + static_cast<std::size_t>(outer) * innerCount_; }
    const T* operator[](int outer) const { return elements_.data() + static_cast<std::size_t>(outer) * innerCount_; }

    void fill(const T& value) { elements_.assign(elements_.size(), value); }

    int outerCount() const { return outerCount_; }
    int innerCount() const { return innerCount_; }
    bool empty() const { return elements_.empty(); }
    // The whole layer in memory order, for saving and restoring it in one pass.
    std::vector<T>& elements() { return elements_; }
    const std::vector<T>& elements() const { return elements_; }

private:
    std::vector<T> elements_;
    int outerCount_ = 0;
    int innerCount_ = 0;
};
