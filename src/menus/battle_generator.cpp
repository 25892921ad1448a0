// The scenario generator screen's operations: its buttons, the arrows that step each setting, the time lengths, the date and the victory points.
#include "menus/battle_generator.h"

#include "database/army.h"
#include "menus/generator_settings_file.h"
#include "menus/map_choice.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "terrain/daylight.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/season.h"

#include <algorithm>
#include <functional>

namespace {

// Runs the scenario generator screen. Each setting has a pair of arrow buttons. update() turns
// their presses into step() calls, and each step changes the World's value and the generator's own
// copy of it together, raising a highlight wherever one setting forces another to change.
// applySettings() writes the generator's stored values into the World, shows the buttons and
// clears both sides' purchase stocks each time the screen opens; hideGeneratorWidgets() removes
// the buttons again on leaving. Victory points, the opponent's combat power, the objective count
// and a temperature that suits the terrain are all derived from the World's current fields.
constexpr int kBigButtonWidth = 120;
constexpr int kBigButtonHeight = 30;
constexpr int kArrowWidth = 25;
constexpr int kArrowHeight = 15;
// Starting from this value, a fresh press already meets every threshold in kArrowPairs in its
// first frame, so a single click steps at once instead of waiting.
constexpr float kIdleRepeatTimer = 0.5f;

// Where each setting's arrows sit and how long a held one waits between steps, by
// GeneratorSetting.
struct ArrowPair {
    // Pointer to the GeneratorLayout member that holds this setting's arrow position; buildButtons
    // reads it through layout.*point.
    platform::Point GeneratorLayout::*point;
    // Seconds a held arrow waits before it steps again; combat power and victory points repeat
    // faster than the rest.
    float threshold;
};

// Indexed by the GeneratorSetting value in buildButtons and update, so the entries must stay in
// the enum's order.
constexpr std::array<ArrowPair, GENERATOR_SETTING_COUNT> kArrowPairs{{
    {&GeneratorLayout::forceA, 0.5f},
    {&GeneratorLayout::forceB, 0.5f},
    {&GeneratorLayout::startEdge, 0.5f},
    {&GeneratorLayout::mission, 0.5f},
    {&GeneratorLayout::terrain, 0.5f},
    {&GeneratorLayout::twilightLength, 0.5f},
    {&GeneratorLayout::dayLength, 0.5f},
    {&GeneratorLayout::visibility, 0.5f},
    {&GeneratorLayout::temperature, 0.5f},
    {&GeneratorLayout::year, 0.5f},
    {&GeneratorLayout::month, 0.5f},
    {&GeneratorLayout::combatPower, 0.2f},
    {&GeneratorLayout::defence, 0.5f},
    {&GeneratorLayout::groundCondition, 0.5f},
    {&GeneratorLayout::mapWidth, 0.5f},
    {&GeneratorLayout::mapHeight, 0.5f},
    {&GeneratorLayout::selectionA, 0.5f},
    {&GeneratorLayout::selectionB, 0.5f},
    {&GeneratorLayout::airSuperiority, 0.5f},
    {&GeneratorLayout::forceTypeA, 0.5f},
    {&GeneratorLayout::forceTypeB, 0.5f},
    {&GeneratorLayout::objectives, 0.5f},
    {&GeneratorLayout::victoryPoints, 0.1f},
}};

// The values a setting's ">" runs through in order; "<" runs the other way. A value
// outside the cycle stays.
template <std::size_t N>
int cycleStep(const std::array<int, N>& cycle, int value, int direction)
{
    const auto found = std::find(cycle.begin(), cycle.end(), value);
    if (found == cycle.end())
        return value;
    const int index = static_cast<int>(found - cycle.begin());
    const int count = static_cast<int>(N);
    // direction % count keeps large steps inside the cycle, and adding count keeps the sum
    // non-negative before the final modulo: with index 0, direction -1 and count 3, (0 - 1 + 3) %
    // 3 = 2, which wraps to the last value.
    return cycle[static_cast<std::size_t>((index + direction % count + count) % count)];
}

constexpr std::array<int, 4> kStartEdgeCycle{EDGE_WEST, EDGE_NORTH, EDGE_EAST, EDGE_SOUTH};
constexpr std::array<int, 3> kMissionCycle{MISSION_ADVANCE, MISSION_MEETING, MISSION_DEFEND};
constexpr std::array<int, 6> kTerrainCycle{SEASON_SUMMER, SEASON_AUTUMN, SEASON_WINTER,
                                           SEASON_JUNGLE, SEASON_DESERT, SEASON_BARREN};
constexpr std::array<int, 4> kVisibilityCycle{VISIBILITY_MAX, VISIBILITY_HIGH, VISIBILITY_MEDIUM, VISIBILITY_LOW};
constexpr std::array<int, 5> kTemperatureCycle{TEMPERATURE_COLD, TEMPERATURE_COOL, TEMPERATURE_TEMPERATE,
                                               TEMPERATURE_WARM, TEMPERATURE_HOT};
constexpr std::array<int, 3> kDefenceCycle{DEFENCE_NONE, DEFENCE_DUG_IN, DEFENCE_FORTIFIED};
constexpr std::array<int, 4> kGroundConditionCycle{GROUNDCOND_GOOD, GROUNDCOND_FAIR, GROUNDCOND_POOR, GROUNDCOND_BAD};
constexpr std::array<int, 4> kAirSuperiorityCycle{AIRSUP_SIDE_A, AIRSUP_BALANCED, AIRSUP_SIDE_B, AIRSUP_NONE};
constexpr std::array<int, 4> kForceTypeACycle{FORCETYPE_ARMOR, FORCETYPE_MECHANIZED, FORCETYPE_INFANTRY,
                                              FORCETYPE_DYNAMIC};
// Side B has no dynamic entry; stepForceTypeB handles a dynamic B on its own, because cycleStep
// would leave it unchanged.
constexpr std::array<int, 3> kForceTypeBCycle{FORCETYPE_ARMOR, FORCETYPE_MECHANIZED, FORCETYPE_INFANTRY};
constexpr std::array<int, 4> kObjectivesCycle{OBJECTIVES_LOW, OBJECTIVES_MEDIUM, OBJECTIVES_HIGH,
                                              OBJECTIVES_VERY_HIGH};

bool isDynamic(const World& world)
{
    return world.forceTypeA == FORCETYPE_DYNAMIC || world.forceTypeB == FORCETYPE_DYNAMIC;
}

// Without a dynamic force the victory points follow the map and the force types.
void recomputeVictoryPoints(BattleGenerator& g)
{
    // With a dynamic force the current victory points stay as they are, and no highlight is
    // raised.
    if (isDynamic(*g.world))
        return;
    g.computeVictoryPoints();
    g.highlight[HIGHLIGHT_VICTORY_POINTS] = 1;
}

void stepMission(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    world.mission = cycleStep(kMissionCycle, world.mission, direction);
    g.mission = world.mission;
    // A meeting engagement has no prepared defence.
    if (world.mission == MISSION_MEETING && (world.defence == DEFENCE_DUG_IN || world.defence == DEFENCE_FORTIFIED)) {
        world.defence = DEFENCE_NONE;
        g.defence = DEFENCE_NONE;
        g.highlight[HIGHLIGHT_DEFENCE] = 1;
    }
}

void stepDefence(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    // In a meeting engagement the defence arrows do nothing, which keeps the DEFENCE_NONE set by
    // stepMission.
    if (world.mission != MISSION_MEETING) {
        world.defence = cycleStep(kDefenceCycle, world.defence, direction);
        g.defence = world.defence;
    }
    g.highlight[HIGHLIGHT_DEFENCE] = 0;
}

void stepTerrain(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    world.terrain = cycleStep(kTerrainCycle, world.terrain, direction);
    g.terrain = world.terrain;
    // A new season can leave an unsuitable temperature, so it is checked after every terrain step.
    g.matchTemperatureToTerrain();
    g.highlight[HIGHLIGHT_TERRAIN] = 0;
}

void stepMapSize(BattleGenerator& g, int& worldSize, int& ownSize, int direction)
{
    // Steps of 16 map cells, held between kSmallestMapSide and kLargestMapSide: 256 becomes 272 on
    // ">" and 240 on "<". Both the World and the generator copy take the clamped value.
    worldSize = std::clamp(worldSize + 16 * direction, kSmallestMapSide, kLargestMapSide);
    ownSize = worldSize;
    recomputeVictoryPoints(g);
}

void stepForceTypeA(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    world.forceTypeA = cycleStep(kForceTypeACycle, world.forceTypeA, direction);
    g.forceTypeA = world.forceTypeA;
    // A dynamic force is always bought by the player.
    if (world.forceTypeA == FORCETYPE_DYNAMIC && g.selectionA == SELECTION_AUTO) {
        g.selectionA = SELECTION_MANUAL;
        g.highlight[HIGHLIGHT_SELECTION_A] = 1;
    }
    recomputeVictoryPoints(g);
    g.highlight[HIGHLIGHT_FORCE_TYPE_A] = 0;
}

void stepForceTypeB(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    if (world.forceTypeB == FORCETYPE_DYNAMIC)
        world.forceTypeB = direction < 0 ? FORCETYPE_INFANTRY : FORCETYPE_ARMOR;
    else
        world.forceTypeB = cycleStep(kForceTypeBCycle, world.forceTypeB, direction);
    g.forceTypeB = world.forceTypeB;
    recomputeVictoryPoints(g);
}

void stepSelectionA(BattleGenerator& g)
{
    // A two-state toggle, so either arrow flips it and the direction is ignored.
    g.selectionA = g.selectionA == SELECTION_MANUAL ? SELECTION_AUTO : SELECTION_MANUAL;
    // A force bought automatically cannot be dynamic.
    if (g.selectionA == SELECTION_AUTO && g.world->forceTypeA == FORCETYPE_DYNAMIC) {
        // One forward step from dynamic, the last entry of the cycle, wraps to armour. The
        // highlight is set afterwards because stepForceTypeA clears it.
        stepForceTypeA(g, 1);
        g.highlight[HIGHLIGHT_FORCE_TYPE_A] = 1;
    }
    g.highlight[HIGHLIGHT_SELECTION_A] = 0;
}

void stepCombatPower(BattleGenerator& g, int direction)
{
    // The combat power is fixed while side A is dynamic. Otherwise it moves 500 per step within
    // 1000 to 50000.
    if (g.world->forceTypeA != FORCETYPE_DYNAMIC)
        g.combatPowerA = std::clamp(g.combatPowerA + 500 * direction, 1000, 50000);
}

void stepVictoryPoints(BattleGenerator& g, int direction)
{
    World& world = *g.world;
    // Steps of 300, held between 900 and 86400; a manual change clears the highlight raised by an
    // automatic recompute.
    world.victoryStartA = std::clamp(world.victoryStartA + 300.0f * static_cast<float>(direction), 900.0f, 86400.0f);
    g.victoryPoints = world.victoryStartA;
    g.highlight[HIGHLIGHT_VICTORY_POINTS] = 0;
}

void stepArmy(BattleGenerator& g, bool sideA, int direction)
{
    World& world = *g.world;
    if (sideA)
        direction < 0 ? world.prevArmyA() : world.nextArmyA();
    else
        direction < 0 ? world.prevArmyB() : world.nextArmyB();
    g.highlight[sideA ? HIGHLIGHT_FORCE_A_ARMY : HIGHLIGHT_FORCE_B_ARMY] = 0;
}

float clampToDay(float seconds) { return std::clamp(seconds, 0.0f, SECONDS_PER_DAY); }

// The day phases are always set in order; -1 keeps a time.
void setSunrise(World& world, float seconds) { setDayPhaseTimes(world, -1.0f, seconds, -1.0f, -1.0f, true); }
void setSunset(World& world, float seconds) { setDayPhaseTimes(world, -1.0f, -1.0f, seconds, -1.0f, true); }
void setNight(World& world, float seconds) { setDayPhaseTimes(world, -1.0f, -1.0f, -1.0f, seconds, true); }

void zeroPurchaseState(World& world)
{
    world.obstacleStockA.fill(0);
    world.obstacleStockB.fill(0);
    world.fortificationCountA = 0;
    world.pillboxCountA = 0;
    world.fortificationCountB = 0;
    world.pillboxCountB = 0;
    world.freeTubesA = 0;
    world.freeTubesB = 0;
    for (std::array<int, 16>* ammo : {&world.artilleryAmmoA, &world.artilleryAmmoB}) {
        std::fill_n(ammo->begin(), ARTY_AMMO_KIND_COUNT, 0);
        (*ammo)[ARTY_STOCK_REFERENCE_POINTS] = 0;
        (*ammo)[ARTY_STOCK_MINE_POINTS] = 0;
    }
    world.artilleryExtraA = 0;
    world.artilleryExtraB = 0;
}

}  // namespace

GeneratorLayout generatorLayout(int windowWidth, int windowHeight)
{
    // All positions are offsets from the window centre, so the screen stays centred at any window
    // size.
    const int w = windowWidth / 2;
    const int h = windowHeight / 2;
    GeneratorLayout l;
    l.generalHeading = {w - 375, h - 250};
    l.forcesHeading = {w - 185, h - 250};
    l.mapHeading = {w + 5, h - 250};
    l.situationHeading = {w + 195, h - 250};
    l.timeBar = {w - 350, h + 190};
    l.mainMenu = {w + 90, h + 250};
    l.generate = {w + 240, h + 250};
    l.saveSettings = {w + 90, h + 210};
    l.loadSettings = {w + 240, h + 210};
    l.forceA = {w - 375, h - 120};
    l.forceB = {w - 375, h + 10};
    l.startEdge = {w + 195, h - 120};
    l.mission = {w + 195, h - 200};
    l.terrain = {w + 5, h - 120};
    l.twilightLength = {w - 350, h + 245};
    l.dayLength = {w - 156, h + 245};
    l.visibility = {w + 195, h - 80};
    l.temperature = {w + 195, h - 40};
    l.year = {w - 375, h - 200};
    l.month = {w - 375, h - 160};
    l.combatPower = {w - 185, h - 200};
    l.objectives = {w + 195, h};
    l.victoryPoints = {w + 195, h + 40};
    l.defence = {w + 195, h - 160};
    l.groundCondition = {w + 5, h - 80};
    l.mapWidth = {w + 5, h - 200};
    l.mapHeight = {w + 5, h - 160};
    l.airSuperiority = {w - 185, h};
    l.forceTypeA = {w - 185, h - 160};
    l.forceTypeB = {w - 185, h - 80};
    l.selectionA = {w - 185, h - 120};
    l.selectionB = {w - 185, h - 40};
    return l;
}

BattleGenerator::BattleGenerator(World& owner)
    : layout(generatorLayout(owner.windowWidth, owner.windowHeight)), world(&owner), gui(owner.gui.get())
{
    // The buttons are created before the defaults are set and hidden at once; applySettings shows
    // them when the screen is entered.
    buildButtons();
    startDefaults = readEraDefaults(owner);
    setDefaultSettings(*this);
    repeatTimer = kIdleRepeatTimer;
    hideGeneratorWidgets(*this);
}

// The four big buttons, then the arrows in the order they are examined, those of the
// twilight and the day length last.
void BattleGenerator::buildButtons()
{
    World& owner = *world;
    // Each big button gets a fixed 120 by 30 rectangle at its layout point and calls its handler
    // with the owning World.
    const auto bigButton = [&owner](platform::Point at, const char* caption, std::function<void()> handler) {
        platform::PushButton* made =
            createPushButton(owner, {at.x, at.y, at.x + kBigButtonWidth, at.y + kBigButtonHeight}, caption);
        setCssClass(*made, "button7");
        made->setClickHandler(std::move(handler));
        return made;
    };
    mainMenuButton = bigButton(layout.mainMenu, "Main Menu", [&owner] { onGeneratorMainMenu(owner); });
    generateButton = bigButton(layout.generate, "Generate", [&owner] { onGenerateBattle(owner); });
    saveSettingsButton = bigButton(layout.saveSettings, "Save Settings", [&owner] { onSaveGeneratorSettings(owner); });
    loadSettingsButton = bigButton(layout.loadSettings, "Load Settings", [&owner] { onLoadGeneratorSettings(owner); });

    const auto arrows = [&](int setting) {
        const platform::Point at = layout.*kArrowPairs[static_cast<std::size_t>(setting)].point;
        auto& pair = arrowButtons[static_cast<std::size_t>(setting)];
        // The "<" arrow takes the upper half of a 25 by 30 column, and ">" takes the lower half
        // directly beneath it.
        pair[0] = createPushButton(owner, {at.x, at.y, at.x + kArrowWidth, at.y + kArrowHeight}, "<");
        pair[1] = createPushButton(owner, {at.x, at.y + kArrowHeight, at.x + kArrowWidth, at.y + 2 * kArrowHeight}, ">");
        setCssClass(*pair[0], "button8");
        setCssClass(*pair[1], "button8");
    };
    for (int setting = 0; setting < GENERATOR_SETTING_COUNT; ++setting) {
        if (setting != SETTING_TWILIGHT_LENGTH && setting != SETTING_DAY_LENGTH)
            arrows(setting);
    }
    arrows(SETTING_TWILIGHT_LENGTH);
    arrows(SETTING_DAY_LENGTH);
}

void hideGeneratorWidgets(BattleGenerator& generator)
{
    for (platform::PushButton* button : {generator.mainMenuButton, generator.generateButton,
                                         generator.saveSettingsButton, generator.loadSettingsButton})
        setShown(button, false);
    for (const auto& pair : generator.arrowButtons) {
        setShown(pair[0], false);
        setShown(pair[1], false);
    }
}

void BattleGenerator::applySettings()
{
    for (platform::PushButton* button : {mainMenuButton, generateButton, saveSettingsButton, loadSettingsButton})
        setShown(button, true);
    // A press left over from the screen's last visit is forgotten.
    for (const auto& pair : arrowButtons) {
        for (platform::PushButton* arrow : pair) {
            setShown(arrow, true);
            // takePress is called only on buttons that exist, and it consumes the stored press.
            if (arrow != nullptr)
                arrow->takePress();
        }
    }
    World& w = *world;
    w.playSecondSide = 0;
    w.terrain = terrain;
    w.mission = mission;
    w.defence = defence;
    w.playerStartEdge = playerStartEdge;
    w.mapWidth = mapWidth;
    w.mapHeight = mapHeight;
    // The -1 is passed through to setScenarioDate together with the stored year and month.
    w.setScenarioDate(-1, year, month);
    setGroundCondition(w, groundCondition);
    w.visibility = visibility;
    w.temperature = temperature;
    setDayPhaseTimes(w, dawnTime, sunriseTime, sunsetTime, nightTime, false);
    setTimeOfDay(w, timeOfDay);
    w.forceTypeA = forceTypeA;
    w.forceTypeB = forceTypeB;
    // A stored value of zero means no victory points were set, so they are computed from the map
    // and the force types.
    if (victoryPoints != 0.0f)
        w.victoryStartA = victoryPoints;
    else
        computeVictoryPoints();
    highlight.fill(0);
    // Purchase stocks from any earlier battle are cleared so that the new one starts empty.
    zeroPurchaseState(w);
    sliderDragging = 0;
    notice.clear();
}

void BattleGenerator::update(float seconds)
{
    // Incremented on every frame; it is reset to the idle value below when no arrow is pressed.
    repeatTimer += seconds;
    for (int setting = 0; setting < GENERATOR_SETTING_COUNT; ++setting) {
        const auto& pair = arrowButtons[static_cast<std::size_t>(setting)];
        for (int side = 0; side < 2; ++side) {
            platform::PushButton* button = pair[static_cast<std::size_t>(side)];
            // A click between two frames counts as a press seen in this one.
            if (button == nullptr || !(button->takePress() | button->isPushed()))
                continue;
            repeatTimer += seconds;
            // Once a step is taken the timer restarts at zero, so a held arrow steps again only
            // after it climbs back to the setting's threshold.
            if (repeatTimer >= kArrowPairs[static_cast<std::size_t>(setting)].threshold) {
                repeatTimer = 0.0f;
                step(static_cast<GeneratorSetting>(setting), side == 0 ? -1 : 1);
            }
            // Only the first pressed arrow found is handled in a frame, and the timer is not reset
            // to idle while any arrow is held.
            return;
        }
    }
    // Nothing is pressed, so the next press meets its threshold immediately.
    repeatTimer = kIdleRepeatTimer;
}

void BattleGenerator::step(GeneratorSetting setting, int direction)
{
    World& w = *world;
    switch (setting) {
    case SETTING_FORCE_A_ARMY: stepArmy(*this, true, direction); break;
    case SETTING_FORCE_B_ARMY: stepArmy(*this, false, direction); break;
    case SETTING_START_EDGE:
        w.playerStartEdge = cycleStep(kStartEdgeCycle, w.playerStartEdge, direction);
        playerStartEdge = w.playerStartEdge;
        break;
    case SETTING_MISSION: stepMission(*this, direction); break;
    case SETTING_TERRAIN: stepTerrain(*this, direction); break;
    case SETTING_TWILIGHT_LENGTH:
    case SETTING_DAY_LENGTH: stepTimeLengths(setting, direction); break;
    case SETTING_VISIBILITY:
        // "<" goes toward low visibility.
        w.visibility = cycleStep(kVisibilityCycle, w.visibility, -direction);
        visibility = w.visibility;
        break;
    case SETTING_TEMPERATURE:
        w.temperature = cycleStep(kTemperatureCycle, w.temperature, direction);
        temperature = w.temperature;
        highlight[HIGHLIGHT_TEMPERATURE] = 0;
        break;
    // A year step is twelve months through stepDate, which also moves on any army that is not in
    // the field at the new date.
    case SETTING_YEAR: stepDate(12 * direction); break;
    case SETTING_MONTH: stepDate(direction); break;
    case SETTING_COMBAT_POWER: stepCombatPower(*this, direction); break;
    case SETTING_DEFENCE: stepDefence(*this, direction); break;
    case SETTING_GROUND_CONDITION:
        setGroundCondition(w, cycleStep(kGroundConditionCycle, w.groundCondition, direction));
        groundCondition = w.groundCondition;
        break;
    case SETTING_MAP_WIDTH: stepMapSize(*this, w.mapWidth, mapWidth, direction); break;
    case SETTING_MAP_HEIGHT: stepMapSize(*this, w.mapHeight, mapHeight, direction); break;
    case SETTING_SELECTION_A: stepSelectionA(*this); break;
    case SETTING_SELECTION_B: selectionB = selectionB == SELECTION_MANUAL ? SELECTION_AUTO : SELECTION_MANUAL; break;
    case SETTING_AIR_SUPERIORITY: airSuperiority = cycleStep(kAirSuperiorityCycle, airSuperiority, direction); break;
    case SETTING_FORCE_TYPE_A: stepForceTypeA(*this, direction); break;
    case SETTING_FORCE_TYPE_B: stepForceTypeB(*this, direction); break;
    case SETTING_OBJECTIVES: objectiveDensity = cycleStep(kObjectivesCycle, objectiveDensity, direction); break;
    case SETTING_VICTORY_POINTS: stepVictoryPoints(*this, direction); break;
    case GENERATOR_SETTING_COUNT: break;
    }
}

// Twilight lasts from dawn to sunrise (and as long again from sunset to night), the day
// from sunrise to sunset. The battle's start keeps its place on the time-of-day bar,
// whose midnight moves with the night.
void BattleGenerator::stepTimeLengths(GeneratorSetting setting, int direction)
{
    World& w = *world;
    // Half the span from night back to the end of the day, taken before the change and compared
    // with the value after it to shift the start time.
    const float halfNightBefore = (SECONDS_PER_DAY - w.nightTime) / 2.0f;
    const bool longerTwilight = setting == SETTING_TWILIGHT_LENGTH && direction > 0;
    const bool longerDay = setting == SETTING_DAY_LENGTH && direction > 0;
    if (setting == SETTING_TWILIGHT_LENGTH) {
        // A longer twilight moves sunrise 1800 seconds later, capped at half a day; a shorter one
        // moves it earlier, not below zero.
        setSunrise(w, longerTwilight ? std::clamp(w.sunriseTime + 1800.0f, 0.0f, SECONDS_PER_DAY / 2.0f)
                                     : clampToDay(w.sunriseTime - 1800.0f));
    } else if (!longerDay) {
        // A shorter day moves sunset 1800 seconds earlier, never before sunrise.
        setSunset(w, std::max(clampToDay(w.sunsetTime - 1800.0f), w.sunriseTime));
    } else if (w.sunsetTime + 1800.0f > SECONDS_PER_DAY) {
        // When sunset would pass the end of the day, it is held there and sunrise moves earlier by
        // the excess, so the day still grows by 1800 seconds.
        const float excess = w.sunsetTime + 1800.0f - SECONDS_PER_DAY;
        setSunset(w, SECONDS_PER_DAY);
        setSunrise(w, clampToDay(w.sunriseTime - excess));
    } else {
        setSunset(w, w.sunsetTime + 1800.0f);
    }
    // Night falls one twilight after sunset: with dawn 18000, sunrise 21600 and sunset 72000,
    // night is 72000 + 3600 = 75600.
    setNight(w, clampToDay(w.sunriseTime - w.dawnTime + w.sunsetTime));
    if (longerTwilight && w.nightTime >= SECONDS_PER_DAY)
        setSunset(w, clampToDay(SECONDS_PER_DAY - (w.sunriseTime - w.dawnTime)));
    if (longerDay && w.sunriseTime + w.sunsetTime > SECONDS_PER_DAY) {
        // The day is centred in the 24 hours.
        const float length = w.sunsetTime - w.sunriseTime;
        // Example: a 50400-second day in an 86400-second span starts at 18000 and ends at 68400.
        setSunrise(w, clampToDay((SECONDS_PER_DAY - length) / 2.0f));
        setSunset(w, clampToDay(length + w.sunriseTime));
    }
    // The start shifts by half of night's move in the other direction: if night moves 1800 later,
    // the start moves 900 earlier. It is then wrapped back into the day.
    float start = w.timeOfDay + halfNightBefore - (SECONDS_PER_DAY - w.nightTime) / 2.0f;
    while (start < 0.0f)
        start += SECONDS_PER_DAY;
    while (start > SECONDS_PER_DAY)
        start -= SECONDS_PER_DAY;
    setTimeOfDay(w, start);
    // The generator copies are read back from the World, because setDayPhaseTimes and setTimeOfDay
    // may have adjusted the values.
    dawnTime = w.dawnTime;
    sunriseTime = w.sunriseTime;
    sunsetTime = w.sunsetTime;
    nightTime = w.nightTime;
    timeOfDay = w.timeOfDay;
}

int BattleGenerator::opponentCombatPower(int combatPower) const
{
    const World& w = *world;
    double factor = 1.0;
    // Defences other than these leave the factor at 1, and a meeting engagement ignores the
    // factor.
    if (w.defence == DEFENCE_NONE)
        factor = 2.0;
    else if (w.defence == DEFENCE_DUG_IN || w.defence == DEFENCE_FORTIFIED)
        factor = 2.25;
    int power = combatPower;
    // Example: 10000 power on an advance with no defence is divided by 2, giving 5000.
    if (w.mission == MISSION_ADVANCE)
        power = static_cast<int>(power / factor);
    else if (w.mission == MISSION_DEFEND)
        power = static_cast<int>(power * factor);
    const auto modifier = [&w](int army) {
        const Army* record = armyNumbered(w, army);
        return record ? record->combatPowerModAt(w.year, w.month) : 0;
    };
    // Army modifiers are percentages taken from the difference between B and A: with 5000 power, B
    // at +10 and A at 0, the result is 5000 + 10 * 5000 / 100 = 5500. Integer division truncates.
    return power + (modifier(w.armyB) - modifier(w.armyA)) * power / 100;
}

int BattleGenerator::objectiveCount() const
{
    const World& w = *world;
    // The front runs along the starting edge, so when the sides face east and west it is the map
    // height, and otherwise the width.
    const int front = sidesFaceEastWest(w.playerStartEdge) ? w.mapHeight : w.mapWidth;
    constexpr std::array<int, 4> kDivisors{256, 128, 64, 32};
    // A density from outside the program counts as the highest.
    const int divisor = objectiveDensity >= OBJECTIVES_LOW && objectiveDensity <= OBJECTIVES_VERY_HIGH
                            ? kDivisors[static_cast<std::size_t>(objectiveDensity)]
                            : kDivisors.back();
    // Example: a 512-cell front at divisor 64 gives 8 objectives; a 128-cell front at divisor 256
    // gives 0, which is raised to 1.
    return std::max(front / divisor, 1);
}

// 2700 points per kilometre of map width plus height, scaled by the slowest force.
void BattleGenerator::computeVictoryPoints()
{
    World& w = *world;
    const auto either = [&w](int type) { return w.forceTypeA == type || w.forceTypeB == type; };
    double factor = 1.0;
    if (!isDynamic(w) && !either(FORCETYPE_INFANTRY))
        factor = either(FORCETYPE_MECHANIZED) ? 0.44 : 0.22;
    // Example: a 256 by 256 map gives 512 * 30 / 1000 = 15.36, times 2700 is 41472 points, or
    // 18247.68 at factor 0.44.
    const double points = static_cast<double>((w.mapWidth + w.mapHeight) * 30) / 1000.0 * 2700.0 * factor;
    w.victoryStartA = static_cast<float>(points);
    victoryPoints = w.victoryStartA;
}

void BattleGenerator::matchTemperatureToTerrain()
{
    World& w = *world;
    const int t = w.temperature;
    int suited = t;
    // Only these seasons force a change; any other terrain keeps the temperature as it is.
    switch (w.terrain) {
    case SEASON_SUMMER:
        if (t == TEMPERATURE_COLD || t == TEMPERATURE_COOL)
            suited = TEMPERATURE_WARM;
        break;
    case SEASON_AUTUMN:
        if (t == TEMPERATURE_COLD || t == TEMPERATURE_HOT)
            suited = TEMPERATURE_COOL;
        break;
    case SEASON_WINTER:
        if (t == TEMPERATURE_TEMPERATE || t == TEMPERATURE_WARM || t == TEMPERATURE_HOT)
            suited = TEMPERATURE_COLD;
        break;
    case SEASON_JUNGLE:
    case SEASON_DESERT:
        if (t == TEMPERATURE_COLD || t == TEMPERATURE_COOL)
            suited = TEMPERATURE_HOT;
        break;
    default:
        break;
    }
    // The highlight is raised only when the temperature actually changed, and the generator copy
    // is synced in either case.
    if (suited != t) {
        w.temperature = suited;
        highlight[HIGHLIGHT_TEMPERATURE] = 1;
    }
    temperature = w.temperature;
}

// An army that is not in the field at the new date gives way to the next one that is.
void BattleGenerator::stepDate(int months)
{
    World& w = *world;
    // The World handles the date arithmetic, including month and year rollover, and the generator
    // copies its result.
    w.addMonths(months);
    year = w.year;
    month = w.month;
    // The check runs for each side separately after the date change, and each side's army moves on
    // by only one step.
    if (!w.isArmyAvailable(true)) {
        w.nextArmyA();
        highlight[HIGHLIGHT_FORCE_A_ARMY] = 1;
    }
    if (!w.isArmyAvailable(false)) {
        w.nextArmyB();
        highlight[HIGHLIGHT_FORCE_B_ARMY] = 1;
    }
}

void onGeneratorMainMenu(World& world)
{
    // The widgets are hidden before the screen switches so that they do not show over the main
    // menu.
    hideGeneratorWidgets(*world.battleGenerator);
    world.nextScreen = SCREEN_MAIN_MENU;
    world.showMainMenu();
}
