// Line of sight: the one-way profile, the two-way value, what is left of it after range, and the lowest eye that sees.
#pragma once

class Aircraft;
class World;

// How well one map cell can be seen from another. The line-of-sight value, 0..100, is
// what the terrain between leaves visible of the target: ground rising to the sight line
// hides it, and vegetation or buildings whose tops reach the line take away their
// obstruction points cell by cell. Heights are metres above each end cell's ground.
//
// The smoke met along a line is left in World::lineObscurants, which the next line
// overwrites: read it right after the call that traced the line. Cells off the map give 0
// (no line can be traced) with no smoke.

// One way, from the viewer's cell toward the target's: the sight line runs from the
// viewer's eye to the target's top and is tested at every cell before the target's.
float lineProfile(World& world, int viewerColumn, int viewerRow, int viewerHeight, int targetColumn, int targetRow,
                  int targetHeight);

// The mean of both directions, so the value is the same whichever end looks. The smoke
// is the mean of both directions' smoke, or 0 with ignoreObscurants.
float lineOfSight(World& world, int viewerColumn, int viewerRow, int viewerHeight, int targetColumn, int targetRow,
                  int targetHeight, bool ignoreObscurants);

// What remains of a line-of-sight value after distance (metres), darkness and the smoke
// of the last line: the viewer's attenuation (100 / its night sight's range, 100 without
// one) or the weather's, whichever is better, and against an illuminated target the
// illuminated attenuation unless the viewer's own is better still; smoke beyond the
// viewer's penetration subtracts itself. Never below 0.
float visibilityAfterRange(const World& world, float viewerAttenuation, float viewerPenetration, float lineOfSight,
                           float distance, bool targetIlluminated, bool air);

// The lowest eye height (metres, 8..50) above the viewer's cell that sees the target's
// cell, smoke ignored; with an aircraft also far enough through its sight and the air's
// attenuation. 0 when none does.
int minimumVisibleHeight(World& world, int viewerColumn, int viewerRow, int targetColumn, int targetRow,
                         const Aircraft* aircraft);
