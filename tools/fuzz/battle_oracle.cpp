// The watch over a resumed battle's slow-tick rota.
#include "battle_oracle.h"

#include "platform/text.h"
#include "shell/game_modes.h"
#include "shell/world.h"

namespace fuzz {

SlowTickRotaWatch::SlowTickRotaWatch(const World& world)
    : lastTurn_(world.slowTickId), roundStartedAt_(world.battleTime)
{
}

void SlowTickRotaWatch::afterFrame(const World& world)
{
    // The first fault found is kept; later frames change nothing.
    if (!fault_.empty() || world.mode != GAMEMODE_BATTLE || world.lastId < 2)
        return;
    // A turn lower than the last one seen means the rota started again at 1 (e.g. 7 then 1), so a
    // new round starts now.
    if (world.slowTickId < lastTurn_)
        roundStartedAt_ = world.battleTime;
    lastTurn_ = world.slowTickId;
    const float waited = world.battleTime - roundStartedAt_;
    // E.g. a round started at 100.0 and still running at 112.5 has waited 12.5 seconds, which is
    // past 12.
    if (waited > kLongestSlowTickRound)
        fault_ = platform::format("the slow-tick rota has not come round for %1 game seconds: its turn waits at id %2 "
                                  "of the %3 given",
                                  waited, world.slowTickId, world.lastId);
}

}  // namespace fuzz
