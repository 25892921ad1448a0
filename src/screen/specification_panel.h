// The specification panel: the technical data of one unit over the middle of the map.
#pragma once

class World;

// The panel of World::specsUnit (set).
void drawSpecificationPanel(World& world);
