#pragma once

#include "platform/sprite.h"

#include <cstdint>
#include <vector>

class Aircraft;
class World;

enum FlightState : int {
    FLIGHT_STATE_NONE = 0,
    FLIGHT_STATE_REGROUPING = 1,
    FLIGHT_STATE_READY = 2,
    FLIGHT_STATE_INBOUND = 3,
};

// An air support flight. Owned by World::flights; its aircraft belong to World::aircraft
// and are only listed here.
class Flight {
public:
    Flight(int templateId, int id, int side);
    Flight() = default;

    // Flights stay for the whole battle.
    bool update(float, World&) { return true; }

    int templateId = 0;
    int id = 0;
    int side = 0;
    std::vector<Aircraft*> aircraft;
    // Its tasking, as the battle map shows it (not yet part of its record): the entry
    // cell, battle position and target point 1 (a fixed-wing flight's attack point is
    // position 1), battle position and target point 2.
    int state = FLIGHT_STATE_NONE;
    std::uint8_t selected = 0;  // being tasked by the player's clicks
    int entryX = 0;
    int entryY = 0;
    int position1X = 0;
    int position1Y = 0;
    int target1X = 0;
    int target1Y = 0;
    int position2X = 0;
    int position2Y = 0;
    int target2X = 0;
    int target2Y = 0;
    platform::Sprite entryArrow;  // made on first use

    // Its first aircraft exists and is a helicopter.
    bool isHelicopterFlight(const World& world) const;
    bool anyAircraftOnMission() const;
    bool anyAircraftMoving() const;
    // Sends the usable aircraft on the mission its points give.
    void launch(World& world);
    // Helicopters only: the aircraft move to their next battle position (swapping
    // positions 1 and 2 with the toggle).
    void moveToNextPosition(bool toggle);
    // The battle position (1 or 2) of its first aircraft; 0 without aircraft.
    int currentPosition() const;
    Aircraft* leadAircraft() const;
    // Seconds until the leader reaches battle position 1 at its speed; 0 without one.
    float leaderEta() const;
    // The entry arrow at a cell's centre, pointing into the map from side A's edge: blue,
    // green while highlighted, red when the cell is no entry cell and `placed` is clear.
    void drawEntryArrow(int column, int row, World& world, bool placed, bool highlight);

    template <class A>
    void fields(A& a)
    {
        a.field(templateId);
        a.field(id);
        a.field(side);
    }
};
