// Map markers outlined in black: a cross and a rectangle.
#pragma once

#include "platform/geometry.h"

class World;

// A cross with arms of `arm` pixels around (x, y), in the colour between two black lines
// on each arm (target reference points, helicopter target points).
void drawOutlinedCross(World& world, float x, float y, float arm, platform::Colorf colour);

// A rectangle outline in the colour between a black one a pixel outside and one a pixel
// inside it.
void drawOutlinedRect(World& world, float left, float top, float right, float bottom, platform::Colorf colour);
