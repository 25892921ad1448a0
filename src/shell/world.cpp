#include "shell/world.h"

World::World() = default;
World::~World() = default;
