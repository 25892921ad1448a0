// Target reference points as the fire missions use them: coverage, the nearest point and the response time of a target.
#pragma once

class World;
struct TargetReferencePoint;

// How well a side's target reference points cover a cell for an ammunition kind (mines
// are fired on the mine points, every other kind on the fire points): 1 when a placed
// point lies within World::artilleryTRPRadius metres of it, 2 when one lies within that
// radius plus World::artilleryAdjustRadius, 0 otherwise. A mine point counts only while
// it still needs rounds.
int trpCoverageAt(const World& world, int ammo, int column, int row, bool sideIsA);

// The nearest of those points within World::artilleryTRPRadius (widened by
// World::artilleryAdjustRadius); on equal distances the earlier one. Null when none.
TargetReferencePoint* nearestTrp(World& world, int ammo, int column, int row, bool sideIsA, bool widened);

// Game seconds to adjust onto a new target from the previous one (-1 for none): the
// army's shortest delay on a reference point, half its longest for a shift within
// World::artilleryAdjustRadius, the shortest plus half the longest near a reference
// point, else the longest. 0 outside battle mode.
float fireMissionResponseTime(const World& world, int previousX, int previousY, int column, int row, int ammo,
                              bool sideIsA);

// An adjustment time that may stand in a saved mission: 0 up to the longest that either
// army's artillery takes at the scenario's date.
bool withinResponseTime(const World& world, double seconds);
