#include "shell/game_modes.h"
#include "shell/world.h"

// "Stop" holds the battle's time, or lets it run again; outside a battle it does nothing.
void World::onStopButton()
{
    if (mode != GAMEMODE_BATTLE)
        return;
    timeStopped = timeStopped ? 0 : 1;
    if (timeStopped)
        setStatusLine("TIME: STOPPED");
}
