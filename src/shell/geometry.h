// Plane geometry: distances, bearings, angle differences, fall-off and line segments.
#pragma once

// Two-dimensional geometry shared by every battle module. Pure functions of their
// arguments: no state, no allocation, no failure. Coordinates are in any consistent
// unit of length (world units in the game); angles are compass degrees: 0 up (towards
// smaller y), 90 right, growing clockwise on the screen. Everything is single precision
// and every result is rounded to float.

// A segment from (x1, y1) to (x2, y2). Callers build rays as a segment from a point to
// a far point along a heading.
struct LineSegment {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

float squareRoot(float x);

// Axis-aligned distances are exact and skip the square root.
float distance(float x1, float y1, float x2, float y2);

float distance3D(float x1, float y1, float z1, float x2, float y2, float z2);

// Compass bearing from the origin (a unit) to the point looked at, in [0, 360);
// 0 when the two points are the same.
float bearing(float fromX, float fromY, float toX, float toY);

// The smaller angle between two headings, in [0, 180]. Both must be in [0, 360).
float angleDifference(float a, float b);

// value × (1 − dist/range)²: 0 at or beyond range, never negative; a range of 0 keeps
// the full value at any distance (a point-blank weapon).
float falloff(float value, float range, float dist);

// True when the segments cross. The second segment is closed at both ends; along the
// first one the end with the smaller y belongs to it and the end with the larger y does
// not (for a horizontal first segment: its second end belongs to it, its first does
// not). Parallel, collinear and zero-length segments never cross.
bool segmentsIntersect(const LineSegment& first, const LineSegment& second);

// Distance from (px, py) to the nearest point of the segment; a zero-length segment
// gives the distance to its point.
float pointToSegmentDistance(const LineSegment& segment, float px, float py);
