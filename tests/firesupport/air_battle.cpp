// A battle on open ground with air support flights of the sample databases.
#include "firesupport/air_battle.h"

#include "terrain/daylight.h"

AirBattle::AirBattle()
{
    // Side A enters from edge 1, with zones A and B at opposite ends of the map.
    world.playerStartEdge = 1;
    world.zoneA = {0, 0, 5, 20};
    world.zoneB = {15, 0, 20, 20};
    world.planeDelay = 10.0f;
    world.planeDelayRandom = 30;
    world.heloDelay = 20.0f;
    world.planeCASRadius = 500.0f;
    world.planeSEADRadius = 1000.0f;
    // Noon of a clear day: 8 km through the air.
    constexpr float kHour = 3600.0f;
    // Dawn runs from 5 to 6 h and dusk from 19 to 20 h. The time is set to noon after these, and
    // daylight is recomputed last so visibility matches noon.
    setDayPhaseTimes(world, 5.0f * kHour, 6.0f * kHour, 19.0f * kHour, 20.0f * kHour, false);
    setTimeOfDay(world, 12.0f * kHour);
    updateDaylightAndVisibility(world);
}

Flight& AirBattle::addFlight(int templateId, int side)
{
    world.spawnFlight(templateId, side);
    // spawnFlight appends, so back() is the new flight.
    return *world.flights.back();
}

Aircraft& AirBattle::addAircraftOver(int typeId, int side, int column, int row, float heading)
{
    world.spawnAircraft(typeId, side, nullptr);
    Aircraft& aircraft = *world.aircraft.back();
    // Every point is the same cell; arrive and updateAltitude then put the aircraft there at its
    // type's altitude without flying in.
    aircraft.assignMission(column, row, column, row, column, row, column, row, column, row, heading, false, 0.0f,
                           world);
    aircraft.arrive(world);
    aircraft.updateAltitude(world, true, 0.0f);
    return aircraft;
}
