// The aircraft loop of a running battle frame: flight, and each aircraft's turn in the slow-tick rota.
#include "firesupport/aircraft.h"
#include "shell/world.h"

// Each aircraft flies its frame. An aircraft over the battlefield takes its turn of the
// rota from the frame's budget; any other holder of the turn only passes it on.
void World::updateAircraft(int& slowTickBudget)
{
    for (const auto& plane : aircraft) {
        plane->update(dtGame, dtReal, *this);
        if (plane->id != slowTickId || slowTickBudget < 1)
            continue;
        advanceSlowTickId();
        if (plane->inPlay && plane->onMission && plane->airborne)
            --slowTickBudget;
    }
}
