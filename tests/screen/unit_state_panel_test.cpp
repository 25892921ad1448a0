// Tests of the state panel's texts and warning colours for the selected unit.

#include "database/weapon_type.h"
#include "platform/clock.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "shell/game_modes.h"
#include "simulation/unit_battle.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Colorf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kOrange{1.0f, 127.0f / 255.0f, 0.0f, 1.0f};
// Red on the panel's dark box is the HUD's lighter red.
constexpr platform::Colorf kRed = kHudRed;
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kLightGrey{191.0f / 255.0f, 191.0f / 255.0f, 191.0f / 255.0f, 1.0f};

// Compares red, green and blue only. Alpha is never checked.
void expectColour(platform::Colorf actual, platform::Colorf expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
}

class StatePanel : public UnitBattle {
protected:
    // The GUI buttons are built before any test, because the pause test checks the "Specs"
    // button's visibility.
    StatePanel() { world.buildGuiButtons(); }

    // Moves the scripted clock on first and only then runs one world update, so that update sees
    // the new time.
    void frame(std::uint64_t milliseconds)
    {
        clockMs += milliseconds;
        world.update();
    }

    std::uint64_t clockMs = 1000;
    // Reads clockMs on each call. Time therefore moves only through frame(), and the clock lambda
    // depends on clockMs being declared before it.
    platform::ScopedClockSource clock{[this] { return clockMs; }};
};

TEST_F(StatePanel, WeaponLinesCountTheRoundsOfEachArmedSlot)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    ASSERT_TRUE(tank.weapons[0] && tank.weapons[1] && tank.weapons[2]);
    // The first slot's rounds add up to 20 + 15 + 5 = 40, which is shown as "(40)".
    tank.ammoCount[0] = {20, 15, 5, 0, 0};
    tank.weaponCount[1] = 0;  // lost
    tank.emplaceTimer[2] = 4.0f;
    world.updateUnitStatePanel(tank);

    EXPECT_EQ(world.panelWeaponLines[0], "- " + tank.weapons[0]->name + " (40)");
    EXPECT_EQ(world.panelWeaponLines[1], "") << "a slot whose weapons are all lost";
    // A slot whose emplace timer is still above zero ends its line with " E".
    EXPECT_EQ(world.panelWeaponLines[2].substr(world.panelWeaponLines[2].size() - 2), " E") << "still emplacing";
    for (std::size_t slot = 3; slot < 6; ++slot)
        EXPECT_EQ(world.panelWeaponLines[slot], "") << "slot " << slot << " has no weapon";
    EXPECT_EQ(world.statePanelShown, 1);
    EXPECT_EQ(world.panelStateLine, "State: Ready");
}

TEST_F(StatePanel, SuppressionAndFatigueWarnAtTheirThresholds)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    struct Case {
        float value;
        bool buttoned;
        const char* suppressionLine;
        platform::Colorf suppressionColour;
        platform::Colorf fatigueColour;
    };
    // One value drives both suppression and fatigue. Anything above 0 turns yellow, 25 turns
    // orange, and 50 turns red. At 0, a buttoned-up tank is light grey and gets the "(B.Up)"
    // suffix. At 25, orange wins over the grey, while the suffix stays. Fatigue's colour never
    // depends on being buttoned up.
    const Case cases[] = {
        {0.0f, false, "Suppression: 0%", kWhite, kWhite},
        {0.0f, true, "Suppression: 0% (B.Up)", kLightGrey, kWhite},
        {0.5f, false, "Suppression: 0%", kYellow, kYellow},
        {24.99f, false, "Suppression: 25%", kYellow, kYellow},
        {25.0f, true, "Suppression: 25% (B.Up)", kOrange, kOrange},
        {49.9f, false, "Suppression: 49%", kOrange, kOrange},
        {50.0f, false, "Suppression: 50%", kRed, kRed},
        {100.0f, false, "Suppression: 100%", kRed, kRed},
    };
    for (const Case& c : cases) {
        tank.suppression = c.value;
        tank.fatigue = c.value;
        tank.buttonedUp = c.buttoned;
        world.updateUnitStatePanel(tank);
        const std::string what = std::to_string(c.value) + (c.buttoned ? " buttoned up" : "");
        EXPECT_EQ(world.panelSuppressionLine, c.suppressionLine) << what;
        expectColour(world.panelSuppressionColor, c.suppressionColour, "suppression " + what);
        expectColour(world.panelFatigueColor, c.fatigueColour, "fatigue " + what);
    }
}

TEST_F(StatePanel, DamageCasualtiesAndTheOtherLines)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    struct DamageCase {
        int state;
        const char* line;
        platform::Colorf colour;
    };
    for (const DamageCase& c : {DamageCase{DAMAGE_NONE, "Damage: -", kWhite},
                                DamageCase{DAMAGE_LIGHT, "Damage: Light", kYellow},
                                DamageCase{DAMAGE_HEAVY, "Damage: Heavy", kRed}}) {
        tank.damageState = c.state;
        world.updateUnitStatePanel(tank);
        EXPECT_EQ(world.panelDamageLine, c.line);
        expectColour(world.panelDamageColor, c.colour, c.line);
    }

    // A soft range of 0 reads "MAX" and a negative hard range reads "EFF", which gives the line
    // "R: MAX/EFF".
    tank.engagementRangeSoft = 0.0f;
    tank.engagementRangeHard = -2.0f;
    tank.pathType = PATH_COVERED;
    tank.rateOfFire = ROF_SLOW;
    tank.nbcState = 2;
    tank.smokeGeneratorOn = 1;
    world.updateUnitStatePanel(tank);
    EXPECT_EQ(world.panelRangeLine, "R: MAX/EFF");
    EXPECT_EQ(world.panelPathLine, "Path: Covered");
    EXPECT_EQ(world.panelRofLine, "ROF: Slow");
    EXPECT_EQ(world.panelNbcLine, "NBC: Contaminated");
    expectColour(world.panelNbcColor, kRed, "contaminated");
    EXPECT_EQ(world.panelSmokeLine, "Smoke: On");
    // A soft range of 250.7 is shown as 250m, with the fraction dropped.
    tank.engagementRangeSoft = 250.7f;
    tank.engagementRangeHard = 1000.0f;
    world.updateUnitStatePanel(tank);
    EXPECT_EQ(world.panelRangeLine, "R: 250m/1000m");

    // A team shows casualties on the damage line instead of a damage state. The count is menStart
    // - men: 0 is white and 3 is orange.
    Unit& squad = addUnit(kRifleSquad, SIDE_A, 7, 7);
    world.updateUnitStatePanel(squad);
    EXPECT_EQ(world.panelDamageLine, "Casualties: 0");
    expectColour(world.panelDamageColor, kWhite, "no casualties");
    squad.men = static_cast<std::int16_t>(squad.menStart - 3);
    world.updateUnitStatePanel(squad);
    EXPECT_EQ(world.panelDamageLine, "Casualties: 3");
    expectColour(world.panelDamageColor, kOrange, "casualties");
}

TEST_F(StatePanel, PassengersAboardDismountedOrNone)
{
    Unit& carrier = addUnit(kCarrier, SIDE_A, 5, 5);
    Unit& squad = addUnit(kRifleSquad, SIDE_A, 6, 5);
    // The "%1" is kept in the name to show the passenger's name is printed as it stands, with
    // nothing substituted into it.
    squad.name = "1st Squad %1";
    world.updateUnitStatePanel(carrier);
    EXPECT_EQ(world.panelPassengersLine, "Passengers: -");

    // The squad is set as the carrier's mount target before it embarks. When carriedPassenger is
    // later cleared, that link is what makes the line read "Dismounted" instead of "-".
    carrier.mountTarget = &squad;
    world.embarkPassenger(carrier, squad);
    world.updateUnitStatePanel(carrier);
    EXPECT_EQ(world.panelPassengersLine, "Passengers: 1st Squad %1");

    carrier.carriedPassenger = nullptr;
    world.updateUnitStatePanel(carrier);
    EXPECT_EQ(world.panelPassengersLine, "Passengers: Dismounted") << "its team is assigned but not aboard";
}

// With several units selected the panel shows the first of side A in the units' order;
// with none it is gone.
TEST_F(StatePanel, TheFirstSelectedUnitOfSideAIsShown)
{
    Unit& enemy = addUnit(kTank, SIDE_B, 1, 1);
    Unit& first = addUnit(kTank, SIDE_A, 3, 3);
    Unit& second = addUnit(kRifleSquad, SIDE_A, 5, 5);
    first.name = "Alpha";
    second.name = "Bravo";
    // A side B unit is marked selected directly, so the panel is seen to skip it by side.
    enemy.selected = 1;  // never by the player; the panel passes it over all the same
    // "Bravo" is selected before "Alpha", yet "Alpha" is shown: the units' order decides, and the
    // order of selection does not.
    second.setSelected(world);
    first.setSelected(world);
    // The panel follows the selection only through world.update, so each check needs a frame
    // first.
    frame(20);
    EXPECT_EQ(world.statePanelShown, 1);
    EXPECT_EQ(world.panelUnitName, "Alpha");

    first.clearSelected(world);
    frame(20);
    EXPECT_EQ(world.panelUnitName, "Bravo");

    second.clearSelected(world);
    frame(20);
    EXPECT_EQ(world.statePanelShown, 0);
}

// Pausing the battle freezes it, not the HUD: the selected unit's panel and its "Specs"
// stay, and a unit chosen during the pause is shown.
TEST_F(StatePanel, APausedBattleKeepsShowingTheSelectedUnit)
{
    Unit& first = addUnit(kTank, SIDE_A, 3, 3);
    Unit& second = addUnit(kRifleSquad, SIDE_A, 5, 5);
    first.name = "Alpha";
    second.name = "Bravo";
    first.setSelected(world);
    frame(20);
    // Pausing comes one frame after the panel first showed "Alpha", so the paused frame must keep
    // it there, not bring it up.
    world.paused = 1;
    frame(20);
    EXPECT_EQ(world.statePanelShown, 1);
    EXPECT_EQ(world.panelUnitName, "Alpha");
    EXPECT_TRUE(isShown(world.specsButton));

    first.clearSelected(world);
    second.setSelected(world);
    frame(20);
    EXPECT_EQ(world.panelUnitName, "Bravo");
}

// The link to an HQ is looked up when the panel's timer has run out, which the running
// battle counts down by game time and a new selection resets.
TEST_F(StatePanel, TheHqLineIsLookedUpAgainOnlyWhenItsTimerRunsOut)
{
    Unit& hq = addUnit(kTank, SIDE_A, 2, 2);
    hq.commandRadius = 500.0f;
    hq.hasRadio = 1;
    Unit& alone = addUnit(kTank, SIDE_A, 19, 19);
    // An HQ with a command radius and a radio reads 100% in green. The lookup sets the timer to 3
    // s.
    world.updateUnitStatePanel(hq);
    EXPECT_EQ(world.panelHqLine, "HQ: 100%");
    expectColour(world.panelHqColor, kGreen, "an HQ");
    EXPECT_FLOAT_EQ(world.hqLineTimer, 3.0f);

    world.updateUnitStatePanel(alone);
    EXPECT_EQ(world.panelHqLine, "HQ: 100%") << "not looked up while the timer runs";

    // Zeroing the timer by hand forces the next panel update to look the link up again.
    world.hqLineTimer = 0.0f;
    alone.hasRadio = 0;  // out of the HQ's sight and without a radio
    world.updateUnitStatePanel(alone);
    EXPECT_EQ(world.panelHqLine, "HQ: 0%");
    expectColour(world.panelHqColor, kRed, "cut off");

    // The battle counts the timer down by game time and holds it at 0.
    world.hqLineTimer = 0.1f;
    // 20 frames of 20 ms is 0.4 s of game time, far more than the 0.1 s left. The timer stops at 0
    // and does not go negative.
    for (int i = 0; i < 20; ++i)
        frame(20);
    EXPECT_EQ(world.hqLineTimer, 0.0f) << "the selection is empty: nothing looks up the line";

    world.hqLineTimer = 3.0f;
    world.paused = 1;
    frame(20);
    EXPECT_FLOAT_EQ(world.hqLineTimer, 3.0f) << "not while paused";
    world.paused = 0;

    // Selecting a unit zeroes the timer in the first frame. The lookup itself, which sets the
    // timer back to 3 s, happens in the frame after.
    hq.setSelected(world);
    frame(20);
    EXPECT_EQ(world.hqLineTimer, 0.0f) << "a new selection has its line looked up in the next frame";
    frame(20);
    EXPECT_EQ(world.panelHqLine, "HQ: 100%");
    EXPECT_FLOAT_EQ(world.hqLineTimer, 3.0f);
}

// Only the running battle counts the HQ line's timer down: while deploying, with time
// stopped or paused the selected unit keeps the line of its selection, however its link
// changes, until the battle runs for 3 s.
TEST_F(StatePanel, TheHqLineTimerStandsStillUnlessTheBattleRuns)
{
    struct Case {
        const char* what;
        int mode;
        std::uint8_t timeStopped;
        std::uint8_t paused;
    };
    const Case cases[] = {
        {"deploying", GAMEMODE_DEPLOYMENT, 0, 0},
        {"time stopped", GAMEMODE_BATTLE, 1, 0},
        {"paused", GAMEMODE_BATTLE, 0, 1},
    };
    Unit& hq = addUnit(kTank, SIDE_A, 2, 2);
    for (const Case& c : cases) {
        world.mode = c.mode;
        world.timeStopped = c.timeStopped;
        world.paused = c.paused;
        hq.commandRadius = 500.0f;
        hq.hasRadio = 1;
        hq.setSelected(world);
        // Two frames are needed: the first zeroes the timer for the new selection, and the second
        // looks the line up.
        frame(20);
        frame(20);
        ASSERT_EQ(world.panelHqLine, "HQ: 100%") << c.what << ": the new selection's line";
        ASSERT_FLOAT_EQ(world.hqLineTimer, 3.0f) << c.what;

        hq.hasRadio = 0;
        // Taking away both the radius and the radio means a fresh lookup would read 0%. Keeping
        // 100% therefore proves no lookup ran.
        hq.commandRadius = 0.0f;  // no longer an HQ, and no radio: cut off
        // 20 frames of 200 ms is 4 s, which is past the 3 s timer, yet the timer must not move in
        // this mode.
        for (int i = 0; i < 20; ++i)
            frame(200);
        EXPECT_FLOAT_EQ(world.hqLineTimer, 3.0f) << c.what;
        EXPECT_EQ(world.panelHqLine, "HQ: 100%") << c.what << ": not looked up again";

        world.mode = GAMEMODE_BATTLE;
        world.timeStopped = 0;
        world.paused = 0;
        // The same 4 s with the battle running exhausts the 3 s timer, so the line is looked up
        // again and reads 0%.
        for (int i = 0; i < 20; ++i)
            frame(200);
        EXPECT_EQ(world.panelHqLine, "HQ: 0%") << c.what << ": the running battle looks it up again";
        // The unit is deselected for a frame so that the next case's setSelected counts as a new
        // selection.
        hq.clearSelected(world);
        frame(20);
    }
}

}  // namespace
