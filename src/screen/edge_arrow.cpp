// The direction of the arrow that points from the viewport's edge to something beyond it.
#include "screen/edge_arrow.h"

float edgeArrowAngle(bool left, bool right, bool top, bool bottom)
{
    if (top && left)
        return 315.0f;
    if (top && right)
        return 45.0f;
    if (bottom && right)
        return 135.0f;
    if (bottom && left)
        return 225.0f;
    if (top)
        return 0.0f;
    if (right)
        return 90.0f;
    if (bottom)
        return 180.0f;
    if (left)
        return 270.0f;
    return 0.0f;
}
