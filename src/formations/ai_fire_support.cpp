// The computer's fire support: illumination over the battlefield at night, artillery on the player's units it sees, and now and then an air strike.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kDarkEnough = 0.85f;
constexpr int kIlluminationArea = 4000;  // cells lit by one round
constexpr int kOwnTroopsClearance = 20;  // cells kept between illumination and side B's units
constexpr float kIlluminationSpacing = 20.0f;
constexpr float kShellingSpacing = 5.0f;
constexpr int kShellingClearance = 10;
constexpr float kAirStrikeSpacing = 10.0f;
constexpr int kAirStrikeChance = 5;

float cellDistance(int c1, int r1, int c2, int r2)
{
    return distance(static_cast<float>(c1), static_cast<float>(r1), static_cast<float>(c2), static_cast<float>(r2));
}

bool isShelling(int ammo)
{
    return ammo == ARTY_AMMO_HE || ammo == ARTY_AMMO_DPICM || ammo == ARTY_AMMO_MINES || ammo == ARTY_AMMO_CHEMICAL;
}

// A computer mission of the kinds accepted lies nearer than `cells` to the cell.
template <class Accept>
bool missionNear(const World& world, int column, int row, float cells, Accept accept)
{
    return std::any_of(world.aiFireMissions.begin(), world.aiFireMissions.end(), [&](const auto& mission) {
        return accept(mission->ammo) && cellDistance(mission->targetX, mission->targetY, column, row) < cells;
    });
}

// Visits the units there are now in a random order, all forwards or all backwards, until
// visit returns true; true when it did.
template <class Visit>
bool visitUnitsInRandomOrder(World& world, Visit&& visit)
{
    const std::size_t count = world.units.size();
    const bool backwards = platform::rand() % 2 == 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (visit(*world.units[backwards ? count - 1 - i : i]))
            return true;
    }
    return false;
}

// How many illumination missions the battlefield wants: one per 4000 cells of side A's
// zone in a defence, else of half the ground between the zones.
int illuminationCount(const World& world)
{
    const CellRect& a = world.zoneA;
    const CellRect& b = world.zoneB;
    int area = 0;
    if (world.mission == MISSION_DEFEND) {
        area = (a[2] - a[0]) * (a[3] - a[1]);
    } else {
        switch (world.playerStartEdge) {
        case EDGE_WEST: area = (b[0] - a[2]) / 2 * world.mapHeight; break;
        case EDGE_EAST: area = (a[0] - b[2]) / 2 * world.mapHeight; break;
        case EDGE_NORTH: area = (b[1] - a[3]) / 2 * world.mapWidth; break;
        case EDGE_SOUTH: area = (a[1] - b[3]) / 2 * world.mapWidth; break;
        default: break;
        }
    }
    return std::max(1, area / kIlluminationArea);
}

int drawBelow(int bound) { return bound > 0 ? platform::rand() % bound : 0; }

// A random cell to light: in side A's zone in a defence, else in the near half of the
// ground between the zones, anywhere across the map.
std::pair<int, int> randomIlluminationCell(const World& world)
{
    const CellRect& a = world.zoneA;
    const CellRect& b = world.zoneB;
    if (world.mission == MISSION_DEFEND)
        return anyCellIn(world, a);
    int column = 0;
    int row = 0;
    switch (world.playerStartEdge) {
    case EDGE_WEST:
        column = a[2] + drawBelow(b[0] - a[2]) / 2;
        row = drawBelow(world.mapHeight);
        break;
    case EDGE_EAST:
        column = a[0] - drawBelow(a[0] - b[2]) / 2;
        row = drawBelow(world.mapHeight);
        break;
    case EDGE_NORTH:
        column = drawBelow(world.mapWidth);
        row = a[3] + drawBelow(b[1] - a[3]) / 2;
        break;
    case EDGE_SOUTH:
        column = drawBelow(world.mapWidth);
        row = a[1] - drawBelow(a[1] - b[3]) / 2;
        break;
    default: break;
    }
    return clampToMap(world, column, row);
}

void requestIllumination(World& world)
{
    if (world.aiIlluminationInterval > 0.0f || world.lightLevel > kDarkEnough ||
        world.artilleryAmmoB[ARTY_AMMO_ILLUMINATION] <= 0 || world.freeTubesB <= 0)
        return;
    const int lit = static_cast<int>(std::count_if(world.aiFireMissions.begin(), world.aiFireMissions.end(),
                                                   [](const auto& m) { return m->ammo == ARTY_AMMO_ILLUMINATION; }));
    if (lit >= illuminationCount(world))
        return;
    const auto lightUp = [&world](int column, int row) {
        world.requestAiFireMission(column, row, ARTY_AMMO_ILLUMINATION, 1, 1, 0.0f, AI_PATTERN_5_BY_5);
    };
    const bool litNearUnit = visitUnitsInRandomOrder(world, [&](const Unit& unit) {
        if (unit.side != SIDE_A || unit.lastSeenByBX < 0 || unit.lastSeenByBY < 0)
            return false;
        const int column = unit.lastSeenByBX;
        const int row = unit.lastSeenByBY;
        if (sideBUnitNear(world, column, row, kOwnTroopsClearance) ||
            missionNear(world, column, row, kIlluminationSpacing, [](int ammo) { return ammo == ARTY_AMMO_ILLUMINATION; }) ||
            !aiMayFireAt(world, ARTY_AMMO_ILLUMINATION, column, row))
            return false;
        lightUp(column, row);
        return true;
    });
    if (litNearUnit)
        return;
    const auto [column, row] = randomIlluminationCell(world);
    if (!sideBUnitNear(world, column, row, kOwnTroopsClearance) &&
        aiMayFireAt(world, ARTY_AMMO_ILLUMINATION, column, row))
        lightUp(column, row);
}

// Tubes and volleys for a kind: a share of the tubes at the start, an eighth of the
// start's rounds over them, cut to what is left.
std::pair<int, int> shellingSize(const World& world, int ammo)
{
    const int share = ammo == ARTY_AMMO_HE ? world.aiStartTubes / 3
                                           : static_cast<int>(static_cast<float>(world.aiStartTubes) * 0.25f);
    // Few tubes still fire with one.
    int tubes = std::max(1, share);
    const int startRounds = static_cast<int>(static_cast<float>(world.artilleryAmmoStartB[static_cast<std::size_t>(ammo)]) * 0.125f);
    const int volleys = std::max(1, startRounds / tubes);
    const int stock = world.artilleryAmmoB[static_cast<std::size_t>(ammo)];
    if (stock < tubes * volleys)
        tubes = std::max(1, stock / volleys);
    return {tubes, volleys};
}

// Shells a seen unit; true when a mission was asked for.
bool shellUnit(World& world, const Unit& unit)
{
    if (unit.isVehicle && unit.isMovingNow())
        return false;
    const auto [column, row] =
        clampToMap(world, cellIndexOf(unit.posX), cellIndexOf(unit.posY));
    if (missionNear(world, column, row, kShellingSpacing, isShelling) ||
        sideBUnitNear(world, column, row, kShellingClearance))
        return false;
    const bool hasHE = world.artilleryAmmoB[ARTY_AMMO_HE] > 0;
    const bool hasDPICM = world.artilleryAmmoB[ARTY_AMMO_DPICM] > 0;
    std::vector<int> kinds;
    if (hasHE && (!unit.isVehicle || !hasDPICM))
        kinds.push_back(ARTY_AMMO_HE);
    if (hasDPICM && (unit.isVehicle || !hasHE))
        kinds.push_back(ARTY_AMMO_DPICM);
    if (kinds.empty())
        return false;
    const int ammo = kinds[static_cast<std::size_t>(platform::rand()) % kinds.size()];
    const auto [tubes, volleys] = shellingSize(world, ammo);
    if (!aiMayFireAt(world, ammo, column, row))
        return false;
    const bool fixed = (unit.isVehicle && unit.coverState == COVER_DUG_IN) || !(unit.effectiveMaxSpeed() != 0.0f);
    world.requestAiFireMission(column, row, ammo, volleys, tubes, 0.0f, fixed ? AI_PATTERN_3_BY_3 : AI_PATTERN_5_BY_5);
    return true;
}

// Now and then a ready fixed-wing flight strikes the unit; true when one was sent.
bool sendAirStrike(World& world, const Unit& unit)
{
    if (platform::rand() % 100 >= kAirStrikeChance ||
        missionNear(world, unit.cellX, unit.cellY, kAirStrikeSpacing, isShelling))
        return false;
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_B || flight->state != FLIGHT_STATE_READY || flight->isHelicopterFlight())
            continue;
        flight->position1X = unit.cellX;
        flight->position1Y = unit.cellY;
        flight->state = FLIGHT_STATE_INBOUND;
        flight->launch(world);
        return true;
    }
    return false;
}

}  // namespace

void World::aiFireSupportUpdate(float dt)
{
    aiIlluminationInterval = std::max(aiIlluminationInterval - dt, 0.0f);
    aiIlluminationCooldown = std::max(aiIlluminationCooldown - dt, 0.0f);
    aiFireSupportTimer -= dt;
    if (aiFireSupportTimer > 0.0f)
        return;
    aiFireSupportTimer = static_cast<float>(10 + platform::rand() % 10);
    requestIllumination(*this);
    visitUnitsInRandomOrder(*this, [this](Unit& unit) {
        if (unit.side != SIDE_A || !unit.visibleToSideB || isReconFormation(unit.formation))
            return false;
        const bool shelled = shellUnit(*this, unit);
        return sendAirStrike(*this, unit) || shelled;
    });
}
