// The texts of the specification panel, each with its place and colour.
#pragma once

#include "screen/panel_text.h"

#include <vector>

class Unit;
class World;

// Every text the panel shows for the unit, in the standard font, placed within
// World::specsPanel; the chosen pair's details and range table only when the chosen slot
// has a weapon and ammunition at the chosen index.
std::vector<PanelText> specificationPanelTexts(const World& world, const Unit& unit);
