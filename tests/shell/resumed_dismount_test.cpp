// The computer's carried teams dismount on meeting the player's units in a battle resumed into a fresh World, as in the battle played on.
#include "generated_battle.h"

#include "menus/battle_generator.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kLongestWait = 600.0f;  // game seconds the forces may take to meet
constexpr std::uint64_t kFrameMs = 100;
constexpr std::uint64_t kClockStart = 5000;
constexpr std::uint32_t kPlaySeed = 5;

// Both battles read one scripted clock from the same start, so that what the program
// seeds from the clock (at start-up, when the map is read) comes out alike.
struct ScriptedClock {
    std::uint64_t now = kClockStart;
    platform::ScopedClockSource source{[this] { return now; }};
};

// A carrier of side B that began to let its team off.
struct Dismount {
    int carrier = 0;
    int team = 0;
    float begun = 0.0f;    // battle time
    float landed = -1.0f;  // battle time the team stood on the map; -1 while aboard
    int contact = 0;       // the carrier's contact when it began, 0 for none
    int contactSide = 0;
    float metres = 0.0f;   // from the carrier to that contact

    bool metThePlayer(int dismountRange) const
    {
        return contactSide == SIDE_A && metres <= static_cast<float>(dismountRange) && landed >= 0.0f;
    }
    bool operator==(const Dismount&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Dismount& d)
{
    return out << "{carrier " << d.carrier << ", team " << d.team << ", begun " << d.begun << " s, landed "
               << d.landed << " s, contact " << d.contact << " of side " << d.contactSide << " at " << d.metres
               << " m}";
}

// Every dismount of side B's carriers, noted after each frame.
class DismountLog {
public:
    void note(const World& world)
    {
        for (const auto& owned : world.units) {
            const Unit& carrier = *owned;
            if (carrier.side == SIDE_B && carrier.carriedPassenger && carrier.dismounting && !open_.count(carrier.id))
                begin(world, carrier);
        }
        for (auto entry = open_.begin(); entry != open_.end();) {
            const auto& [index, team] = entry->second;
            if (team->side == SIDE_B) {
                dismounts[index].landed = world.battleTime;
                entry = open_.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    bool metThePlayer(int dismountRange) const
    {
        return std::any_of(dismounts.begin(), dismounts.end(),
                           [dismountRange](const Dismount& d) { return d.metThePlayer(dismountRange); });
    }

    std::vector<Dismount> dismounts;

private:
    void begin(const World& world, const Unit& carrier)
    {
        Dismount d{carrier.id, carrier.carriedPassenger->id, world.battleTime};
        if (const Unit* contact = carrier.contactUnit) {
            d.contact = contact->id;
            d.contactSide = contact->side;
            d.metres = distance(carrier.posX, carrier.posY, contact->posX, contact->posY) * kMetresPerWorldUnit;
        }
        open_[carrier.id] = {dismounts.size(), carrier.carriedPassenger};
        dismounts.push_back(d);
    }

    std::map<int, std::pair<std::size_t, const Unit*>> open_;  // by carrier: its entry and its team
};

// "Generate Scenario" as a player fills it in: a meeting engagement on a 64 x 64 area
// against a mechanised force, whose teams ride into battle aboard their carriers; both
// forces bought automatically, the battle started and its time stopped.
void generateMeetingWithMountedTeams(World& world)
{
    world.enterFrontEnd();
    world.onGenerateScenario();
    for (int press = 0; press < 3 && world.forceTypeB != FORCETYPE_MECHANIZED; ++press)
        world.battleGenerator->step(SETTING_FORCE_TYPE_B, 1);
    GeneratorChoices choices;
    choices.mission = MISSION_MEETING;
    choices.mapWidth = 64;
    choices.mapHeight = 64;
    ASSERT_EQ(setUpGeneratedBattle(world, choices), "");
    ASSERT_EQ(world.forceTypeB, FORCETYPE_MECHANIZED);
    if (!world.timeStopped)
        world.onStopButton();
}

// The battle runs at Fast, side A advancing on the objectives every game minute, until a
// team of the computer has left its carrier on meeting the player's units, or for
// kLongestWait. The generator's state is no part of a saved battle: every battle here
// goes on from the same seed.
std::vector<Dismount> playUntilTheyMeet(World& world, ScriptedClock& clock)
{
    platform::srand(kPlaySeed);
    runAtFastTime(world);
    DismountLog log;
    const float end = world.battleTime + kLongestWait;
    SideAOrders orders;
    playBattleWhile(
        world, clock.now, kFrameMs,
        [&world, &log, end] { return world.battleTime < end && !log.metThePlayer(world.aiDismountRange); }, &orders,
        [&world, &log] { log.note(world); });
    return log.dismounts;
}

void writeSavedBattle(const SavedBattleContents& saved)
{
    writeFileBytes(savedScenarioPath(), saved.scenario);
    writeFileBytes(savedMapPath(), saved.map);
    writeFileBytes(savedStatePath(), saved.state);
}

// The computer draws its dismount range when it sets the battle up and keeps it in the
// saved battle: a program started afresh on the saved files lets its teams off at the
// same contacts, at the same moments, as the battle played on without leaving. A carrier
// fired on lets its team off at any range, so the comparison is what shows the resumed
// range at work.
TEST(ResumedBattle, TheComputersTeamsDismountOnMeetingThePlayerAsInTheBattlePlayedOn)
{
    SavedBattleContents saved;
    int dismountRange = 0;
    std::vector<Dismount> playedOn;
    {
        ScriptedClock clock;
        SampleBattle sample;
        World& world = sample.world;
        ASSERT_NO_FATAL_FAILURE(generateMeetingWithMountedTeams(world));
        ASSERT_TRUE(world.saveBattle());
        saved = readSavedBattle();
        dismountRange = world.aiDismountRange;
        playedOn = playUntilTheyMeet(world, clock);
    }
    ASSERT_GT(dismountRange, 0);

    ScriptedClock clock;
    SampleBattle fresh;
    World& world = fresh.world;
    world.enterFrontEnd();
    writeSavedBattle(saved);
    ASSERT_TRUE(fresh.resumeSaved()) << world.menuNotice;
    world.applyFrameRequests();
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.aiDismountRange, dismountRange);
    const std::vector<Dismount> resumed = playUntilTheyMeet(world, clock);

    ASSERT_TRUE(std::any_of(resumed.begin(), resumed.end(),
                            [dismountRange](const Dismount& d) { return d.metThePlayer(dismountRange); }))
        << "no team of the computer left its carrier on meeting the player's units within " << kLongestWait
        << " game seconds of the resume";
    EXPECT_EQ(resumed, playedOn);
}

}  // namespace
