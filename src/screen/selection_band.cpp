// The state panel's unit.
#include "shell/world.h"
#include "simulation/unit.h"

namespace {
constexpr float kPanelRefreshSeconds = 3.0f;
}  // namespace

// Marks the state panel valid and restarts its three-second refresh timer only once it has run
// out.
void World::updateUnitStatePanel(Unit&)
{
    statePanelValid = 1;
    if (statePanelRefreshTimer <= 0.0f)
        statePanelRefreshTimer = kPanelRefreshSeconds;
}
