#include "firesupport/artillery_shell.h"

#include "screen/sound_event.h"
#include "shell/world.h"

#include <array>
#include <memory>

namespace {

constexpr std::array<float, kShellKindCount> kKindValues = {
    10.0f, 75.0f, 2.0f, 100.0f, 2.0f, 75.0f, 75.0f, 100.0f, 4.0f, 2.0f, 12.0f, 8.0f, 1.2f, 25.0f,
};

}  // namespace

float shellKindValue(int kind)
{
    if (kind < 0 || kind >= kShellKindCount)
        return 0.0f;
    return kKindValues[static_cast<std::size_t>(kind)];
}

ArtilleryShell::ArtilleryShell(bool fromArtillery, bool playSounds, int kind, int cellX, int cellY, float x,
                               float y, float flightTime, int side)
    : fromArtillery(fromArtillery),
      playSounds(playSounds),
      kind(kind),
      cellX(cellX),
      cellY(cellY),
      x(x),
      y(y),
      flightTime(flightTime),
      side(side),
      kindValue(shellKindValue(kind)),
      impactDelay(fromArtillery ? 2.0f : 0.0f)
{
}

bool ArtilleryShell::update(float dt, World& world)
{
    if (inFlight) {
        flightTime -= dt;
        if (flightTime < 0.0f)
            flightTime = 0.0f;
        if (flightTime == 0.0f) {
            inFlight = false;
            impactPending = true;
            if (fromArtillery)
                world.playSound(x, y, -80.0f, SOUND_EVENT_INCOMING);
        }
        return true;
    }
    if (impactPending) {
        impactDelay -= dt;
        if (impactDelay > 0.0f)
            return true;
        impactPending = false;
    }
    return false;
}

void createShellPrototypes(World& world)
{
    for (int kind = 0; kind < kShellKindCount; ++kind) {
        world.shellPrototypes[static_cast<std::size_t>(kind)] =
            std::make_unique<ArtilleryShell>(false, false, kind, 0, 0, 0.0f, 0.0f, 0.0f, 0);
    }
}
