#pragma once

class World;

// "Exit Program" and the game window's close button: the battle loop ends after its
// frame and the program quits at the main loop's next check.
void onExitProgram(World& world);

// "Resume Battle": only when the three files of a saved battle can all be opened, the
// main menu goes and the battle is resumed after the frame.
void onResumeBattle(World& world);
