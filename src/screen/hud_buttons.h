#pragma once

class World;

// "Start": ends deployment. The battle runs from the end of the frame; the side panel
// swaps the deployment tools for the time controls and "Draw".
void onStartBattle(World& world);
