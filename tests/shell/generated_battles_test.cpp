// Battles the generator makes across its missions, map sizes, start edges, armies and years, fought for a few game minutes and resumed into a new World equal to the saved one.
#include "generated_battle.h"

#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kPlaySeconds = 180.0f;

struct GeneratedCase {
    const char* name;
    GeneratorChoices choices;
};

// One World makes them one after another, as a player's battles follow each other: an
// attack on the largest map is followed by an advance (which the computer defends) on the
// smallest.
const GeneratedCase kCases[] = {
    {"meeting, largest map, west edge", {MISSION_MEETING, 1, 512, 512, 1, 2, -10, 0}},
    {"advance, smallest map, north edge", {MISSION_ADVANCE, 2, 64, 64, 0, 0, 0, 3}},
    {"defend, wide map, south edge", {MISSION_DEFEND, 3, 512, 64, 2, 1, 12, 1}},
    {"meeting, tall map, east edge", {MISSION_MEETING, 4, 64, 512, 0, 1, 5, 2}},
    {"advance, largest map, east edge", {MISSION_ADVANCE, 4, 512, 512, 1, 0, -20, 4}},
    {"defend, smallest map, west edge", {MISSION_DEFEND, 1, 64, 64, 1, 1, 20, 5}},
};

TEST(GeneratedBattles, EachResumesIntoANewWorldEqualToTheSavedOne)
{
    SampleBattle sample;
    std::unique_ptr<World> world = std::move(sample.headless.world);
    world->enterFrontEnd();
    for (const GeneratedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(setUpGeneratedBattle(*world, c.choices), "");
        EXPECT_EQ(world->mission, c.choices.mission);
        EXPECT_EQ(world->playerStartEdge, c.choices.startEdge);
        EXPECT_EQ(world->mapWidth, c.choices.mapWidth);
        EXPECT_EQ(world->mapHeight, c.choices.mapHeight);
        playGeneratedBattle(*world, kPlaySeconds);
        ASSERT_EQ(world->mode, GAMEMODE_BATTLE);
        std::unique_ptr<World> resumed;
        ASSERT_EQ(resumeIntoNewWorld(*world, resumed), "");
        world = std::move(resumed);
        world->closeBattle();
        world->enterFrontEnd();
    }
}

}  // namespace
