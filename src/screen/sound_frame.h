#pragma once

class World;

// The main loop's calls into the sound system: the per-frame update of both loops, the
// listener placed at the view in the battle loop, and the shutdown when the program
// quits. Their results are not checked, except those of the shutdown, whose failures
// are printed while the program goes on.
void updateSoundSystem(World& world);
void updateSoundListener(World& world);
void closeSoundSystem(World& world);
