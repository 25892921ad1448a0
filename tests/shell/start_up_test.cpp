// Tests of the start-up: the default sides and date from the eras document, a bad default date, and the stored sound switch.
#include "database/army.h"
#include "database/database_fixtures.h"
#include "database/era.h"
#include "menus/preferences.h"
#include "shell/game_modes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

// The eras document of a run: the default sides and date, and one era around the date.
void giveEras(World& world, const std::string& defaults)
{
    world.erasResources = document(
        defaults + section("1", eraFields().set("from", "1980,1").set("to", "1989,12").set("planeDelay", "90").xml()),
        "eras.xml");
    loadEras(world);
    world.armies[2] = std::make_unique<Army>("Blue");
    world.armies[3] = std::make_unique<Army>("Red");
}

TEST(StartUp, TheDefaultSidesAndDateComeFromTheErasDocument)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    giveEras(world, R"(<field name="defaultArmyA" value="2"/><field name="defaultArmyB" value="3"/>)"
                    R"(<field name="defaultDate" value="1985,6"/>)");
    world.prepareMainLoop();
    EXPECT_EQ(world.armyA, 2);
    EXPECT_EQ(world.armyB, 3);
    EXPECT_EQ(world.year, 1985);
    EXPECT_EQ(world.month, 6);
    EXPECT_FLOAT_EQ(world.planeDelay, 90.0f);
    EXPECT_EQ(world.mode, GAMEMODE_MENU);
}

TEST(StartUp, ADefaultDateWithoutAMonthEndsTheStart)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    giveEras(world, R"(<field name="defaultArmyA" value="2"/><field name="defaultArmyB" value="3"/>)"
                    R"(<field name="defaultDate" value="1985"/>)");
    EXPECT_EQ(fatalText([&] { world.prepareMainLoop(); }), missingData("defaultDate", "eras.xml"));
}

TEST(StartUp, TheStoredSoundSwitchMutesFromTheFirstFrame)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.soundOn = 0;
    writePreferences(world);
    world.fmodSystem.release();
    world.loadResources();

    FMOD::ChannelGroup master;
    ASSERT_EQ(world.fmodSystem.getMasterChannelGroup(&master), FMOD_OK);
    float volume = 1.0f;
    master.getVolume(&volume);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(world.viewportWidth, 800 - 144);
}

}  // namespace
