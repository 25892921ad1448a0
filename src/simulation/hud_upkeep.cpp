// The HUD steps of the battle frame: the replay tick, the command menu's notice and its close on request, held buttons repeating, and the hover labels cleared.
#include "firesupport/fire_support_panel.h"
#include "menus/menu_summary.h"
#include "screen/command_menu.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <array>

namespace {

constexpr float kStepRepeat = 0.1f;  // the fire-support panel's "+" and "-"
constexpr float kListRepeat = 0.05f;  // the list scroll buttons

struct HeldButton {
    platform::PushButton* World::*button;  // null for a step button, found by its index
    int stepButton;
    void (*action)(World&);
    float period;
};

void orderOfBattleUp(World& world) { world.scrollOrderOfBattleUp(); }
void orderOfBattleDown(World& world) { world.scrollOrderOfBattleDown(); }

// Tested in this order; only the first one held counts.
const std::array<HeldButton, 14> kHeldButtons{{
    {nullptr, FIRE_STEP_VOLLEYS_UP, onVolleysUp, kStepRepeat},
    {nullptr, FIRE_STEP_VOLLEYS_DOWN, onVolleysDown, kStepRepeat},
    {nullptr, FIRE_STEP_TUBES_UP, onTubesUp, kStepRepeat},
    {nullptr, FIRE_STEP_TUBES_DOWN, onTubesDown, kStepRepeat},
    {&World::missionListUpButton, -1, scrollFireMissionsUp, kListRepeat},
    {&World::missionListDownButton, -1, scrollFireMissionsDown, kListRepeat},
    {&World::flightListUpButton, -1, scrollFlightsUp, kListRepeat},
    {&World::flightListDownButton, -1, scrollFlightsDown, kListRepeat},
    {&World::orbatUpButton, -1, orderOfBattleUp, kListRepeat},
    {&World::orbatDownButton, -1, orderOfBattleDown, kListRepeat},
    {nullptr, FIRE_STEP_WIDTH_UP, onWidthUp, kStepRepeat},
    {nullptr, FIRE_STEP_WIDTH_DOWN, onWidthDown, kStepRepeat},
    {nullptr, FIRE_STEP_LENGTH_UP, onLengthUp, kStepRepeat},
    {nullptr, FIRE_STEP_LENGTH_DOWN, onLengthDown, kStepRepeat},
}};

platform::PushButton* buttonOf(World& world, const HeldButton& held)
{
    return held.button != nullptr ? world.*held.button
                                  : world.fireMissionStepButtons[static_cast<std::size_t>(held.stepButton)];
}

// With nothing held the timer waits at the list period: a list button acts in the first
// frame it is held, a "+" or "-" button after another 0.05 s.
void repeatHeldButton(World& world, bool orderOfBattleOnly)
{
    for (const HeldButton& held : kHeldButtons) {
        if (orderOfBattleOnly && held.button != &World::orbatUpButton && held.button != &World::orbatDownButton)
            continue;
        const platform::PushButton* button = buttonOf(world, held);
        if (button == nullptr || !button->isPushed())
            continue;
        world.buttonRepeatTimer += world.dtReal;
        if (world.buttonRepeatTimer >= held.period) {
            world.buttonRepeatTimer = 0.0f;
            held.action(world);
        }
        return;
    }
    world.buttonRepeatTimer = kListRepeat;
}

}  // namespace

void World::clearHoverLabels()
{
    setFormationHoverText("", 0, 0);
    setUnitHoverText("", 0, 0, nullptr);
    setAircraftHoverText("", 0, 0, nullptr);
}

void World::closeCommandMenuOnRequest()
{
    if (hideCommandMenuRequest && commandMenuOpen)
        hideCommandMenu();
    hideCommandMenuRequest = 0;
}

void World::updateHudTimers()
{
    if (paused)
        return;
    if (mode == GAMEMODE_SUMMARY && menuSummary)
        menuSummary->updateReplay(dtReal);
    // The command under the pointer explains itself while the menu is open.
    updateNotice(mode != GAMEMODE_SUMMARY && commandMenuOpen ? commandButtonAt(*this, mouseX, mouseY) : -1);
    repeatHeldButton(*this, mode == GAMEMODE_SUMMARY);
}
