// A unit's morale: the test of its slow tick, and the retreat or rout applied at the end of its frame.
#pragma once

class Unit;
class World;

// A unit's morale in battle: the test of its slow tick, and the retreat or rout that the
// test decides, applied at the end of the unit's frame.

// In the slow tick: a steady unit under suppression may break (its pending morale state
// becomes a retreat or a rout); a retreating unit that has arrived and stopped is steady
// again.
void moraleTick(World& world, Unit& unit);

// At the end of the unit's frame, for an operational unit with a retreat or rout pending:
// its comrades in sight lose heart, and the unit routs (out of play) or retreats to a
// covered cell 4..8 cells towards its own side's edge.
void applyPendingMoraleState(World& world, Unit& unit);
