// The World's values that a battle changes and leaving it puts back: each member's value here is the one the front end starts from.
#pragma once

#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation_codes.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/obstacle.h"
#include "terrain/daylight.h"
#include "terrain/terrain_type_table.h"
#include "terrain/weather.h"

#include <array>
#include <cstdint>
#include <string>

class Aircraft;
class Unit;

// An id list of N entries, every one -1: the list is empty and ended.
template <std::size_t N>
constexpr std::array<int, N> emptyIdList()
{
    std::array<int, N> ids{};
    ids.fill(-1);
    return ids;
}

// A base of the World: the program starts with these values, and World::resetForFrontEnd
// puts them all back with one assignment when a battle is left, so that the next battle
// starts as in a fresh program. A member a battle changes and the front end must not keep
// belongs here; the World's own header keeps the rest. The groups follow the World's.
struct FrontEndState {
    // ---- Game flow and clocks (shell) -----------------------------------------------
    int mode = GAMEMODE_MENU;  // GAMEMODE_*
    int nextMode = 0;          // the mode from the end of this frame on; 0 for no change
    std::uint8_t paused = 0;
    std::uint8_t timeStopped = 0;
    std::uint8_t stopAtStart = 1;  // a new battle waits for "Start"
    std::uint8_t resumeBattle = 0;
    float timeScale = 1.0f;
    int dayPhase = DAYPHASE_DAY;  // DAYPHASE_*
    float timeOfDay = 0.0f;
    float dawnTime = 0.0f;
    float sunriseTime = 0.0f;
    float sunsetTime = 0.0f;
    float nightTime = 0.0f;
    float relightTimer = 0.0f;
    std::uint8_t detectionSweepPending = 0;
    std::uint8_t detectContaminationTurn = 0;
    std::uint8_t detectObstaclesTurn = 0;
    // Line-of-sight points lost per metre towards lit targets on the ground and in the air.
    float groundIlluminatedAttenuation = 100.0f / 4000.0f;
    float airIlluminatedAttenuation = 100.0f / 8000.0f;
    float slowTickAccumulator = 0.0f;
    int slowTickId = 1;          // the id whose slow tick comes next; ids start at 1
    int nextObjectiveCheck = 1;  // number of the objective examined this frame
    int spareInt1 = 0;
    // Alternates every battle frame of a meeting or a defence: the computer advances its
    // plans on one frame and gathers its formations' state on the next.
    std::uint8_t aiUpdateDue = 0;
    float replayTimer = 0.0f;

    // ---- Scenario settings (shell, menus) -------------------------------------------
    int groundCondition = GROUNDCOND_GOOD;
    int mapWidth = 192;  // cells
    int mapHeight = 96;
    int forceTypeA = FORCETYPE_MECHANIZED;  // FORCETYPE_*
    int forceTypeB = FORCETYPE_MECHANIZED;
    int visibility = VISIBILITY_MAX;  // VISIBILITY_*
    int temperature = TEMPERATURE_TEMPERATE;  // TEMPERATURE_*
    int windDirection = WIND_FROM_SOUTH_WEST;  // WIND_FROM_*
    int windStrength = WINDSTRENGTH_STRONG;
    std::uint8_t computerOpponent = 1;

    // ---- View (shell) ---------------------------------------------------------------
    int zoomLevel = 5;       // 0..9; the view starts at one pixel per world unit
    int zoomDragLevel = -1;  // the zoom gauge's level under a press on it; -1: none
    float zoom = 1.0f;       // pixels per world unit
    float scrollSpeed = 2000.0f;  // pixels per second
    float viewOffsetX = 0.0f;
    float viewOffsetY = 0.0f;
    int hoverCol = 0;
    int hoverRow = 0;
    float screenShake = 0.0f;

    // ---- Input, tools and display toggles (screen) ----------------------------------
    int mouseX = 0;
    int mouseY = 0;
    int pointerCol = 0;
    int pointerRow = 0;
    // The keys (screen/key_commands.cpp): modifiers and arrows held. While the
    // line-of-sight image is rendered (its progress box pumps the events) inputLocked
    // holds off every key and button.
    std::uint8_t shiftHeld = 0;
    std::uint8_t ctrlHeld = 0;
    std::uint8_t scrollUp = 0;
    std::uint8_t scrollDown = 0;
    std::uint8_t scrollLeft = 0;
    std::uint8_t scrollRight = 0;
    std::uint8_t inputLocked = 0;
    std::uint8_t pointerOverMap = 0;
    std::uint8_t losClickLatch = 0;  // the line-of-sight tool rendered for this press
    int pressedLogRow = -1;          // the message-log row under the left press
    std::uint8_t edgeScrollUp = 0;
    std::uint8_t edgeScrollDown = 0;
    std::uint8_t edgeScrollLeft = 0;
    std::uint8_t edgeScrollRight = 0;
    int edgeScrollMargin = 10;  // pixels
    std::array<std::uint8_t, 4> scrollDirections{};  // up, down, left, right this frame
    int scrollJumpX = 0;
    int scrollJumpY = 0;
    int buildStartCol = 0;
    int buildStartRow = 0;
    float buttonRepeatTimer = 0.05f;  // seconds a held panel button has waited to repeat
    std::uint8_t losToolActive = 0;
    std::uint8_t elevationMapMode = 0;
    int losMapViewX = -1;  // the cell the line-of-sight image looks from; -1 none
    int losMapViewY = -1;
    float losReadoutDistance = 0.0f;
    std::uint8_t losReadoutVisible = 0;
    std::uint8_t trpToolOn = 0;
    int trpToolKind = TRP_KIND_FIRE;  // TRP_KIND_*
    std::uint8_t buildToolOn = 0;
    int buildObstacleType = OBSTACLE_MINES;  // OBSTACLE_*
    int fireSupportPanelOpen = FIRE_SUPPORT_CLOSED;  // FIRE_SUPPORT_*
    int airTaskingStep = AIR_TASKING_ENTRY;          // AIR_TASKING_*
    std::uint8_t orderOfBattleOpen = 0;
    int orderOfBattleTop = 0;        // first line of the list
    int orderOfBattleSide = SIDE_A;  // SIDE_A or SIDE_B
    int fireTargetAmmo = 0;
    // The specification panel and the unit it shows.
    int specsShown = 0;
    Unit* specsUnit = nullptr;
    int specsWeaponSlot = 0;    // the weapon slot shown, 0..5
    int specsAmmoIndex = 0;     // its ammunition shown, 0..4
    int specsHoverWeapon = -1;  // the weapon row under the pointer; -1 none
    int specsHoverAmmo = -1;    // the ammunition row under the pointer; -1 none
    int specsArmourEffect = 0;  // AT_EFFECT_* whose armour is shown
    std::uint8_t commandMenuOpen = 0;
    std::uint8_t hideCommandMenuRequest = 0;
    int orderMode = ORDER_NONE;  // the order waiting for a map click, ORDER_*
    // The middle cell of the selection's bounding box; -1, -1 with nothing selected.
    int selectionRefCol = -1;
    int selectionRefRow = -1;
    std::uint8_t selectionChanged = 0;
    float hqLineTimer = 0.0f;  // game seconds until the state panel's HQ line is filled again
    int helpPage = 0;
    // An Exit whose save failed (World::offerLeavingUnsaved): while the exit confirmation
    // asks again (until the battle is played on, World::endUnsavedExitOffer), why the save
    // failed, and whether "Resume Battle" has an earlier save.
    std::uint8_t unsavedExitOffered = 0;
    std::string saveFailure;
    std::uint8_t earlierSaveKept = 0;
    // Minimap markers of this frame {side, column, row}, ended by side 0, and the selected
    // units and formations drawn this frame, each list ended by -1.
    std::array<std::array<int, 3>, 701> screenMarkers{};
    std::array<int, 802> selectedUnitIds = emptyIdList<802>();
    int selectedUnitCount = 0;
    std::array<int, 101> selectedFormationIds = emptyIdList<101>();
    int selectedFormationCount = 0;
    // The waypoint picked under the pointer while Ctrl is held; -1 when none.
    int pickedWaypointCol = -1;
    int pickedWaypointRow = -1;
    // The blinking deployment-zone arrows.
    float zoneBlinkTimer = 0.25f;
    int zoneBlinkCount = 20;
    std::uint8_t zoneArrowsShown = 1;

    // ---- Forces and fire support stocks (menus, firesupport) ------------------------
    std::array<int, 50> airRosterA{};  // flight template ids, 0 = empty
    std::array<int, 50> airRosterB{};
    std::array<int, 4> obstacleStockA{};  // obstacles still to build, by kind
    std::array<int, 4> obstacleStockB{};
    int fortificationCountA = 0;
    int pillboxCountA = 0;
    int fortificationCountB = 0;
    int pillboxCountB = 0;
    int nextFireMissionIdA = 1;
    int nextFireMissionIdB = 1;
    int fireMissionListTop = 0;
    int flightListTop = 0;
    // Settings of the fire-mission panel for the next mission: a World never holds a
    // pattern a mission cannot fire.
    int fireMissionWidth = 5;
    int fireMissionLength = 5;
    int fireMissionTubes = 1;
    int fireMissionAmmo = 0;
    int fireMissionVolleys = 1;
    int fireMissionMode = 1;
    // Spent / budget of each side's purchase: the victory set-up scales by it.
    float forceShareA = 1.0f;
    float forceShareB = 1.0f;

    // ---- Battle id counters (shell) -------------------------------------------------
    int lastFlightId = 1;  // the id of the next flight
    int nextFormationLetterA = 0;
    int nextFormationLetterB = 0;
    int spareInt5 = 0;
    int spareInt6 = 0;

    // ---- Computer opponent (formations) ---------------------------------------------
    // The fire-support and plan timers are drawn anew by World::resetForFrontEnd.
    float aiFireSupportTimer = 0.0f;
    float aiFireRequestTimer = 0.0f;
    float aiReactionTimer = 0.0f;
    float aiPlanTimer = 0.0f;
    std::uint8_t aiHelicoptersScheduled = 0;
    float aiTimeThreshold = 0.0f;
    std::uint8_t aiAttackOrdered = 0;  // a counter-attack was ordered
    // Seconds until the computer may ask for illumination again (set with each request).
    float aiIlluminationInterval = 0.0f;
    // Seconds before the computer may answer a muzzle flash with illumination again.
    float aiIlluminationCooldown = 0.0f;
    // Metres: side B's teams dismount at visual contact within it. Drawn only for a battle
    // with the computer; a battle without it keeps 0.
    int aiDismountRange = 0;

    // ---- Victory (simulation) -------------------------------------------------------
    float victoryFactorA = 1.0f;
    float victoryFactorB = 1.0f;

    // ---- Messages (screen) ----------------------------------------------------------
    std::array<LogLine, 5> shortLog{};
    std::array<LogLine, 25> longLog{};
    std::string statusLine;
    std::string notice;
    float noticeTimer = 0.0f;
    float messageDisplayTimer = kMessageDisplaySeconds;
    std::uint8_t messagesMaximized = 0;  // the log box shows the long log
    HoverLabel formationHoverText{};
    HoverLabel unitHoverText{};
    HoverLabel aircraftHoverText{};
    // The unit and aircraft whose labels are shown, and those that were under the pointer
    // when a button went down: a click on one opens its details, which stay open while the
    // pointer stays on it.
    const Unit* hoveredUnit = nullptr;
    const Unit* pressedUnit = nullptr;
    std::uint8_t unitDetailsShown = 0;
    const Aircraft* hoveredAircraft = nullptr;
    const Aircraft* pressedAircraft = nullptr;
    std::uint8_t aircraftDetailsShown = 0;

    // ---- Sound (screen) -------------------------------------------------------------
    std::uint8_t windAmbienceReady = 1;
    float windFlipTimer = 1.0f;  // the one-second beat of the wind's drift
    // Drawn anew by World::resetForFrontEnd.
    float ambientTimer = 0.0f;  // real seconds to the next distant-battle sound
    float ambientFlash = 0.0f;  // 0..0.9: the distant flash before that sound

    // Member by member: a World whose battle was left holds what a fresh program holds.
    bool operator==(const FrontEndState&) const = default;
};
