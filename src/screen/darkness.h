// How dark the battlefield is, for the light of flares and fires.
#pragma once

class World;

// How dark the battlefield is for the light of flares and fires: 0 in full daylight
// (World::daylightGroundRange 4000 m) to 1 at night (600 m).
float darknessFactor(const World& world);
