// Failed sound calls printed on the console, and the World's last sound result kept.
#include "screen/fmod_check.h"

#include "shell/world.h"

#include <cstdio>

void checkFmodResult(FMOD_RESULT result)
{
    if (result != FMOD_OK)
        std::fprintf(stderr, "FMOD error! (%d) %s\n", static_cast<int>(result), FMOD_ErrorString(result));
}

void checkFmodResult(World& world, FMOD_RESULT result)
{
    world.fmodResult = result;
    checkFmodResult(result);
}
