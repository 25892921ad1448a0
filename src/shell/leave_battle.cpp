// Leaving a battle: saving it, freeing its objects and map, and the reset to the front end.
#include "firesupport/fire_support_panel.h"
#include "shell/world.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/debug_line.h"
#include "screen/flare.h"
#include "screen/fmod_check.h"
#include "screen/gui_helpers.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/game_modes.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

namespace {
constexpr const char* kSavingFailed = "Saving... failed";
}

void World::closeBattle()
{
    if (!saveLeftBattle())
        menuNotice = kSavingFailed;
    discardBattle();
}

bool World::saveLeftBattle(std::string* failure)
{
    // A battle can be resumed from deployment or while it runs; the after-action report
    // keeps whatever was saved before.
    if (mode != GAMEMODE_BATTLE && mode != GAMEMODE_DEPLOYMENT)
        return true;
    showProgressText("Saving...");
    std::string dataNotice;
    const bool saved = saveBattle(&dataNotice, failure);
    showProgressText(saved ? "Saving... done!" : kSavingFailed);
    // The progress text is gone with the next frame: the main menu says what the player
    // must put back in data/xml to resume the battle.
    if (saved && !dataNotice.empty())
        menuNotice = dataNotice;
    return saved;
}

void World::discardBattle()
{
    stopWind();
    clearBattleEntities();
    freeMapGrid(*this);
    freePathBuffers();
    terrainSpriteLoader.freeTerrainSprites();  // each battle loads the set of its own season
    // The map images show the battle's map.
    terrainMapSprite = platform::Sprite();
    elevationMapSprite = platform::Sprite();
    losMapSprite = platform::Sprite();
    // Before the reset, which has the last word on every front-end value.
    hideBattleScreenLeftovers();
    resetForFrontEnd();
}

// The next battle opens with no tool or panel of this battle open or pushed, none of its
// fire-support panel's groups, and "Height" released.
void World::hideBattleScreenLeftovers()
{
    closeAllTools();
    hideFireMissionEditor();
    hideFireMissionOptions();
    setShown(fireWhenReadyButton, false);
    setShown(atMyCommandButton, false);
    setShown(fireMissionFireButton, false);
    setShown(fireMissionCancelButton, false);
    statePanelShown = 0;
    setShown(specsButton, false);
    if (heightButton != nullptr) {
        heightButton->setText("Height");
        heightButton->setPushed(false);
    }
}

// A failing call is printed; the handles are cleared in any case.
void World::stopWind()
{
    if (windChannel) {
        checkFmodResult(*this, windChannel.stop());
        windChannel = FMOD::Channel{};
    }
    if (windSound) {
        checkFmodResult(*this, windSound.release());
        windSound = FMOD::Sound{};
    }
}

void World::clearBattleEntities()
{
    // The map cells must not keep links to the objects about to go.
    for (MapCell& cell : cells.elements()) {
        cell.occupant = nullptr;
        cell.smoke = nullptr;
        cell.fire = nullptr;
        cell.contamination = nullptr;
        cell.obstacle = nullptr;
    }
    markTerrainChanged(*this);
    craters.clear();
    particles.clear();
    spareParticles.clear();
    spriteEffects.clear();
    spareSpriteEffects.clear();
    smokePlumes.clear();
    fireMissions.clear();
    aiFireMissions.clear();
    artilleryWarnings.clear();
    mapPings.clear();
    spareMapPings.clear();
    flights.clear();
    objectives.clear();
    flares.clear();
    formations.clear();
    obstacles.clear();
    aircraft.clear();
    artilleryShells.clear();
    fireCells.clear();
    smokeCells.clear();
    contaminationCells.clear();
    spareCellEffects.clear();
    sounds.clear();
    spareSounds.clear();
    projectiles.clear();
    spareProjectiles.clear();
    trpsA.clear();
    trpsB.clear();
    trpsAltA.clear();
    trpsAltB.clear();
    // Only references: the units themselves go last, after everything that points at them.
    coverUnits.clear();
    orderOfBattleB.clear();
    orderOfBattleShown.clear();
    specsUnit = nullptr;
    units.clear();
    debugLines.clear();
    lightingHistory.clear();
}

void World::resetForFrontEnd()
{
    // Every value the battle changed is back as a fresh program has it: no hover, press,
    // selection or detail box names a unit or aircraft of the closed battle.
    static_cast<FrontEndState&>(*this) = FrontEndState{};
    dropMousePresses();
    updateViewExtents();
    // The computer's first fire-support call and re-plan, and the first distant-battle
    // sound, come at a random moment of each battle (drawn in this order).
    aiFireSupportTimer = static_cast<float>(10 + platform::rand() % 10);
    aiPlanTimer = static_cast<float>(60 + platform::rand() % 60);
    ambientTimer = static_cast<float>(platform::rand() % 15);
    ambientFlash = static_cast<float>(platform::rand() % 10) / 10.0f;
    // Nothing refers to the companies of the last battle any more.
    for (auto& entry : rosterA)
        entry.reset();
    for (auto& entry : rosterB)
        entry.reset();
    applyGroundCondition(groundCondition, terrainTypes, *this);
    clearAiPlans();
}
