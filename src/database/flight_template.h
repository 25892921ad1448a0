// Flight templates of flights.xml: the record of a flight's aircraft, its crews' modifiers and cost, and the loaders.
#pragma once

#include <array>
#include <string>

class World;

inline constexpr int kFlightAircraft = 12;

// One kind of air support flight an army can buy (flights.xml): up to 12 aircraft types,
// the crews' morale and training modifiers, and its cost.
class FlightTemplate {
public:
    // Reads the record of the id; ends the start-up on a missing field and on an
    // aircraft type id that names no record.
    FlightTemplate(World& world, const std::string& idText);

    void computeCost(const World& world);
    int valueWith(float morale, float training) const;

    std::array<int, kFlightAircraft> aircraftTypes{};  // in reading order; 0 empty
    std::string name;
    int aircraftCount = 0;
    int cost = 0;  // at least 1
    float moraleMod = 0.0f;
    float trainingMod = 0.0f;
};

// Creates the record of the id in World::flightTemplates.
void loadFlightTemplate(World& world, const std::string& idText, int id);
// Empties World::flightTemplates and loads flights.xml into it.
void loadFlightTemplates(World& world);
