// A setting kept in one of the small settings files: the values it may take, and reading it back with its start value as the fallback.
#pragma once

#include "platform/binary_io.h"

#include <cmath>
#include <type_traits>

// The values a setting may take, both ends included.
template <class T>
struct Range {
    T low;
    T high;
};

// A float outside the range, or one that is not a number, is refused.
template <class T>
bool inRange(T value, Range<T> range)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return false;
    }
    return value >= range.low && value <= range.high;
}

// Reads the setting; a value it may not take is replaced by its start value.
template <class T>
void readSetting(platform::BinaryReader& in, T& member, T start, Range<T> range)
{
    in.field(member);
    if (!inRange(member, range))
        member = start;
}
