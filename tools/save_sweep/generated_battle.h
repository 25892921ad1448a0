// Battles made as the player makes them on the scenario generator (both forces bought automatically), played headless, and resumed into a new World.
#pragma once

#include "frame_check.h"
#include "large_battle.h"
#include "shell/scenario_codes.h"

#include <functional>
#include <memory>
#include <string>

class World;

// The generator's settings a battle is made with, each reached with the screen's arrows
// from the settings the generator holds: an army, the year and the season are the arrow
// presses from there (">" for each, "<" for each below 0); the others the value itself.
struct GeneratorChoices {
    int mission = 1;      // MISSION_*
    int startEdge = EDGE_WEST;
    int mapWidth = 192;   // cells: 64 up to 512, a step 16
    int mapHeight = 96;
    int armyStepsA = 0;
    int armyStepsB = 0;
    int yearSteps = 0;
    int seasonSteps = 0;
};

// "Generate Scenario" with the choices, the first map the battle area fits on (the area
// in its middle), "Done" on the force mix with both forces bought automatically, and
// Start: the battle runs at Fast. The World must be on the front end (makeGameWorld).
// inDeployment, when given, runs after side A's deployment and before Start; bought, when
// given, once both forces are bought (the rosters handed over) and before the set-up
// reads them. Returns an empty text, or why no battle could be made.
std::string setUpGeneratedBattle(World& world, const GeneratorChoices& choices,
                                 const std::function<void(World&)>& inDeployment = {},
                                 const std::function<void(World&)>& bought = {});

// The battle played on for the game seconds given (or until it is decided), frame by
// frame on a scripted clock at the pace given (50 ms frames at Fast unless told
// otherwise); side A takes the player's orders every game minute. afterFrame, when
// given, runs after each frame.
void playGeneratedBattle(World& world, float gameSeconds, const FramePace& pace = {},
                         const std::function<void()>& afterFrame = {});
// The same for as long as goOn() holds before a frame (and the battle goes on).
void playGeneratedBattleWhile(World& world, const FramePace& pace, const std::function<bool()>& goOn,
                              const std::function<void()>& afterFrame = {});
// The same, each frame at the pace paceNow() gives just before it (before side A's orders).
void playGeneratedBattleWhile(World& world, const std::function<FramePace()>& paceNow,
                              const std::function<bool()>& goOn, const std::function<void()>& afterFrame = {});

// The battle played on at Fast on 50 ms frames for the game seconds given, so that the
// fighting, the fire missions and the flights side A calls are under way, then on until
// it is in contact (a round in flight or a shell in the air at a frame's end) for at most
// as long again; true when it is in contact and not decided.
bool playGeneratedBattleIntoContact(World& world, float gameSeconds);

// Leaves the battle (which saves it) and resumes its files into `resumed`, a new World
// as a program started afresh has it, which then saves it again: an empty text when the
// resume was accepted and the second save equals the first byte for byte, else why not.
// `resumed` holds the resumed battle, time running at the rate given, to play on.
std::string resumeIntoNewWorld(World& world, std::unique_ptr<World>& resumed, TimeRate rate = TimeRate::Fast);
