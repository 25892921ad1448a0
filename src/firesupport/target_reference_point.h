// A target reference point of a side's artillery: its record, its kinds and its map symbol.
#pragma once

#include "shell/saved_field_check.h"

class World;

enum TargetReferencePointKind : int {
    TRP_KIND_FIRE = 1,
    TRP_KIND_MINES = 2,
};

// The mine rounds a new mine point needs to complete its minefield.
inline constexpr int TRP_MINE_ROUNDS = 40;

// A target reference point of a side's artillery: a pre-planned cell that is answered
// faster, or on which scatterable mines are laid.
struct TargetReferencePoint {
    // The point's green cross with black edges at its cell's centre; a mine point shows the
    // rounds it still needs beside it and is not drawn once it needs none.
    void draw(World& world) const;

    int index = 0;  // its number within its list, from 0
    int x = -1;     // cell column and row; -1 while not placed
    int y = -1;
    int kind = 1;          // TRP_KIND_*
    int roundsNeeded = 0;  // mine rounds still needed: 40 for a new mine point, else 0

    template <class A>
    void fields(A& a)
    {
        a.field(index);
        a.field(x, "column", onMapColumnOrNone);
        a.field(y, "row", onMapRowOrNone);
        a.field(kind, "kind", TRP_KIND_FIRE, TRP_KIND_MINES);
        a.field(roundsNeeded, "rounds needed", 0, TRP_MINE_ROUNDS);
    }

    // A point is placed on both axes or on neither.
    void checkSavedRecord(SavedFieldCheck& check) const
    {
        check.require((x == -1) == (y == -1), "is placed on one axis only");
    }
};

