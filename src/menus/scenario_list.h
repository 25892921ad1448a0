#pragma once

#include <cstdint>
#include <string>

class World;

// One ready-made scenario of the scenario list: what the list shows of it and whether
// the player picked it. Nothing makes entries yet, so the list is always empty.
struct ScenarioEntry {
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
};

// The scenario list screen: the list box with every entry's name, the hovered and the
// selected row, and the selected entry's description beside it.
void drawScenarioList(World& world);

// The side choice of a listed scenario: its heading; the two side buttons carry the
// armies' names.
void drawSideChoice(World& world);
