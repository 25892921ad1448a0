// Drawing of the objectives on the battle map and the colours of their owners.
#pragma once

#include "platform/geometry.h"

class Objective;
class World;

// Blue while nobody holds it, green for side A, red for side B; orange once it changed
// hands when the holder is the side whose mission is to keep it (side A defending, side B
// against side A's advance).
platform::Colorf objectiveOwnerColour(int owner, bool changedHands, int mission);

// The objective's square (its radius around its cell) in its owner's colour
// between two black lines, only while `outline` is set, and its name below the square.
void drawObjective(const Objective& objective, int viewCol, int viewRow, float offsetX, float offsetY, float tileSize,
                   bool outline, World& world);
