// Slot patterns of the formation shapes: where each laid-out member stands around an origin.
#pragma once

#include "platform/geometry.h"

#include <optional>

// The point at distance d and compass bearing b (degrees) from p.
platform::Pointf pointAtBearing(platform::Pointf p, float bearing, float d);

// The k-th laid-out member's slot (k from 0) of a shape (FORMATION_*, the march laid out
// as a column) around the origin, for the heading and the spacing in world units; rows of
// the echeloned line hold 5 members in a company, else 3. No slot for the free shape or
// any other value.
std::optional<platform::Pointf> patternSlot(int shape, int k, bool company, platform::Pointf origin, float heading,
                                            float spacing);
