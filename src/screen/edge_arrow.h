// The direction of the arrow that points from the viewport's edge to something beyond it.
#pragma once

// Degrees clockwise from up, for the sides of the viewport the point lies beyond: a
// corner diagonally, else the first of top, right, bottom, left straight out; 0 for none.
float edgeArrowAngle(bool left, bool right, bool top, bool bottom);
