#include "shell/world.h"

// A battle starts over an empty battlefield until the new-battle and saved-battle steps
// exist: only the common start's last step, which ends a resumption request, runs.
void World::setUpBattle()
{
    resumeBattle = 0;
}
