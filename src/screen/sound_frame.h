// The sound system's life in the main program: start, per-frame update, listener and close.
#pragma once

#include "platform/sound.h"

class World;

// The sound system's life in the main program: started with the resources (its master
// volume following World::soundOn), updated once a frame by both loops, its listener
// kept over the view's centre in the battle loop, closed and released when the program
// quits. The per-frame calls are not checked; the others print a failure and go on.
// A system that cannot be created or opened on the output is replaced by one without
// output: the game then runs silent, and every later sound call succeeds and plays nothing.
void startSoundSystem(World& world, FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT);
void updateSoundSystem(World& world);
void updateSoundListener(World& world);
void closeSoundSystem(World& world);
