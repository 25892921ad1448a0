// The order-of-battle list: which units the panel lists for a side, and the page shown.
#pragma once

class World;

// The number of lines the list of the side shown holds: every unit of side A (carried
// teams and units out of action included), or side B's order of battle.
int orderOfBattleLength(const World& world);

// Rebuilds the page shown (World::orderOfBattleShown) from World::orderOfBattleTop, with
// the shading band of its first line.
void fillOrderOfBattleList(World& world);
