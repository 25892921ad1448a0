// Rectangles on the screen: the box round two, and a box with the outline drawn on its edges.
#include "screen/screen_rects.h"

#include <algorithm>

namespace {

// The line sprite World::drawRectOutline draws with lays a line three pixels wide: it
// reaches up to two pixels past the edge it is drawn on.
constexpr int kOutlineReach = 2;

}  // namespace

platform::Rect united(const platform::Rect& a, const platform::Rect& b)
{
    if (a.height() <= 0)
        return b;
    if (b.height() <= 0)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

platform::Rect withOutline(const platform::Rect& box)
{
    return {box.left - kOutlineReach, box.top - kOutlineReach, box.right + kOutlineReach, box.bottom + kOutlineReach};
}
