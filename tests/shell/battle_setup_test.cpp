// The battle set-up: its steps in order, the mini-map, who starts aboard, where the player's formations stand at the start, and the computer's reference points.

#include "database/database_words.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "generated_battle.h"
#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/display_fixtures.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "support/temp_dir.h"
#include "terrain/map_grid.h"
#include "terrainsets/terrain_set_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Without a window the progress lines go to the console, in the order of the steps.
TEST(BattleSetUp, ANewBattleAnnouncesItsStepsInOrder)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    std::filesystem::create_directory_symlink(sourceDir() + "/data/map", dir.file("data/map"));
    writePng(dir.file("piece.png"), {8, 2}, platform::Colorf::white());
    std::string xml = "<resources>\n";
    for (const std::string& id : allTerrainSpriteIds())
        xml += "  <sprite name=\"" + id + "\" file=\"piece.png\" frame_width=\"2\" frame_height=\"2\"/>\n";
    dir.enter();
    const auto window = offscreenWindow(64, 64);
    World world;
    world.gc = window->getGC();
    world.resources = platform::ResourceDocument(dir.write("resources.xml", xml + "</resources>\n"));
    world.chosenMap = {"data/map/height/rhonau_valley.bmp", "data/map/terrain/rhonau_valley.bmp", 100, 100};
    world.mapWidth = 32;
    world.mapHeight = 24;
    world.mission = MISSION_MEETING;
    world.mode = GAMEMODE_DEPLOYMENT;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(world.setUpBattle());
    EXPECT_EQ(lines(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{"Generating scenario...", "Loading map...", "Weather...", "Objectives...",
                                        "Loading terrain graphics...", "Lightning and shading...", "Loading units...",
                                        "AI planning...", "Generating map images...", "..."}));
    EXPECT_EQ(world.cells.outerCount(), 24);
    EXPECT_EQ(world.objectives.size(), static_cast<std::size_t>(world.objectiveCount));
    EXPECT_TRUE(world.shortLog[0].text.ends_with("MEETING ENGAGEMENT: Capture and hold the objective locations"));
    EXPECT_EQ(world.resumeBattle, 0);
}

TEST(BattleSetUp, TheMiniMapIsCentredInItsSquare)
{
    struct Case {
        int width;
        int height;
        int x;
        int y;
    };
    for (const Case c : {Case{128, 128, 886, 588}, Case{256, 128, 886, 621}, Case{128, 256, 919, 588}}) {
        World world;
        world.windowWidth = 1024;
        world.windowHeight = 768;
        world.viewportWidth = 880;
        world.mapWidth = c.width;
        world.mapHeight = c.height;
        world.resumeBattle = 1;
        testing::internal::CaptureStdout();
        world.startBattleScreen();
        testing::internal::GetCapturedStdout();
        EXPECT_FLOAT_EQ(world.miniMapScale, 132.0f / static_cast<float>(std::max(c.width, c.height)));
        EXPECT_EQ(world.miniMapX, c.x) << c.width << " x " << c.height;
        EXPECT_EQ(world.miniMapY, c.y) << c.width << " x " << c.height;
    }
}

// Each side's teams as the set-up left them beside their transports, counted by whether
// their formation is mechanised recon.
struct Boarding {
    int paired = 0;  // teams a transport was given
    int aboard = 0;  // of those, the teams inside it
};

struct SideBoarding {
    Boarding ordinary;
    Boarding recon;
};

SideBoarding boardingOf(const World& world, int side)
{
    SideBoarding result;
    for (const auto& formation : world.formations) {
        if (formation->side != side)
            continue;
        Boarding& count = formation->groupType == GROUPTYPE_RECON_MECH ? result.recon : result.ordinary;
        for (const Unit* transport : formation->members) {
            if (!transport || !transport->isTransport || !transport->mountTarget)
                continue;
            ++count.paired;
            if (transport->carriedPassenger == transport->mountTarget && transport->mountTarget->side == side + 1)
                ++count.aboard;
        }
    }
    return result;
}

// Whether the template's members hold a transport and a team for it.
bool carriesTeams(const World& world, const FormationTemplate& formation)
{
    const auto holds = [&](bool UnitType::*kind) {
        return std::any_of(formation.unitTypes.begin(), formation.unitTypes.end(), [&](int id) {
            const UnitType* type = id != 0 ? unitTypeOf(world, id) : nullptr;
            return type && type->*kind;
        });
    };
    return holds(&UnitType::isTransport) && holds(&UnitType::isPassenger);
}

// The database's recon patrols are vehicles alone, so the purchase never fields a recon
// team beside its transport. The side's roster gets a mechanised recon formation of its own
// carriers and teams: the template of the first formation it bought that carries teams,
// listed under mechanised recon in a free slot of the database, taken into the roster as
// the purchase hands a bought formation over.
void addReconWithTeams(World& world, Roster& roster, int side)
{
    const auto bought = std::find_if(roster.begin(), roster.end(), [&](const auto& entry) {
        return entry && carriesTeams(world, *world.formationTemplates[static_cast<std::size_t>(entry->templateId)]);
    });
    ASSERT_NE(bought, roster.end()) << "side " << side << " bought no formation with teams";
    const auto free = std::find(world.formationTemplates.begin() + 1, world.formationTemplates.end(), nullptr);
    ASSERT_NE(free, world.formationTemplates.end());
    auto recon = std::make_unique<FormationTemplate>(
        *world.formationTemplates[static_cast<std::size_t>((*bought)->templateId)]);
    recon->name = "Mechanised scouts";
    recon->sprite = "formation_recon_mech";
    recon->type = GROUPTYPE_RECON_MECH;
    *free = std::move(recon);
    const int templateId = static_cast<int>(free - world.formationTemplates.begin());
    ASSERT_TRUE(addToRoster(roster, std::make_unique<RosterFormation>(world, templateId, side)));
}

// "Generate Scenario" with side B's force type set by its arrows, both forces bought
// automatically and a mechanised recon formation with teams added to each; `check` sees the
// battle in deployment, as the set-up left it.
void generateWithForceB(World& world, int mission, int forceTypeB, const std::function<void(World&)>& check)
{
    world.enterFrontEnd();
    world.onGenerateScenario();
    for (int press = 0; press < 4 && world.forceTypeB != forceTypeB; ++press)
        world.battleGenerator->step(SETTING_FORCE_TYPE_B, 1);
    ASSERT_EQ(world.forceTypeB, forceTypeB);
    GeneratorChoices choices;
    choices.mission = mission;
    choices.mapWidth = 96;
    choices.mapHeight = 64;
    const auto addRecon = [](World& bought) {
        addReconWithTeams(bought, bought.rosterA, SIDE_A);
        addReconWithTeams(bought, bought.rosterB, SIDE_B);
    };
    ASSERT_EQ(setUpGeneratedBattle(world, choices, check, addRecon), "");
}

// Flag 0 of the set-up's table boards a team at once, flag 1 leaves it on foot beside its
// transport: the attackers ride in (side A in an advance and a meeting, the computer when
// it attacks a defence), the defenders who dig in stand on foot, and so does an infantry
// force, whose transports are trucks, wherever it does not defend.
TEST(BattleSetUp, TeamsStartAboardOrOnFootAsTheMissionAndForceSay)
{
    struct Case {
        const char* name;
        int mission;
        int forceTypeB;
        bool aboardA;
        bool aboardB;       // ordinary formations
        bool aboardReconB;  // mechanised recon
    };
    const Case cases[] = {
        {"an advance on a mechanised force", MISSION_ADVANCE, FORCETYPE_MECHANIZED, true, false, true},
        {"an advance on an infantry force", MISSION_ADVANCE, FORCETYPE_INFANTRY, true, false, true},
        {"a meeting with a mechanised force", MISSION_MEETING, FORCETYPE_MECHANIZED, true, true, true},
        {"a meeting with an infantry force", MISSION_MEETING, FORCETYPE_INFANTRY, true, false, false},
        {"a defence against a mechanised force", MISSION_DEFEND, FORCETYPE_MECHANIZED, false, true, true},
        {"a defence against an infantry force", MISSION_DEFEND, FORCETYPE_INFANTRY, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t now = 5000;
        platform::ScopedClockSource clock([&now] { return now; });
        platform::srand(7);
        SampleBattle sample;
        SideBoarding a;
        SideBoarding b;
        ASSERT_NO_FATAL_FAILURE(generateWithForceB(sample.world, c.mission, c.forceTypeB, [&](World& world) {
            a = boardingOf(world, SIDE_A);
            b = boardingOf(world, SIDE_B);
        }));
        // A team of each kind on each side, so that every flag of the table is seen.
        ASSERT_GT(a.ordinary.paired, 0);
        ASSERT_GT(a.recon.paired, 0);
        ASSERT_GT(b.ordinary.paired, 0);
        ASSERT_GT(b.recon.paired, 0);
        EXPECT_EQ(a.ordinary.aboard, c.aboardA ? a.ordinary.paired : 0);
        EXPECT_EQ(a.recon.aboard, c.aboardA ? a.recon.paired : 0);
        EXPECT_EQ(b.ordinary.aboard, c.aboardB ? b.ordinary.paired : 0);
        EXPECT_EQ(b.recon.aboard, c.aboardReconB ? b.recon.paired : 0);
    }
}

// Sample templates of side A's army: two vehicles each, so that a formation's second
// member has its own cell to its formation's left.
constexpr int kTankCompanyHq = 10;
constexpr int kCavalryScouts = 32;   // recon
constexpr int kItvSection = 42;      // mobile anti-tank
constexpr int kVulcanSection = 46;   // mobile anti-aircraft
constexpr int kMortarCarriers = 53;  // mobile mortars
constexpr int kSpacingCells = 4;     // the normal spacing

using Cell = std::array<int, 2>;

Cell operator+(Cell a, Cell b) { return {a[0] + b[0], a[1] + b[1]}; }
Cell operator*(int k, Cell a) { return {k * a[0], k * a[1]}; }

Cell clampInto(const std::array<int, 4>& zone, Cell cell)
{
    return {std::clamp(cell[0], zone[0], zone[2] - 1), std::clamp(cell[1], zone[1], zone[3] - 1)};
}

// A meeting engagement on open ground of 256 x 128 cells: side A's zone is a quarter of the
// map deep, a 64th of its breadth is 2 cells along a west or east front and 4 along a
// north or south one. The player's companies are put on the map from the zone's corner
// on the enemy's side, a step of the placement cursor for each unit and two more after each
// company, by kind: the HQ first, the recon on its own cursor, then anti-tank, anti-aircraft
// and mortars whatever the order they were bought in. Each then forms its line across its
// heading around its first member, the second member one spacing to its left, kept within
// its zone.
TEST(PlayersSetUp, EachFormationFormsUpAroundItsFirstMembersCursorCell)
{
    struct Case {
        int edge;
        Cell start;       // the cursor's first cell
        Cell step;        // a cursor step along the front line
        Cell reconStart;  // the recon cursor's first cell
        Cell left;        // the formation's left, facing the enemy
    };
    const Case cases[] = {
        {1, {61, 2}, {0, 2}, {125, 2}, {0, -1}},
        {2, {2, 29}, {4, 0}, {2, 61}, {1, 0}},
        {3, {2, 98}, {4, 0}, {2, 66}, {-1, 0}},
        {4, {194, 2}, {0, 2}, {130, 2}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start edge " << c.edge);
        SampleBattle battle;
        World& world = battle.world;
        world.mapWidth = 256;
        world.mapHeight = 128;
        ASSERT_EQ(prepareDefaultScenario(world), "");
        world.chosenMap.heightFilePath = world.chosenMap.terrainFilePath = "no such map";  // open ground
        world.mission = MISSION_MEETING;
        world.playerStartEdge = c.edge;
        for (auto* roster : {&world.rosterA, &world.rosterB}) {
            for (auto& slot : *roster)
                slot.reset();
        }
        for (const int templateId : {kMortarCarriers, kVulcanSection, kItvSection, kCavalryScouts, kTankCompanyHq})
            addToRoster(world.rosterA, std::make_unique<RosterFormation>(world, templateId, SIDE_A));
        world.mode = GAMEMODE_DEPLOYMENT;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(world.setUpBattle());
        testing::internal::GetCapturedStdout();

        const struct {
            int groupType;
            Cell first;
        } expected[] = {
            {GROUPTYPE_HQ_TANK, c.start},
            {GROUPTYPE_RECON_MECH, c.reconStart},
            {GROUPTYPE_AT_MOBILE, c.start + 4 * c.step},
            {GROUPTYPE_AA_MOBILE, c.start + 8 * c.step},
            {GROUPTYPE_MORTAR_MOBILE, c.start + 12 * c.step},
        };
        ASSERT_EQ(world.formations.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const Formation& formation = *world.formations[i];
            SCOPED_TRACE(formation.name);
            EXPECT_EQ(formation.groupType, expected[i].groupType);
            const std::array<int, 4>& zone =
                formation.groupType == GROUPTYPE_RECON_MECH ? world.reconZoneA : world.zoneA;
            const Cell second = clampInto(zone, expected[i].first + kSpacingCells * c.left);
            ASSERT_TRUE(formation.members[0] && formation.members[1]);
            EXPECT_EQ((Cell{formation.members[0]->cellX, formation.members[0]->cellY}), expected[i].first);
            EXPECT_EQ((Cell{formation.members[1]->cellX, formation.members[1]->cellY}), second);
        }
    }
}

// A meeting engagement on a 20 x 10 map with side A in the west: side B's fire points
// look at the ground between the zones (columns 5..14).
class ReferencePoints : public testing::Test {
protected:
    void SetUp() override
    {
        allocateMapGrid(world, 20, 10);
        world.mission = MISSION_MEETING;
        world.playerStartEdge = 1;
        world.zoneA = {0, 0, 5, 10};
        world.zoneB = {15, 0, 20, 10};
        world.artilleryTRPRadius = 90.0f;  // 3 cells
    }

    void addPoints(int fire, int mines)
    {
        for (int n = 0; n < fire; ++n)
            world.trpsB.push_back(TargetReferencePoint{n, -1, -1, TRP_KIND_FIRE, 0});
        for (int n = 0; n < mines; ++n)
            world.trpsAltB.push_back(TargetReferencePoint{n, -1, -1, TRP_KIND_MINES, 40});
    }

    std::vector<TargetReferencePoint> allPoints() const
    {
        std::vector<TargetReferencePoint> points = world.trpsB;
        points.insert(points.end(), world.trpsAltB.begin(), world.trpsAltB.end());
        return points;
    }

    World world;
};

TEST_F(ReferencePoints, FlatGroundGetsDistinctRandomCellsInTheRectangle)
{
    addPoints(6, 4);
    world.placeAiTargetReferencePoints();
    const auto points = allPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(points[i].x, 5);
        EXPECT_LT(points[i].x, 15);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(points[i].x == points[j].x && points[i].y == points[j].y) << i << " " << j;
    }
}

TEST_F(ReferencePoints, HighGroundIsTakenAndItsSurroundingsCleared)
{
    world.cells[4][8].height = 50;
    world.cells[5][9].height = 45;  // inside the cleared square of the first
    world.cells[7][12].height = 40;
    world.maxHeight = 50;
    addPoints(2, 0);
    world.placeAiTargetReferencePoints();
    EXPECT_EQ(world.trpsB[0].x, 8);
    EXPECT_EQ(world.trpsB[0].y, 4);
    EXPECT_EQ(world.trpsB[1].x, 12);
    EXPECT_EQ(world.trpsB[1].y, 7);
}

TEST_F(ReferencePoints, AnEmptyOrFullRectangleEndsTheSearch)
{
    world.zoneA = {0, 0, 10, 10};
    world.zoneB = {10, 0, 20, 10};  // the zones touch: nothing lies between them
    addPoints(2, 2);
    world.placeAiTargetReferencePoints();
    for (const TargetReferencePoint& point : allPoints())
        EXPECT_EQ(point.x, -1);

    world.zoneA = {0, 0, 5, 1};
    world.zoneB = {6, 0, 20, 1};
    allocateMapGrid(world, 20, 1);  // one cell between the zones for three points
    world.trpsB.clear();
    world.trpsAltB.clear();
    addPoints(3, 0);
    world.placeAiTargetReferencePoints();
    EXPECT_EQ(world.trpsB[0].x, 5);
    EXPECT_EQ(world.trpsB[1].x, -1);
    EXPECT_EQ(world.trpsB[2].x, -1);
}

}  // namespace
