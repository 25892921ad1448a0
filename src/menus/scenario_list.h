// The scenario list: its entries with their artillery and map file, and the drawing of the list and of the side choice.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class World;

// The artillery one side of a listed scenario brings.
struct ScenarioArtillery {
    int tubes = 0;
    std::array<int, 14> ammunition{};  // rounds by ARTY_AMMO_* kind
    int extra = 0;                     // the side's further artillery value
};

// One ready-made scenario of the scenario list: what the list shows of it, whether the
// player picked it, its map file and both sides' artillery. Nothing makes entries yet,
// so the list is always empty.
struct ScenarioEntry {
    std::string mapPath;  // the scenario's binary map file
    std::string name;
    std::string description;
    int armyA = 0;  // army numbers (World::armies)
    int armyB = 0;
    int mapType = 0;         // SEASON_*
    int visibility = 0;      // VISIBILITY_*
    int temperature = 0;     // TEMPERATURE_*
    int windStrength = 0;    // WINDSTRENGTH_*
    int windDirection = 0;   // 1..8
    int groundCondition = 0; // GROUNDCOND_*
    int timeOfDay = 0;       // DAYPHASE_*
    std::uint8_t selected = 0;
    ScenarioArtillery firstSide;
    ScenarioArtillery secondSide;
};

// The map size in cells from the header of the entry's map file (two little-endian
// int32: width, then height). Returns an empty text, or why the size cannot be had: the
// file does not open, is shorter than the header, or names a size no map can have.
std::string readTwoInts(const ScenarioEntry& entry, int& width, int& height);

// Releases the entry's three texts (map path, name, description) once the battle is built.
void freeStringTriple(ScenarioEntry& entry);

// The scenario list screen: the list box with every entry's name, the hovered and the
// selected row, and the selected entry's description beside it.
void drawScenarioList(World& world);

// The side choice of a listed scenario: its heading; the two side buttons carry the
// armies' names.
void drawSideChoice(World& world);
