#include "firesupport/aircraft.h"

#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

float damageFactorOf(int damageState)
{
    if (damageState == AIRCRAFT_DAMAGE_LIGHT)
        return 0.85f;
    if (damageState == AIRCRAFT_DAMAGE_HEAVY)
        return 0.7f;
    return 1.0f;
}

}  // namespace

float Aircraft::currentSpeed() const { return maxSpeed * damageFactorOf(damageState); }

std::array<float, 3> Aircraft::armour() const { return armourValues; }

void Aircraft::takeHit(int damageType, float damage, const Projectile* attacker, World& world)
{
    float reduced = 0.0f;
    const int whole = static_cast<int>(damage);
    if (whole > 0)
        reduced = damage - static_cast<float>(platform::rand() % (whole / 2 + 1));
    const float plate = damageType >= 0 && damageType < 3 ? armourValues[static_cast<std::size_t>(damageType)] : 0.0f;
    const int points = std::max(static_cast<int>(reduced + 10.0f - plate), 0) / 10;
    damagePoints += static_cast<float>(points);
    if (damagePoints > static_cast<float>(maxDamagePoints / 2))
        damageState = AIRCRAFT_DAMAGE_HEAVY;
    else if (damagePoints > 0.0f)
        damageState = AIRCRAFT_DAMAGE_LIGHT;
    else
        damageState = AIRCRAFT_DAMAGE_NONE;
    if (damage != -1.0f && damagePoints < static_cast<float>(maxDamagePoints))
        return;
    if (goingDown)
        return;  // already falling: its loss was counted
    if (attacker && attacker->firerUnit)
        attacker->firerUnit->kills += 1;
    if (side == SIDE_A) {
        world.postMessage(platform::format("%1 going down!", name), MESSAGE_COLOR_RED, cellX, cellY);
        world.addMapPing(MESSAGE_COLOR_RED, static_cast<float>(cellX), static_cast<float>(cellY));
    }
    goingDown = true;
}

void Aircraft::reportTakingFire(bool report, World& world)
{
    blinkCount = 5;
    if (!report || reportedTakingFire)
        return;
    reportedTakingFire = true;
    world.postMessage(platform::format("%1 taking fire!", name), MESSAGE_COLOR_RED, cellX, cellY);
    world.addMapPing(MESSAGE_COLOR_RED, static_cast<float>(cellX), static_cast<float>(cellY));
}
