#pragma once

#include <array>
#include <string>

class World;

enum FireMissionState : int {
    FM_STATE_NO_TARGET = 0,
    FM_STATE_ADJUSTING = 1,
    FM_STATE_READY = 2,
    FM_STATE_FIRING = 3,
};

// One artillery fire mission of a side. Owned by World::fireMissions (the computer
// opponent's by World::aiFireMissions). Its firing belongs to the fire-support code; so far
// a mission holds its side and the tubes it has taken from its side's stock, which return
// to the stock when it ends.
class FireMission {
public:
    FireMission(int id, int side, int tubes);
    FireMission() = default;

    // A frame of game time; false once the mission is over.
    bool update(float, World&) { return true; }

    int id = 0;
    int side = 0;
    int tubes = 0;
    bool selected = false;  // chosen in the fire-support panel's list
    // Where and how it fires, as the battle map shows it (not yet part of its record).
    int targetX = -1;  // target cell; -1 = no target yet
    int targetY = -1;
    int ammo = 0;      // ARTY_AMMO_*
    int state = FM_STATE_NO_TARGET;
    float adjustTimeLeft = 0.0f;  // game seconds
    int width = 3;   // pattern size in cells
    int length = 3;
    int adjustQuality = 0;  // who spots the target: 1 a spotter with a radio, 2 an HQ
    // The status text of each FM_STATE_*.
    static constexpr std::array<const char*, 4> statusNames{"", "Adjusting", "Ready", "Fire for effect"};

    template <class A>
    void fields(A& a)
    {
        a.field(id);
        a.field(side);
        a.field(tubes);
    }
};
