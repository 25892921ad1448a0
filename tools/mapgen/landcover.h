// The land cover painted by the recipe's climate.
#pragma once

#include "landscape.h"

// Woods, farmland and the rest of the open ground by the climate of the recipe: forests
// on hills and slopes away from settlements, fields and hedges around them, brush,
// rough hilltops, bog and sand by the water.
void coverLand(Landscape& land);
