// The selection band, the state panel's unit and the selection bookkeeping of the battle screen.
#include "formations/formation.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {
constexpr std::size_t kDraggingBand = 3;  // World::dragStates entry of a selection band
constexpr float kPanelRefreshSeconds = 3.0f;
}  // namespace

// The band runs from the press point to the pointer. Formations are picked through their
// members so far.
bool World::selectInRectangle(Unit* unit, Formation*)
{
    if (!dragStates[kDraggingBand] || !unit)
        return false;
    const float left = std::min(dragStartX, static_cast<float>(mouseX));
    const float right = std::max(dragStartX, static_cast<float>(mouseX));
    const float top = std::min(dragStartY, static_cast<float>(mouseY));
    const float bottom = std::max(dragStartY, static_cast<float>(mouseY));
    const platform::Pointf place = unit->screenPosition(*this);
    const bool inside = unit->side == SIDE_A && left <= place.x && place.x <= right && top <= place.y &&
                        place.y <= bottom;
    if (inside)
        unit->setSelected(*this);
    else
        unit->clearSelected(*this);
    return inside;
}

void World::updateUnitStatePanel(Unit&)
{
    statePanelValid = 1;
    if (statePanelRefreshTimer <= 0.0f)
        statePanelRefreshTimer = kPanelRefreshSeconds;
}

void World::refreshSelectionUi()
{
    const bool anyUnit = std::any_of(units.begin(), units.end(),
                                     [](const auto& unit) { return unit->selected && unit->side == SIDE_A; });
    const bool anyFormation = std::any_of(formations.begin(), formations.end(), [](const auto& formation) {
        return formation->selected && formation->side == SIDE_A;
    });
    if (anyUnit || anyFormation)
        return;
    orderMode = 0;
    hideCommandMenu();
}

void World::deselectAll()
{
    for (const auto& unit : units)
        unit->clearSelected(*this);
    for (const auto& formation : formations)
        formation->deselect(*this);
}
