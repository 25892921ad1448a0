// Whether a selected unit or formation takes the order waiting for the map click.
#pragma once

class Formation;
class Unit;
class World;

// The cell a selected object's order goes to: the hovered cell moved by the object's
// offset from the selection's middle (World::selectionRefCol/Row), so that a group keeps
// its shape; an indirect-fire target is the hovered cell itself for everyone.
int orderTargetColumn(const World& world, int mode, int objectColumn);
int orderTargetRow(const World& world, int mode, int objectRow);

// The one test of an order (ORDER_*) for a selected side-A unit at the target cell, used
// by the placement and by the order cursors that show it. Ranges are always taken; an
// indirect-fire target when the unit can fire there; moves, rotations, defence and
// placement only by a steady unit: a move needs a unit that can drive, is not
// immobilised, and a target on the map that its side leaves free for it; a turn needs a
// turret, or a hull that can turn (any hull while deploying) and is not an immobilised
// vehicle; a placement a cell of the deployment zone.
bool unitAcceptsOrder(World& world, const Unit& unit, int mode, int column, int row);

// The same for a selected side-A formation: the ranges always, every other order when the
// target lies on the map (a placement, while deploying, inside its zone).
bool formationAcceptsOrder(const World& world, const Formation& formation, int mode, int column, int row);
