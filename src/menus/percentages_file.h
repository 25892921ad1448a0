// The force mix's three stored settings of shares in percentages.cfg: their field list, reading and writing.
#pragma once

#include "menus/force_categories.h"

#include <array>
#include <string>

// The force mix's three named settings of shares ("Setting 1" .. "Setting 3") outlast a
// run in ".\data\cfg\percentages.cfg": 18 little-endian float32, 72 bytes, no header.
// Category by category (Recon .. Air), Setting 1's share, Setting 2's, Setting 3's.

inline constexpr const char* kPercentagesFile = "data/cfg/percentages.cfg";
inline constexpr int kStoredForceSettings = 3;

using StoredForceSettings = std::array<ForceShares, kStoredForceSettings>;

// The 18 values in file order; the one list serves reading and writing.
template <class A>
void percentagesFields(A& a, StoredForceSettings& settings)
{
    for (int category = 0; category < FORCE_CATEGORY_COUNT; ++category) {
        for (ForceShares& setting : settings)
            a.field(setting[static_cast<std::size_t>(category)]);
    }
}

// The three settings of the file. A missing file, or one too short for the 18 values,
// gives the defaults for all three; a value outside 0..1 (or not a number) takes its
// category's default. Bytes after the 18 values are ignored.
StoredForceSettings readPercentagesFile(const std::string& path, const ForceShares& defaults);

// Replaces the file with the three settings; false when it could not be written (the
// previous file is then kept whole), which standard error tells with the file and why.
bool writePercentagesFile(const std::string& path, StoredForceSettings settings);
