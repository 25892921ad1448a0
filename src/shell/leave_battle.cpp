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
#include "menus/menu_summary.h"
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
    // A battle can be resumed from deployment or while it runs, also when the player quits
    // by closing the window; the after-action report keeps whatever was saved before.
    if (mode == GAMEMODE_BATTLE || mode == GAMEMODE_DEPLOYMENT) {
        showProgressText("Saving...");
        const bool saved = saveBattle();
        showProgressText(saved ? "Saving... done!" : kSavingFailed);
        // The progress text is gone with the next frame: the main menu says it again.
        if (!saved)
            menuNotice = kSavingFailed;
    }
    stopWind();
    clearBattleEntities();
    freeMapGrid(*this);
    freePathBuffers();
    terrainSpriteLoader.freeTerrainSprites();  // each battle loads the set of its own season
    // The map images show the battle's map.
    terrainMapSprite = platform::Sprite();
    elevationMapSprite = platform::Sprite();
    losMapSprite = platform::Sprite();
    resetForFrontEnd();
    hideBattleScreenLeftovers();
}

// The next battle opens with none of this battle's panel groups, and "Height" released.
void World::hideBattleScreenLeftovers()
{
    hideFireMissionEditor();
    hideFireMissionOptions();
    setShown(fireWhenReadyButton, false);
    setShown(atMyCommandButton, false);
    setShown(fireMissionFireButton, false);
    setShown(fireMissionCancelButton, false);
    statePanelShown = 0;
    hideCommandMenu();
    setShown(specsButton, false);
    if (heightButton != nullptr) {
        heightButton->setText("Height");
        heightButton->setPushed(false);
    }
    setPushed(aarButton, false);
    if (menuSummary)
        menuSummary->hide();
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
    mode = GAMEMODE_MENU;
    nextMode = 0;
    paused = 0;
    timeStopped = 0;
    stopAtStart = 1;
    hoverCol = 0;
    hoverRow = 0;
    pointerCol = 0;
    pointerRow = 0;
    mouseX = 0;
    mouseY = 0;
    dropMousePresses();
    pointerOverMap = 0;
    losClickLatch = 0;
    pressedLogRow = -1;
    // The units and aircraft of the closed battle are gone: no hover, press or detail box
    // may name them.
    hoveredUnit = nullptr;
    pressedUnit = nullptr;
    unitDetailsShown = 0;
    hoveredAircraft = nullptr;
    pressedAircraft = nullptr;
    aircraftDetailsShown = 0;
    shiftHeld = 0;
    ctrlHeld = 0;
    losToolActive = 0;
    elevationMapMode = 0;
    for (auto& marker : screenMarkers)
        marker.fill(0);
    selectedUnitIds.fill(-1);
    selectedUnitCount = 0;
    selectedFormationIds.fill(-1);
    selectedFormationCount = 0;
    buttonRepeatTimer = 0.05f;
    viewOffsetX = 0.0f;
    viewOffsetY = 0.0f;
    zoomDragLevel = -1;
    scrollSpeed = 2000.0f;
    zoom = 1.0f;
    viewCols = viewportWidth / kCellSize + 2;
    viewRows = windowHeight / kCellSize + 2;
    trpToolOn = 0;
    trpToolKind = TRP_KIND_FIRE;
    buildToolOn = 0;
    buildObstacleType = OBSTACLE_MINES;
    obstacleStockA.fill(0);
    obstacleStockB.fill(0);
    fortificationCountA = 0;
    pillboxCountA = 0;
    fortificationCountB = 0;
    pillboxCountB = 0;
    forceShareA = 1.0f;
    forceShareB = 1.0f;
    buildStartCol = 0;
    buildStartRow = 0;
    scrollUp = 0;
    scrollDown = 0;
    scrollLeft = 0;
    scrollRight = 0;
    edgeScrollUp = 0;
    edgeScrollDown = 0;
    edgeScrollLeft = 0;
    edgeScrollRight = 0;
    zoomLevel = 5;
    scrollJumpX = 0;
    scrollJumpY = 0;
    mapWidth = 192;
    mapHeight = 96;
    tileSize = kCellSize;
    scrollMaxCol = 192 - scrollMinCol - viewportWidth / kCellSize;
    scrollMaxRow = 96 - scrollMinRow - windowHeight / kCellSize;
    scrollDirections.fill(0);
    edgeScrollMargin = 10;
    screenShake = 0.0f;
    pickedWaypointCol = -1;
    pickedWaypointRow = -1;
    losMapViewX = -1;
    losMapViewY = -1;
    fireSupportPanelOpen = FIRE_SUPPORT_CLOSED;
    airTaskingStep = 1;
    orderOfBattleOpen = 0;
    orderOfBattleTop = 0;
    orderOfBattleSide = SIDE_A;
    fireTargetAmmo = 0;
    specsShown = 0;
    specsUnit = nullptr;
    specsWeaponSlot = 0;
    specsAmmoIndex = 0;
    specsHoverWeapon = -1;
    specsHoverAmmo = -1;
    specsArmourEffect = 0;
    commandMenuOpen = 0;
    hideCommandMenuRequest = 0;
    orderMode = ORDER_NONE;
    messageDisplayTimer = 20.0f;
    messagesMaximized = 0;
    noticeTimer = 0.0f;
    shortLog.fill(LogLine{});
    longLog.fill(LogLine{});
    setStatusLine("");
    fireMissionListTop = 0;
    flightListTop = 0;
    nextFireMissionIdA = 1;
    nextFireMissionIdB = 1;
    lastFlightId = 1;
    nextObjectiveCheck = 1;
    aiFireSupportTimer = static_cast<float>(10 + platform::rand() % 10);
    aiFireRequestTimer = 0.0f;
    aiReactionTimer = 0.0f;
    aiPlanTimer = static_cast<float>(60 + platform::rand() % 60);
    aiHelicoptersScheduled = 0;
    aiTimeThreshold = 0.0f;
    aiIlluminationCooldown = 0.0f;
    aiIlluminationInterval = 0.0f;
    groundIlluminatedAttenuation = 100.0f / 4000.0f;
    airIlluminatedAttenuation = 100.0f / 8000.0f;
    slowTickId = 1;
    slowTickAccumulator = 0.0f;
    spareInt1 = 0;
    aiUpdateDue = 0;
    helpPage = 0;
    timeScale = 1.0f;
    computerOpponent = 1;
    visibility = 0;     // VISIBILITY_MAX
    temperature = 2;    // temperate
    windStrength = 3;   // WINDSTRENGTH_STRONG
    windDirection = 8;  // from the north-east
    dayPhase = 1;       // DAYPHASE_DAY
    timeOfDay = 0.0f;
    dawnTime = 0.0f;
    sunriseTime = 0.0f;
    sunsetTime = 0.0f;
    nightTime = 0.0f;
    relightTimer = 0.0f;
    detectionSweepPending = 0;
    detectContaminationTurn = 0;
    detectObstaclesTurn = 0;
    fireMissionWidth = 5;
    fireMissionLength = 5;
    fireMissionTubes = 1;
    fireMissionAmmo = 0;
    fireMissionVolleys = 1;
    fireMissionMode = 1;
    // Nothing refers to the companies of the last battle any more.
    for (auto& entry : rosterA)
        entry.reset();
    for (auto& entry : rosterB)
        entry.reset();
    airRosterA.fill(0);
    airRosterB.fill(0);
    groundCondition = GROUNDCOND_GOOD;
    applyGroundCondition(groundCondition, terrainTypes, *this);
    selectionRefCol = -1;
    selectionRefRow = -1;
    selectionChanged = 0;
    aiAttackOrdered = 0;
    clearAiPlans();
    inputLocked = 0;
    windFlipTimer = 1.0f;
    nextFormationLetterA = 0;
    spareInt5 = 0;
    nextFormationLetterB = 0;
    spareInt6 = 0;
    setFormationHoverText("", 0, 0);
    setUnitHoverText("", 0, 0, nullptr);
    setAircraftHoverText("", 0, 0, nullptr);
    forceTypeA = 1;
    forceTypeB = 1;
    victoryFactorA = 1.0f;
    victoryFactorB = 1.0f;
    resumeBattle = 0;
    windAmbienceReady = 1;
    ambientTimer = static_cast<float>(platform::rand() % 15);
    ambientFlash = static_cast<float>(platform::rand() % 10) / 10.0f;
    zoneBlinkTimer = 0.25f;
    zoneBlinkCount = 20;
    zoneArrowsShown = 1;
    replayTimer = 0.0f;
    losReadoutDistance = 0.0f;
    losReadoutVisible = 0;
    hqLineTimer = 0.0f;
}
