// Flight: one air support sortie group of a side, its tasking, launch, regrouping and record.
#pragma once

#include "database/flight_template.h"
#include "platform/binary_io.h"
#include "platform/sprite.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"

#include <cstdint>
#include <string>
#include <vector>

class Aircraft;
class World;

// States 4 and 5 are never stored: an inbound helicopter flight is listed as moving while
// any of its helicopters moves between battle positions, else as waiting.
enum FlightState : int {
    FLIGHT_STATE_NONE = 0,        // spent for good
    FLIGHT_STATE_REGROUPING = 1,  // back from a sortie, ready again after its regroup time
    FLIGHT_STATE_READY = 2,
    FLIGHT_STATE_INBOUND = 3,     // launched
    FLIGHT_STATE_WAITING = 4,
    FLIGHT_STATE_MOVING = 5,
};

inline constexpr int FLIGHT_STATUS_COUNT = 6;
// The most flights a battle holds: both sides' purchases of 50.
inline constexpr int MAX_FLIGHTS = 100;
// And the most aircraft: twelve to a flight.
inline constexpr int MAX_AIRCRAFT = MAX_FLIGHTS * kFlightAircraft;

// An air support flight. Owned by World::flights for the whole battle; its aircraft
// belong to World::aircraft and are only listed here, the first of them standing for the
// flight in every question. The flight does not fly: it hands the points it was given to
// its aircraft, watches them, and turns back to ready after a regroup time. A fixed-wing
// flight is given one point, its attack point (position 1); a helicopter flight an entry
// cell on side A's edge, two battle positions and a target point for each.
class Flight {
public:
    Flight(int templateIndex, int id, int side, World& world);
    Flight() = default;  // to be filled from a battle file

    // Per-frame upkeep while the battle runs; flights are never removed, so the result is
    // always true.
    bool update(float dt, World& world);
    // Sends the usable aircraft on the mission given by the flight's points.
    void launch(World& world);
    void recall(World& world);
    // Helicopters on to their battle position, or with toggle to the other one.
    void moveToNextPosition(bool toggle);

    bool isHelicopterFlight() const;
    bool anyAircraftOnMission() const;
    bool anyAircraftMoving() const;
    Aircraft* leadAircraft() const;
    // The battle position (1 or 2) of its first aircraft; 0 without aircraft.
    int currentPosition() const;
    // Seconds until the leader arrives; 0 without one, and for a helicopter leader that
    // is not moving between positions.
    float leaderEta() const;

    // Its line of the air-support list: "<status>, <name>" in the status colour.
    void drawListLine(int y, World& world) const;
    // The entry arrow at a cell's centre, pointing into the map from side A's edge: the
    // arrow colour, the highlight colour while highlighted, red when the cell is no entry
    // cell and skipEdgeCheck is clear.
    void drawEntryArrow(int column, int row, World& world, bool skipEdgeCheck, bool highlight);
    // The status text and colour of the list line.
    int statusIndex() const;
    static const char* statusName(int index);
    static platform::Colorf statusColour(int index);

    // The links to its aircraft, written after every object of the battle; name: the
    // flight as a refusal names it.
    void saveAircraftIds(platform::BinaryWriter& out) const;
    void loadAircraftIds(platform::BinaryReader& in, World& world, const std::string& name);

    int entryX = 0;
    int entryY = 0;
    int position1X = 0;  // a fixed-wing flight's attack point
    int position1Y = 0;
    int target1X = 0;
    int target1Y = 0;
    int position2X = 0;
    int position2Y = 0;
    int target2X = 0;
    int target2Y = 0;
    int id = 0;
    int side = 0;
    int templateIndex = 0;  // into World::flightTemplates
    int state = FLIGHT_STATE_READY;
    std::uint8_t selected = 0;  // being tasked by the player's clicks; not saved
    // A flight back from a sortie regroups for its base time and up to the spread more;
    // the computer's waiting helicopters change position after 600..2699 s.
    static constexpr float kRegroupBase = 240.0f;
    static constexpr float kRegroupSpread = 240.0f;
    static constexpr float kLongestRepositionWait = 2700.0f;

    float regroupTimeLeft = 0.0f;  // 0 = not counting
    float regroupBase = kRegroupBase;
    // Until the computer's waiting helicopters change battle position.
    float aiRepositionTimer = 0.0f;
    platform::Sprite entryArrow;  // made on first use
    std::string name;
    std::vector<Aircraft*> aircraft;  // not owned

    // The battle-file record: the points, id, side, state, timers, template and name.
    template <class A>
    void fields(A& a)
    {
        mapCellFields(a, entryX, entryY, "entry column", "entry row");
        mapCellFields(a, position1X, position1Y, "battle position column", "battle position row");
        mapCellFields(a, target1X, target1Y, "target column", "target row");
        mapCellFields(a, position2X, position2Y, "battle position column", "battle position row");
        mapCellFields(a, target2X, target2Y, "target column", "target row");
        a.field(id);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
        a.field(state, "state", FLIGHT_STATE_NONE, FLIGHT_STATE_INBOUND);
        a.field(regroupTimeLeft, "regroup time", 0, regroupBase + kRegroupSpread);
        a.field(regroupBase, "regroup time", kRegroupBase, kRegroupBase);
        a.field(aiRepositionTimer, "reposition timer", 0, kLongestRepositionWait);
        a.field(templateIndex, "flight template", isFlightTemplateId);
        a.field(name);
    }

private:
    void rearmRepositionTimer();
};

// A copy of a flight template's name.
std::string flightTemplateName(const FlightTemplate& flightTemplate);

// An aircraft that can go on a sortie: in play, unharmed, idle with its flight, and armed
// (a helicopter in its first weapon slot).
bool isUsableAircraft(const Aircraft& aircraft);
