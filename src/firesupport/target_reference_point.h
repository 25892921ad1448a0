// A target reference point of a side's artillery: its record, its kinds and its map symbol.
#pragma once

class World;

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
        a.field(x);
        a.field(y);
        a.field(kind);
        a.field(roundsNeeded);
    }
};

enum TargetReferencePointKind : int {
    TRP_KIND_FIRE = 1,
    TRP_KIND_MINES = 2,
};
