// What the path search keeps in the World between searches: its open list's entries and the record of its hazard marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An entry of the open list: the cell's estimate of its whole cost (cost so far plus the
// distance still to go) and the cell, as an index of the search grids.
struct PathOpenEntry {
    std::int32_t fCost = 0;
    std::int32_t cell = 0;
};

// The hazards the marks of World::pathCellCodes were made from: the marks are made again
// when a fire, a contamination or an obstacle was added since, or a list changed size.
struct PathHazardMarks {
    bool made = false;
    std::uint32_t additions = 0;
    std::size_t fires = 0;
    std::size_t contaminations = 0;
    std::size_t obstacles = 0;
    std::vector<std::int32_t> marked;  // the cells marked, to clear next time
};
