#pragma once

class World;

// How well a side's target reference points cover a cell for an ammunition kind (mines
// are fired on the mine points, every other kind on the fire points): 1 when a placed
// point lies within World::artilleryTRPRadius metres of it, 2 when one lies within that
// radius plus World::artilleryAdjustRadius, 0 otherwise. A mine point counts only while
// it still needs rounds.
int trpCoverageAt(const World& world, int ammo, int column, int row, bool sideIsA);
