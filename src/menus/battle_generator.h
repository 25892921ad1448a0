// The scenario generator screen: the codes of its settings, its layout, and the generator that keeps and steps them.
#pragma once

#include "database/era.h"
#include "platform/geometry.h"
#include "shell/scenario_codes.h"  // the scenario settings the generator steps

#include <array>
#include <cstdint>
#include <string>

class World;

namespace platform {
class GuiManager;
class PushButton;
struct InputEvent;
}  // namespace platform

enum AirSuperiority : int {
    AIRSUP_SIDE_A = 0,
    AIRSUP_BALANCED = 1,
    AIRSUP_SIDE_B = 2,
    AIRSUP_NONE = 3,
};

// How a side's force is bought; any value but manual reads as automatic.
enum ForceSelection : int {
    SELECTION_MANUAL = 1,
    SELECTION_AUTO = 2,
};

enum ObjectiveDensity : int {
    OBJECTIVES_LOW = 0,
    OBJECTIVES_MEDIUM = 1,
    OBJECTIVES_HIGH = 2,
    OBJECTIVES_VERY_HIGH = 3,
};

// The settings of the generator screen, one "<" ">" pair each, in the order the held
// buttons are examined.
enum GeneratorSetting : int {
    SETTING_FORCE_A_ARMY,
    SETTING_FORCE_B_ARMY,
    SETTING_START_EDGE,
    SETTING_MISSION,
    SETTING_TERRAIN,
    SETTING_TWILIGHT_LENGTH,
    SETTING_DAY_LENGTH,
    SETTING_VISIBILITY,
    SETTING_TEMPERATURE,
    SETTING_YEAR,
    SETTING_MONTH,
    SETTING_COMBAT_POWER,
    SETTING_DEFENCE,
    SETTING_GROUND_CONDITION,
    SETTING_MAP_WIDTH,
    SETTING_MAP_HEIGHT,
    SETTING_SELECTION_A,
    SETTING_SELECTION_B,
    SETTING_AIR_SUPERIORITY,
    SETTING_FORCE_TYPE_A,
    SETTING_FORCE_TYPE_B,
    SETTING_OBJECTIVES,
    SETTING_VICTORY_POINTS,
    GENERATOR_SETTING_COUNT
};

// Summary lines drawn green because another setting changed their value.
enum GeneratorHighlight : int {
    HIGHLIGHT_VICTORY_POINTS,
    HIGHLIGHT_FORCE_A_ARMY,
    HIGHLIGHT_FORCE_B_ARMY,
    HIGHLIGHT_TEMPERATURE,
    HIGHLIGHT_TERRAIN,
    HIGHLIGHT_DEFENCE,
    HIGHLIGHT_SELECTION_A,
    HIGHLIGHT_FORCE_TYPE_A,
    GENERATOR_HIGHLIGHT_COUNT
};

// Where the screen's parts sit, in window pixels, from the window's middle.
struct GeneratorLayout {
    platform::Point generalHeading;
    platform::Point forcesHeading;
    platform::Point mapHeading;
    platform::Point situationHeading;
    platform::Point timeBar;
    platform::Point mainMenu;
    platform::Point generate;
    platform::Point saveSettings;
    platform::Point loadSettings;
    platform::Point forceA;
    platform::Point forceB;
    platform::Point startEdge;
    platform::Point mission;
    platform::Point terrain;
    platform::Point twilightLength;
    platform::Point dayLength;
    platform::Point visibility;
    platform::Point temperature;
    platform::Point year;
    platform::Point month;
    platform::Point combatPower;
    platform::Point objectives;
    platform::Point victoryPoints;
    platform::Point defence;
    platform::Point groundCondition;
    platform::Point mapWidth;
    platform::Point mapHeight;
    platform::Point airSuperiority;
    platform::Point forceTypeA;
    platform::Point forceTypeB;
    platform::Point selectionA;
    platform::Point selectionB;
};

// The layout of a window of the given size.
GeneratorLayout generatorLayout(int windowWidth, int windowHeight);

// The scenario generator screen: the settings of a generated battle, each stepped with
// a "<" above a ">" button and shown on the summary panel. The generator keeps its own
// copy of the settings (the one the settings file stores), pushes it into the World
// whenever the screen is entered, and copies every change the arrows make to a World
// member back at once. A few settings live only here for the later screens: side A's
// combat power, the two selection modes, air superiority and the objective density.
// One object lives with the World from the front end's start on; it is built hidden.
class BattleGenerator {
public:
    // Builds the screen's 50 buttons, hidden. Stops the program with the database error
    // when eras.xml has no usable "defaultDate".
    explicit BattleGenerator(World& world);
    BattleGenerator(const BattleGenerator&) = delete;
    BattleGenerator& operator=(const BattleGenerator&) = delete;

    // Shows the buttons and pushes the settings into the World; the armies live in the
    // World alone and stay as they are.
    void applySettings();
    // Each frame on the generator screen: a held arrow acts in its first frame and then
    // repeats (every half threshold of holding), one step a frame at most; a click
    // shorter than a frame acts once.
    void update(float seconds);
    // The step of one arrow: direction -1 for "<", +1 for ">".
    void step(GeneratorSetting setting, int direction);

    // Side B's combat power against side A's p, before the callers clamp it.
    int opponentCombatPower(int combatPower) const;
    // Objectives along the front for the density; at least 1.
    int objectiveCount() const;
    void computeVictoryPoints();
    void matchTemperatureToTerrain();
    void stepDate(int months);

    // The time-of-day bar of the summary panel.
    void onTimeSliderClick(const platform::InputEvent& event);
    bool isPointerOverTimeBar() const;
    void setTimeOfDayFromSlider(int x);

    // Start values: setDefaultSettings (the settings file's field list holds them).
    int combatPowerA = 0;
    GeneratorLayout layout{};
    std::array<std::int32_t, 4> fileOnlySettings{};  // stored in the file, used nowhere
    // The settings block, in the order of the settings file.
    int objectiveDensity = 0;  // OBJECTIVES_*
    int terrain = 0;           // SEASON_*
    int mission = 0;           // MISSION_*
    int defence = 0;           // DEFENCE_*
    int playerStartEdge = 0;   // EDGE_*
    int mapWidth = 0;          // cells
    int mapHeight = 0;
    int year = 0;
    int month = 0;
    int forceTypeA = 0;  // FORCETYPE_*
    int forceTypeB = 0;
    float victoryPoints = 0.0f;  // 0: computed from the map and the force types on first use
    int groundCondition = 0;     // GROUNDCOND_*
    int visibility = 0;          // VISIBILITY_*
    int temperature = 0;         // TEMPERATURE_*
    float timeOfDay = 0.0f;      // seconds from the start of dawn
    float dawnTime = 0.0f;
    float sunriseTime = 0.0f;
    float sunsetTime = 0.0f;
    float nightTime = 0.0f;
    int selectionA = 0;  // SELECTION_*
    int selectionB = 0;
    int airSuperiority = 0;  // AIRSUP_*

    float repeatTimer = 0.5f;  // the held arrows' clock
    std::uint8_t sliderDragging = 0;
    std::array<std::uint8_t, GENERATOR_HIGHLIGHT_COUNT> highlight{};
    std::array<std::string, 4> airSuperiorityNames{"Force A", "Balanced", "Force B", "None"};
    // The four big buttons, then the "<" and ">" of every setting.
    platform::PushButton* mainMenuButton = nullptr;
    platform::PushButton* generateButton = nullptr;
    platform::PushButton* saveSettingsButton = nullptr;
    platform::PushButton* loadSettingsButton = nullptr;
    std::array<std::array<platform::PushButton*, 2>, GENERATOR_SETTING_COUNT> arrowButtons{};

    World* world = nullptr;
    platform::GuiManager* gui = nullptr;
    // The armies and date of eras.xml: the defaults of a damaged settings file.
    EraDefaults startDefaults{};
    // A line above "Save Settings": how the last save or load went; emptied whenever the
    // screen is entered.
    std::string notice;

private:
    void buildButtons();
    void stepTimeLengths(GeneratorSetting setting, int direction);
};

// Hides the 50 buttons of the screen.
void hideGeneratorWidgets(BattleGenerator& generator);

// "Main Menu": the screen's buttons go, the main menu's come back.
void onGeneratorMainMenu(World& world);
