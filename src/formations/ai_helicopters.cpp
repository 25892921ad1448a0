#include "shell/world.h"

// Once per battle. The computer's helicopter flights wait at their entry points until
// then; sending them on is the flights' own business.
void World::scheduleAiHelicopterFlights()
{
    aiHelicoptersScheduled = 1;
}
