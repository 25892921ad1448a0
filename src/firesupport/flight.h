#pragma once

#include <vector>

class Aircraft;

// An air support flight. Owned by World::flights; its aircraft belong to World::aircraft
// and are only listed here.
class Flight {
public:
    Flight(int templateId, int id, int side);
    Flight() = default;

    // Flights stay for the whole battle.
    bool update(float) { return true; }

    int templateId = 0;
    int id = 0;
    int side = 0;
    std::vector<Aircraft*> aircraft;

    template <class A>
    void fields(A& a)
    {
        a.field(templateId);
        a.field(id);
        a.field(side);
    }
};
