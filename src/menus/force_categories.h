// The force categories a side's combat power is shared over, and the category of a group type.
#pragma once

#include <array>

// The six kinds of forces a side's combat power is shared out over, in the order of the
// force mix's rows and of the purchase screen's tabs, category budgets and colours.
enum ForceCategory : int {
    FORCE_CATEGORY_RECON = 0,
    FORCE_CATEGORY_INFANTRY = 1,
    FORCE_CATEGORY_MECH = 2,
    FORCE_CATEGORY_ARMOR = 3,
    FORCE_CATEGORY_SUPPORT = 4,
    FORCE_CATEGORY_AIR = 5,
};

inline constexpr int FORCE_CATEGORY_COUNT = 6;

// A fraction per category (1.0 = 100 %); the shares of a side may add up to more than 1.
using ForceShares = std::array<float, FORCE_CATEGORY_COUNT>;

// The category of a formation template's group type (GROUPTYPE_*); -1 for the engineers,
// which no tab offers, and for a value that is no group type.
int forceCategoryOfGroupType(int groupType);
