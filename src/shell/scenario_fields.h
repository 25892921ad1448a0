// The scenario's fields as battle.sce holds them behind the objectives, with what each may hold.
#pragma once

#include "menus/battle_generator.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "terrain/daylight.h"
#include "terrain/weather.h"
#include "terrainsets/season.h"

// Armour in millimetres: ten metres of steel.
inline constexpr double kThickestArmour = 10000.0;

// Hands each field to the visitor A with the name a message would give it and the least and
// greatest value it may hold. Wind direction is bounded by WIND_FROM_WEST and
// WIND_FROM_SOUTH_WEST.
template <class A>
void weatherFields(A& a, World& world)
{
    a.field(world.windDirection, "wind direction", WIND_FROM_WEST, WIND_FROM_SOUTH_WEST);
    a.field(world.windStrength, "wind strength", WINDSTRENGTH_CALM, WINDSTRENGTH_STRONG);
}

// All five clock readings share the bounds 0 and SECONDS_PER_DAY. Each is bounded on its own, not
// against the others.
template <class A>
void dayClockFields(A& a, World& world)
{
    a.field(world.timeOfDay, "time of day", 0, SECONDS_PER_DAY);
    a.field(world.dawnTime, "dawn", 0, SECONDS_PER_DAY);
    a.field(world.sunriseTime, "sunrise", 0, SECONDS_PER_DAY);
    a.field(world.sunsetTime, "sunset", 0, SECONDS_PER_DAY);
    a.field(world.nightTime, "nightfall", 0, SECONDS_PER_DAY);
}

// The era's constants as the scenario holds them (eras.xml may have changed since).
template <class A>
void eraFields(A& a, World& world)
{
    // The two command radii share one name, as do the two armour values below, so a message about
    // either reads the same.
    a.field(world.artilleryTRPRadius, "reference point radius", 0, kFarthestMetres);
    a.field(world.artilleryAdjustRadius, "adjustment radius", 0, kFarthestMetres);
    a.field(world.HQRadiusInfantry, "command radius", 0, kFarthestMetres);
    a.field(world.HQRadiusVehicle, "command radius", 0, kFarthestMetres);
    a.field(world.infantryVulnerability, "infantry vulnerability", 0, 100);
    a.field(world.thermalImagingMinRange, "thermal imaging range", 0, kFarthestMetres);
    a.field(world.unknownArmorKE, "armour of unknown vehicles", 0, kThickestArmour);
    a.field(world.unknownArmorCE, "armour of unknown vehicles", 0, kThickestArmour);
    // A flight's delay draws rand() modulo the spread and the helicopter delay.
    a.field(world.planeDelay, "air support delay", 0, kLongestDelay);
    // The spread and the helicopter delay take 1 as their lower bound, unlike planeDelay's 0, so
    // the modulus named above is never zero.
    a.field(world.planeDelayRandom, "air support delay spread", 1, kLongestDelay);
    a.field(world.heloDelay, "helicopter delay", 1, kLongestDelay);
    a.field(world.planeCASRadius, "close air support radius", 0, kFarthestMetres);
    a.field(world.planeSEADRadius, "air defence suppression radius", 0, kFarthestMetres);
}

// A deployment zone: x1, y1, x2, y2 with x2 and y2 one past its last cell.
template <class A>
void zoneFields(A& a, std::array<int, 4>& zone)
{
    // Columns go through withinMapWidth and rows through withinMapHeight, not the onMapColumn and
    // onMapRow checks of the placement cursors, since x2 and y2 may lie one past the last cell.
    a.field(zone[0], "deployment zone", withinMapWidth);
    a.field(zone[1], "deployment zone", withinMapHeight);
    a.field(zone[2], "deployment zone", withinMapWidth);
    a.field(zone[3], "deployment zone", withinMapHeight);
}

// Everything behind the objectives, in file order.
template <class A>
void scenarioFields(A& a, World& world)
{
    // The four placement cursors come first, each as its column then its row.
    for (auto& point : world.entryPoints) {
        a.field(point[0], "placement column", onMapColumn);
        a.field(point[1], "placement row", onMapRow);
    }
    // The flag is passed without a name or bounds.
    a.field(world.playSecondSide);
    a.field(world.terrain, "season", SEASON_SUMMER, SEASON_BARREN);
    a.field(world.mission, "mission", MISSION_ADVANCE, MISSION_DEFEND);
    a.field(world.defence, "defence", DEFENCE_NONE, DEFENCE_FORTIFIED);
    a.field(world.playerStartEdge, "start edge", EDGE_WEST, EDGE_EAST);
    zoneFields(a, world.zoneA);
    zoneFields(a, world.reconZoneA);
    zoneFields(a, world.zoneB);
    zoneFields(a, world.reconZoneB);
    a.field(world.armyA, "army", isArmyId);
    a.field(world.armyB, "army", isArmyId);
    a.field(world.year, "year", 1, kLatestYear);
    a.field(world.month, "month", 1, 12);
    eraFields(a, world);
    // Bounds go least first, so VISIBILITY_MAX is the lower code here.
    a.field(world.visibility, "visibility", VISIBILITY_MAX, VISIBILITY_LOW);
    a.field(world.temperature, "temperature", TEMPERATURE_COLD, TEMPERATURE_HOT);
    a.field(world.dayPhase, "day phase", DAYPHASE_DAWN, DAYPHASE_NIGHT);
    // The day clock follows the day phase in the file, after the era constants, the visibility and
    // the temperature.
    dayClockFields(a, world);
    a.field(world.forceTypeA, "force type", FORCETYPE_ARMOR, FORCETYPE_DYNAMIC);
    a.field(world.forceTypeB, "force type", FORCETYPE_ARMOR, FORCETYPE_DYNAMIC);
}

template <class A>
void objectiveSampleFields(A& a, ObjectiveSample& sample)
{
    // Owner is one of three codes: 0 for none, SIDE_A or SIDE_B. Passenger codes are refused.
    a.field(sample.owner, "owner", FieldCodes{0, SIDE_A, SIDE_B});
    a.field(sample.changedHands);
}
