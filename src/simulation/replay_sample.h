// ReplaySample: one snapshot of a unit or aircraft in the battle's replay.
#pragma once

#include <cstdint>

// Where a unit or aircraft was at one 10-second snapshot, whether side A saw it then and
// whether it was still in action.
struct ReplaySample {
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::uint8_t seen = 0;  // side A saw it then
    std::uint8_t operational = 0;

    template <class A>
    void fields(A& a)
    {
        a.field(column);
        a.field(row);
        a.field(seen);
        a.field(operational);
    }
};
