// The order commands of the command menu and the order keys, acting on side A's selection.
#include "formations/formation.h"
#include "formations/order_command_rows.h"
#include "platform/random.h"
#include "screen/command_menu.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "simulation/area_fire.h"
#include "simulation/smoke_dischargers.h"
#include "simulation/unit.h"

#include <algorithm>
#include <array>
#include <optional>

// Every command but the menu headers first closes the open tools (which also ends a
// waiting order) and then acts at once on the selected units and formations of side A,
// or arms World::orderMode for the next map click.

namespace {

constexpr int kFireForEffect = 10000;  // rounds that stand for "until stopped"

// The command's label on the notice line; the deletions and the headers post none.
void announce(World& world, int command)
{
    const std::string& label = world.orderCommands[static_cast<std::size_t>(command)].label;
    if (!label.empty())
        world.setNotice(label);
}

template <class Action>
void forSelectedUnits(World& world, Action action)
{
    for (const auto& unit : world.units) {
        if (unit->selected && unit->side == SIDE_A)
            action(*unit);
    }
}

template <class Action>
void forSelectedFormations(World& world, Action action)
{
    for (const auto& formation : world.formations) {
        if (formation->selected && formation->side == SIDE_A)
            action(*formation);
    }
}

template <class Action>
void forSteadySelectedUnits(World& world, Action action)
{
    forSelectedUnits(world, [&](Unit& unit) {
        if (unit.moraleState == MORALE_STEADY)
            action(unit);
    });
}

bool anythingSelected(World& world)
{
    bool found = false;
    forSelectedUnits(world, [&](Unit&) { found = true; });
    if (!found)
        forSelectedFormations(world, [&](Formation&) { found = true; });
    return found;
}

// The commands that arm an order for the next map click, by the order each arms (the
// three indirect-fire targets arm one order with their ammunition).
struct ArmingCommand {
    int mode;
    int command;
};
constexpr std::array<ArmingCommand, 10> kArmingCommands{{
    {ORDER_ADVANCE, ORDER_COMMAND_ADVANCE},
    {ORDER_CONTACT, ORDER_COMMAND_CONTACT},
    {ORDER_DEFEND, ORDER_COMMAND_DEFEND},
    {ORDER_FAST, ORDER_COMMAND_FAST},
    {ORDER_SCOUT, ORDER_COMMAND_SCOUT},
    {ORDER_ROTATE, ORDER_COMMAND_ROTATE},
    {ORDER_REVERSE, ORDER_COMMAND_REVERSE},
    {ORDER_UNLOAD, ORDER_COMMAND_UNLOAD_AT_WAYPOINT},
    {ORDER_SET_RANGE_SOFT, ORDER_COMMAND_RANGE_SOFT},
    {ORDER_SET_RANGE_HARD, ORDER_COMMAND_RANGE_HARD},
}};

// The command that arms the mode; none for a mode missing from the table.
std::optional<int> armingCommand(int mode)
{
    const auto found = std::find_if(kArmingCommands.begin(), kArmingCommands.end(),
                                    [mode](const ArmingCommand& entry) { return entry.mode == mode; });
    if (found == kArmingCommands.end())
        return std::nullopt;
    return found->command;
}

// Arms the order for the next map click; with nothing selected only the tools close.
void armOrder(World& world, int mode)
{
    world.closeAllTools();
    if (!anythingSelected(world))
        return;
    world.orderMode = mode;
    if (const std::optional<int> command = armingCommand(mode))
        announce(world, *command);
}

void armFireTarget(World& world, int command, int ammunition)
{
    world.closeAllTools();
    if (!anythingSelected(world))
        return;
    world.orderMode = ORDER_FIRE_TARGET;
    world.fireTargetAmmo = ammunition;
    announce(world, command);
}

// ---- Shapes and spacing ---------------------------------------------------------------

// The formation takes its new shape or spacing: in battle a move in progress goes on to
// the same destination, a halted formation forms up where it stands; while deploying the
// members are placed on their new slots at once.
void reform(World& world, Formation& formation)
{
    if (world.mode == GAMEMODE_DEPLOYMENT) {
        formation.deployAt(formation.cellX, formation.cellY, -1, -1, false, world);
        return;
    }
    if (world.mode != GAMEMODE_BATTLE)
        return;
    if (formation.moving || formation.assembling || formation.startPending)
        formation.startMove(formation.destX, formation.destY, world, false);
    else
        formation.formUpAt(formation.cellX, formation.cellY, world, -1, -1, -1, -1, false);
}

void formShape(World& world, int command, int shape)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedFormations(world, [&](Formation& formation) {
        formation.shape = shape;
        formation.setObservationSectors();
        reform(world, formation);
    });
}

void changeSpacing(World& world, int command, int step)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedFormations(world, [&](Formation& formation) {
        formation.spacing = std::clamp(formation.spacing + step, static_cast<int>(SPACING_NARROW),
                                       static_cast<int>(SPACING_WIDE));
        reform(world, formation);
    });
}

// ---- Waypoint deletion ------------------------------------------------------------------

// The unit halts where it is and acts on its own; an unload move becomes a plain one.
void haltUnit(World& world, Unit& unit)
{
    if (unit.moveOrder == ORDER_UNLOAD) {
        unit.moveOrder = ORDER_ADVANCE;
        unit.speedShare = 0.5f;
    }
    unit.stop(world);
    unit.followsFormation = 0;
    unit.setPassengerFollowsFormation(false);
}

void haltFormation(World& world, Formation& formation)
{
    if (formation.order == ORDER_UNLOAD) {
        formation.order = ORDER_ADVANCE;
        formation.setMemberMoveOrder(ORDER_ADVANCE);
    }
    formation.stop(world);
}

// The last slot before the first empty one, or the last slot of a full queue; -1 when
// the queue is empty.
template <class Slots>
int lastUsedSlot(const Slots& slots)
{
    int last = -1;
    for (std::size_t i = 0; i < slots.size() && slots[i].type != ORDER_NONE; ++i)
        last = static_cast<int>(i);
    return last;
}

// ---- Indirect fire at the units' own area targets ------------------------------------

// One more round (or, after fire for effect, one round) or fire for effect, where the unit
// can still fire at its target.
// A fire key reaches only the mortars that can fire at their own target now; a mortar it
// cannot reach is named on the message line, so no order is lost without a word.
void fireAtOwnTarget(World& world, Unit& unit, bool forEffect)
{
    if (!canFireAtOwnTarget(world, unit)) {
        if (firesIndirect(unit))
            reportFireOrderRefused(world, unit);
        return;
    }
    int rounds = kFireForEffect;
    if (!forEffect)
        rounds = unit.areaRounds == kFireForEffect ? 1 : unit.areaRounds + 1;
    setTargets(unit, -1, -1, rounds, -1, 0.0f, world);
}

void holdOwnFire(World& world, Unit& unit)
{
    unit.areaRounds = 0;
    if (unit.hasAreaTarget())
        unit.setFacingOrder(world, -1.0f);
}

// A cancelled target lets the mortar lay afresh for the next one.
void cancelOwnFire(Unit& unit)
{
    if ((unit.areaTargetX != -2 || unit.areaTargetY != -2) && unit.weapons[0])
        unit.aimTimer[0] = unit.weapons[0]->aimDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f;
    unit.areaTargetX = -2;
    unit.areaTargetY = -2;
    unit.areaRounds = 0;
}

// The fire keys: each selected mortar and formation member is ordered; an order to fire at
// their own targets (target -1, some rounds) names a mortar it cannot reach.
void indirectFire(World& world, int command, void (*unitOrder)(World&, Unit&), int rounds, bool addRounds,
                  int target)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedUnits(world, [&](Unit& unit) { unitOrder(world, unit); });
    const bool firesAtOwnTargets = target == -1 && rounds > 0;
    forSelectedFormations(world, [&](Formation& formation) {
        formation.orderIndirectFire(-1, rounds, addRounds, target, target, world, firesAtOwnTargets);
    });
}

// ---- Standing orders -----------------------------------------------------------------

void unloadOnContact(World& world, int command, bool on)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedUnits(world, [&](Unit& unit) { unit.dismountOnContact = on ? 1 : 0; });
    forSelectedFormations(world, [&](Formation& formation) { formation.setUnloadOnContact(on); });
}

void rateOfFire(World& world, int command, int rate)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedUnits(world, [&](Unit& unit) { unit.rateOfFire = rate; });
    forSelectedFormations(world, [&](Formation& formation) { formation.setRateOfFire(rate); });
}

void pathType(World& world, int command, int type)
{
    world.closeAllTools();
    announce(world, command);
    forSelectedUnits(world, [&](Unit& unit) { unit.pathType = type; });
    forSelectedFormations(world, [&](Formation& formation) { formation.setPathType(type); });
}

// ENGAGEMENT_RANGE_WEAPON engages from the effective range of the weapons; ENGAGEMENT_RANGE_CLEAR
// clears the limit.
void engagementRanges(World& world, int command, bool soft, bool hard, float range)
{
    world.closeAllTools();
    announce(world, command);
    const bool clear = range == ENGAGEMENT_RANGE_CLEAR;
    forSelectedUnits(world, [&](Unit& unit) {
        if (soft)
            unit.setEngagementRangeSoft(range);
        if (hard)
            unit.setEngagementRangeHard(range);
    });
    forSelectedFormations(world, [&](Formation& formation) {
        if (soft)
            formation.setEngagementRangeSoft(world, 0, 0, 0.0f, clear, !clear);
        if (hard)
            formation.setEngagementRangeHard(world, 0, 0, 0.0f, clear, !clear);
    });
}

void smokeGenerators(World& world, int command, bool on)
{
    world.closeAllTools();
    announce(world, command);
    forSteadySelectedUnits(world, [&](Unit& unit) { unit.smokeGeneratorOn = on ? unit.hasSmokeGenerator : 0; });
    forSelectedFormations(world, [&](Formation& formation) { formation.setSmokeGenerators(on); });
}

// A header unfolds its group beside the menu, laid out again where it stood.
void openSubMenu(World& world, CommandMenuGroup group)
{
    world.orderMode = ORDER_NONE;
    const platform::Point origin = commandMenuOrigin(world);
    world.hideCommandMenu();
    world.layoutCommandMenu(origin.x, origin.y, false);
    showCommandGroup(world, group);
}

}  // namespace

// ---- Menu headers ---------------------------------------------------------------------

void World::openFormationMenu() { openSubMenu(*this, COMMAND_GROUP_FORMATION); }
void World::openOrdersMenu() { openSubMenu(*this, COMMAND_GROUP_ORDERS); }
void World::openSopMenu() { openSubMenu(*this, COMMAND_GROUP_SOP); }
void World::openPathMenu() { openSubMenu(*this, COMMAND_GROUP_PATH); }
void World::openIndirectFireMenu() { openSubMenu(*this, COMMAND_GROUP_INDIRECT_FIRE); }

// ---- Orders for the next map click ----------------------------------------------------

void World::orderAdvance() { armOrder(*this, ORDER_ADVANCE); }
void World::orderContact() { armOrder(*this, ORDER_CONTACT); }
void World::orderDefend() { armOrder(*this, ORDER_DEFEND); }
void World::orderFast() { armOrder(*this, ORDER_FAST); }
void World::orderScout() { armOrder(*this, ORDER_SCOUT); }
void World::orderRotate() { armOrder(*this, ORDER_ROTATE); }
void World::orderReverse() { armOrder(*this, ORDER_REVERSE); }
void World::orderUnloadAtWaypoint() { armOrder(*this, ORDER_UNLOAD); }
void World::orderRangeSoft() { armOrder(*this, ORDER_SET_RANGE_SOFT); }
void World::orderRangeHard() { armOrder(*this, ORDER_SET_RANGE_HARD); }

const std::string& armingCommandLabel(const World& world, int orderMode)
{
    static const std::string none;
    const std::optional<int> command = armingCommand(orderMode);
    return command ? world.orderCommands[static_cast<std::size_t>(*command)].label : none;
}
void World::targetHE() { armFireTarget(*this, ORDER_COMMAND_TARGET_HE, INDIRECT_AMMO_HE); }
void World::targetSmoke() { armFireTarget(*this, ORDER_COMMAND_TARGET_SMOKE, INDIRECT_AMMO_SMOKE); }
void World::targetIllumination()
{
    armFireTarget(*this, ORDER_COMMAND_TARGET_ILLUMINATION, INDIRECT_AMMO_ILLUMINATION);
}

// ---- Waypoints ------------------------------------------------------------------------

void World::deleteLastWaypoint()
{
    closeAllTools();
    forSteadySelectedUnits(*this, [&](Unit& unit) {
        const int last = lastUsedSlot(unit.waypoints);
        if (last < 0) {
            haltUnit(*this, unit);
            return;
        }
        unit.waypoints[static_cast<std::size_t>(last)] = {};
        unit.waypointDelays[static_cast<std::size_t>(last)] = 0.0f;
    });
    forSelectedFormations(*this, [&](Formation& formation) {
        const int last = lastUsedSlot(formation.waypoints);
        if (last < 0) {
            haltFormation(*this, formation);
            return;
        }
        formation.waypoints[static_cast<std::size_t>(last)] = Waypoint{};
    });
}

void World::deleteAllWaypoints()
{
    closeAllTools();
    forSteadySelectedUnits(*this, [&](Unit& unit) {
        haltUnit(*this, unit);
        unit.desiredHullHeading = unit.hullHeading;
    });
    forSelectedFormations(*this, [&](Formation& formation) { haltFormation(*this, formation); });
}

// ---- Formation shape and spacing ------------------------------------------------------

void World::formWedge() { formShape(*this, ORDER_COMMAND_FORM_WEDGE, FORMATION_WEDGE); }
void World::formEchelonedLine() { formShape(*this, ORDER_COMMAND_FORM_ECHELONED_LINE, FORMATION_ECHELONED_LINE); }
void World::formEchelonLeft() { formShape(*this, ORDER_COMMAND_FORM_ECHELON_LEFT, FORMATION_ECHELON_LEFT); }
void World::formEchelonRight() { formShape(*this, ORDER_COMMAND_FORM_ECHELON_RIGHT, FORMATION_ECHELON_RIGHT); }
void World::formVee() { formShape(*this, ORDER_COMMAND_FORM_VEE, FORMATION_VEE); }
void World::formColumn() { formShape(*this, ORDER_COMMAND_FORM_COLUMN, FORMATION_COLUMN); }
void World::formLine() { formShape(*this, ORDER_COMMAND_FORM_LINE, FORMATION_LINE); }
void World::formMarch() { formShape(*this, ORDER_COMMAND_FORM_MARCH, FORMATION_MARCH); }
void World::formFree() { formShape(*this, ORDER_COMMAND_FORM_FREE, FORMATION_FREE); }
void World::narrowerSpacing() { changeSpacing(*this, ORDER_COMMAND_NARROWER_SPACING, -1); }
void World::widerSpacing() { changeSpacing(*this, ORDER_COMMAND_WIDER_SPACING, 1); }

// Stragglers and members that broke off rejoin: a move in progress is redone from the
// head of the queue after a fresh command delay; a halted formation gathers round its
// leader.
void World::regroupFormation()
{
    closeAllTools();
    announce(*this, ORDER_COMMAND_REGROUP);
    forSelectedFormations(*this, [&](Formation& formation) {
        if (mode == GAMEMODE_DEPLOYMENT)
            formation.deployAt(formation.cellX, formation.cellY, -1, -1, true, *this);
        else if (mode != GAMEMODE_BATTLE)
            return;
        else if (formation.moving || formation.assembling || formation.startPending)
            formation.startMove(formation.destX, formation.destY, *this, true);
        else
            formation.formUpAt(formation.cellX, formation.cellY, *this, -1, -1, -1, -1, true);
    });
}

// ---- Passengers and smoke -------------------------------------------------------------

void World::loadPassengers()
{
    closeAllTools();
    announce(*this, ORDER_COMMAND_LOAD_PASSENGERS);
    const bool now = mode != GAMEMODE_BATTLE;
    forSelectedFormations(*this, [&](Formation& formation) { formation.loadPassengers(now, *this); });
    forSteadySelectedUnits(*this, [&](Unit& unit) {
        const bool carriesTeam = unit.carriedPassenger && unit.carriedPassenger->id != 0;
        if (unit.mountTarget && !unit.remountDone && !carriesTeam)
            unit.orderMount(nullptr, now, *this);
    });
}

void World::unloadPassengers()
{
    closeAllTools();
    announce(*this, ORDER_COMMAND_UNLOAD_PASSENGERS);
    const bool now = mode != GAMEMODE_BATTLE;
    forSteadySelectedUnits(*this, [&](Unit& unit) {
        if (unit.carriedPassenger && unit.carriedPassenger->id != 0)
            unit.orderDismount(now, *this);
    });
    forSelectedFormations(*this, [&](Formation& formation) {
        if (formation.unloadPassengers(now, *this) && mode == GAMEMODE_DEPLOYMENT)
            formation.deployAt(formation.cellX, formation.cellY, -1, -1, false, *this);
    });
}

void World::smokeGeneratorOn() { smokeGenerators(*this, ORDER_COMMAND_SMOKE_GENERATOR_ON, true); }
void World::smokeGeneratorOff() { smokeGenerators(*this, ORDER_COMMAND_SMOKE_GENERATOR_OFF, false); }

// Smoke dischargers fire only in battle; elsewhere the command does nothing at all.
void World::popSmoke()
{
    if (mode != GAMEMODE_BATTLE)
        return;
    closeAllTools();
    announce(*this, ORDER_COMMAND_POP_SMOKE);
    forSteadySelectedUnits(*this, [&](Unit& unit) { popSmokeScreen(unit, *this); });
    forSelectedFormations(*this, [&](Formation& formation) { formation.popSmoke(*this); });
}

// ---- Standing orders ------------------------------------------------------------------

void World::sopUnloadOnContact() { unloadOnContact(*this, ORDER_COMMAND_UNLOAD_ON_CONTACT, true); }
void World::sopNoUnloadOnContact() { unloadOnContact(*this, ORDER_COMMAND_NO_UNLOAD_ON_CONTACT, false); }
void World::effectiveRangeSoft()
{
    engagementRanges(*this, ORDER_COMMAND_EFFECTIVE_RANGE_SOFT, true, false, ENGAGEMENT_RANGE_WEAPON);
}
void World::effectiveRangeHard()
{
    engagementRanges(*this, ORDER_COMMAND_EFFECTIVE_RANGE_HARD, false, true, ENGAGEMENT_RANGE_WEAPON);
}
void World::clearRanges() { engagementRanges(*this, ORDER_COMMAND_CLEAR_RANGES, true, true, ENGAGEMENT_RANGE_CLEAR); }
void World::rateOfFireFast() { rateOfFire(*this, ORDER_COMMAND_FIRE_FAST, ROF_FAST); }
void World::rateOfFireSlow() { rateOfFire(*this, ORDER_COMMAND_FIRE_SLOW, ROF_SLOW); }
void World::pathShortest() { pathType(*this, ORDER_COMMAND_PATH_SHORTEST, PATH_SHORTEST); }
void World::pathQuickest() { pathType(*this, ORDER_COMMAND_PATH_QUICKEST, PATH_QUICKEST); }
void World::pathCovered() { pathType(*this, ORDER_COMMAND_PATH_COVERED, PATH_COVERED); }

// ---- Indirect fire at the area targets already set ------------------------------------

void World::fireOneRound()
{
    indirectFire(
        *this, ORDER_COMMAND_FIRE_ONE_ROUND, [](World& world, Unit& unit) { fireAtOwnTarget(world, unit, false); }, 1,
        true, -1);
}

void World::fireForEffect()
{
    indirectFire(
        *this, ORDER_COMMAND_FIRE_FOR_EFFECT, [](World& world, Unit& unit) { fireAtOwnTarget(world, unit, true); },
        kFireForEffect, false, -1);
}

void World::holdFire() { indirectFire(*this, ORDER_COMMAND_HOLD_FIRE, holdOwnFire, 0, false, -1); }

void World::cancelFire()
{
    indirectFire(
        *this, ORDER_COMMAND_CANCEL_FIRE, [](World&, Unit& unit) { cancelOwnFire(unit); }, 0, false, -2);
}
