// Rectangles on the screen: the box round two, and a box with the outline drawn on its edges.
#pragma once

#include "platform/geometry.h"

// The smallest box holding both; a box without height holds nothing and adds nothing.
platform::Rect united(const platform::Rect& a, const platform::Rect& b);

// The pixels a box with World::drawRectOutline's outline on its edges covers: the outline
// reaches a little past them.
platform::Rect withOutline(const platform::Rect& box);
