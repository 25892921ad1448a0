#pragma once

// A target reference point of a side's artillery; column and row -1 while not placed.
struct TargetReferencePoint {
    int number = 0;
    int column = -1;
    int row = -1;
    int kind = 1;          // TRP_KIND_*
    int roundsNeeded = 0;  // mine rounds still needed: 40 for a new mine point, else 0

    template <class A>
    void fields(A& a)
    {
        a.field(number);
        a.field(column);
        a.field(row);
        a.field(kind);
        a.field(roundsNeeded);
    }
};

enum TargetReferencePointKind : int {
    TRP_KIND_FIRE = 1,
    TRP_KIND_MINES = 2,
};

class World;

// The point's green cross with black edges at its cell's centre; a mine point shows the
// rounds it still needs beside it and is not drawn once it needs none.
void drawTrpMarker(World& world, const TargetReferencePoint& point);
