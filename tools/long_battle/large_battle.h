// The largest battle the purchase allows, set up and driven frame by frame as the game's battle loop does.
#pragma once

#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class World;

inline constexpr int LARGEST_FORCE_UNITS = 325;  // units a side the force purchase allows

// Where a tool's scripted clock starts for a seed of its random play. The game seeds its
// random generator from the clock, at the start-up and again whenever a battle's map is
// loaded, so on a scripted clock the reading there is the seed: seed 1 starts the clock
// at 1000 ms, each seed another millisecond on.
std::uint64_t scriptedClockStartMs(unsigned seed);

// A World on an off-screen 1024 x 768 window with the game's resources loaded, as the
// program has it before its first battle. The working folder must be a game folder.
std::unique_ptr<World> makeGameWorld();


// Sets up a battle of the default scenario on the whole 512 x 512 sample map 1: both
// sides' rosters filled with the default force's companies in turn up to unitsPerSide
// units, the generator's objectives and pools, deployment, then Start and time at 10x
// ("Fast"). Returns an empty text, or why the battle could not be made.
std::string setUpLargeBattle(World& world, int unitsPerSide = LARGEST_FORCE_UNITS);
// The same on a battle area of mapWidth x mapHeight cells of sample map 1, side A with
// the mission given (MISSION_*; the default scenario's is an advance), entering from the
// start edge given (EDGE_*).
std::string setUpScriptedBattle(World& world, int mapWidth, int mapHeight, int unitsPerSide, int mission,
                                int startEdge = EDGE_WEST);
// setUpScriptedBattle's scenario made, the battle not yet set up: the World in deployment
// mode, so that the scenario's settings can still be changed as a player's scenario may
// have them before setUpAndStartBattle.
std::string prepareScriptedScenario(World& world, int mapWidth, int mapHeight, int unitsPerSide, int mission,
                                    int startEdge = EDGE_WEST);
// Every helicopter flight the side's army fields at the scenario's date added to the
// side's air roster, as the force purchase commits the flights bought, while the roster
// has room.
void addHelicopterFlights(World& world, int side);
// The battle of the World's scenario, in deployment mode, set up; side A deployed, Start
// pressed, time at 10x. Returns an empty text, or why the battle could not be made.
// inDeployment, when given, runs after side A's deployment and before Start.
std::string setUpAndStartBattle(World& world, const std::function<void(World&)>& inDeployment = {});

// As if both sides had spent a small share of their budgets (the generator's largest
// victory points): losses wear the pools down slowly and the battle goes on while side
// A's orders keep coming.
void slowTheDecision(World& world);

// Side A's deployment before Start, as the build and reference-point tools and the
// helicopter tasking leave it: its obstacles on open cells along the front of its zone,
// its reference points on the objectives, its helicopters' positions planned.
void deploySideA(World& world);

// The player's side at work, as the player would do it with the order and fire-support
// tools: every formation of side A without orders advances on the nearest objective it
// does not hold; free tubes fire a mission on the nearest objective side B holds or
// contests; the first ready flight is sent there too.
void commandSideA(World& world);

// Side A's orders (commandSideA) given again once a game minute has passed since the
// last; the first time at once.
class SideAOrders {
public:
    void giveWhenDue(World& world);

private:
    float next_ = 0.0f;  // battle time
};

// Time runs, at 10x ("Fast").
void runAtFastTime(World& world);

// The pointer on the cell, with the view centred on it, as a click there would leave them.
void pointAtCell(World& world, int column, int row);

// One frame of the battle loop without its drawing: the update, the report when the
// battle is decided, the frame's mode and screen requests. The scripted clock must have
// moved on before.
void runBattleUpdate(World& world);

// The scripted clock moved on by one frame of frameMs, then that frame of the battle loop
// (runBattleUpdate).
void runScriptedFrame(World& world, std::uint64_t& clockMs, std::uint64_t frameMs);

// The battle played on frame by frame on a scripted clock while it goes on and goOn()
// holds: each frame side A's orders first where they are due (when orders are given),
// then the frame, then afterFrame (when given).
void playBattleWhile(World& world, std::uint64_t& clockMs, std::uint64_t frameMs, const std::function<bool()>& goOn,
                     SideAOrders* orders = nullptr, const std::function<void()>& afterFrame = {});

// The files of the last save, read back whole; a file that is not there reads empty.
SavedBattleContents readSavedBattle();

// Where two saves part: the file and the first byte that differs; empty when they are equal.
std::string firstDifference(const SavedBattleContents& saved, const SavedBattleContents& again);

// Leaves the battle the way the game does (which saves it), keeps the files it saved and
// resumes the battle from them; an empty text, or why the resume failed.
std::string leaveAndResume(World& world, SavedBattleContents& saved);
