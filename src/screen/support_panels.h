// The large panels over the middle of the map: fire support, order of battle, and the choice of the one panel shown.
#pragma once

#include "platform/geometry.h"
#include "screen/panel_text.h"

#include <string>
#include <vector>

class Flight;
class Unit;
class World;

// At most one panel a frame, first match wins: fire support, order of battle, the
// specification panel, the after-action report.
void drawLargePanel(World& world);

void drawFireSupportPanel(World& world);
void drawOrderOfBattlePanel(World& world);

// The player may task the flight now: a row under the pointer lights up grey, else red.
bool canTaskFlightNow(const World& world, const Flight& flight);

// The texts of the unit's order-of-battle row at y: callsign, name and state.
std::vector<PanelText> orderOfBattleRowTexts(const World& world, const Unit& unit, int y);
// An order-of-battle line's colour: red out of action; orange badly hurt (heavy damage,
// men lost, immobilised); yellow lightly damaged; else black.
platform::Colorf orderOfBattleTextColour(const Unit& unit);
// Its state column: the state word, then while the unit is in action its suppression
// (", S:%1%") and ", B.Up" when buttoned up.
std::string orderOfBattleStateText(const World& world, const Unit& unit);
