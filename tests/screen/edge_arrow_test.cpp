// Tests of the edge arrow's direction for each side and corner of the viewport.
#include "screen/edge_arrow.h"

#include <gtest/gtest.h>

namespace {

TEST(EdgeArrow, CornersPointDiagonallyAndEdgesStraightOut)
{
    struct Case {
        bool left, right, top, bottom;
        float angle;
    };
    const Case cases[] = {
        {false, false, true, false, 0.0f},   {false, true, false, false, 90.0f},
        {false, false, false, true, 180.0f}, {true, false, false, false, 270.0f},
        {true, false, true, false, 315.0f},  {false, true, true, false, 45.0f},
        {false, true, false, true, 135.0f},  {true, false, false, true, 225.0f},
        {true, true, true, true, 315.0f},    // a viewport of no size: the top-left corner
        {true, true, false, false, 90.0f},   // no width: right before left
        {false, false, true, true, 0.0f},    // no height: top before bottom
        {false, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(edgeArrowAngle(c.left, c.right, c.top, c.bottom), c.angle)
            << c.left << c.right << c.top << c.bottom;
    }
}

}  // namespace
