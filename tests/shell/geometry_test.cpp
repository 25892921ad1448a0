// Tests of the plane geometry: edge cases, the segment crossing's end rules, and agreement with a double-precision reference.
#include "shell/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

// A computed value, its expected value and a label for the failure message.
struct ValueCase {
    std::string what;
    float actual;
    float expected;
};

// Two segments and whether segmentsIntersect should report them as crossing.
struct CrossingCase {
    std::string what;
    LineSegment first;
    LineSegment second;
    bool crosses;
};

}  // namespace

TEST(Geometry, EdgeCases)
{
    // One absolute tolerance for every row of the table.
    const float near = 1e-4f;
    // The bearing rows fix the convention: 0 points toward negative y, angles grow clockwise
    // through 90 at positive x, and results lie in [0, 360). The falloff rows follow value × (1 −
    // dist/range)², so halfway gives 100 × 0.5² = 25. They give 0 at or past the range and 0 for a
    // negative value, and zero range leaves the value untouched.
    const ValueCase cases[] = {
        {"bearing to itself", bearing(5, 7, 5, 7), 0},
        {"bearing up", bearing(0, 0, 0, -10), 0},
        {"bearing right", bearing(0, 0, 10, 0), 90},
        {"bearing down", bearing(0, 0, 0, 10), 180},
        {"bearing left", bearing(0, 0, -10, 0), 270},
        {"bearing up-right", bearing(0, 0, 10, -10), 45},
        {"bearing up-left", bearing(0, 0, -10, -10), 315},
        // 360 − 0 would be 360; the result stays below a full turn.
        {"bearing a hair left of up", bearing(0, 0, -1e-6f, -1000), 0},
        {"bearing a hair left of up, far", bearing(1000, 1000, 999.99994f, -4000), 0},
        {"angleDifference across north", angleDifference(350, 10), 20},
        {"angleDifference across north, swapped", angleDifference(10, 350), 20},
        {"angleDifference opposite", angleDifference(0, 180), 180},
        {"angleDifference equal", angleDifference(90, 90), 0},
        {"falloff with zero range keeps the value", falloff(100, 0, 500), 100},
        {"falloff at range", falloff(100, 50, 50), 0},
        {"falloff beyond range", falloff(100, 50, 80), 0},
        {"falloff halfway", falloff(100, 50, 25), 25},
        {"falloff of a negative value", falloff(-10, 50, 0), 0},
        {"distance vertical, exact", distance(3, 4, 3, 9), 5},
        {"distance horizontal, exact", distance(9, 4, 2, 4), 7},
        {"distance 3-4-5", distance(0, 0, 3, 4), 5},
        {"distance3D with equal heights", distance3D(1, 2, 7, 13, 11, 7), distance(1, 2, 13, 11)},
        {"distance3D straight up", distance3D(4, 4, 10, 4, 4, 3), 7},
        {"distance3D 3-4-12", distance3D(0, 0, 0, 3, 4, 12), 13},
        {"point beyond the first end", pointToSegmentDistance({0, 0, 10, 0}, -3, 4), 5},
        {"point beyond the second end", pointToSegmentDistance({0, 0, 10, 0}, 13, -4), 5},
        {"foot exactly on the first end", pointToSegmentDistance({0, 0, 10, 0}, 0, 6), 6},
        {"foot exactly on the second end", pointToSegmentDistance({0, 0, 10, 0}, 10, 6), 6},
        {"foot inside", pointToSegmentDistance({0, 0, 10, 0}, 4, -3), 3},
        {"foot inside, diagonal", pointToSegmentDistance({0, 0, 10, 10}, 0, 10), std::sqrt(50.0f)},
        {"zero-length segment", pointToSegmentDistance({2, 2, 2, 2}, 5, 6), 5},
    };
    // The pointToSegmentDistance rows clamp the foot to the segment. For (−3, 4) against
    // (0,0)–(10,0) the foot falls before the start, so the distance is measured to (0,0) and comes
    // to 5. A zero-length segment is measured to its single point.
    for (const ValueCase& c : cases)
        EXPECT_NEAR(c.actual, c.expected, near) << c.what;

    // Exact where the shortcuts or an axis make them so.
    EXPECT_EQ(distance(3, 4, 3, 9), 5.0f);
    EXPECT_EQ(bearing(0, 0, 10, 0), 90.0f);
    EXPECT_EQ(bearing(0, 0, 0, 10), 180.0f);
    EXPECT_EQ(bearing(0, 0, -10, 0), 270.0f);

    // Nothing reaches acos outside its domain, even with lengths that underflow.
    for (float tiny : {1e-30f, -1e-30f, 1e-45f})
        for (float other : {tiny, 0.0f, 1.0f, -1.0f}) {
            // 1e-45f is the smallest positive subnormal float, so its square is zero and the
            // computed length can vanish while a component does not.
            const float b = bearing(0, 0, tiny, other);
            EXPECT_TRUE(b >= 0.0f && b < 360.0f) << tiny << ", " << other << " gave " << b;
        }
}

// The first segment keeps its smaller-y end and drops its larger-y end, whichever way it runs;
// when both ends share a y, it keeps its second end. Both ends of the second segment count, while
// parallel, collinear and zero-length cases never cross.
TEST(Geometry, SegmentCrossingEndRules)
{
    const LineSegment down{0, 0, 0, 10};  // first end has the smaller y
    const LineSegment up{0, 10, 0, 0};    // first end has the larger y
    const LineSegment flat{0, 0, 10, 0};
    const CrossingCase cases[] = {
        {"plain crossing", down, {-5, 5, 5, 5}, true},
        {"misses past the end", down, {-5, 12, 5, 12}, false},
        {"second segment stops short", down, {1, 5, 5, 5}, false},
        {"at the smaller-y end of the first", down, {-5, 0, 5, 0}, true},
        {"at the larger-y end of the first", down, {-5, 10, 5, 10}, false},
        {"reversed: at the smaller-y end", up, {-5, 0, 5, 0}, true},
        {"reversed: at the larger-y end", up, {-5, 10, 5, 10}, false},
        {"horizontal: at its second end", flat, {10, -5, 10, 5}, true},
        {"horizontal: at its first end", flat, {0, -5, 0, 5}, false},
        {"at the first end of the second", down, {0, 5, 5, 5}, true},
        {"at the second end of the second", down, {-5, 5, 0, 5}, true},
        {"parallel", down, {3, 0, 3, 10}, false},
        {"collinear overlapping", down, {0, 2, 0, 8}, false},
        {"zero-length second", down, {0, 5, 0, 5}, false},
        {"ray from a point", {100, 100, 100 + 100000.0f, 100}, {500, 0, 500, 200}, true},
    };
    for (const CrossingCase& c : cases)
        EXPECT_EQ(segmentsIntersect(c.first, c.second), c.crosses) << c.what;
}

// The float helpers against a double-precision reference on random points of a map-sized
// area. Tolerances follow the float rounding of each formula.
TEST(Geometry, AgreesWithDoubleReference)
{
    // A fixed seed makes every failure reproducible from the printed coordinates.
    std::mt19937 engine(20240611);
    // Coordinates span a map-sized ±5000, while heights and falloff inputs come from the smaller
    // ±100 range.
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    std::uniform_real_distribution<float> heading(0.0f, 359.99f);
    std::uniform_real_distribution<float> small(-100.0f, 100.0f);
    const double degreesPerRadian = 180.0 / 3.14159265358979323846;

    for (int i = 0; i < 20000; ++i) {
        const float x1 = coordinate(engine), y1 = coordinate(engine), z1 = small(engine);
        const float x2 = coordinate(engine), y2 = coordinate(engine), z2 = small(engine);
        // The differences are taken in double so the reference adds no float rounding of its own.
        const double dx = double(x2) - x1, dy = double(y2) - y1, dz = double(z2) - z1;
        const double planar = std::sqrt(dx * dx + dy * dy);

        // The relative part, 2e-7, is under two float epsilons of about 1.19e-7 each; the absolute
        // 1e-6 covers points that nearly coincide.
        ASSERT_NEAR(distance(x1, y1, x2, y2), planar, planar * 2e-7 + 1e-6);
        const double spatial = std::sqrt(planar * planar + dz * dz);
        ASSERT_NEAR(distance3D(x1, y1, z1, x2, y2, z2), spatial, spatial * 4e-7 + 1e-6);

        // acos loses precision near 0 and 180 degrees: a few hundredths of a degree.
        const double expectedBearing = std::fmod(std::atan2(dx, -dy) * degreesPerRadian + 360.0, 360.0);
        const float actualBearing = bearing(x1, y1, x2, y2);
        ASSERT_GE(actualBearing, 0.0f);
        ASSERT_LT(actualBearing, 360.0f);
        const double bearingError = std::fabs(actualBearing - expectedBearing);
        // Comparing the shorter way round makes 359.99 against 0.01 an error of 0.02 degrees, not
        // 359.98.
        ASSERT_LT(std::min(bearingError, 360.0 - bearingError), 0.05) << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2;

        const float a = heading(engine), b = heading(engine);
        const double gap = std::fabs(double(a) - b);
        // The expected difference is the shorter arc, so it lies in [0, 180].
        ASSERT_NEAR(angleDifference(a, b), std::min(gap, 360.0 - gap), 1e-4);

        // Values reach ±500, ranges run from 0 to 1000 and distances from 0 to 1200, so some
        // distances fall past the range and must give 0.
        const float value = small(engine) * 5.0f, range = std::fabs(small(engine)) * 10.0f;
        const float dist = std::fabs(small(engine)) * 12.0f;
        const double q = 1.0 - double(dist) / range;
        const double expectedFalloff = dist >= range ? 0.0 : std::max(0.0, value * q * q);
        ASSERT_NEAR(falloff(value, range, dist), expectedFalloff, std::fabs(expectedFalloff) * 1e-5 + 1e-4);

        const float px = coordinate(engine), py = coordinate(engine);
        // r is the point's projection parameter along the segment; clamping it to [0, 1] moves the
        // foot onto the nearer end when the perpendicular foot lies outside.
        const double r = ((px - double(x1)) * dx + (py - double(y1)) * dy) / (planar * planar);
        const double t = std::clamp(r, 0.0, 1.0);
        const double expectedGap = std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
        // The perpendicular formula cancels at map scale: about 1e-7 of the coordinates.
        ASSERT_NEAR(pointToSegmentDistance({x1, y1, x2, y2}, px, py), expectedGap, expectedGap * 1e-5 + 5e-3);
    }
}

TEST(Geometry, CrossingAgreesWithDoubleReference)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    int crossings = 0;
    for (int i = 0; i < 20000; ++i) {
        const LineSegment p{coordinate(engine), coordinate(engine), coordinate(engine), coordinate(engine)};
        const LineSegment q{coordinate(engine), coordinate(engine), coordinate(engine), coordinate(engine)};
        // Solves p1 + t·(p2 − p1) = q1 + u·(q2 − q1) by Cramer's rule: t runs along p, u runs
        // along q, and den is zero for parallel segments.
        const double pdx = double(p.x2) - p.x1, pdy = double(p.y2) - p.y1;
        const double qdx = double(q.x2) - q.x1, qdy = double(q.y2) - q.y1;
        const double ex = double(q.x1) - p.x1, ey = double(q.y1) - p.y1;
        const double den = qdx * pdy - pdx * qdy;
        const double u = (pdx * ey - pdy * ex) / den;
        const double t = (ey * qdx - ex * qdy) / den;
        // Cases within rounding of an end or of parallel are the end rules' business.
        const double margin = 1e-3;
        // Near-parallel pairs are skipped as well, since there den is small enough for the float
        // code to round either way.
        if (std::fabs(den) < 1e-2 || std::fabs(u) < margin || std::fabs(u - 1) < margin || std::fabs(t) < margin ||
            std::fabs(t - 1) < margin)
            continue;
        // Away from the ends, a crossing means both parameters lie strictly inside (0, 1).
        const bool expected = u > 0 && u < 1 && t > 0 && t < 1;
        crossings += expected;
        ASSERT_EQ(segmentsIntersect(p, q), expected) << i;
    }
    EXPECT_GT(crossings, 1000);  // the sample really exercises crossings
}
