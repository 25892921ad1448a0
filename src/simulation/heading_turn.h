// Compass headings of hulls and turrets: wrapping, and the turn toward a wanted heading.
#pragma once

// Compass headings of hulls and turrets, in [0, 360).

// The heading brought into [0, 360).
float wrapHeading(float heading);

// Whether turnTowards turns the heading toward the wanted one clockwise.
bool turnsClockwise(float heading, float wanted);

// Turns the heading toward the wanted one (both in [0, 360)) by at most step degrees the
// shorter way round, an exact half turn going through north, and never past it: the last
// step lands on the wanted heading exactly. Returns the degrees turned, clockwise
// positive.
float turnTowards(float& heading, float wanted, float step);
