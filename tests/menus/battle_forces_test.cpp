// The battle's forces from the rosters: the computer's tank and infantry mix, bought
// pillboxes on the map, the rosters emptied; a listed scenario's map size and artillery.

#include "database/army.h"
#include "database/database_words.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "menus/default_scenario.h"
#include "menus/scenario_list.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/combat_battle.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "support/temp_dir.h"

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

// A company that finds no free cell in its zone stays out of the battle whole, with a line
// in the log, and the cells its first units took are free again; the next one that fits
// takes the field.
TEST_F(BattleForces, ACompanyWithNoRoomToDeployIsLeftOut)
{
    const auto& zone = world.zoneB;
    for (int column = zone[0]; column < zone[2]; ++column) {
        for (int row = zone[1]; row < zone[3]; ++row) {
            world.blockedB[column][row] = 1;
            world.occupiedB[column][row] = 1;
        }
    }
    const std::array<int, 2> open[] = {{zone[0], zone[1]}, {zone[0] + 1, zone[1]}};
    for (const auto& [column, row] : open) {
        world.blockedB[column][row] = 0;
        world.occupiedB[column][row] = 0;
    }
    world.computerOpponent = 0;
    buy(kSovietTankCompany);
    world.setupBattleForces();
    EXPECT_TRUE(world.formations.empty());
    EXPECT_TRUE(world.units.empty());
    EXPECT_EQ(world.unitCountB, 0);
    EXPECT_EQ(world.lastId, 0) << "the ids of its first units are given back";
    for (const auto& [column, row] : open) {
        EXPECT_EQ(world.blockedB[column][row], 0);
        EXPECT_EQ(world.cells[row][column].occupant, nullptr);
    }
    EXPECT_NE(world.shortLog[0].text.find("No room to deploy an enemy formation"), std::string::npos)
        << world.shortLog[0].text;
    EXPECT_FALSE(world.rosterB[0]) << "it left the roster all the same";

    for (int column = zone[0]; column < zone[2]; ++column) {
        for (int row = zone[1]; row < zone[3]; ++row) {
            world.blockedB[column][row] = 0;
            world.occupiedB[column][row] = 0;
        }
    }
    buy(kSovietAntitank);
    world.setupBattleForces();
    ASSERT_EQ(world.formations.size(), 1u);
    EXPECT_EQ(world.formations[0]->groupType, GROUPTYPE_AT_MOBILE);
    EXPECT_EQ(world.unitCountB, static_cast<int>(world.units.size()));
    // Every id up to the last one names a unit, so the slow-tick rota never waits on a gap.
    for (std::size_t i = 0; i < world.units.size(); ++i)
        EXPECT_EQ(world.units[i]->id, static_cast<int>(i) + 1);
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

// A bought pillbox that finds no free cell in its zone stays out of the battle, with the
// log line a formation gets: side A's by its type, side B's only as an enemy pillbox.
TEST_F(BattleForces, APillboxWithNoRoomToDeployIsLeftOutWithALine)
{
    struct Case {
        int side;
        const char* line;
    };
    for (const Case c : {Case{SIDE_A, "No room to deploy Concrete MG pillbox: it stays out of the battle"},
                         Case{SIDE_B, "No room to deploy an enemy pillbox: it stays out of the battle"}}) {
        SCOPED_TRACE(c.line);
        HeadlessWorld fresh;
        World& w = *fresh.world;
        layOpenBattle(w, GAMEMODE_DEPLOYMENT);
        const bool sideA = c.side == SIDE_A;
        const auto& zone = sideA ? w.zoneA : w.zoneB;
        for (int column = zone[0]; column < zone[2]; ++column) {
            for (int row = zone[1]; row < zone[3]; ++row)
                (sideA ? w.blockedA : w.blockedB)[column][row] = 1;
        }
        (sideA ? w.pillboxCountA : w.pillboxCountB) = 2;
        w.setupBattleForces();
        EXPECT_TRUE(w.units.empty());
        EXPECT_EQ(w.unitCountA + w.unitCountB, 0);
        EXPECT_EQ(w.lastId, 0) << "no unit id is spent";
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(w.shortLog[i].text.ends_with(c.line)) << w.shortLog[i].text;
    }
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

namespace {

std::unique_ptr<ScenarioEntry> listedScenario(const std::string& mapPath)
{
    auto entry = std::make_unique<ScenarioEntry>();
    entry->mapPath = mapPath;
    entry->name = "Crossing";
    entry->firstSide.tubes = 6;
    entry->firstSide.ammunition[0] = 120;
    entry->firstSide.ammunition[13] = -5;
    entry->firstSide.extra = 7;
    entry->secondSide.tubes = 2;
    entry->secondSide.ammunition[1] = 30;
    entry->secondSide.extra = 3;
    return entry;
}

// Two little-endian int32 and then some cells.
std::string mapHeader(std::int32_t width, std::int32_t height)
{
    std::string bytes;
    for (const std::int32_t value : {width, height})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xff));
    return bytes + std::string(12, '\0');
}

}  // namespace

// Played from its second side, the scenario's second side's artillery is side A's; a
// negative count arrives as none; the reference points bought stay; the computer's
// formation tables start empty.
TEST_F(BattleForces, AListedScenariosArtilleryGoesToTheSidesPlayed)
{
    const auto entry = listedScenario("unused");
    world.artilleryAmmoA[14] = 4;
    world.artilleryAmmoB[15] = 2;
    world.aiFormationSizes[3] = 9;
    world.playSecondSide = 1;
    world.clearForceTables(*entry);
    EXPECT_EQ(world.freeTubesA, 2);
    EXPECT_EQ(world.artilleryAmmoA[1], 30);
    EXPECT_EQ(world.artilleryAmmoA[0], 0);
    EXPECT_EQ(world.artilleryExtraA, 3);
    EXPECT_EQ(world.freeTubesB, 6);
    EXPECT_EQ(world.artilleryAmmoB[0], 120);
    EXPECT_EQ(world.artilleryAmmoB[13], 0);
    EXPECT_EQ(world.artilleryExtraB, 7);
    EXPECT_EQ(world.artilleryAmmoA[14], 4);
    EXPECT_EQ(world.artilleryAmmoB[15], 2);
    EXPECT_EQ(world.aiFormationSizes[3], 0);

    world.loadScenarioArtillery(*entry, false);
    EXPECT_EQ(world.freeTubesA, 6);
    EXPECT_EQ(world.freeTubesB, 2);
}

// A listed scenario is built at the size its map file names, with its artillery, and the
// entry is released once the battle stands.
TEST(ListedScenario, IsBuiltAtItsMapSizeAndReleased)
{
    SampleBattle battle;
    World& world = battle.world;
    TempDir folder;
    ASSERT_EQ(prepareDefaultScenario(world), "");
    world.selectedScenario = listedScenario(folder.write("crossing.map", mapHeader(80, 72)));
    world.mode = GAMEMODE_DEPLOYMENT;
    ASSERT_TRUE(world.setUpBattle()) << world.menuNotice;
    EXPECT_EQ(world.mapWidth, 80);
    EXPECT_EQ(world.mapHeight, 72);
    EXPECT_EQ(world.freeTubesA, 6);
    EXPECT_EQ(world.artilleryExtraB, 3);
    EXPECT_FALSE(world.selectedScenario);
    EXPECT_FALSE(world.units.empty());
}

// A map file that cannot give a size leads back to the main menu, which says why; the
// program goes on.
TEST(ListedScenario, AnUnreadableMapFileLeadsBackToTheMenu)
{
    const struct {
        const char* what;
        std::string content;  // none: the file is missing
        bool present;
    } cases[] = {
        {"missing", "", false},
        {"shorter than its header", std::string("\x50\0\0\0", 4), true},
        {"an empty map", mapHeader(0, 72), true},
        {"a negative size", mapHeader(80, -1), true},
        {"a huge map", mapHeader(1 << 20, 1 << 20), true},
    };
    for (const auto& c : cases) {
        SampleBattle battle;
        World& world = battle.world;
        TempDir folder;
        ASSERT_EQ(prepareDefaultScenario(world), "");
        const std::string path = c.present ? folder.write("broken.map", c.content) : folder.file("none.map");
        world.selectedScenario = listedScenario(path);
        world.mode = GAMEMODE_DEPLOYMENT;
        EXPECT_FALSE(world.setUpBattle()) << c.what;
        EXPECT_EQ(world.mode, GAMEMODE_MENU) << c.what;
        EXPECT_NE(world.menuNotice.find(path), std::string::npos) << c.what << ": " << world.menuNotice;
        EXPECT_FALSE(world.selectedScenario) << c.what;
    }
}
