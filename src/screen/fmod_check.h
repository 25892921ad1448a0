// The check of a sound call's result: a failure is printed and play goes on.
#pragma once

#include "platform/sound.h"

class World;

// Prints a failed sound call ("FMOD error! (code) text") on standard error; play goes on.
void checkFmodResult(FMOD_RESULT result);
// The same, after keeping the result in World::fmodResult.
void checkFmodResult(World& world, FMOD_RESULT result);
