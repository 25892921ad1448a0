// The objective record and its occupation test.
#include "simulation/objective.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/text.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <memory>

Objective::Objective(int x, int y, int owner, int number, std::string name)
    : x(x), y(y), number(number), owner(static_cast<std::uint8_t>(owner)), name(std::move(name))
{
}

ObjectiveSample Objective::ownerSample(int n) const
{
    // Bounds-checked against the recorded history, sample 0 being the first taken.
    if (n < 0 || n >= static_cast<int>(ownerHistory.size()))
        return {};
    return ownerHistory[static_cast<std::size_t>(n)];
}

namespace {

// Whether any unit of each side that can hold ground stands in the square.
struct Presence {
    bool sideA = false;
    bool sideB = false;
};

// Reconnaissance units and shaken ones never take or hold ground.
bool canHoldGround(const Unit& unit)
{
    if (unit.moraleState != MORALE_STEADY)
        return false;
    const Formation* formation = unit.formation;
    return !formation || (formation->groupType != GROUPTYPE_RECON_MECH && formation->groupType != GROUPTYPE_RECON_INF);
}

Presence presenceIn(const Objective& objective, const World& world)
{
    Presence presence;
    // A radius of 3 scans 7 x 7 = 49 cells, fewer near the map's edge where off-map cells are
    // skipped; only each cell's occupant counts.
    for (int row = objective.y - objective.radius; row <= objective.y + objective.radius; ++row) {
        for (int col = objective.x - objective.radius; col <= objective.x + objective.radius; ++col) {
            if (!isOnMap(world, col, row))
                continue;
            const Unit* unit = world.cells[row][col].occupant;
            if (!unit || !canHoldGround(*unit))
                continue;
            if (unit->side == SIDE_A)
                presence.sideA = true;
            else if (unit->side == SIDE_B)
                presence.sideB = true;
        }
    }
    return presence;
}

void report(World& world, const Objective& objective, const char* text, int kind)
{
    world.postMessage(platform::format(text, objective.name), kind, objective.x, objective.y);
    const bool ours = kind == MESSAGE_COLOR_GREEN;
    // Green ping for a green message, red for any other kind.
    world.pushMapPing(ours ? 0 : 255, ours ? 255 : 0, 0, static_cast<float>(objective.x),
                      static_cast<float>(objective.y));
}

// Side B took an objective: a computer defending or meeting sends troops to secure it.
void sideBTakes(World& world, Objective& objective, const char* text)
{
    objective.owner = SIDE_B;
    // Also set when side B takes an objective nobody held.
    objective.changedHands = 1;
    if (world.computerOpponent && (world.mission == MISSION_DEFEND || world.mission == MISSION_MEETING))
        world.aiSecureObjective(objective);
    report(world, objective, text, MESSAGE_COLOR_RED);
}

}  // namespace

void updateObjectiveOwnership(Objective& objective, World& world)
{
    const Presence presence = presenceIn(objective, world);
    // Both sides present (contested) or neither (empty) leaves the owner unchanged.
    if (presence.sideA == presence.sideB)
        return;
    if (presence.sideA) {
        if (objective.owner == SIDE_A)
            return;
        // Only a take from side B counts as retaken; taking an unowned objective never stirs a
        // counterattack.
        const bool retaken = objective.owner == SIDE_B;
        objective.owner = SIDE_A;
        // Side A took ground the computer was holding against its advance.
        if (retaken && world.computerOpponent && world.mission == MISSION_ADVANCE)
            world.aiCounterattack();
        objective.changedHands = 1;
        report(world, objective, "Our forces occupied %1!", MESSAGE_COLOR_GREEN);
        return;
    }
    if (objective.owner == SIDE_B)
        return;
    // The message tells a loss of side A's objective from a take of one nobody held.
    sideBTakes(world, objective, objective.owner == SIDE_A ? "We lost %1 to enemy forces!" : "Enemy forces occupied %1!");
}
