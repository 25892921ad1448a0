// What the path search keeps in the World between searches: its open list's entries and the record of its hazard marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first stamp of the path search's cell marks on a freshly allocated grid, whose
// zeros no stamp may meet; each search takes the next two.
inline constexpr int kFirstPathSearchMark = 10;

// An entry of the open list: the estimate of an open item's whole cost (cost so far plus
// the distance still to go) and the item's number.
struct PathOpenEntry {
    std::int32_t fCost = 0;
    std::int32_t item = 0;
};

// An open item: its cell (column << 16 | row) and its place in the open list. Items are
// numbered as they are opened, so those in the list lie close together.
struct PathOpenItem {
    std::int32_t cell = 0;
    std::int32_t position = 0;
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
