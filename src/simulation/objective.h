// Objective: a named place on the map that the sides fight over, its owner and the owner history the replay shows.
#pragma once

#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"

#include <cstdint>
#include <string>
#include <vector>

class World;

// One sample of an objective's owner history, taken every 10 s of battle for the replay.
struct ObjectiveSample {
    std::uint8_t owner = 0;  // 0 nobody, SIDE_A or SIDE_B
    std::uint8_t changedHands = 0;
};

// A named map location that the sides fight over. Owned by World::objectives from the
// scenario set-up (or the resume) until the battle is left.
class Objective {
public:
    // Never fails: the owner is 0 (none), 1 (side A) or 5 (side B); number counts 1
    // upwards in placement order.
    Objective(int x, int y, int owner, int number, std::string name);
    Objective() = default;

    int x = 0;  // the cell at the centre of its square
    int y = 0;
    int number = 0;
    int radius = 3;  // half the side of its square, in cells: a 7 x 7 square
    std::uint8_t owner = 0;
    std::uint8_t changedHands = 0;  // set at the first change of owner, never cleared
    std::string name;
    std::vector<ObjectiveSample> ownerHistory;

    // Cell, number, radius, owner, name; the owner history follows in the battle file as
    // a counted list of (owner, changedHands) byte pairs.
    template <class A>
    void fields(A& a)
    {
        mapCellFields(a, x, y, "column", "row");
        a.field(number, "number", isObjectiveNumber);
        // The occupation test scans the whole square every turn.
        a.field(radius, "radius", withinMapCells);
        a.field(owner, "owner", FieldCodes{0, SIDE_A, SIDE_B});
        a.field(changedHands);
        a.field(name);
    }

    // Sample n of the owner history; nobody, unchanged past its end.
    ObjectiveSample ownerSample(int n) const;
};

// The occupation test of one objective: steady troops of one side in its square, and
// none of the other side's, take it. A change of owner goes to the log with a ping and
// may stir the computer opponent.
void updateObjectiveOwnership(Objective& objective, World& world);
