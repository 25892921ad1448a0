#include "screen/fmod_check.h"

#include <cstdio>

void checkFmodResult(FMOD_RESULT result)
{
    if (result != FMOD_OK)
        std::printf("FMOD error! (%d) %s\n", static_cast<int>(result), FMOD_ErrorString(result));
}
