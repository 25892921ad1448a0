// An artillery fire mission of a side: its codes, its state machine and its panel texts.
#pragma once

#include "firesupport/trp_coverage.h"
#include "platform/geometry.h"
#include "shell/frame_timer.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"

#include <array>
#include <string>

class World;
struct TargetReferencePoint;

// The kinds of artillery ammunition of fire missions; the same numbers are the shell
// kinds 0..5 of their rounds.
enum ArtilleryAmmo : int {
    ARTY_AMMO_HE = 0,
    ARTY_AMMO_DPICM = 1,
    ARTY_AMMO_SMOKE = 2,
    ARTY_AMMO_MINES = 3,
    ARTY_AMMO_ILLUMINATION = 4,
    ARTY_AMMO_CHEMICAL = 5,
};
inline constexpr int ARTY_AMMO_KIND_COUNT = 6;
// A side's artillery stock holds its rounds by ARTY_AMMO_* kind, then, further on, the
// target reference points and the mine points it has to place.
inline constexpr int ARTY_STOCK_REFERENCE_POINTS = 14;
inline constexpr int ARTY_STOCK_MINE_POINTS = 15;

enum FireMissionState : int {
    FM_STATE_NO_TARGET = 0,
    FM_STATE_ADJUSTING = 1,
    FM_STATE_READY = 2,
    FM_STATE_FIRING = 3,
};

// The pattern of a fire mission the computer calls for (World::requestAiFireMission).
enum AiFirePattern : int {
    AI_PATTERN_5_BY_5 = 1,
    AI_PATTERN_STRIP = 2,  // 10 cells across side A's line of advance, 3 deep
    AI_PATTERN_3_BY_3 = 3,
};

// When a mission fires once it is adjusted.
enum FireMissionMode : int {
    FM_MODE_WHEN_READY = 1,
    FM_MODE_AT_MY_COMMAND = 2,
};

// What a mission and the panel's settings may hold: the panel keeps volleys within
// 1..10000 and the pattern within 3..10 cells each way, and no army has that many tubes.
inline constexpr int FIRE_MISSION_MAX_TUBES = 10000;
inline constexpr int FIRE_MISSION_MIN_VOLLEYS = 1;
inline constexpr int FIRE_MISSION_MAX_VOLLEYS = 10000;
inline constexpr int FIRE_MISSION_MIN_PATTERN = 3;
inline constexpr int FIRE_MISSION_MAX_PATTERN = 10;
// The longest wait before a round: the pause between volleys.
inline constexpr float FIRE_MISSION_LONGEST_ROUND_INTERVAL = 16.499f;
inline constexpr float FIRE_MISSION_LONGEST_PRE_FIRE_DELAY = 4.999f;

// One artillery task of a side: tubes fire volleys of one ammunition kind into a pattern
// of width x length cells round the target. It is adjusted onto the target for its
// response time, is then ready, fires for effect round by round (scattering less with a
// friendly observer on the target) and is ready again when its volleys are spent. Side
// A's missions live in World::fireMissions, the computer's in World::aiFireMissions.
class FireMission {
public:
    FireMission(int tubes, int id, int side, int targetX, int targetY, int width, int length, int ammo, int volleys,
                int mode);
    FireMission() = default;  // to be filled from a battle file

    // One frame of game time; false when the mission is over (its kind ran out, a mine
    // mission found no mine point needing rounds, or a computer mission fired its volleys).
    bool update(float dt, World& world);
    // Starts the fire for effect; the computer side's lethal kinds warn side A.
    void fireForEffect(World& world);
    // The nearest mine point of the side still needing rounds near the target, or null.
    // With announce, side A is told when there is none left ("Minefield emplaced").
    TargetReferencePoint* emplaceMinefield(World& world, bool announce);

    // The panel's list line at y and the selected mission's details.
    void drawListLine(int y, World& world);
    void drawDetails(World& world);

    // The rules between the fields of a battle-file record; each field's own range is in
    // fields().
    void checkSavedRecord(SavedFieldCheck& check) const;

    platform::Colorf drawColor{0.0f, 0.0f, 0.0f, 0.0f};
    int targetX = -1;  // target cell; -1 = no target yet
    int targetY = -1;
    int volleys = 1;
    int roundsLeft = 0;
    int ammo = ARTY_AMMO_HE;  // ARTY_AMMO_*
    int mode = FM_MODE_WHEN_READY;
    int id = 0;  // its number within its side ("FM #%1")
    int side = 0;
    int state = FM_STATE_NO_TARGET;
    bool selected = false;  // chosen in the fire-support panel's list (side A)
    float adjustTimeLeft = 0.0f;  // game seconds
    float preFireDelay = 0.0f;    // from the fire order to the first round
    float roundClock = 0.0f;      // time gathered toward the next round
    float roundInterval = 0.0f;   // from one round to the next
    int tubes = 0;
    int width = 5;  // pattern size in cells
    int length = 5;
    int adjustQuality = 0;  // who saw the target last: 2 a steady HQ, 1 a radio unit, 0 nobody

    static constexpr std::array<const char*, 4> statusNames{"", "Adjusting", "Ready", "Fire for effect"};
    static constexpr std::array<const char*, 3> modeNames{"", "Fire when ready", "At my command"};

    template <class A>
    void fields(A& a)
    {
        a.field(targetX, "target column", onMapColumnOrNone);
        a.field(targetY, "target row", onMapRowOrNone);
        a.field(volleys, "volleys", FIRE_MISSION_MIN_VOLLEYS, FIRE_MISSION_MAX_VOLLEYS);
        a.field(roundsLeft, "rounds left", 0, static_cast<double>(FIRE_MISSION_MAX_TUBES) * FIRE_MISSION_MAX_VOLLEYS);
        a.field(ammo, "ammunition kind", 0, ARTY_AMMO_KIND_COUNT - 1);
        a.field(mode, "mode", FM_MODE_WHEN_READY, FM_MODE_AT_MY_COMMAND);
        a.field(id);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
        a.field(state, "state", FM_STATE_NO_TARGET, FM_STATE_FIRING);
        a.field(adjustTimeLeft, "adjustment time", withinResponseTime);
        a.field(preFireDelay, "delay before its first round", 0, FIRE_MISSION_LONGEST_PRE_FIRE_DELAY);
        a.field(roundClock, "round clock", 0, FIRE_MISSION_LONGEST_ROUND_INTERVAL + kMaxGameStep);
        a.field(roundInterval, "round interval", 0, FIRE_MISSION_LONGEST_ROUND_INTERVAL);
        a.field(tubes, "tubes", 1, FIRE_MISSION_MAX_TUBES);
        a.field(width, "width", FIRE_MISSION_MIN_PATTERN, FIRE_MISSION_MAX_PATTERN);
        a.field(length, "length", FIRE_MISSION_MIN_PATTERN, FIRE_MISSION_MAX_PATTERN);
        a.field(adjustQuality, "observer level", 0, 2);
    }

private:
    int& stock(World& world) const;
    void finishAdjusting(World& world);
    bool fireRounds(float dt, World& world);
    bool fireRound(World& world);
    bool endFireForEffect(World& world);
    void report(World& world, const std::string& text, int kind) const;
};

// The wait before the next round: 0 to 0.199 s within a volley, 15 to 16.499 s between
// volleys.
float nextRoundInterval(bool withinVolley);

// A mission that ends gives its tubes back to its side's free tubes (side A's, else B's).
void returnMissionTubes(World& world, const FireMission& mission);

// The short name of an ammunition kind ("HE", "DPICM", ...); empty for an unknown kind.
std::string artilleryAmmoShortName(int kind, const World& world);
