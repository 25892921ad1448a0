// Spotting between units and aircraft, and the points lit by fires and flares.
#pragma once

class Aircraft;
class Unit;
class World;

// How well a unit or aircraft sees another: the line of sight between their cells at
// their heights, smoke counted, less what distance and darkness take away (see
// visibilityAfterRange). 0 when not seen: when either party is not in play (a carried
// team, a removed unit, an aircraft not over the battlefield), when the target is beyond
// both the viewer's night sight and the range cap (4000 m between units, 8000 m when an
// aircraft is involved), or when the terrain hides it. A weapon slot (0..5) that holds a
// weapon judges with that weapon's sight; -1, or an empty slot, with the viewer's own.
float canSpotUnit(const Unit& viewer, World& world, const Unit& target, int weaponSlot);
float canAircraftSpotAircraft(const Aircraft& viewer, World& world, const Aircraft& target, int weaponSlot);
float canUnitSpotAircraft(const Unit& viewer, World& world, const Aircraft& target, int weaponSlot);
float canAircraftSpotUnit(const Aircraft& viewer, World& world, const Unit& target, int weaponSlot);

// Whether a point (world units) lies within the light of a terrain fire or a flare;
// with driftingFlaresOnly, only fired flares drifting in the air count (what lights an
// aircraft).
bool isPointIlluminated(const World& world, int x, int y, bool driftingFlaresOnly);
