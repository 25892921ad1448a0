#pragma once

#include "platform/sound.h"

// Prints a failed sound call ("FMOD error! (code) text") on the console; play goes on.
void checkFmodResult(FMOD_RESULT result);
