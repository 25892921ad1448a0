#include "firesupport/fire_mission.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>
#include <memory>

// The computer's call for fire. A mission takes what tubes side B has free, up to the
// number asked for; without free tubes or rounds of the kind nothing is fired. Aiming
// and firing the mission belong to the fire missions themselves.
void World::requestAiFireMission(int, int, int ammo, int, int tubes, float, int)
{
    if (freeTubesB <= 0 || ammo < 0 || ammo >= static_cast<int>(artilleryAmmoB.size()) ||
        artilleryAmmoB[static_cast<std::size_t>(ammo)] <= 0)
        return;
    const int taken = std::min(tubes, freeTubesB);
    if (taken < 1)
        return;
    freeTubesB -= taken;
    addAiFireMission(std::make_unique<FireMission>(nextFireMissionIdB++, SIDE_B, taken));
}
