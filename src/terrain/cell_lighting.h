#pragma once

class World;

// Relights every cell from World::ambientLight and the day phase: hill shading from the
// height step to the cell one row and one column further (a slope rising that way catches
// the light), a tint of the phase (reddish at dawn and dusk, bluish at night), then one
// smoothing pass that blends each cell with the mean of its 3 x 3 block.
void computeCellLighting(World& world);
