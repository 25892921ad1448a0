#include "shell/world.h"

// The three battle files are written by the saved-battle code. Until it exists, leaving a
// battle keeps whatever was saved before, as the after-action report does.
void World::saveBattle() {}
