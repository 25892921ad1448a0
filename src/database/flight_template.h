#pragma once

#include <array>
#include <string>

// The make-up of one kind of air support flight, indexed by template id in
// World::flightTemplates. The flights database fills it.
class FlightTemplate {
public:
    std::array<int, 12> aircraftTypes{};  // aircraft type ids, 0 = empty (ends the flight)
    std::string name;
    int aircraftCount = 0;
    int cost = 0;
    float moraleMod = 0.0f;
    float trainingMod = 0.0f;
};

inline constexpr int FLIGHT_TEMPLATE_CAPACITY = 1000;
