// Tests of the scenario generator screen: every arrow's steps, map size and victory points, held arrows, the day's length, the date, and its picture.
#include "menus/battle_generator.h"

#include "database/army.h"
#include "menus/generator_summary.h"
#include "menus/menu_drawing.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"
#include "terrain/daylight.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/season.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The generator as "Generate Scenario" leaves it: its settings pushed into the World of a
// 1024 x 768 window with the sample databases (default date June 1985, United States
// Army against Soviet Army).
class Generator : public testing::Test {
protected:
    // Runs prepareMainLoop before applySettings and returns the World's generator, so each test
    // starts with the generator's defaults already written into the World.
    static BattleGenerator& enterGenerator(World& world)
    {
        world.prepareMainLoop();
        world.battleGenerator->applySettings();
        return *world.battleGenerator;
    }

    // The three fields initialise in declaration order: world binds to headless's World and
    // generator is entered from world, so moving a field above the one it reads would use it
    // before it is built.
    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
    BattleGenerator& generator = enterGenerator(world);
};

// How every arrow of a cycling setting steps; the World member and the generator's copy
// move together.
struct CycleCase {
    GeneratorSetting setting;
    // -1 is the left, decreasing arrow and 1 the right, increasing one, as passed to step.
    int direction;
    // from is written before the step; to is the value expected after it.
    int from;
    int to;
};

// Returns the World member that mirrors a setting, or nullptr for settings such as air
// superiority, objectives and the selections, which the test then checks only on the generator.
int* worldMirror(World& world, GeneratorSetting setting)
{
    switch (setting) {
    case SETTING_START_EDGE: return &world.playerStartEdge;
    case SETTING_MISSION: return &world.mission;
    case SETTING_TERRAIN: return &world.terrain;
    case SETTING_VISIBILITY: return &world.visibility;
    case SETTING_TEMPERATURE: return &world.temperature;
    case SETTING_DEFENCE: return &world.defence;
    case SETTING_GROUND_CONDITION: return &world.groundCondition;
    case SETTING_FORCE_TYPE_A: return &world.forceTypeA;
    case SETTING_FORCE_TYPE_B: return &world.forceTypeB;
    default: return nullptr;
    }
}

// Returns the generator's own field for a setting; any setting not listed falls through to
// selectionA.
int& generatorField(BattleGenerator& g, GeneratorSetting setting)
{
    switch (setting) {
    case SETTING_START_EDGE: return g.playerStartEdge;
    case SETTING_MISSION: return g.mission;
    case SETTING_TERRAIN: return g.terrain;
    case SETTING_VISIBILITY: return g.visibility;
    case SETTING_TEMPERATURE: return g.temperature;
    case SETTING_DEFENCE: return g.defence;
    case SETTING_GROUND_CONDITION: return g.groundCondition;
    case SETTING_FORCE_TYPE_A: return g.forceTypeA;
    case SETTING_FORCE_TYPE_B: return g.forceTypeB;
    case SETTING_AIR_SUPERIORITY: return g.airSuperiority;
    case SETTING_OBJECTIVES: return g.objectiveDensity;
    case SETTING_SELECTION_B: return g.selectionB;
    default: return g.selectionA;
    }
}

TEST_F(Generator, EveryCyclingArrowStepsThroughItsValues)
{
    // Start edges cycle west, north, east, south; missions advance, meeting, defend; defences
    // none, dug in, fortified. The visibility arrows run the other way, so -1 raises 0 to 1 and 1
    // wraps 0 round to 3.
    const CycleCase cases[] = {
        {SETTING_START_EDGE, -1, EDGE_WEST, EDGE_SOUTH},   {SETTING_START_EDGE, -1, EDGE_EAST, EDGE_NORTH},
        {SETTING_START_EDGE, -1, EDGE_NORTH, EDGE_WEST},   {SETTING_START_EDGE, 1, EDGE_WEST, EDGE_NORTH},
        {SETTING_START_EDGE, 1, EDGE_EAST, EDGE_SOUTH},    {SETTING_START_EDGE, 1, EDGE_SOUTH, EDGE_WEST},
        {SETTING_MISSION, -1, MISSION_ADVANCE, MISSION_DEFEND},
        {SETTING_MISSION, 1, MISSION_DEFEND, MISSION_ADVANCE},
        {SETTING_MISSION, 1, MISSION_ADVANCE, MISSION_MEETING},
        {SETTING_TERRAIN, -1, SEASON_SUMMER, SEASON_BARREN}, {SETTING_TERRAIN, -1, SEASON_WINTER, SEASON_AUTUMN},
        {SETTING_TERRAIN, 1, SEASON_SUMMER, SEASON_AUTUMN},  {SETTING_TERRAIN, 1, SEASON_DESERT, SEASON_BARREN},
        {SETTING_TERRAIN, 1, SEASON_BARREN, SEASON_SUMMER},
        {SETTING_VISIBILITY, -1, 0, 1},                      {SETTING_VISIBILITY, -1, 3, 0},
        {SETTING_VISIBILITY, 1, 0, 3},                       {SETTING_VISIBILITY, 1, 2, 1},
        {SETTING_TEMPERATURE, -1, TEMPERATURE_COLD, TEMPERATURE_HOT},
        {SETTING_TEMPERATURE, 1, TEMPERATURE_HOT, TEMPERATURE_COLD},
        {SETTING_TEMPERATURE, 1, TEMPERATURE_TEMPERATE, TEMPERATURE_WARM},
        {SETTING_DEFENCE, -1, DEFENCE_NONE, DEFENCE_FORTIFIED}, {SETTING_DEFENCE, -1, DEFENCE_DUG_IN, DEFENCE_NONE},
        {SETTING_DEFENCE, 1, DEFENCE_FORTIFIED, DEFENCE_NONE},  {SETTING_DEFENCE, 1, DEFENCE_NONE, DEFENCE_DUG_IN},
        {SETTING_GROUND_CONDITION, -1, GROUNDCOND_GOOD, GROUNDCOND_BAD},
        {SETTING_GROUND_CONDITION, 1, GROUNDCOND_BAD, GROUNDCOND_GOOD},
        {SETTING_GROUND_CONDITION, 1, GROUNDCOND_FAIR, GROUNDCOND_POOR},
        {SETTING_AIR_SUPERIORITY, -1, AIRSUP_SIDE_A, AIRSUP_NONE},
        {SETTING_AIR_SUPERIORITY, 1, AIRSUP_NONE, AIRSUP_SIDE_A},
        {SETTING_FORCE_TYPE_A, -1, FORCETYPE_ARMOR, FORCETYPE_DYNAMIC},
        {SETTING_FORCE_TYPE_A, 1, FORCETYPE_DYNAMIC, FORCETYPE_ARMOR},
        {SETTING_FORCE_TYPE_B, -1, FORCETYPE_ARMOR, FORCETYPE_INFANTRY},
        {SETTING_FORCE_TYPE_B, 1, FORCETYPE_INFANTRY, FORCETYPE_ARMOR},
        {SETTING_FORCE_TYPE_B, -1, FORCETYPE_DYNAMIC, FORCETYPE_INFANTRY},
        {SETTING_FORCE_TYPE_B, 1, FORCETYPE_DYNAMIC, FORCETYPE_ARMOR},
        {SETTING_OBJECTIVES, -1, OBJECTIVES_LOW, OBJECTIVES_VERY_HIGH},
        {SETTING_OBJECTIVES, 1, OBJECTIVES_VERY_HIGH, OBJECTIVES_LOW},
        {SETTING_SELECTION_B, -1, SELECTION_MANUAL, SELECTION_AUTO},
        {SETTING_SELECTION_B, 1, SELECTION_AUTO, SELECTION_MANUAL},
    };
    for (const CycleCase& c : cases) {
        // Reset each round because a mission case leaves meeting or defend behind, and under a
        // meeting engagement the defence is held at none.
        world.mission = MISSION_ADVANCE;  // defences can be chosen
        int* mirror = worldMirror(world, c.setting);
        int& own = generatorField(generator, c.setting);
        (mirror ? *mirror : own) = c.from;
        generator.step(c.setting, c.direction);
        EXPECT_EQ(mirror ? *mirror : own, c.to) << c.setting << " " << c.direction << " from " << c.from;
        // For a mirrored setting both copies must hold the new value.
        if (mirror) {
            EXPECT_EQ(own, c.to) << c.setting;
        }
    }
}

TEST_F(Generator, TheMapSizeStopsAtItsLimitsAndRecomputesTheVictoryPoints)
{
    // From 192 at 16 cells a step, 25 steps would reach 592, so the width has to stop at 512.
    for (int i = 0; i < 25; ++i)
        generator.step(SETTING_MAP_WIDTH, 1);
    EXPECT_EQ(world.mapWidth, 512);
    EXPECT_EQ(generator.mapWidth, 512);
    // (width + height) x 30 / 1000 x 2700, times 0.44 for two mechanized forces; with the height
    // still 96 that is 608 x 0.03 x 2700 x 0.44 = 21669.12.
    EXPECT_NEAR(world.victoryStartA, (512 + 96) * 30 / 1000.0 * 2700.0 * 0.44, 0.01);
    // A map change that recomputes the points highlights them.
    EXPECT_EQ(generator.highlight[HIGHLIGHT_VICTORY_POINTS], 1);
    for (int i = 0; i < 40; ++i)
        generator.step(SETTING_MAP_HEIGHT, -1);
    EXPECT_EQ(world.mapHeight, 64);

    // The victory points' own arrows clear the highlight.
    generator.step(SETTING_VICTORY_POINTS, 1);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_VICTORY_POINTS], 0);
    // The victory-points step also brings the World value into the generator's field.
    EXPECT_FLOAT_EQ(generator.victoryPoints, world.victoryStartA);
}

TEST_F(Generator, TheVictoryPointsFollowTheSlowestForce)
{
    // (192 + 96) x 0.03 x 2700 = 23328, and two mechanized forces take 0.44 of it.
    EXPECT_FLOAT_EQ(world.victoryStartA, 10264.32f);  // 192 x 96 cells, both mechanized
    world.forceTypeA = FORCETYPE_ARMOR;
    world.forceTypeB = FORCETYPE_ARMOR;
    generator.computeVictoryPoints();
    // Two armour forces take 0.22 of 23328, half the mechanized figure.
    EXPECT_FLOAT_EQ(world.victoryStartA, 5132.16f);
    world.forceTypeB = FORCETYPE_INFANTRY;
    generator.computeVictoryPoints();
    // With infantry on side B the full 23328 applies: the slowest force sets the factor.
    EXPECT_FLOAT_EQ(world.victoryStartA, 23328.0f);
    EXPECT_FLOAT_EQ(generator.victoryPoints, 23328.0f);
    // Each step is 300 points, so 400 steps down would pass zero; the points stop at 900.
    for (int i = 0; i < 400; ++i)
        generator.step(SETTING_VICTORY_POINTS, -1);
    EXPECT_FLOAT_EQ(world.victoryStartA, 900.0f);
}

TEST_F(Generator, ADynamicForceAHasNoCombatPowerAndKeepsItsVictoryPoints)
{
    generator.step(SETTING_FORCE_TYPE_A, -1);
    generator.step(SETTING_FORCE_TYPE_A, -1);  // mechanized, armour, dynamic
    ASSERT_EQ(world.forceTypeA, FORCETYPE_DYNAMIC);
    const float points = world.victoryStartA;
    // Cleared so the highlight check below sees only what the next three steps set.
    generator.highlight.fill(0);
    // None of these three steps may change side A's combat power or the points while side A is
    // dynamic.
    generator.step(SETTING_COMBAT_POWER, 1);
    generator.step(SETTING_MAP_WIDTH, 1);
    generator.step(SETTING_FORCE_TYPE_B, 1);
    EXPECT_EQ(generator.combatPowerA, 3000);
    EXPECT_FLOAT_EQ(world.victoryStartA, points);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_VICTORY_POINTS], 0);

    // An automatic selection cannot buy a dynamic force: it becomes armour.
    generator.step(SETTING_SELECTION_A, 1);
    // Going automatic forces the type to armour and recomputes the points, so those two are
    // highlighted while the selection itself is not.
    EXPECT_EQ(generator.selectionA, SELECTION_AUTO);
    EXPECT_EQ(world.forceTypeA, FORCETYPE_ARMOR);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_FORCE_TYPE_A], 1);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_SELECTION_A], 0);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_VICTORY_POINTS], 1);

    // Choosing a dynamic force makes its selection manual again.
    generator.step(SETTING_FORCE_TYPE_A, -1);
    // The reverse: the selection is the forced change, so it is highlighted and the type is not.
    EXPECT_EQ(world.forceTypeA, FORCETYPE_DYNAMIC);
    EXPECT_EQ(generator.selectionA, SELECTION_MANUAL);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_SELECTION_A], 1);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_FORCE_TYPE_A], 0);
}

TEST_F(Generator, AMeetingEngagementHasNoPreparedDefence)
{
    world.mission = MISSION_ADVANCE;
    world.defence = DEFENCE_FORTIFIED;
    // From advance the next mission is meeting, which forces fortified to none in both copies and
    // highlights the defence.
    generator.step(SETTING_MISSION, 1);
    EXPECT_EQ(world.mission, MISSION_MEETING);
    EXPECT_EQ(world.defence, DEFENCE_NONE);
    EXPECT_EQ(generator.defence, DEFENCE_NONE);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_DEFENCE], 1);
    // Under a meeting engagement either defence arrow leaves none in place, and using them clears
    // the highlight.
    generator.step(SETTING_DEFENCE, 1);
    generator.step(SETTING_DEFENCE, -1);
    EXPECT_EQ(world.defence, DEFENCE_NONE);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_DEFENCE], 0);
}

TEST_F(Generator, TheTemperatureFollowsTheTerrainStyle)
{
    struct Case {
        int terrain;
        int temperature;
        int expected;
    };
    // Winter turns warm into cold but keeps cool; summer raises cool to warm; autumn lowers hot to
    // cool; desert forces hot; jungle keeps temperate; barren leaves any temperature as it is.
    const Case cases[] = {
        {SEASON_WINTER, TEMPERATURE_WARM, TEMPERATURE_COLD},  {SEASON_WINTER, TEMPERATURE_COOL, TEMPERATURE_COOL},
        {SEASON_SUMMER, TEMPERATURE_COOL, TEMPERATURE_WARM},  {SEASON_AUTUMN, TEMPERATURE_HOT, TEMPERATURE_COOL},
        {SEASON_DESERT, TEMPERATURE_COLD, TEMPERATURE_HOT},   {SEASON_JUNGLE, TEMPERATURE_TEMPERATE, TEMPERATURE_TEMPERATE},
        {SEASON_BARREN, TEMPERATURE_HOT, TEMPERATURE_HOT},    {SEASON_BARREN, TEMPERATURE_COLD, TEMPERATURE_COLD},
    };
    for (const Case& c : cases) {
        // Cleared each round, so the highlight reflects only this case's change.
        generator.highlight.fill(0);
        world.terrain = c.terrain;
        world.temperature = c.temperature;
        generator.matchTemperatureToTerrain();
        EXPECT_EQ(world.temperature, c.expected) << c.terrain << " " << c.temperature;
        EXPECT_EQ(generator.temperature, c.expected);
        // The temperature is highlighted only when it had to change.
        EXPECT_EQ(generator.highlight[HIGHLIGHT_TEMPERATURE], c.expected != c.temperature ? 1 : 0);
    }
    // Through the terrain arrows: summer to winter (">" twice) with a warm day.
    world.terrain = SEASON_SUMMER;
    world.temperature = TEMPERATURE_WARM;
    // Summer steps to autumn, then winter; the terrain arrows apply the same matching, so the warm
    // day ends cold.
    generator.step(SETTING_TERRAIN, 1);
    generator.step(SETTING_TERRAIN, 1);
    EXPECT_EQ(world.terrain, SEASON_WINTER);
    EXPECT_EQ(world.temperature, TEMPERATURE_COLD);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_TEMPERATURE], 1);
}

TEST_F(Generator, SideBsForceTypeNeverBecomesDynamic)
{
    for (int i = 0; i < 7; ++i) {
        // The directions -1, 1, 1, -1, 1, 1, -1 mix both arrows, checking after every step.
        generator.step(SETTING_FORCE_TYPE_B, i % 3 == 0 ? -1 : 1);
        EXPECT_NE(world.forceTypeB, FORCETYPE_DYNAMIC);
    }
}

// A press acts in its first frame; held, it repeats every half threshold of holding time.
TEST_F(Generator, AHeldArrowRepeatsAtItsOwnPace)
{
    struct Case {
        GeneratorSetting setting;
        int stepsInOneSecond;
    };
    // 64 frames of 1/64 s make one second of holding: the map width steps 4 times in it, the
    // victory points 16.
    const Case cases[] = {{SETTING_MAP_WIDTH, 4}, {SETTING_VICTORY_POINTS, 16}};
    const float frame = 1.0f / 64.0f;
    for (const Case& c : cases) {
        // Restores the defaults between cases, so the width starts at 192 and the points at their
        // default.
        generator.applySettings();
        const float pointsBefore = world.victoryStartA;
        // Index 1 is the increasing arrow; index 0, used below, is the decreasing one.
        platform::PushButton* more = generator.arrowButtons[c.setting][1];
        more->setPushed(true);
        for (int i = 0; i < 64; ++i)
            generator.update(frame);
        more->setPushed(false);
        // One more frame after release lets the generator see the button up.
        generator.update(frame);
        // Width steps are 16 cells from 192; point steps are 300, rounded to the nearest whole
        // step.
        const int steps = c.setting == SETTING_MAP_WIDTH ? (world.mapWidth - 192) / 16
                                                         : static_cast<int>((world.victoryStartA - pointsBefore) / 300.0f + 0.5f);
        EXPECT_EQ(steps, c.stepsInOneSecond) << c.setting;
        // After release the repeat timer is back at 0.5.
        EXPECT_FLOAT_EQ(generator.repeatTimer, 0.5f);
    }
    // A quick click acts once.
    platform::PushButton* less = generator.arrowButtons[SETTING_MAP_WIDTH][0];
    const int width = world.mapWidth;
    less->setPushed(true);
    // Pushed for a single frame, then released: only the first frame's step happens.
    generator.update(frame);
    less->setPushed(false);
    generator.update(frame);
    EXPECT_EQ(world.mapWidth, width - 16);
}

TEST_F(Generator, LengtheningTheDayKeepsTheBattlesStartOnTheBar)
{
    // One day-length step moves night from the default to 59400 and the start from the default
    // 18000 to 18900.
    generator.step(SETTING_DAY_LENGTH, 1);
    EXPECT_FLOAT_EQ(world.sunsetTime, 52200.0f);
    EXPECT_FLOAT_EQ(world.nightTime, 59400.0f);
    EXPECT_FLOAT_EQ(world.timeOfDay, 18900.0f);
    EXPECT_FLOAT_EQ(generator.nightTime, 59400.0f);
    EXPECT_FLOAT_EQ(generator.timeOfDay, 18900.0f);

    // The twilight step puts sunrise at 9000, moves night 1800 s further and the start another 900
    // s.
    generator.step(SETTING_TWILIGHT_LENGTH, 1);
    EXPECT_FLOAT_EQ(world.sunriseTime, 9000.0f);
    EXPECT_FLOAT_EQ(world.nightTime, 61200.0f);
    EXPECT_FLOAT_EQ(world.timeOfDay, 19800.0f);

    // The longest day is centred in the 24 hours and never passes them.
    for (int i = 0; i < 60; ++i)
        generator.step(SETTING_DAY_LENGTH, 1);
    EXPECT_LE(world.sunsetTime, 86400.0f);
    EXPECT_LE(world.nightTime, 86400.0f);
    EXPECT_LE(world.sunriseTime, world.sunsetTime);
    EXPECT_GE(world.timeOfDay, 0.0f);
    EXPECT_LE(world.timeOfDay, 86400.0f);
    // And the shortest day is no day at all.
    for (int i = 0; i < 60; ++i)
        generator.step(SETTING_DAY_LENGTH, -1);
    EXPECT_FLOAT_EQ(world.sunsetTime, world.sunriseTime);
}

TEST_F(Generator, ObjectivesAlongTheFront)
{
    struct Case {
        int edge;
        int width;
        int height;
        int density;
        int expected;
    };
    // These fit a front measured by the map height for west and east starts and by the width for
    // north and south: 96 and 512 cells at very high give 3 and 16, one per 32 cells, and 320 at
    // high gives 5, one per 64.
    const Case cases[] = {
        {EDGE_WEST, 192, 96, OBJECTIVES_VERY_HIGH, 3}, {EDGE_WEST, 512, 512, OBJECTIVES_VERY_HIGH, 16},
        {EDGE_EAST, 512, 64, OBJECTIVES_LOW, 1},       {EDGE_NORTH, 192, 96, OBJECTIVES_MEDIUM, 1},
        {EDGE_SOUTH, 320, 64, OBJECTIVES_HIGH, 5},
    };
    for (const Case& c : cases) {
        world.playerStartEdge = c.edge;
        world.mapWidth = c.width;
        world.mapHeight = c.height;
        generator.objectiveDensity = c.density;
        EXPECT_EQ(generator.objectiveCount(), c.expected) << c.edge << " " << c.width << " x " << c.height;
    }
}

TEST_F(Generator, TheOpponentsCombatPowerFollowsTheMissionTheDefenceAndTheArmies)
{
    struct Case {
        int mission;
        int defence;
        int expected;
    };
    // Against side A's 3000, an advance gives 1500, half; advance on fortified divides by 2.25 to
    // 1333; a meeting is even; defend on dug in multiplies by 2.25 to 6750.
    const Case cases[] = {{MISSION_ADVANCE, DEFENCE_NONE, 1500},
                          {MISSION_ADVANCE, DEFENCE_FORTIFIED, 1333},
                          {MISSION_MEETING, DEFENCE_NONE, 3000},
                          {MISSION_DEFEND, DEFENCE_DUG_IN, 6750}};
    // The same army on both sides keeps the army modifier out of these cases.
    world.armyB = world.armyA;
    for (const Case& c : cases) {
        world.mission = c.mission;
        world.defence = c.defence;
        EXPECT_EQ(generator.opponentCombatPower(3000), c.expected) << c.mission << " " << c.defence;
    }
    // Side B's army 20 points better than side A's: a fifth more.
    world.armyB = 2;
    for (ArmyPeriod& period : world.armies[1]->periods)
        period.combatPowerMod = 10;
    for (ArmyPeriod& period : world.armies[2]->periods)
        period.combatPowerMod = 30;
    world.mission = MISSION_MEETING;
    // Army B is 20 points better and adds a fifth: 3000 x 1.2 = 3600.
    EXPECT_EQ(generator.opponentCombatPower(3000), 3600);
}

TEST_F(Generator, TheDateStepsGiveWayToArmiesInTheField)
{
    // The Bundeswehr is in the field from January 1956.
    world.armyA = 3;
    world.setScenarioDate(-1, 1956, 1);
    // Twelve months back lands in 1955, before army 3 is in the field, so side A falls back to
    // army 1 and that alone is highlighted.
    generator.stepDate(-12);
    EXPECT_EQ(world.year, 1955);
    EXPECT_EQ(generator.year, 1955);
    EXPECT_EQ(world.armyA, 1);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_FORCE_A_ARMY], 1);
    EXPECT_EQ(generator.highlight[HIGHLIGHT_FORCE_B_ARMY], 0);
    // No army ever steps onto the Bundeswehr before 1956.
    for (int i = 0; i < 4; ++i) {
        // Side B's army arrow must skip army 3 while the date is before 1956.
        generator.step(SETTING_FORCE_B_ARMY, 1);
        EXPECT_NE(world.armyB, 3);
    }
    // Over the gap between the eras that end in December 1961 and start in January 1964.
    world.setScenarioDate(-1, 1964, 1);
    // One month back from January 1964 jumps the empty years straight to December 1961.
    generator.step(SETTING_MONTH, -1);
    EXPECT_EQ(generator.year, 1961);
    EXPECT_EQ(generator.month, 12);
}

TEST_F(Generator, ApplyingTheSettingsPushesThemAndClearsThePurchase)
{
    generator.terrain = SEASON_DESERT;
    generator.groundCondition = GROUNDCOND_POOR;
    generator.year = 1970;
    generator.month = 3;
    generator.victoryPoints = 5000.0f;
    generator.highlight.fill(1);
    generator.sliderDragging = 1;
    world.playSecondSide = 1;
    world.freeTubesA = 6;
    world.artilleryAmmoA.fill(7);
    world.artilleryAmmoB[15] = 2;
    world.obstacleStockB = {1, 2, 3, 4};
    world.pillboxCountA = 3;
    // Pushes the generator's settings into the World, resets the start to 18000 in daylight, turns
    // off second-side play, clears the highlights and the drag, and empties the bought stores.
    generator.applySettings();
    EXPECT_EQ(world.terrain, SEASON_DESERT);
    EXPECT_EQ(world.groundCondition, GROUNDCOND_POOR);
    EXPECT_EQ(world.year, 1970);
    EXPECT_EQ(world.month, 3);
    EXPECT_FLOAT_EQ(world.victoryStartA, 5000.0f);
    EXPECT_FLOAT_EQ(world.timeOfDay, 18000.0f);
    EXPECT_EQ(world.dayPhase, DAYPHASE_DAY);
    EXPECT_EQ(world.playSecondSide, 0);
    EXPECT_EQ(generator.sliderDragging, 0);
    for (const std::uint8_t flag : generator.highlight)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(world.freeTubesA, 0);
    // Kinds 0, 5, 14 and 15 are bought ammunition and are cleared; kind 6 keeps its 7.
    for (const int kind : {0, 5, 14, 15})
        EXPECT_EQ(world.artilleryAmmoA[static_cast<std::size_t>(kind)], 0) << kind;
    EXPECT_EQ(world.artilleryAmmoA[6], 7);  // not a purchase
    EXPECT_EQ(world.artilleryAmmoB[15], 0);
    EXPECT_EQ(world.obstacleStockB, (std::array<int, 4>{}));
    EXPECT_EQ(world.pillboxCountA, 0);
    // A poor ground slows every terrain that is neither water nor a building.
    const TerrainTypeTable& table = world.terrainTypes;
    for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
        if (!table.isWater[code] && !table.isBuilding[code]) {
            // Poor ground scales the second speed column by 0.7.
            EXPECT_FLOAT_EQ(table.effectiveSpeedFactor[code][1], table.speedFactor[code][1] * 0.7f) << code;
        }
    }
}

TEST_F(Generator, ThePressOnTheTimeBarSetsTheTimeOfDay)
{
    // The bar spans 384 px over a wrapping 24 hours, 225 s a pixel, with both ends at the bar's
    // midnight.
    const platform::Point bar = generator.layout.timeBar;
    const auto press = [&](int button, int x) {
        world.mouseX = x;
        world.mouseY = bar.y + 12;
        platform::InputEvent event;
        event.id = button;
        event.position = {x, bar.y + 12};
        generator.onTimeSliderClick(event);
    };
    // 72000, half way from 57600 to the day's end at 86400.
    const float midnight = 57600.0f + (86400.0f - 57600.0f) / 2.0f;
    for (const int x : {bar.x, bar.x + 384}) {
        press(platform::MOUSE_LEFT, x);
        EXPECT_EQ(generator.sliderDragging, 1);
        EXPECT_FLOAT_EQ(world.timeOfDay, midnight) << x;
        EXPECT_EQ(world.dayPhase, DAYPHASE_NIGHT);
    }
    // Half way along is noon of the bar's clock.
    press(platform::MOUSE_LEFT, bar.x + 192);
    // 192 px is 43200 s past 72000, which wraps to 28800.
    EXPECT_FLOAT_EQ(generator.timeOfDay, 43200.0f - 14400.0f);
    // Dragging beyond the end holds the time there; a right press only ends the drag.
    generator.setTimeOfDayFromSlider(bar.x + 1000);
    EXPECT_FLOAT_EQ(world.timeOfDay, midnight);
    // A right press ends the drag without moving the time.
    press(platform::MOUSE_RIGHT, bar.x + 100);
    EXPECT_EQ(generator.sliderDragging, 0);
    EXPECT_FLOAT_EQ(world.timeOfDay, midnight);
}

TEST_F(Generator, TheVisibilityPreviewFollowsTheLight)
{
    // The default start is daylight, and the default visibility gives 4000 there.
    EXPECT_EQ(visibilityPreviewRange(world), 4000);  // the default morning, clear
    world.visibility = VISIBILITY_LOW;
    EXPECT_EQ(visibilityPreviewRange(world), 400);
    world.visibility = VISIBILITY_MAX;
    setTimeOfDay(world, 60000.0f);
    // At 60000 maximum visibility falls to 600.
    EXPECT_EQ(visibilityPreviewRange(world), 600);
    setTimeOfDay(world, 3600.0f);  // half way through the dawn
    // Half way through the dawn the range is the mean of 600 and 4000: 2300.
    EXPECT_EQ(visibilityPreviewRange(world), 2300);
}

// The summary on the off-screen surface: a few pixels that only the right picture has.
class GeneratorPicture : public Generator {
protected:
    platform::Pixel at(int x, int y)
    {
        // Redraws before reading, so each read shows the settings changed just before.
        world.drawMenus();
        return world.gc.readPixel(x, y);
    }

    // Some pixel of the rectangle is near the colour (the text's antialiasing aside).
    bool hasColour(int x1, int y1, int x2, int y2, platform::Colorf colour)
    {
        world.drawMenus();
        // A channel matches when it lies within 3 of the colour scaled to 0..255.
        const auto near = [](std::uint8_t value, float wanted) { return std::abs(value - wanted * 255.0f) < 3.0f; };
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const platform::Pixel p = world.gc.readPixel(x, y);
                if (near(p.r, colour.r) && near(p.g, colour.g) && near(p.b, colour.b))
                    return true;
            }
        }
        return false;
    }

    // The generator screen must be current for drawMenus to draw the summary.
    void SetUp() override { world.screen = SCREEN_GENERATOR; }
};

TEST_F(GeneratorPicture, TheTimeBarShowsNightTwilightAndDay)
{
    const platform::Point bar = generator.layout.timeBar;
    const int y = bar.y + 12;
    // With the defaults the bar's midnight lies 64 px before dawn, and dawn lasts 32 px.
    EXPECT_EQ(at(bar.x + 60, y), (platform::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(bar.x + 70, y), (platform::Pixel{100, 100, 100, 255}));
    EXPECT_EQ(at(bar.x + 90, y), (platform::Pixel{100, 100, 100, 255}));
    EXPECT_EQ(at(bar.x + 100, y), (platform::Pixel{200, 200, 200, 255}));
    EXPECT_EQ(at(bar.x + 144, y), (platform::Pixel{220, 220, 220, 255}));  // 09:00, the battle's start
}

TEST_F(GeneratorPicture, AClampedCombatPowerOfTheOpponentIsRed)
{
    const int w = world.windowWidth / 2;
    const int h = world.windowHeight / 2;
    const platform::Colorf red = menuColour(255, 0, 0, 255);
    // The opponent's combat-power figure lies in this rectangle; with the defaults it holds no
    // red.
    EXPECT_FALSE(hasColour(w + 200, h + 150, w + 420, h + 168, red));
    world.mission = MISSION_DEFEND;
    generator.combatPowerA = 50000;
    // Defending against 50000 pushes the opponent's figure past its clamp, and the figure turns
    // red.
    EXPECT_TRUE(hasColour(w + 200, h + 150, w + 420, h + 168, red));
}

TEST_F(GeneratorPicture, TheFlagsOfBothSidesAreOutlinedInTheirColours)
{
    const platform::Point heading = generator.layout.generalHeading;
    const int y = heading.y - 48;
    // 1985: the United States Army (side A), the Soviet Army (side B), the Bundeswehr.
    EXPECT_TRUE(hasColour(heading.x, y - 1, heading.x + 46, y + 2, menuColour(0, 142, 224, 255)));
    EXPECT_TRUE(hasColour(heading.x + 46, y - 1, heading.x + 92, y + 2, menuColour(219, 43, 25, 255)));
    world.armyB = world.armyA;
    // With side B the same army as side A, the first place is outlined in orange.
    EXPECT_TRUE(hasColour(heading.x, y - 1, heading.x + 46, y + 2, menuColour(255, 128, 0, 255)));
    // An army after the first empty slot is not shown: nothing takes the second place.
    EXPECT_GT(at(heading.x + 46 + 3, y + 3).r, 200);  // the (test) flag of the second army
    // Emptying armies[2] leaves the second place unfilled, so it reads black.
    world.armies[2].reset();
    EXPECT_EQ(at(heading.x + 46 + 3, y + 3), (platform::Pixel{0, 0, 0, 255}));
}

}  // namespace
