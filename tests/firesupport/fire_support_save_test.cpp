// Fire missions and shells in the saved battle: a mission saved while firing and its
// rounds in the air resume where they were; damaged records are refused.
#include "firesupport/artillery_shell.h"
#include "firesupport/fire_mission.h"
#include "platform/binary_io.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Serialises any record that has fields(BinaryWriter&), so a record can be compared byte for byte
// before saving and after resuming.
template <class Record>
std::vector<std::uint8_t> recordBytes(Record& record)
{
    platform::BinaryWriter out;
    record.fields(out);
    return out.bytes();
}

class FireSupportSave : public testing::Test {
protected:
    // A mission caught in its last volley: 3 rounds left out of 3 tubes x 2 volleys, with its
    // round clock halfway through a 0.1 s interval.
    FireMission& addFiringMission()
    {
        world.fireMissions.push_back(
            std::make_unique<FireMission>(3, 4, SIDE_A, 6, 5, 4, 3, ARTY_AMMO_HE, 2, FM_MODE_AT_MY_COMMAND));
        FireMission& mission = *world.fireMissions.back();
        mission.state = FM_STATE_FIRING;
        mission.selected = true;
        mission.roundsLeft = 3;  // the last volley
        mission.roundClock = 0.05f;
        mission.roundInterval = 0.1f;
        mission.adjustQuality = 1;
        return mission;
    }

    // battle must stay declared before world, since the reference binds to battle's world.
    SampleBattle battle;
    World& world = battle.world;
};

TEST_F(FireSupportSave, AMissionSavedWhileFiringResumes)
{
    battle.setUpNewBattle(16, 12);
    world.mode = GAMEMODE_BATTLE;
    world.artilleryAmmoA[ARTY_AMMO_HE] = 50;
    // The bytes are taken before the save, so the comparison after resuming covers every saved
    // field.
    const auto mission = recordBytes(addFiringMission());
    world.aiFireMissions.push_back(
        std::make_unique<FireMission>(2, 1, SIDE_B, 9, 9, 5, 5, ARTY_AMMO_DPICM, 1, FM_MODE_WHEN_READY));
    world.aiFireMissions.back()->state = FM_STATE_ADJUSTING;
    world.aiFireMissions.back()->adjustTimeLeft = 7.5f;
    const auto aiMission = recordBytes(*world.aiFireMissions.back());
    world.spawnArtilleryShell(3, 3, -1.0f, -1.0f, 12.5f, ARTY_AMMO_HE, SIDE_A, true, true);
    // A delay of 0 and 3.1 s of updates carry this DPICM shell into its burst, so a record from
    // mid-burst is saved as well.
    world.spawnArtilleryShell(8, 4, -1.0f, -1.0f, 0.0f, ARTY_AMMO_DPICM, SIDE_B, true, true);
    for (const float dt : {1.0f, 1.0f, 1.0f, 0.1f})
        world.artilleryShells.back()->update(dt, world);  // its burst has begun
    ASSERT_GT(world.artilleryShells.back()->submunitionCount, 0);
    std::vector<std::vector<std::uint8_t>> shells;
    for (auto& shell : world.artilleryShells)
        shells.push_back(recordBytes(*shell));

    ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
    EXPECT_EQ(world.mode, GAMEMODE_BATTLE);
    ASSERT_EQ(world.fireMissions.size(), 1u);
    ASSERT_EQ(world.aiFireMissions.size(), 1u);
    EXPECT_EQ(recordBytes(*world.fireMissions.front()), mission);
    EXPECT_EQ(recordBytes(*world.aiFireMissions.front()), aiMission);
    // The record bytes match even though the flag was true before saving, so selected is not among
    // the saved fields and comes back cleared.
    EXPECT_FALSE(world.fireMissions.front()->selected);
    ASSERT_EQ(world.artilleryShells.size(), shells.size());
    auto expected = shells.begin();
    for (auto& shell : world.artilleryShells)
        EXPECT_EQ(recordBytes(*shell), *expected++);

    // The mission fires its last three rounds, then waits for the volley pause.
    FireMission& resumed = *world.fireMissions.front();
    // Each update returns true while the mission goes on. Its 3 rounds cost 50 - 47 = 3 HE and add
    // three shells.
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(resumed.update(0.1f, world));
    EXPECT_EQ(resumed.roundsLeft, 0);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], 47);
    EXPECT_EQ(world.artilleryShells.size(), shells.size() + 3);
}

// A record that would divide by zero, index outside its table or loop without end stops
// the resume with the reason, as any damaged save does.
TEST_F(FireSupportSave, DamagedRecordsAreRefused)
{
    struct Case {
        const char* name;
        void (*damage)(World&);
        const char* reason;
    };
    // Each case damages exactly one field of an otherwise valid battle, and names the text the
    // refusal must contain.
    const Case cases[] = {
        {"no tubes", [](World& w) { w.fireMissions.back()->tubes = 0; }, "has tubes 0"},
        {"unknown kind", [](World& w) { w.fireMissions.back()->ammo = 6; }, "ammunition kind 6"},
        {"unknown mode", [](World& w) { w.fireMissions.back()->mode = 3; }, "mode 3"},
        {"target off the map", [](World& w) { w.fireMissions.back()->targetX = 16; }, "target column 16"},
        {"submunitions without a gap", [](World& w) { w.artilleryShells.back()->submunitionInterval = 0.0f; },
         "submunitions too fast"},
        {"no spread", [](World& w) { w.artilleryShells.back()->submunitionSpread = 0; }, "submunition spread 0"},
        {"unknown shell", [](World& w) { w.artilleryShells.back()->kind = 20; }, "kind 20"},
    };
    for (const Case& c : cases) {
        // A fresh 16-column battle for every case, so the target column 16 lies just off the map.
        battle.setUpNewBattle(16, 12);
        addFiringMission();
        world.spawnArtilleryShell(8, 4, -1.0f, -1.0f, 0.0f, ARTY_AMMO_DPICM, SIDE_B, true, true);
        c.damage(world);
        // saveBattle itself refuses the damaged state. leaveSavingUnchecked then writes it anyway,
        // so resumeSaved can be seen refusing it with its reason and returning to the menu.
        EXPECT_FALSE(world.saveBattle()) << c.name;
        battle.leaveSavingUnchecked();
        EXPECT_FALSE(battle.resumeSaved()) << c.name;
        EXPECT_NE(world.menuNotice.find(c.reason), std::string::npos) << c.name << ": " << world.menuNotice;
        EXPECT_EQ(world.mode, GAMEMODE_MENU) << c.name;
    }
}

}  // namespace
