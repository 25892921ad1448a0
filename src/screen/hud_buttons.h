// The side panel's Start button, and the buttons shown on entering the battle screen.
#pragma once

class World;

// "Start": ends deployment. The battle runs from the end of the frame; the side panel
// swaps the deployment tools for the time controls and "Draw".
void onStartBattle(World& world);

// Entering the battle screen (a new battle or a resumed one): normal time, the deployment
// bar, and in a battle under way the time controls and "Draw" instead of "Start" (time
// stopped again when the battle was left stopped); in deployment its two tools.
void showBattleScreenButtons(World& world);
