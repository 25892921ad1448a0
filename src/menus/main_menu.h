// The main menu's Exit and Resume buttons, and each front-end screen's own per-frame work.
#pragma once

class World;

// "Exit Program", the game window's close button and a quit request (Ctrl+C, the session
// ending): the battle loop ends after its frame, the battle is saved as on leaving, and the
// program quits at the main loop's next check.
void onExitProgram(World& world);

// "Resume Battle": only when all three files of a saved battle are there; otherwise the
// main menu says so.
void onResumeBattle(World& world);

// The current front-end screen's own per-frame work, with the frame's real time: the
// generator, the force mix and the purchase poll their held arrows. Screens without such work do nothing.
void updateMenuScreen(World& world);
