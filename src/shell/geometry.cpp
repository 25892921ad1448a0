// Plane geometry of the battle: distances, bearings, angle differences, fall-off, segment crossings and a point's distance to a segment.
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.1415927f;

}  // namespace

float squareRoot(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

float distance(float x1, float y1, float x2, float y2)
{
    const float dx = std::fabs(x2 - x1);
    const float dy = std::fabs(y2 - y1);
    if (x1 == x2)
        return dy;
    if (y1 == y2)
        return dx;
    const float sum = dx * dx + dy * dy;
    return squareRoot(sum);
}

float distance3D(float x1, float y1, float z1, float x2, float y2, float z2)
{
    const float planar = distance(x1, y1, x2, y2);
    return distance(0.0f, z1, planar, z2);
}

float bearing(float fromX, float fromY, float toX, float toY)
{
    if (fromX == toX && fromY == toY)
        return 0.0f;
    // Angle between "down" (0, 1) and the vector from the target back to the origin,
    // which is the angle between "up" and the vector towards the target.
    const float vy = fromY - toY;
    // The axis shortcuts of distance make the cosine exactly ±1 or 0 on the axes; the
    // clamp keeps rounding (and an underflowing length) from ever reaching acos outside
    // its domain.
    const float length = distance(fromX, fromY, toX, toY);
    const float cosine = std::clamp(vy / length, -1.0f, 1.0f);
    const float radians = static_cast<float>(std::acos(static_cast<double>(cosine)));
    const float alpha = radians * 180.0f / PI;
    if (fromX <= toX)
        return alpha;
    // A target a hair left of straight up gives 360 − (almost 0), which rounds to 360.
    const float result = 360.0f - alpha;
    return result >= 360.0f ? 0.0f : result;
}

float angleDifference(float a, float b)
{
    const float larger = std::max(a, b);
    const float smaller = std::min(a, b);
    const float difference = larger - smaller;
    if (difference < 180.0f)
        return difference;
    return smaller + (360.0f - larger);
}

float falloff(float value, float range, float dist)
{
    if (range == 0.0f)
        return std::max(value, 0.0f);
    if (dist >= range)
        return 0.0f;
    const float q = 1.0f - dist / range;
    const float result = value * (q * q);
    return std::max(result, 0.0f);
}

bool segmentsIntersect(const LineSegment& first, const LineSegment& second)
{
    const float pdx = first.x2 - first.x1;
    const float pdy = first.y2 - first.y1;
    const float qdx = second.x2 - second.x1;
    const float qdy = second.y2 - second.y1;
    const float ex = second.x1 - first.x1;
    const float ey = second.y1 - first.y1;

    const float den = qdx * pdy - pdx * qdy;
    if (den == 0.0f)
        return false;

    const float alongSecond = (pdx * ey - pdy * ex) / den;
    const float alongFirst = (ey * qdx - ex * qdy) / den;
    if (!(alongSecond >= 0.0f && alongSecond <= 1.0f))
        return false;
    if (first.y2 > first.y1)
        return alongFirst >= 0.0f && alongFirst < 1.0f;
    return alongFirst > 0.0f && alongFirst <= 1.0f;
}

float pointToSegmentDistance(const LineSegment& segment, float px, float py)
{
    const float dx = segment.x2 - segment.x1;
    const float dy = segment.y2 - segment.y1;
    const float length = squareRoot(dx * dx + dy * dy);
    const float lengthSquared = length * length;
    // For a zero-length segment r is 0/0 (NaN), which fails the test below and falls
    // through to the distance to the ends.
    const float r = ((px - segment.x1) * dx + (py - segment.y1) * dy) / lengthSquared;
    if (r > 0.0f && r < 1.0f) {
        const float cross = dx * (segment.y1 - py) - dy * (segment.x1 - px);
        return length * std::fabs(cross / lengthSquared);
    }
    return std::min(distance(px, py, segment.x1, segment.y1),
                    distance(px, py, segment.x2, segment.y2));
}
