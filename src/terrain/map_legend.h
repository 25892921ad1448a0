// The terrain image's colour legend, the building-density colours, and the sizes and footprints of buildings.
#pragma once

#include <array>
#include <cstdint>

// The terrain image's colour legend: the terrain code painted in a colour (R, G, B).
// Every colour not in the legend is Plain.
std::uint8_t terrainCodeFromColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Areas painted in a building-density colour get buildings scattered over them: each
// pixel of class 1..4 gets one with the chance in percent. Class 0: no buildings.
struct BuildingDensity {
    int densityClass = 0;
    float chance = 0.0f;
};
BuildingDensity buildingDensityFromColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// A building size 1..10 for a density class 1..4, drawn with coin flips of rand(): denser
// classes reach the larger sizes.
int randomBuildingSize(int densityClass);

// The building codes of a size for its first cell, the cell east of it, south of it and
// south-east of it; 0 where the building has no part.
std::array<std::uint8_t, 4> buildingFootprintCodes(int size);
