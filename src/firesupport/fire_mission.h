// An artillery fire mission of a side: its codes, its state machine and its panel texts.
#pragma once

#include "platform/geometry.h"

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

enum FireMissionState : int {
    FM_STATE_NO_TARGET = 0,
    FM_STATE_ADJUSTING = 1,
    FM_STATE_READY = 2,
    FM_STATE_FIRING = 3,
};

// When a mission fires once it is adjusted.
enum FireMissionMode : int {
    FM_MODE_WHEN_READY = 1,
    FM_MODE_AT_MY_COMMAND = 2,
};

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

    // Empty for a sound battle-file record, else what is wrong with it.
    std::string recordFault() const;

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
        a.field(targetX);
        a.field(targetY);
        a.field(volleys);
        a.field(roundsLeft);
        a.field(ammo);
        a.field(mode);
        a.field(id);
        a.field(side);
        a.field(state);
        a.field(adjustTimeLeft);
        a.field(preFireDelay);
        a.field(roundClock);
        a.field(roundInterval);
        a.field(tubes);
        a.field(width);
        a.field(length);
        a.field(adjustQuality);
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
