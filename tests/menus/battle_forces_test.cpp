// The battle's forces from the rosters: the computer's tank and infantry mix, bought
// pillboxes on the map, the rosters emptied.

#include "database/army.h"
#include "database/database_words.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "menus/default_scenario.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/combat_battle.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSovietTankCompany = 65;
constexpr int kSovietRifleCompany = 75;
constexpr int kSovietAntitank = 94;

class BattleForces : public testing::Test {
protected:
    void SetUp() override
    {
        layOpenBattle(world, GAMEMODE_DEPLOYMENT);
        world.computerOpponent = 1;
    }

    void buy(int templateId) { addToRoster(world.rosterB, std::make_unique<RosterFormation>(world, templateId, SIDE_B)); }

    std::vector<int> placedTypes() const
    {
        std::vector<int> types;
        for (const auto& formation : world.formations)
            types.push_back(formation->groupType);
        return types;
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

}  // namespace

// Three tank companies and one of motor rifles come mixed 75 : 25 while both kinds last;
// a first draw of 80 puts the infantry first, of 10 a tank company; the anti-tank
// section follows them by the list.
TEST_F(BattleForces, TheComputersTanksAndInfantryComeMixed)
{
    for (const int draw : {80, 10}) {
        HeadlessWorld fresh;
        World& w = *fresh.world;
        layOpenBattle(w, GAMEMODE_DEPLOYMENT);
        w.computerOpponent = 1;
        for (const int templateId : {kSovietTankCompany, kSovietAntitank, kSovietTankCompany, kSovietRifleCompany,
                                     kSovietTankCompany})
            addToRoster(w.rosterB, std::make_unique<RosterFormation>(w, templateId, SIDE_B));
        platform::srand(seedWithFirstDraw(100, draw));
        w.setupBattleForces();
        std::vector<int> types;
        for (const auto& formation : w.formations)
            types.push_back(formation->groupType);
        ASSERT_EQ(types.size(), 5u);
        EXPECT_EQ(types.front(), draw >= 75 ? GROUPTYPE_INF_MECH : GROUPTYPE_TANK) << draw;
        EXPECT_EQ(std::count(types.begin(), types.begin() + 4, GROUPTYPE_TANK), 3);
        EXPECT_EQ(types.back(), GROUPTYPE_AT_MOBILE);
        for (const auto& slot : w.rosterB)
            EXPECT_FALSE(slot) << "every company placed has left the roster";
    }
}

TEST_F(BattleForces, WithoutTheComputerSideBTakesThePlayersOrder)
{
    world.computerOpponent = 0;
    for (const int templateId : {kSovietTankCompany, kSovietRifleCompany, kSovietTankCompany})
        buy(templateId);
    world.setupBattleForces();
    EXPECT_EQ(placedTypes(), (std::vector<int>{GROUPTYPE_INF_MECH, GROUPTYPE_TANK, GROUPTYPE_TANK}));
}

// Bought MG pillboxes stand on the map with the battle's forces: units of the army's
// pillbox type, counted with their side, in no formation.
TEST(BattleForcePillboxes, BoughtPillboxesAppearInTheBattle)
{
    SampleBattle battle;
    World& world = battle.world;
    world.mapWidth = 96;
    world.mapHeight = 64;
    ASSERT_EQ(prepareDefaultScenario(world), "");
    world.pillboxCountA = 2;
    world.pillboxCountB = 1;
    world.mode = GAMEMODE_DEPLOYMENT;
    ASSERT_TRUE(world.setUpBattle());
    int pillboxesA = 0;
    int pillboxesB = 0;
    int unitsA = 0;
    for (const auto& unit : world.units) {
        unitsA += unit->ownerIsSideA ? 1 : 0;
        if (!unit->isFortification || unit->formation)
            continue;
        EXPECT_EQ(unit->formationId, -1);
        EXPECT_NE(unit->cellX, -1);
        (unit->ownerIsSideA ? pillboxesA : pillboxesB) += 1;
    }
    EXPECT_EQ(pillboxesA, 2);
    EXPECT_EQ(pillboxesB, 1);
    EXPECT_EQ(world.unitCountA, unitsA);
}

// An army that names no pillbox type at the date fields none, whatever was bought.
TEST_F(BattleForces, NoPillboxTypeNoPillboxes)
{
    for (auto& period : world.armies[static_cast<std::size_t>(world.armyB)]->periods)
        period.MGPillboxUnitID = 0;
    world.pillboxCountB = 3;
    world.setupBattleForces();
    EXPECT_TRUE(world.units.empty());
}
