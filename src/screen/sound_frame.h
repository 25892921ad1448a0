#pragma once

class World;

// The sound system's life in the main program: started with the resources (its master
// volume following World::soundOn), updated once a frame by both loops, its listener
// kept over the view's centre in the battle loop, closed and released when the program
// quits. The per-frame calls are not checked; the others print a failure and go on.
void startSoundSystem(World& world);
void updateSoundSystem(World& world);
void updateSoundListener(World& world);
void closeSoundSystem(World& world);
