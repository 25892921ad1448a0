// The drawing of an obstacle on the map and of its grid marker.
#pragma once

#include "platform/geometry.h"

class Obstacle;
class World;

// An obstacle on the map at a cell's top-left corner (x, y), drawn with the battle sprite
// set's picture of its kind (scatterable mines have their own) at the view's zoom.
// drawObstacle tints the picture (the cell's light) and, when asked, adds the grid
// marker; drawObstacleMarker draws the marker alone, in the colour the frame gave it.
void drawObstacle(World& world, platform::Colorf tint, const Obstacle& obstacle, float x, float y, bool withMarker);
void drawObstacleMarker(World& world, const Obstacle& obstacle, float x, float y);
