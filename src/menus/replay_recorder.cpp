// The replay recorder: a snapshot of the battle every 10 s of game time, and the drawing of one snapshot.
#include "menus/replay_recorder.h"

#include "firesupport/aircraft.h"
#include "menus/lighting_history.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "simulation/objective_drawing.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

// One snapshot per 10 s of game time, so the 360 reserved entries in each history cover an hour.
constexpr float kSnapshotSeconds = 10.0f;
constexpr std::size_t kReservedSnapshots = 360;  // an hour of game time

// Operational pieces take their side's colour. Inoperative ones are grey, a lighter grey for side
// A than for side B.
constexpr platform::Colorf kActiveA{0.0f, 0.56f, 0.88f, 1.0f};
constexpr platform::Colorf kActiveB{0.86f, 0.17f, 0.1f, 1.0f};
constexpr platform::Colorf kInactiveA{0.6f, 0.6f, 0.6f, 1.0f};
constexpr platform::Colorf kInactiveB{0.4f, 0.4f, 0.4f, 1.0f};

// These index into world.replaySprites.
constexpr std::size_t kInfantrySymbol = 0;
constexpr std::size_t kVehicleSymbol = 1;
constexpr std::size_t kGunSymbol = 2;
constexpr std::size_t kAircraftSymbol = 3;

// Dawn and dusk redden the light, the night turns it blue.
LightingSnapshot lightNow(const World& world)
{
    // Red is raised 10% at dawn and dusk and blue 20% at night, each capped at 1. For example,
    // light 0.95 at dusk gives red = min(1.045, 1) = 1.
    const float light = world.ambientLight;
    LightingSnapshot snapshot{world.battleTime, light, light, light};
    if (world.dayPhase == DAYPHASE_DAWN || world.dayPhase == DAYPHASE_DUSK)
        snapshot.red = std::min(light * 1.1f, 1.0f);
    else if (world.dayPhase == DAYPHASE_NIGHT)
        snapshot.blue = std::min(light * 1.2f, 1.0f);
    return snapshot;
}

void drawSymbol(World& world, std::size_t symbol, const ReplaySample& sample, bool sideA, float x0, float y0,
                float cell)
{
    platform::Sprite& sprite = world.replaySprites[symbol];
    const platform::Colorf colour =
        sample.operational ? (sideA ? kActiveA : kActiveB) : (sideA ? kInactiveA : kInactiveB);
    // The angle is zeroed for drawing and restored afterwards; the colour set here stays on the
    // sprite.
    const float oldAngle = sprite.getAngle();
    sprite.setAngle(0.0f);
    sprite.setColor(colour);
    // A cell is drawn at its centre. Column 3 with 4-pixel cells lands at x0 + 14.
    sprite.draw(x0 + (static_cast<float>(sample.column) + 0.5f) * cell,
                y0 + (static_cast<float>(sample.row) + 0.5f) * cell);
    sprite.setAngle(oldAngle);
}

}  // namespace

void recordReplaySnapshot(World& world, float dt)
{
    // When the countdown reaches 0 or below, it resets to a full 10 s without carrying the
    // overshoot. For example, 0.5 left with dt 0.6 gives -0.1, so the next snapshot comes 10.1 s
    // after that one was due.
    world.replayTimer -= dt;
    if (world.replayTimer > 0.0f)
        return;
    world.replayTimer = kSnapshotSeconds;
    const LightingSnapshot light = lightNow(world);
    addLightingSnapshot(world, light.battleTime, light.red, light.green, light.blue);
    // Each history grows by one entry per snapshot, so the same step index is the same moment in
    // every list. drawReplayFrame skips any list shorter than the step.
    for (const auto& objective : world.objectives)
        objective->ownerHistory.push_back({objective->owner, objective->changedHands});
    for (const auto& unit : world.units)
        unit->addReplaySample(unit->cellX, unit->cellY, unit->visibleToSideA, unit->operational);
    for (const auto& plane : world.aircraft) {
        // An aircraft off the map is recorded at cell 0, 0.
        const bool onMap = isOnMap(world, plane->cellX, plane->cellY);
        // Whether side A saw the aircraft is recorded as 1 or 0.
        plane->addReplaySample(onMap ? plane->cellX : 0, onMap ? plane->cellY : 0, plane->seenBySideA ? 1 : 0,
                               plane->inPlay);
    }
}

void reserveReplayHistories(World& world)
{
    // Reserves room for 360 more entries beyond what each history already holds.
    const auto reserve = [](auto& history) { history.reserve(history.size() + kReservedSnapshots); };
    reserve(world.lightingHistory);
    for (const auto& objective : world.objectives)
        reserve(objective->ownerHistory);
    for (const auto& unit : world.units)
        reserve(unit->replayTrack);
    for (const auto& plane : world.aircraft)
        reserve(plane->replayTrack);
}

void World::drawReplayFrame(int step, float x0, float y0, float cell)
{
    for (const auto& objective : objectives) {
        if (step >= static_cast<int>(objective->ownerHistory.size()))
            continue;
        const ObjectiveSample sample = objective->ownerSample(step);
        const platform::Colorf colour = objectiveOwnerColour(sample.owner, sample.changedHands != 0, mission);
        // The frame spans the objective's cell plus radius cells on each side. At x 10, radius 2
        // and cell 4, left is x0 + 32 and right is x0 + 52, five cells wide.
        const float reach = static_cast<float>(objective->radius);
        const float left = x0 + static_cast<float>(objective->x) * cell - reach * cell;
        const float top = y0 + static_cast<float>(objective->y) * cell - reach * cell;
        const float right = x0 + static_cast<float>(objective->x) * cell + (reach + 1.0f) * cell;
        const float bottom = y0 + static_cast<float>(objective->y) * cell + (reach + 1.0f) * cell;
        // A frame three pixels wide.
        for (const float grow : {1.0f, 0.0f, -1.0f})
            drawRectOutline(left - grow, top - grow, right + grow, bottom + grow, colour);
    }
    for (const auto& unit : units) {
        if (step >= static_cast<int>(unit->replayTrack.size()))
            continue;
        const ReplaySample sample = unit->replaySample(step);
        // Side A's picture of the battle: what it never saw is not shown.
        if (!sample.seen)
            continue;
        // Guns and mortars share the gun symbol, other vehicles get the vehicle symbol, and
        // everything else gets infantry.
        const std::size_t symbol =
            unit->isGun || unit->isMortar ? kGunSymbol : (unit->isVehicle ? kVehicleSymbol : kInfantrySymbol);
        drawSymbol(*this, symbol, sample, unit->ownerIsSideA != 0, x0, y0, cell);
    }
    for (const auto& plane : aircraft) {
        if (step >= static_cast<int>(plane->replayTrack.size()))
            continue;
        const ReplaySample sample = plane->replaySample(step);
        // Aircraft pass the same filter: a sample side A did not see is not drawn.
        if (sample.seen)
            drawSymbol(*this, kAircraftSymbol, sample, plane->side == SIDE_A, x0, y0, cell);
    }
}
