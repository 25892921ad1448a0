// The terrain legend colour of each kind of ground, and the ground's kinds grouped.
#include "ground.h"

// Each kind maps to one fixed colour. The tree and forest kinds are all pure green, with the green
// channel falling by 10 per kind from 255 down to 135, so each kind stays a separate legend entry.
// For Houses, red comes from the house class and sparse areas raise green and blue to 100. For
// example, class 3 dense gives {185,0,0} and class 3 sparse gives {185,100,100}. Classes 0 and
// above 4 both take index 0, which is 255.
Rgb legendColour(Ground ground, Density density)
{
    switch (ground) {
    case Ground::Plain: return {255, 255, 255};
    case Ground::Field: return {255, 255, 0};
    case Ground::SoftSand: return {128, 128, 0};
    case Ground::Rough: return {128, 128, 128};
    case Ground::Bog: return {0, 64, 0};
    case Ground::Brush: return {128, 255, 0};
    case Ground::TreesConiferous: return {0, 255, 0};
    case Ground::TreesDeciduous: return {0, 245, 0};
    case Ground::TreesDeciduousLeafless: return {0, 235, 0};
    case Ground::TreesMixed: return {0, 225, 0};
    case Ground::TreesMixedLeafless: return {0, 215, 0};
    case Ground::TreesBurnt: return {0, 205, 0};
    case Ground::ForestConiferous: return {0, 195, 0};
    case Ground::ForestDeciduous: return {0, 185, 0};
    case Ground::ForestDeciduousLeafless: return {0, 175, 0};
    case Ground::ForestMixed: return {0, 165, 0};
    case Ground::ForestMixedLeafless: return {0, 155, 0};
    case Ground::ForestBurnt: return {0, 145, 0};
    case Ground::ForestJungle: return {0, 135, 0};
    case Ground::Water: return {0, 0, 255};
    case Ground::WaterFrozen: return {128, 128, 255};
    case Ground::Stream: return {0, 128, 255};
    case Ground::StreamFrozen: return {128, 255, 255};
    case Ground::DirtRoad: return {128, 64, 0};
    case Ground::PavedRoad: return {64, 64, 64};
    case Ground::Paved: return {192, 192, 192};
    case Ground::Railroad: return {32, 32, 32};
    case Ground::Bridge: return {0, 0, 128};
    case Ground::Houses: {
        static const uint8_t red[] = {255, 255, 220, 185, 150};
        const uint8_t r = red[density.houseClass <= 4 ? density.houseClass : 0];
        return density.sparse ? Rgb{r, 100, 100} : Rgb{r, 0, 0};
    }
    }
    // Reached only for a value that matches none of the enumerators; such a cell paints as Plain.
    return {255, 255, 255};
}

bool isWater(Ground g)
{
    return g == Ground::Water || g == Ground::WaterFrozen || g == Ground::Stream || g == Ground::StreamFrozen;
}

bool isRoad(Ground g)
{
    // Railroad is not counted as a road here, while Paved squares and Bridge are.
    return g == Ground::DirtRoad || g == Ground::PavedRoad || g == Ground::Paved || g == Ground::Bridge;
}

// Both range tests depend on the enum order. ForestConiferous..ForestJungle must stay contiguous,
// and the Trees kinds must come directly before them, so that every forest also counts as woods.
// Reordering Ground would silently change both results.
bool isForest(Ground g) { return g >= Ground::ForestConiferous && g <= Ground::ForestJungle; }

bool isWoods(Ground g) { return g >= Ground::TreesConiferous && g <= Ground::ForestJungle; }
