// The window's key-down and key-up handlers: scrolling, time, display toggles, zoom, selection groups and the order keys.
#include "menus/front_end_input.h"
#include "menus/preferences.h"
#include "platform/input.h"
#include "screen/fmod_check.h"
#include "screen/gui_helpers.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "terrain/map_images.h"

#include <algorithm>
#include <array>

// A key-down passes through stages in a fixed order: keys of every mode (arrows, modifiers,
// the sound switch), the menus, the battle's time keys, then (not while paused) the display
// keys of the battle screens and the order keys of deployment and battle. Modifiers are
// those World::shiftHeld and World::ctrlHeld record.

namespace {

constexpr float kMapModeStep = 0.1f;
constexpr float kMapModeMost = 0.8f;

using Command = void (World::*)();

// The four modifier columns: none, Shift, Ctrl, Shift and Ctrl; null does nothing.
struct OrderKey {
    // Compared with the event's id: letters as their upper-case characters, other keys as platform
    // codes.
    int key;
    // Indexed by modifierColumn.
    std::array<Command, 4> byModifiers;
};

// clang-format off
const std::array<OrderKey, 30> kOrderKeys{{
    {platform::KEY_BACKSPACE, {&World::deleteAllWaypoints, &World::deleteAllWaypoints, &World::deleteAllWaypoints, &World::deleteAllWaypoints}},
    {platform::KEY_DELETE, {&World::deleteLastWaypoint, &World::deleteLastWaypoint, &World::deleteLastWaypoint, &World::deleteLastWaypoint}},
    {platform::KEY_F1 + 2, {&World::narrowerSpacing, &World::narrowerSpacing, &World::narrowerSpacing, &World::narrowerSpacing}},
    {platform::KEY_F1 + 3, {&World::widerSpacing, &World::widerSpacing, &World::widerSpacing, &World::widerSpacing}},
    {platform::KEY_F1 + 4, {&World::formColumn, &World::formEchelonLeft, &World::formColumn, &World::formEchelonLeft}},
    {platform::KEY_F1 + 5, {&World::formLine, &World::formEchelonRight, &World::formLine, &World::formEchelonRight}},
    {platform::KEY_F1 + 6, {&World::formWedge, &World::formMarch, &World::formWedge, &World::formMarch}},
    {platform::KEY_F1 + 7, {&World::formVee, &World::regroupFormation, &World::formVee, &World::regroupFormation}},
    {platform::KEY_F1 + 8, {&World::formEchelonedLine, &World::formFree, &World::formEchelonedLine, &World::formFree}},
    {'V', {&World::toggleFireSupportPanel, &World::toggleFireSupportPanel, &World::toggleFireSupportPanel, &World::toggleFireSupportPanel}},
    {platform::KEY_F1, {&World::onHelpButton, &World::onHelpButton, &World::onHelpButton, &World::onHelpButton}},
    {'L', {&World::onLosButton, &World::onLosButton, &World::onLosButton, &World::onLosButton}},
    {'A', {&World::orderAdvance, nullptr, nullptr, nullptr}},
    {'S', {&World::orderScout, nullptr, &World::pathShortest, nullptr}},
    {'E', {&World::rateOfFireSlow, &World::rateOfFireFast, nullptr, nullptr}},
    {'F', {&World::orderFast, nullptr, nullptr, nullptr}},
    {'M', {&World::effectiveRangeSoft, &World::effectiveRangeHard, &World::effectiveRangeSoft, &World::effectiveRangeHard}},
    {'N', {&World::sopUnloadOnContact, &World::sopNoUnloadOnContact, &World::sopUnloadOnContact, &World::sopNoUnloadOnContact}},
    {'Z', {&World::orderUnloadAtWaypoint, &World::unloadPassengers, &World::loadPassengers, &World::unloadPassengers}},
    {'C', {&World::orderContact, nullptr, &World::pathCovered, &World::pathCovered}},
    {'D', {&World::orderDefend, nullptr, nullptr, nullptr}},
    {'R', {&World::orderReverse, nullptr, nullptr, nullptr}},
    {'W', {&World::orderRotate, nullptr, &World::popSmoke, nullptr}},
    {'X', {&World::orderRangeSoft, &World::orderRangeHard, &World::clearRanges, &World::orderRangeHard}},
    {'Q', {&World::smokeGeneratorOn, &World::smokeGeneratorOff, &World::pathQuickest, &World::smokeGeneratorOff}},
    {'T', {&World::targetHE, &World::targetHE, &World::targetHE, &World::targetHE}},
    {'Y', {&World::targetSmoke, &World::targetSmoke, &World::targetSmoke, &World::targetSmoke}},
    {'U', {&World::targetIllumination, &World::targetIllumination, &World::targetIllumination, &World::targetIllumination}},
    {'I', {&World::fireOneRound, &World::fireForEffect, &World::fireOneRound, &World::fireForEffect}},
    {'O', {&World::holdFire, &World::cancelFire, &World::holdFire, &World::cancelFire}},
}};
// clang-format on

std::size_t modifierColumn(const World& world) { return (world.shiftHeld ? 1u : 0u) + (world.ctrlHeld ? 2u : 0u); }

bool onBattleScreen(const World& world)
{
    return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT;
}

bool showsBattleMap(const World& world) { return onBattleScreen(world) || world.mode == GAMEMODE_SUMMARY; }

// ---- Every mode ----------------------------------------------------------------------

// The master volume goes to 0 or back to 1.
void switchSound(World& world)
{
    // If the master channel group cannot be had, the result is checked and reported, and nothing
    // changes.
    FMOD::ChannelGroup master;
    const FMOD_RESULT result = world.fmodSystem.getMasterChannelGroup(&master);
    checkFmodResult(world, result);
    if (result != FMOD_OK)
        return;
    // The volume follows soundOn before it flips: sound on goes to 0.
    master.setVolume(world.soundOn ? 0.0f : 1.0f);
    world.soundOn = world.soundOn ? 0 : 1;
    // The notice shows only where the battle map is drawn.
    if (showsBattleMap(world))
        world.setNotice(world.soundOn ? "SOUND ON" : "SOUND OFF");
}

// True when the key ends the handling.
bool everyModeKey(World& world, int key)
{
    // Each arrow sets its own direction and clears the opposite one, so the last one pressed wins;
    // these keys go no further.
    switch (key) {
    case platform::KEY_LEFT:
        world.scrollLeft = 1;
        world.scrollRight = 0;
        return true;
    case platform::KEY_RIGHT:
        world.scrollRight = 1;
        world.scrollLeft = 0;
        return true;
    case platform::KEY_UP:
        world.scrollUp = 1;
        world.scrollDown = 0;
        return true;
    case platform::KEY_DOWN:
        world.scrollDown = 1;
        world.scrollUp = 0;
        return true;
    case platform::KEY_CONTROL:
        // A held Ctrl picks only on its first key-down; the frame keeps the pick fresh.
        if (!world.ctrlHeld && onBattleScreen(world))
            world.pickWaypointUnderPointer();
        // Set after the test above, so only the first key-down of a held Ctrl picks.
        world.ctrlHeld = 1;
        return true;
    case platform::KEY_SHIFT:
        world.shiftHeld = 1;
        return true;
    // Shift+S switches the sound but returns false, so S still reaches the later stages, where the
    // order table has nothing for Shift+S.
    case 'S':
        if (world.shiftHeld)
            switchSound(world);
        return false;
    default:
        return false;
    }
}

// ---- Battle time ---------------------------------------------------------------------

// Pausing drops every press in progress.
void togglePause(World& world)
{
    // Resuming only clears the flag.
    if (world.paused) {
        world.paused = 0;
        return;
    }
    world.paused = 1;
    // Presses, the line-of-sight latch and a zoom-gauge drag are all dropped, so none of them goes
    // on after the pause ends.
    world.dropMousePresses();
    world.losClickLatch = 0;
    world.zoomDragLevel = -1;
}

void battleTimeKey(World& world, int key)
{
    // Space calls onStopButton while stopAtStart is set, and toggles the pause otherwise.
    if (key == platform::KEY_SPACE) {
        if (world.stopAtStart)
            world.onStopButton();
        else
            togglePause(world);
    } else if (key == platform::KEY_TAB && !world.paused) {
        if (world.shiftHeld)
            world.onSlowButton();
        else
            world.onFastButton();
    }
}

// ---- Display toggles ---------------------------------------------------------------------

void setMapModeDistance(World& world, float distance, const char* notice)
{
    // Clamped to 0 to 0.8: 0.75 + 0.1 gives 0.8, with the second and third distances at 0.9 and
    // 1.0.
    world.mapModeDistance = std::clamp(distance, 0.0f, kMapModeMost);
    world.mapModeDistance2 = world.mapModeDistance + kMapModeStep;
    world.mapModeDistance3 = world.mapModeDistance2 + kMapModeStep;
    world.setNotice(notice);
}

// Steps 1 -> 2 -> .. -> last -> 1 and shows the notice of the new value.
void cycle(World& world, int& value, int last, const std::array<const char*, 4>& notices)
{
    // A value past the last, or below 1, starts again at 1: with a last of 4, 4 goes to 1 and 2
    // goes to 3. The notice for value v is entry v − 1.
    value = value >= last || value < 1 ? 1 : value + 1;
    world.setNotice(notices[static_cast<std::size_t>(value - 1)]);
}

bool isZoomIn(const platform::InputEvent& event)
{
    return event.id == platform::KEY_ADD || event.text == "." || event.text == ">" || event.text == "+" ||
           event.text == "=";
}

bool isZoomOut(const platform::InputEvent& event)
{
    return event.id == platform::KEY_SUBTRACT || event.text == "," || event.text == "<" || event.text == "-" ||
           event.text == "_";
}

// True when the key ends the handling (the zoom keys).
bool displayKey(World& world, const platform::InputEvent& event)
{
    // The modifiers are read once for the whole switch.
    const bool shift = world.shiftHeld;
    const bool ctrl = world.ctrlHeld;
    switch (event.id) {
    case platform::KEY_ESCAPE:
        // Escape returns false, so the order stage still sees the key.
        world.closeAllTools();
        return false;
    // F2: Shift opens or closes the order of battle; alone it switches the message box's size.
    case platform::KEY_F1 + 1:
        if (shift) {
            world.toggleOrderOfBattle();
        } else {
            world.messagesMaximized = world.messagesMaximized ? 0 : 1;
            world.setNotice(world.messagesMaximized ? "MESSAGES MAXIMIZED" : "MESSAGES MINIMIZED");
        }
        return false;
    // F10 with Shift or Ctrl; without either it does nothing.
    case platform::KEY_F1 + 9:
        if (shift)
            setMapModeDistance(world, world.mapModeDistance + kMapModeStep, "MAP MODE DISTANCE DECREASED");
        else if (ctrl)
            setMapModeDistance(world, world.mapModeDistance - kMapModeStep, "MAP MODE DISTANCE INCREASED");
        return false;
    case 'F':
        if (shift) {
            // shown is true when the ranges were hidden, so the display and notice flip together.
            const bool shown = world.engagementRangeDisplay == ENGAGEMENT_RANGES_HIDDEN;
            world.engagementRangeDisplay = shown ? ENGAGEMENT_RANGES_SHOWN : ENGAGEMENT_RANGES_HIDDEN;
            world.setNotice(shown ? "SHOW ENGAGEMENT RANGES" : "HIDE ENGAGEMENT RANGES");
        }
        return false;
    case 'J':
        cycle(world, world.spottingRangeDisplay, SPOTTING_RANGES_GROUND_AND_AIR,
              {"HIDE SPOTTING RANGES", "SHOW GROUND SPOTTING RANGE", "SHOW AIR SPOTTING RANGE",
               "SHOW GROUND+AIR SPOTTING RANGES"});
        return false;
    case 'W':
        if (shift && !ctrl)
            cycle(world, world.waypointDisplay, WAYPOINTS_ALL,
                  {"SHOW ONLY SELECTED WAYPOINTS", "SHOW UNIT WAYPOINTS", "SHOW FORMATION WAYPOINTS",
                   "SHOW ALL WAYPOINTS"});
        return false;
    case 'B':
        if (shift) {
            // The scale goes 0, 0.5, 0.75 and back to 0; any other value goes to 0.
            world.unitScale = world.unitScale == 0.0f ? 0.5f : world.unitScale == 0.5f ? 0.75f : 0.0f;
            world.setNotice(world.unitScale == 0.5f    ? "UNIT SCALE: MEDIUM"
                            : world.unitScale == 0.75f ? "UNIT SCALE: LARGE"
                                                       : "UNIT SCALE: DEFAULT");
        } else if (ctrl) {
            world.showTargetLines = world.showTargetLines ? 0 : 1;
            world.setNotice(world.showTargetLines ? "SHOW TARGET LINES" : "HIDE TARGET LINES");
        } else {
            world.onIconsButton();
        }
        return false;
    case 'G':
        if (shift)
            world.onInfoButton();
        else
            world.onGridButton();
        return false;
    // F12 switches the frame rate only with Shift.
    case platform::KEY_F1 + 11:
        if (shift)
            world.showFps = world.showFps ? 0 : 1;
        return false;
    default:
        break;
    }
    // Zoom is matched by key id or typed text, so the listed characters work wherever the layout
    // puts them; these keys end the handling.
    if (isZoomIn(event)) {
        world.zoomIn(true);
        return true;
    }
    if (isZoomOut(event)) {
        world.zoomOut(true);
        return true;
    }
    return false;
}

// ---- Orders and tools of deployment and battle ------------------------------------------

// H opens and closes the elevation map; while it is open, Shift+H switches its colours and
// Ctrl+H makes the colour bands narrower, back to the widest after the narrowest.
void elevationKey(World& world)
{
    // With the elevation map closed, or without a modifier, H toggles the map.
    if (!world.elevationMapMode || (!world.shiftHeld && !world.ctrlHeld)) {
        world.onHeightButton();
        return;
    }
    if (world.shiftHeld) {
        world.elevationColorMode = world.elevationColorMode == ELEVATION_COLOURS_EARTH ? ELEVATION_COLOURS_SPECTRUM
                                                                                : ELEVATION_COLOURS_EARTH;
        renderElevationMap(world);
        world.setNotice("ELEVATION COLOR MODE");
        return;
    }
    // Each Ctrl+H halves the band width; dropping below the minimum starts again at the top value,
    // so a top of 8 with a minimum of 1 goes 8, 4, 2, 1, then 8.
    world.elevationSensitivity /= 2.0f;
    if (world.elevationSensitivity < world.elevationSensitivityMin)
        world.elevationSensitivity = world.elevationTop;
    renderElevationMap(world);
    world.setNotice("ELEVATION COLOR SENSITIVITY");
}

// Shift+C chooses how fast "Fast" runs: 10x, then 4x, then 7x. A battle running fast at the
// old rate takes the new one at once.
void stepFastLevel(World& world)
{
    struct Step {
        int next;
        const char* status;
    };
    // fastLevel 1 goes to 3, 2 to 1, and any other value to 2.
    const Step step = world.fastLevel == 1   ? Step{3, "ADJUSTED FAST TIME COMPRESSION: MIN"}
                      : world.fastLevel == 2 ? Step{1, "ADJUSTED FAST TIME COMPRESSION: MAX"}
                                             : Step{2, "ADJUSTED FAST TIME COMPRESSION: MEDIUM"};
    // Only a battle running at the old level's fast scale switches at once; any other speed is
    // left as it is.
    if (world.mode == GAMEMODE_BATTLE && world.timeScale == fastTimeScale(world.fastLevel))
        world.timeScale = fastTimeScale(step.next);
    world.fastLevel = step.next;
    // The level change goes to the status line, not the notice.
    world.setStatusLine(step.status);
}

// Enter opens the specification panel where "Specs" is offered, else closes it.
void specsKey(World& world)
{
    // Enter acts as the "Specs" button while it is shown; otherwise an open panel closes and
    // forgets its unit.
    if (isShown(world.specsButton)) {
        world.onSpecsButton();
    } else if (world.specsShown) {
        world.specsShown = 0;
        world.specsUnit = nullptr;
    }
}

void orderKey(World& world, int key)
{
    // Digits 1 to 9 pick a group; with Ctrl the selection is stored under that number instead.
    if (key >= '1' && key <= '9') {
        if (world.ctrlHeld)
            world.assignGroup(key - '0');
        else
            world.selectGroup(key - '0');
        return;
    }
    if (key == platform::KEY_ENTER) {
        specsKey(world);
        return;
    }
    if (key == 'H') {
        elevationKey(world);
        return;
    }
    // Shift+C without Ctrl is taken before the table, whose Shift column for C is empty anyway.
    if (key == 'C' && world.shiftHeld && !world.ctrlHeld) {
        stepFastLevel(world);
        return;
    }
    // The first binding with the key ends the search, even when its column holds null and nothing
    // runs.
    for (const OrderKey& binding : kOrderKeys) {
        if (binding.key != key)
            continue;
        // Shift+Ctrl+Z gives column 3, which unloads passengers.
        if (const Command command = binding.byModifiers[modifierColumn(world)])
            (world.*command)();
        return;
    }
}

}  // namespace

void World::onKeyDown(const platform::InputEvent& event)
{
    // Key-downs are dropped while input is locked.
    if (inputLocked)
        return;
    // The keys of every mode go first; when one ends the handling, no later stage sees it.
    if (everyModeKey(*this, event.id))
        return;
    // In the menus every other key goes to the front end and no further.
    if (mode == GAMEMODE_MENU) {
        onMenuKeyDown(*this, event);
        return;
    }
    // The time keys run before the pause test, so Space can end a pause.
    if (mode == GAMEMODE_BATTLE)
        battleTimeKey(*this, event.id);
    // While paused, display and order keys do nothing.
    if (paused)
        return;
    // Display keys work in battle, deployment and the summary; only the zoom keys stop the order
    // stage.
    if (showsBattleMap(*this) && displayKey(*this, event))
        return;
    // Order keys work only in battle and deployment.
    if (onBattleScreen(*this))
        orderKey(*this, event.id);
}

// Held keys are released even while input is locked, so nothing stays stuck.
void World::onKeyUp(const platform::InputEvent& event)
{
    switch (event.id) {
    case platform::KEY_CONTROL:
        ctrlHeld = 0;
        // Releasing Ctrl forgets the picked waypoint, so leftPressOnMap finds none until Ctrl is
        // held again.
        pickedWaypointCol = -1;
        pickedWaypointRow = -1;
        break;
    case platform::KEY_SHIFT:
        shiftHeld = 0;
        break;
    case platform::KEY_LEFT:
        scrollLeft = 0;
        break;
    case platform::KEY_RIGHT:
        scrollRight = 0;
        break;
    case platform::KEY_UP:
        scrollUp = 0;
        break;
    case platform::KEY_DOWN:
        scrollDown = 0;
        break;
    default:
        break;
    }
}
