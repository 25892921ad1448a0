// Generated battles the computer attacks in, across minefields, with side A's moves, the player's stop orders every 20 s, vehicles lost or halted while they drive (some just across into a mined cell), arrivals in a mined cell halted on contact in the same frame, vehicles halted just across into a mined cell by the player's stop or a resolved bogging, and aircraft shot down (some onto cells beside a bridge), checked after every frame against the rules of movement, for every mine's hit and for what each staged halt and arrival caused.
#include "generated_battle.h"
#include "large_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/aircraft_attack.h"
#include "formations/formation.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/movement_frame_check.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "simulation/morale.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/map_cell.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kSeed = 1;
constexpr std::uint64_t kFrameMs = 50;  // a 20 fps frame; the battle runs at Fast
constexpr float kPlaySeconds = 600.0f;
// The player's stop order every 20 game seconds, set between side A's orders of every
// minute so that each advance runs a while before it is stopped.
constexpr float kFirstStop = 10.0f;
constexpr float kStopEvery = 20.0f;
// A defender's moves every 20 s, each stopped 10 s on.
constexpr float kShiftEvery = 20.0f;
constexpr int kShiftCells = 6;
constexpr int kEpisodesShown = 8;

struct AttackedBattle {
    const char* name;
    GeneratorChoices choices;
    bool sideAAdvances;  // side A's orders send it forward; a defender is moved to and fro
};

// Battles in which the computer attacks, on a medium map: side A defends, or both sides
// advance on each other.
const AttackedBattle kBattles[] = {
    {"defend", {MISSION_DEFEND, EDGE_WEST, 256, 256, 0, 0, 0, 0}, false},
    {"meeting", {MISSION_MEETING, EDGE_NORTH, 256, 256, 0, 0, 0, 0}, true},
};

// A minefield of the owner on an open cell no unit holds, as the build tool (or the
// computer) lays it.
void layMinefield(World& world, int owner, int column, int row)
{
    if (!isOnMap(world, column, row))
        return;
    const MapCell& cell = world.cells[row][column];
    if (cell.obstacle || world.terrainTypes.isWater[cell.terrain] || world.terrainTypes.isBuilding[cell.terrain] ||
        world.blockedA[column][row] != 0 || world.blockedB[column][row] != 0)
        return;
    world.placeObstacle(OBSTACLE_MINES, owner, column, row, false);
}

// The fronts of side A's and side B's zones, on the way between them: columns when the
// sides face each other east and west, else rows.
std::pair<int, int> zoneFronts(const World& world)
{
    switch (world.playerStartEdge) {
    case EDGE_WEST: return {world.zoneA[2], world.zoneB[0]};
    case EDGE_EAST: return {world.zoneA[0], world.zoneB[2]};
    case EDGE_NORTH: return {world.zoneA[3], world.zoneB[1]};
    default: return {world.zoneA[1], world.zoneB[3]};
    }
}

// Lines of the owner's minefields across the whole way, on the cells from one zone toward
// the other given.
void layMinefieldLines(World& world, int owner, int from, int to)
{
    const bool eastWest = sidesFaceEastWest(world.playerStartEdge);
    const int breadth = eastWest ? world.mapHeight : world.mapWidth;
    for (int along = std::min(from, to); along <= std::max(from, to); ++along) {
        for (int across = 0; across < breadth; ++across)
            layMinefield(world, owner, eastWest ? along : across, eastWest ? across : along);
    }
}

// Minefields in deployment across the ways the attackers take: two lines of side A's a
// little way out from the computer's zone, and when side A advances too, two of the
// computer's a little way out from side A's.
void layMinefieldsAcrossTheWays(World& world, bool sideAAdvances)
{
    constexpr int kOut = 8;  // cells out from the zone's front
    const auto [frontA, frontB] = zoneFronts(world);
    const int towardsB = frontB > frontA ? 1 : -1;
    layMinefieldLines(world, SIDE_A, frontB - towardsB * kOut, frontB - towardsB * (kOut + 1));
    if (sideAAdvances)
        layMinefieldLines(world, SIDE_B, frontA + towardsB * kOut, frontA + towardsB * (kOut + 1));
}

bool isTakenThroughItsFormation(const Unit& unit)
{
    return unit.followsFormation && unit.formation && unit.formation->side == SIDE_A &&
           unit.formation->memberCount > 0;
}

// Backspace halts the selection; the selection is let go again.
void haltTheSelection(World& world)
{
    platform::InputEvent backspace;
    backspace.id = platform::KEY_BACKSPACE;
    world.onKeyDown(backspace);
    world.onKeyUp(backspace);
    world.deselectAll();
}

// The player's stop, as a band over the whole map takes side A (each formation, and each
// unit that does not follow one) and Backspace halts the selection.
void stopSideA(World& world)
{
    for (const auto& formation : world.formations) {
        if (formation->side == SIDE_A && formation->memberCount > 0)
            formation->select(world);
    }
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A && !isTakenThroughItsFormation(*unit))
            unit->setSelected(world);
    }
    haltTheSelection(world);
}

// The player's stop of one unit of side A: a click takes its formation when it follows
// one, else the unit, and Backspace halts the selection.
void stopAsThePlayerDoes(World& world, Unit& unit)
{
    if (isTakenThroughItsFormation(unit))
        unit.formation->select(world);
    else
        unit.setSelected(world);
    haltTheSelection(world);
}

// A defender's formations moved as the player moves them with the order tool: each
// formation without orders advances a few cells towards the enemy and aside, and back the
// next time, so that its units turn and cut corners.
class DefenderShifts {
public:
    void giveWhenDue(World& world)
    {
        if (world.battleTime < next_)
            return;
        const bool eastWest = sidesFaceEastWest(world.playerStartEdge);
        const auto [frontA, frontB] = zoneFronts(world);
        const int ahead = (forward_ == (frontB > frontA)) ? kShiftCells : -kShiftCells;
        int aside = kShiftCells / 2;
        for (const auto& formation : world.formations) {
            aside = -aside;
            if (formation->side != SIDE_A || formation->memberCount == 0 ||
                formation->waypoints[0].type != ORDER_NONE)
                continue;
            const int column = std::clamp(formation->cellX + (eastWest ? ahead : aside), 0, world.mapWidth - 1);
            const int row = std::clamp(formation->cellY + (eastWest ? aside : ahead), 0, world.mapHeight - 1);
            formation->addWaypoint(ORDER_ADVANCE, true, column, row, 0.0f);
        }
        forward_ = !forward_;
        next_ = world.battleTime + kShiftEvery;
    }

private:
    float next_ = 0.0f;
    bool forward_ = true;
};

// Aircraft shot down over the map through the damage model's route, a hit that destroys
// outright: when due, one of side A and side B in turn where both have one in the air. The
// frames then bring each down, its wreck closing the cell it falls into. (A jet falls for
// up to some 15 s, a hundred cells and more: where its wreck lies is the fall's doing.)
class AircraftShotDown {
public:
    void giveWhenDue(World& world)
    {
        if (world.battleTime < due_)
            return;
        Aircraft* chosen = firstInTheAir(world, side_);
        if (!chosen)
            chosen = firstInTheAir(world, side_ == SIDE_A ? SIDE_B : SIDE_A);
        if (!chosen)
            return;
        side_ = chosen->side == SIDE_A ? SIDE_B : SIDE_A;
        shootDown(world, *chosen);
        ++shotDown_;
        due_ = world.battleTime + kEvery;
    }

    int shotDown() const { return shotDown_; }

private:
    static constexpr float kEvery = 20.0f;  // game seconds between two

    static Aircraft* firstInTheAir(const World& world, int side)
    {
        for (const auto& plane : world.aircraft) {
            if (plane->side == side && plane->canBeEngaged() && isOnMap(world, plane->cellX, plane->cellY))
                return plane.get();
        }
        return nullptr;
    }

    float due_ = 0.0f;
    int side_ = SIDE_A;
    int shotDown_ = 0;
};

// Aircraft brought down on cells beside a bridge, which the terrain closes to both sides:
// when due, one in the air is shot down and its fall ends on such a cell that nothing
// holds, in turn one its enemy has not seen, far from the enemy's units, and one it sees.
// After every frame each wreck is noted as its enemy sees it or not.
class WrecksBesideBridges {
public:
    void bringDownWhenDue(World& world)
    {
        if (world.battleTime < due_)
            return;
        Aircraft* plane = firstInTheAir(world, seenTurn_);
        if (!plane)
            return;
        const int enemy = plane->side == SIDE_A ? SIDE_B : SIDE_A;
        const auto [column, row] = cellBesideABridge(world, enemy, seenTurn_);
        if (column < 0)
            return;
        due_ = world.battleTime + kEvery;
        seenTurn_ = !seenTurn_;
        shootDown(world, *plane);
        plane->posX = world.cellCentre(column);
        plane->posY = world.cellCentre(row);
        plane->cellX = column;
        plane->cellY = row;
        crashAircraft(world, *plane);
        wrecks_.push_back(plane->id);
    }

    void noteAfterFrame(const World& world)
    {
        for (const auto& plane : world.aircraft) {
            if (std::find(wrecks_.begin(), wrecks_.end(), plane->id) == wrecks_.end())
                continue;
            const bool seen = plane->side == SIDE_A ? plane->seenBySideB : plane->seenBySideA;
            (seen ? seenFrames_ : unseenFrames_) += 1;
        }
    }

    struct Seen {
        int brought = 0;
        int unseenFrames = 0;  // frames a wreck lay unseen by its enemy, one a wreck
        int seenFrames = 0;

        Seen& operator+=(const Seen& other)
        {
            brought += other.brought;
            unseenFrames += other.unseenFrames;
            seenFrames += other.seenFrames;
            return *this;
        }
    };

    Seen seen() const { return {static_cast<int>(wrecks_.size()), unseenFrames_, seenFrames_}; }

private:
    static constexpr float kEvery = 30.0f;  // game seconds between two
    static constexpr int kFar = 30;         // cells to the nearest enemy, far from it

    // An aircraft in the air that its enemy sees, or one it does not.
    static Aircraft* firstInTheAir(const World& world, bool seenByTheEnemy)
    {
        for (const auto& plane : world.aircraft) {
            if (plane->canBeEngaged() && isOnMap(world, plane->cellX, plane->cellY) &&
                plane->isSpottedByEnemy() == seenByTheEnemy)
                return plane.get();
        }
        return nullptr;
    }

    // Cells from (column, row) to the side's nearest unit on the map, counted as a king
    // moves.
    static int cellsToNearest(const World& world, int side, int column, int row)
    {
        int nearest = world.mapWidth + world.mapHeight;
        for (const auto& unit : world.units) {
            if (unit->side == side)
                nearest = std::min(nearest, std::max(std::abs(unit->cellX - column), std::abs(unit->cellY - row)));
        }
        return nearest;
    }

    static bool isHeld(const World& world, int column, int row)
    {
        for (const auto& unit : world.units) {
            if ((unit->cellX == column && unit->cellY == row) || (unit->pathCellX == column && unit->pathCellY == row))
                return true;
        }
        for (const auto& plane : world.aircraft) {
            if (plane->crashed && plane->cellX == column && plane->cellY == row)
                return true;
        }
        return false;
    }

    // The first free cell beside a bridge, for a wreck the enemy is not to see far from
    // its units; (-1, -1) when there is none.
    static std::pair<int, int> cellBesideABridge(const World& world, int enemy, bool seenByTheEnemy)
    {
        for (int row = 0; row < world.mapHeight; ++row) {
            for (int column = 0; column < world.mapWidth; ++column) {
                if (!isBesideABridge(world, column, row) || isHeld(world, column, row))
                    continue;
                if (seenByTheEnemy || cellsToNearest(world, enemy, column, row) >= kFar)
                    return {column, row};
            }
        }
        return {-1, -1};
    }

    float due_ = kEvery / 3.0f;
    bool seenTurn_ = false;  // the turn of an aircraft its enemy sees
    std::vector<int> wrecks_;
    int seenFrames_ = 0;
    int unseenFrames_ = 0;
};

enum LossKind { KNOCKED_OUT, ABANDONED, IMMOBILISED, HALTED, LOSS_KINDS };

// The cell the unit stands in when it is out over a corner: neither its own nor the one it
// drives to, and beyond the arrival reach of its own. (-1, -1) when it is not.
std::pair<int, int> thirdCellStoodIn(const Unit& unit)
{
    const int column = static_cast<int>(std::floor(unit.posX / kCellSizeF));
    const int row = static_cast<int>(std::floor(unit.posY / kCellSizeF));
    const bool own = column == unit.cellX && row == unit.cellY;
    const bool next = column == unit.pathCellX && row == unit.pathCellY;
    if (own || next || standsWithinReachOfCell(unit, unit.cellX, unit.cellY))
        return {-1, -1};
    return {column, row};
}

// Whether a vehicle may drive onto the cell as both sides' layers and the terrain have it.
bool isOpenToVehicles(const World& world, std::pair<int, int> cell)
{
    const auto [column, row] = cell;
    return isOnMap(world, column, row) && world.blockedAny[column][row] == 0 && world.blockedA[column][row] == 0 &&
           world.blockedB[column][row] == 0;
}

// A steady vehicle of the side on its way between two cells: its next cell reserved.
bool isDrivingOnward(const Unit& unit, int side)
{
    return unit.side == side && unit.isVehicle && unit.operational && !unit.immobilised &&
           unit.moraleState == MORALE_STEADY && (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY);
}

// Where a vehicle is to stand when it is lost or halted: not yet across into its next
// cell, or just across into a mined one, which its halt then enters (a mine going off
// there hits it at the next frame's end; one that does not go off leaves the vehicle
// slowed tenfold there, where it bogs down the likelier).
enum StandsWhere {
    BETWEEN_CELLS,
    OVER_A_CORNER_IN_AN_OPEN_CELL,
    OVER_A_CORNER_IN_A_CLOSED_CELL,
    ACROSS_INTO_A_MINED_CELL,
};

bool isMined(const World& world, int column, int row)
{
    const Obstacle* obstacle = world.cells[row][column].obstacle;
    return obstacle && obstacle->type == OBSTACLE_MINES;
}

bool standsThere(const World& world, const Unit& unit, StandsWhere where)
{
    if (where == ACROSS_INTO_A_MINED_CELL)
        return hasCrossedIntoPathCell(unit) && isMined(world, unit.pathCellX, unit.pathCellY);
    if (hasCrossedIntoPathCell(unit))
        return false;
    if (where == BETWEEN_CELLS)
        return true;
    const std::pair<int, int> third = thirdCellStoodIn(unit);
    return third.first >= 0 && isOpenToVehicles(world, third) == (where == OVER_A_CORNER_IN_AN_OPEN_CELL);
}

// Vehicles lost or halted while they drive: the test picks each and calls the game's own
// routine for its loss or halt (resolveHit with a killing hit, applyPendingMoraleState with
// a rout, which abandons it, World::immobiliseUnit, and Unit::stop, as every order to
// halt), and the game does the rest. Each kind has its rounds, each round given once it is
// due to the first vehicle that fits, of side A and side B in turn where both have one: a
// loss of a vehicle between cells, and of one out over a corner in an open third cell,
// where it then lies; an immobilisation and a halt out over a corner in a closed third
// cell, which then set it down at the reach of its own cell or drive it back there; an
// immobilisation (as bogging stops a vehicle for good) and a halt just across into a mined
// cell, which it then enters.
class DrivingLosses {
public:
    void giveWhenDue(World& world)
    {
        for (Round& round : rounds_) {
            if (world.battleTime < round.due)
                continue;
            const auto fitsOf = [&world, &round](int side) {
                return [&world, &round, side](const auto& unit) {
                    return isDrivingOnward(*unit, side) && standsThere(world, *unit, round.where);
                };
            };
            const int otherSide = round.side == SIDE_A ? SIDE_B : SIDE_A;
            auto chosen = std::find_if(world.units.begin(), world.units.end(), fitsOf(round.side));
            if (chosen == world.units.end())
                chosen = std::find_if(world.units.begin(), world.units.end(), fitsOf(otherSide));
            if (chosen == world.units.end())
                continue;
            round.side = (*chosen)->side == SIDE_A ? SIDE_B : SIDE_A;
            lose(world, **chosen, round.kind);
            ++given_[round.kind];
            overACorner_ += round.where == OVER_A_CORNER_IN_AN_OPEN_CELL ||
                                    round.where == OVER_A_CORNER_IN_A_CLOSED_CELL
                                ? 1
                                : 0;
            acrossIntoMines_ += round.where == ACROSS_INTO_A_MINED_CELL ? 1 : 0;
            round.due = world.battleTime + round.every;
        }
    }

    int given(LossKind kind) const { return given_[kind]; }
    int overACorner() const { return overACorner_; }
    int acrossIntoMines() const { return acrossIntoMines_; }

private:
    struct Round {
        LossKind kind;
        StandsWhere where;
        float every;  // game seconds from one round to the next
        float due;
        int side = SIDE_A;
    };

    static void lose(World& world, Unit& unit, LossKind kind)
    {
        switch (kind) {
        case KNOCKED_OUT: {
            Hit kill;
            kill.unit = &unit;
            kill.penetration = -1.0f;  // destroyed outright
            kill.softDamage = -1.0f;
            kill.vulnerability = 100.0f;
            resolveHit(world, kill);
            break;
        }
        case ABANDONED:
            unit.pendingMoraleState = MORALE_ROUTED;
            applyPendingMoraleState(world, unit);
            break;
        case IMMOBILISED:
            world.immobiliseUnit(unit);
            break;
        default:
            unit.stop(world);
            break;
        }
    }

    std::array<Round, 8> rounds_{{
        {KNOCKED_OUT, BETWEEN_CELLS, 120.0f, 15.0f},
        {ABANDONED, BETWEEN_CELLS, 120.0f, 75.0f},
        {KNOCKED_OUT, OVER_A_CORNER_IN_AN_OPEN_CELL, 60.0f, 15.0f},
        {ABANDONED, OVER_A_CORNER_IN_AN_OPEN_CELL, 60.0f, 45.0f},
        {IMMOBILISED, OVER_A_CORNER_IN_A_CLOSED_CELL, 60.0f, 15.0f},
        {HALTED, OVER_A_CORNER_IN_A_CLOSED_CELL, 60.0f, 15.0f},
        {IMMOBILISED, ACROSS_INTO_A_MINED_CELL, 30.0f, 15.0f},
        {HALTED, ACROSS_INTO_A_MINED_CELL, 15.0f, 15.0f},
    }};
    std::array<int, LOSS_KINDS> given_{};
    int overACorner_ = 0;
    int acrossIntoMines_ = 0;
};

// Its path cell holds no obstacle but a minefield, if any: mineItsPathCell can mine it.
bool pathCellTakesMines(const World& world, const Unit& unit)
{
    const Obstacle* obstacle = world.cells[unit.pathCellY][unit.pathCellX].obstacle;
    return !obstacle || obstacle->type == OBSTACLE_MINES;
}

// The enemy's scatterable mines land on the cell the vehicle drives into, as a mine mission
// lays them, unless it lies in a minefield already: few vehicles drive into one, as a side
// drives round the minefields it knows.
void mineItsPathCell(World& world, const Unit& unit)
{
    if (!isMined(world, unit.pathCellX, unit.pathCellY))
        world.placeObstacle(OBSTACLE_MINES, unit.side == SIDE_A ? SIDE_B : SIDE_A, unit.pathCellX, unit.pathCellY,
                            true);
}

// A vehicle whose step carries it into its mined path cell and on past the border of the
// node after it, halted on contact on its slow tick in the same frame: the halt enters
// that node there and then, after the arrival's roll. A contact move steps at most some
// 8 wu in the longest frame, short of the arrival reach, so driving straight it never
// arrives past a border; the battles set the arrival up instead, as a Fast step or a
// swing round the target leaves it. When due, the first vehicle that fits is stood 5 wu
// past its step target at a standstill, on a contact move in contact with an enemy and
// with its slow tick next, its path cell mined (mineItsPathCell), and told to the check;
// the frame then runs as it would.
class ArrivalsHaltedOnContact {
public:
    void stageWhenDue(World& world, MovementFrameCheck& check)
    {
        if (world.battleTime < due_)
            return;
        for (const auto& owned : world.units) {
            Unit& unit = *owned;
            Unit* enemy = firstEnemyOf(world, unit);
            int column = 0;
            int row = 0;
            if (!enemy || !fits(world, unit, column, row))
                continue;
            stage(world, unit, *enemy, column, row);
            check.staged(unit, MovementFrameCheck::ARRIVAL_HALTED_ON_CONTACT);
            ++staged_;
            due_ = world.battleTime + kEvery;
            return;
        }
    }

    int staged() const { return staged_; }

private:
    static constexpr float kEvery = 5.0f;  // game seconds between two
    static constexpr float kPastTheBorder = 5.0f;

    static Unit* firstEnemyOf(const World& world, const Unit& unit)
    {
        const auto enemy = std::find_if(world.units.begin(), world.units.end(), [&unit](const auto& other) {
            return other->standsOnMap() && other->side != unit.side;
        });
        return enemy == world.units.end() ? nullptr : enemy->get();
    }

    // A steady vehicle on its way into a path cell with no obstacle but mines, not yet
    // across, whose path goes on to a free node (column, row) short of its destination, with
    // no obstacle (a mine that went off there would go off where the arrival's does, and
    // could not be told from it), contamination its side knows of or fire.
    static bool fits(const World& world, const Unit& unit, int& column, int& row)
    {
        if (!isDrivingOnward(unit, unit.side) || hasCrossedIntoPathCell(unit))
            return false;
        const int slot = unitPathSlot(world, unit.id);
        if (!pathCellTakesMines(world, unit) || world.pathStatusOf(slot) != PATHSTATUS_FOUND)
            return false;
        // The path's node index stands on the path cell; the step target lies toward the next.
        const std::size_t index = static_cast<std::size_t>(slot);
        const int node = world.pathNodeIndex[index] + 1;
        if (node >= world.pathLength[index])
            return false;
        column = world.pathNodeX(slot, node);
        row = world.pathNodeY(slot, node);
        return cellsApart(column, row, unit.pathCellX, unit.pathCellY) == 1 &&
               (column != unit.destX || row != unit.destY) && !isCellTakenFor(world, unit, column, row) &&
               !isCellHeldByAnother(world, unit, column, row) && !isKnownContaminated(world, column, row, unit.side) && !world.cells[row][column].fire &&
               !world.cells[row][column].obstacle;
    }

    static void stage(World& world, Unit& unit, Unit& enemy, int column, int row)
    {
        const auto sign = [](int difference) { return static_cast<float>((difference > 0) - (difference < 0)); };
        unit.posX = unit.stepTargetX + kPastTheBorder * sign(column - unit.pathCellX);
        unit.posY = unit.stepTargetY + kPastTheBorder * sign(row - unit.pathCellY);
        unit.hullHeading = unit.desiredHullHeading = bearing(world.cellCentre(unit.pathCellX),
                                                             world.cellCentre(unit.pathCellY),
                                                             world.cellCentre(column), world.cellCentre(row));
        unit.speed = 0.0f;
        unit.moveOrder = ORDER_CONTACT;
        unit.contactUnit = &enemy;
        world.slowTickId = unit.id;
        mineItsPathCell(world, unit);
    }

    float due_ = 15.0f;
    int staged_ = 0;
};

// Halts just across into a mined cell, the roll of its mine waiting for a frame's end. A
// vehicle on its way into its path cell, not yet across, is stood just across the border
// at a standstill, its path cell mined (mineItsPathCell), and halted there in one of two
// ways:
// - the player's stop (a vehicle of side A): the halt enters the mined cell before the
//   frame, and a mine it sets off is resolved at that frame's end;
// - stopped for good as a bogging on its last entry leaves a vehicle (either side), the
//   stop waiting for the frame's end: its resolution halts the vehicle into the mined
//   cell, and a mine that sets off waits for the next frame's end (a nested hazard).
// Each is a set-up, told to the check; the frame then runs as it would.
class HaltsIntoMinedCells {
public:
    enum Kind { PLAYERS_STOP, BOGGED, KINDS };

    void stageWhenDue(World& world, MovementFrameCheck& check)
    {
        for (Round& round : rounds_) {
            if (world.battleTime < round.due)
                continue;
            const auto fitting = std::find_if(world.units.begin(), world.units.end(), [&](const auto& unit) {
                return fits(world, *unit, round.kind);
            });
            if (fitting == world.units.end())
                continue;
            Unit& unit = **fitting;
            standJustAcross(unit);
            mineItsPathCell(world, unit);
            if (round.kind == PLAYERS_STOP)
                stopAsThePlayerDoes(world, unit);
            else
                unit.hazardPenetration = -1.0f;
            check.staged(unit, round.kind == PLAYERS_STOP ? MovementFrameCheck::PLAYERS_STOP_INTO_MINES
                                                          : MovementFrameCheck::BOGGING_INTO_MINES);
            ++staged_[round.kind];
            round.due = world.battleTime + round.every;
        }
    }

    int staged(Kind kind) const { return staged_[kind]; }

private:
    static constexpr float kJustAcross = 2.0f;  // world units inside the path cell

    struct Round {
        Kind kind;
        float every;  // game seconds from one to the next
        float due;
    };

    static bool fits(const World& world, const Unit& unit, Kind kind)
    {
        if (!isDrivingOnward(unit, unit.side) || hasCrossedIntoPathCell(unit) ||
            !isOnMap(world, unit.pathCellX, unit.pathCellY) || unit.hazardPenetration != 0.0f ||
            unit.hazardSoftDamage != 0.0f || !pathCellTakesMines(world, unit))
            return false;
        return kind == PLAYERS_STOP ? unit.side == SIDE_A : slowTickFarOff(world, unit);
    }

    // Its slow tick is not among the next quarter of the rota, and so not in the frame: a
    // contact move in contact halts on it, and the halt would take the mined cell with the
    // stop waiting and set nothing off there.
    static bool slowTickFarOff(const World& world, const Unit& unit)
    {
        const int ahead = ((unit.id - world.slowTickId) % world.lastId + world.lastId) % world.lastId;
        return ahead > world.lastId / 4;
    }

    // Along each axis the step crosses, just inside the path cell's near border; along one
    // it does not, inside the cell's span.
    static float justAcross(float coordinate, int from, int to)
    {
        const float low = static_cast<float>(cellCorner(to));
        const float high = static_cast<float>(cellCorner(to + 1));
        if (to > from)
            return low + kJustAcross;
        if (to < from)
            return high - kJustAcross;
        return std::clamp(coordinate, low + kJustAcross, high - kJustAcross);
    }

    static void standJustAcross(Unit& unit)
    {
        unit.posX = justAcross(unit.posX, unit.cellX, unit.pathCellX);
        unit.posY = justAcross(unit.posY, unit.cellY, unit.pathCellY);
        unit.speed = 0.0f;
    }

    std::array<Round, KINDS> rounds_{{{PLAYERS_STOP, 5.0f, 15.0f}, {BOGGED, 15.0f, 17.5f}}};
    std::array<int, KINDS> staged_{};
};

int movingUnits(const World& world, int side)
{
    int moving = 0;
    for (const auto& unit : world.units)
        moving += unit->side == side && unit->moving && unit->moraleState == MORALE_STEADY ? 1 : 0;
    return moving;
}

// Steady units of the side driving on to another cell: a halted one drives at most back
// into the cell it holds.
int unitsOnTheirWay(const World& world, int side)
{
    int onTheirWay = 0;
    for (const auto& unit : world.units) {
        const bool toAnotherCell = unit->pathCellX != unit->cellX || unit->pathCellY != unit->cellY;
        onTheirWay += unit->side == side && unit->moraleState == MORALE_STEADY && toAnotherCell ? 1 : 0;
    }
    return onTheirWay;
}

// Plays the battle for ten game minutes with the check after every frame, and expects
// every rule held and the battle the one meant; returns what the check saw, and adds the
// wrecks brought down beside a bridge to bridgeWrecks.
MovementFrameCheck::Sightings playChecked(const AttackedBattle& battle, WrecksBesideBridges::Seen& bridgeWrecks)
{
    // A World on a scripted clock of its own from its start-up on, so that the battle
    // plays the same on every run and whatever ran before it.
    std::uint64_t clockMs = scriptedClockStartMs(kSeed);
    platform::ScopedClockSource clock{[&clockMs] { return clockMs; }};
    SampleBattle sample{kSeed};
    World& world = sample.world;
    world.enterFrontEnd();
    const auto minefields = [&battle](World& deploying) {
        layMinefieldsAcrossTheWays(deploying, battle.sideAAdvances);
    };
    EXPECT_EQ(setUpGeneratedBattle(world, battle.choices, minefields), "");
    if (world.mode != GAMEMODE_BATTLE)
        return {};
    runAtFastTime(world);
    const float end = world.battleTime + kPlaySeconds;
    AircraftShotDown shotDown;
    WrecksBesideBridges wrecksBesideBridges;
    SideAOrders orders;
    DefenderShifts shifts;
    DrivingLosses losses;
    ArrivalsHaltedOnContact arrivals;
    HaltsIntoMinedCells halts;
    float nextStop = world.battleTime + kFirstStop;
    MovementFrameCheck check;
    int haltedByStops = 0;
    int framesSideBMoved = 0;
    while (world.mode == GAMEMODE_BATTLE && world.battleTime < end) {
        orders.giveWhenDue(world);
        if (!battle.sideAAdvances)
            shifts.giveWhenDue(world);
        const bool stopDue = world.battleTime >= nextStop;
        if (stopDue) {
            haltedByStops += movingUnits(world, SIDE_A);
            stopSideA(world);
            EXPECT_EQ(unitsOnTheirWay(world, SIDE_A), 0) << "at " << world.battleTime << " s";
            nextStop += kStopEvery;
        }
        wrecksBesideBridges.bringDownWhenDue(world);
        shotDown.giveWhenDue(world);
        losses.giveWhenDue(world);
        arrivals.stageWhenDue(world, check);
        halts.stageWhenDue(world, check);
        check.beforeFrame(world, stopDue);
        runScriptedFrame(world, clockMs, kFrameMs);
        check.afterFrame(world);
        wrecksBesideBridges.noteAfterFrame(world);
        framesSideBMoved += movingUnits(world, SIDE_B) > 0 ? 1 : 0;
    }
    std::cout << battle.name << ":\n"
              << check.report() << "the player's stop orders halted " << haltedByStops << " moving units\n"
              << "vehicles lost or halted while they drove: " << losses.given(KNOCKED_OUT) << " knocked out, "
              << losses.given(ABANDONED) << " abandoned, " << losses.given(IMMOBILISED) << " immobilised, "
              << losses.given(HALTED) << " halted, " << losses.overACorner() << " of them over a corner, "
              << losses.acrossIntoMines() << " just across into a mined cell\n"
              << "aircraft shot down over the map: " << shotDown.shotDown() << "\n"
              << "aircraft brought down beside a bridge: " << wrecksBesideBridges.seen().brought
              << ", their wrecks " << wrecksBesideBridges.seen().unseenFrames << " frames unseen and "
              << wrecksBesideBridges.seen().seenFrames << " frames seen by the enemy\n"
              << "arrivals in a mined cell past the next border, halted on contact in the frame: "
              << arrivals.staged() << " set up\n"
              << "vehicles just across into a mined cell: " << halts.staged(HaltsIntoMinedCells::PLAYERS_STOP)
              << " set up for the player's stop, " << halts.staged(HaltsIntoMinedCells::BOGGED)
              << " for a bogging's stop\n";

    // The battle is the one meant: it ran its minutes, the computer moved, side A's
    // moves were stopped and the searches were counted.
    EXPECT_GE(world.battleTime, end);
    EXPECT_GT(framesSideBMoved, check.frames() / 2);
    EXPECT_GT(haltedByStops, 0);
    EXPECT_GT(check.searches(), 0);
    for (int rule = 0; rule < MovementFrameCheck::RULE_COUNT; ++rule) {
        const auto r = static_cast<MovementFrameCheck::Rule>(rule);
        EXPECT_EQ(check.breaches(r), 0) << check.episodesOf(r, kEpisodesShown);
    }
    bridgeWrecks += wrecksBesideBridges.seen();
    return check.sightings();
}

TEST(BattleMovementRules, HoldInEveryFrameOfTheComputersAttacks)
{
    MovementFrameCheck::Sightings seen;
    WrecksBesideBridges::Seen bridgeWrecks;
    for (const AttackedBattle& battle : kBattles) {
        SCOPED_TRACE(battle.name);
        seen += playChecked(battle, bridgeWrecks);
    }
    // The battles staged what the rules are there for: halts over a corner and back,
    // immobilised units set down, units leaving play over a corner, and hazards met.
    EXPECT_GT(seen.thirdCellTakes, 0);
    EXPECT_GT(seen.driveBacks, 0);
    EXPECT_GT(seen.setDowns, 0);
    EXPECT_GT(seen.leftPlayInThirdCell, 0);
    // Aircraft shot down came down, their wrecks holding the cells they fell into; those
    // brought down beside a bridge lay there unseen by the enemy, and seen.
    EXPECT_GT(seen.wrecksDown, 0);
    EXPECT_GT(bridgeWrecks.unseenFrames, 0);
    EXPECT_GT(bridgeWrecks.seenFrames, 0);
    // Hazards met and resolved beyond what the stagings set up: mines gone off at a unit
    // no staging stood in place for the frame (set off by its own step, the test's halts
    // just across into a mined cell or the player's stops), and vehicles stopped for good
    // on entering a cell by the game's own roll, not one the test wrote. Bogging is a few
    // in a thousand entries even on the slowest ground, a thousand times likelier in a
    // mined cell whose mine did not go off (it slows a vehicle tenfold): these stops come
    // from the entries into the cells the stagings mined (the staged arrivals, the staged
    // player's stops, the test's halts), and without the stagings there are hardly any.
    EXPECT_GT(seen.minesGoneOffUnstaged, 0);
    EXPECT_GT(seen.stoppedForGood, 0);
    // Every mine's hit looked for, and nested hazards met: mines set off after a unit's
    // own hazard was resolved in the frame, their rolls waiting past it, and arrivals that
    // set a mine off, halted on into the next node in the same frame.
    EXPECT_GT(seen.mineHitsAsked, 0);
    EXPECT_GT(seen.minesSetOffAfterAResolution, 0);
    EXPECT_GT(seen.minedArrivalsHaltedOnward, 0);
    // Each staging did what it is there for, and the mines it set off were hit: the
    // player's stop took the mined cell before the frame, its mine hit at that frame's end;
    // a staged bogging's resolution halted the vehicle into the mined cell, the mine that
    // halt set off hit at the next frame's end; a staged arrival was halted on into the
    // next node in the frame, the mine it set off hit by the frame's end.
    EXPECT_GT(seen.playersStopsIntoMinedCells, 0);
    EXPECT_GT(seen.mineHitsAfterPlayersStops, 0);
    EXPECT_GT(seen.stagedBoggingsResolved, 0);
    EXPECT_GT(seen.mineHitsAfterStagedBoggings, 0);
    EXPECT_GT(seen.stagedArrivalsHaltedOnward, 0);
    EXPECT_GT(seen.mineHitsAfterStagedArrivals, 0);
}

}  // namespace
