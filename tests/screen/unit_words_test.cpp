// Tests of the words the battle screen uses for a unit: its kind as side A knows it and its state.

#include "screen/unit_kind.h"

#include "shell/scenario_codes.h"
#include "simulation/unit_battle.h"
#include "terrain/terrain_type_table.h"

#include <functional>

namespace {

TEST(UnitKindName, ByWhatSideAKnowsOfTheUnit)
{
    struct Case {
        const char* what;
        bool vehicle, tracked, wheeled, fortification, gun, mortar;
        int identified;
        const char* expected;
    };
    // A fortification is named as such at any identification level. An unspotted vehicle (level 0)
    // is only "vehicle". At level 1 its running gear picks the name: tracked, wheeled, or both for
    // half-tracked, and none gives an empty name. At level 2 a vehicle's kind name is empty. Guns,
    // mortars and teams are named the same at every level.
    const Case cases[] = {
        {"a fortification, even unidentified", true, false, false, true, false, false, 0, "fortification"},
        {"an unspotted vehicle", true, true, false, false, false, false, 0, "vehicle"},
        {"tracked running gear seen", true, true, false, false, false, false, 1, "tracked vehicle"},
        {"wheeled running gear seen", true, false, true, false, false, false, 1, "wheeled vehicle"},
        {"both kinds of running gear", true, true, true, false, false, false, 1, "half-tracked vehicle"},
        {"a class-known vehicle without running gear", true, false, false, false, false, false, 1, ""},
        {"an identified vehicle goes by its name", true, true, false, false, false, false, 2, ""},
        {"a gun", false, false, false, false, true, false, 0, "gun"},
        {"a mortar", false, false, false, false, false, true, 2, "mortar"},
        {"a team", false, false, false, false, false, false, 1, "troops"},
    };
    for (const Case& c : cases) {
        // A default Unit with only these flags set, so the name depends on these fields alone.
        Unit unit;
        unit.isVehicle = c.vehicle;
        unit.isTracked = c.tracked;
        unit.isWheeled = c.wheeled;
        unit.isFortification = c.fortification;
        unit.isGun = c.gun;
        unit.isMortar = c.mortar;
        unit.identifiedBySideA = c.identified;
        EXPECT_EQ(unitKindName(unit), c.expected) << c.what;
    }
}

// An empty subclass, so the UnitBattle fixture can carry this suite's own test name.
class UnitStateWord : public UnitBattle {};

// Cases are ordered by the precedence they test. Each case sets two conditions at once, and the
// expected word belongs to the one that takes priority: routing over destruction, Passenger over
// Engaging, Retreating and Breaching over Engaging, and Engaging over area fire.
TEST_F(UnitStateWord, TheFirstStateThatAppliesNamesTheUnit)
{
    struct Case {
        const char* what;
        int type;
        std::function<void(Unit&)> set;
        const char* expected;
    };
    // The side B tank that the cases set as their target.
    Unit* enemy = &addUnit(kTank, SIDE_B, 15, 15);
    const Case cases[] = {
        {"a vehicle standing in the open", kTank, [](Unit&) {}, "Ready"},
        {"a routed vehicle is abandoned", kTank,
         [](Unit& u) { u.operational = 0; u.moraleState = MORALE_ROUTED; }, "Abandoned"},
        {"a routed team", kRifleSquad, [](Unit& u) { u.operational = 0; u.moraleState = MORALE_ROUTED; }, "Routed"},
        {"knocked out while retreating", kTank,
         [](Unit& u) { u.operational = 0; u.moraleState = MORALE_RETREATING; }, "Destroyed"},
        {"a carried team, even while its transport engages", kRifleSquad,
         [enemy](Unit& u) { u.side = SIDE_A_PASSENGER; u.targetUnit = enemy; }, "Passenger"},
        {"retreating before engaging", kTank,
         [enemy](Unit& u) { u.moraleState = MORALE_RETREATING; u.targetUnit = enemy; }, "Retreating"},
        {"breaching an obstacle", kTank, [enemy](Unit& u) { u.obstacleCrossing = 1; u.targetUnit = enemy; },
         "Breaching"},
        {"engaging before its area fire", kTank,
         [enemy](Unit& u) { u.targetUnit = enemy; u.areaTargetX = 3; u.areaTargetY = 3; }, "Engaging"},
        {"area fire while the aim runs", kMortarCarrier,
         [](Unit& u) { u.areaTargetX = 3; u.areaTargetY = 3; u.aimTimer[0] = 2.0f; u.areaRounds = 5; }, "Adjusting"},
        {"area fire with rounds to fire", kMortarCarrier,
         [](Unit& u) { u.areaTargetX = 3; u.areaTargetY = 3; u.areaRounds = 5; }, "Firing"},
        {"area fire with none left", kMortarCarrier, [](Unit& u) { u.areaTargetX = 3; u.areaTargetY = 3; },
         "Ready to fire"},
        {"a vehicle under way, km/h truncated", kTank, [](Unit& u) { u.speed = 10.0f; }, "Moving 22 Kph"},
        {"a bogged vehicle", kTank, [](Unit& u) { u.speed = 1.0f; u.bogged = 1; }, "Slowing down"},
        {"a team on the move", kRifleSquad, [](Unit& u) { u.moving = 1; u.speed = 2.0f; }, "Moving 4 Kph"},
        {"dug in", kRifleSquad, [](Unit& u) { u.coverState = COVER_DUG_IN; }, "Dug-in"},
        {"in defilade", kTank, [](Unit& u) { u.coverState = COVER_DEFILADE; }, "In defilade"},
        {"a team in the woods hides", kRifleSquad,
         [this](Unit& u) { world.cells[u.cellY][u.cellX].terrain = TERRAIN_TREES_DECIDUOUS; }, "Hiding"},
    };
    // Each case's unit gets its own column in row 2. Because of this, the wooded cell for "Hiding"
    // touches no other case's unit.
    int column = 0;
    for (const Case& c : cases) {
        Unit& unit = addUnit(c.type, SIDE_A, column++, 2);
        // The setup runs after addUnit, so it overrides the unit type's defaults.
        c.set(unit);
        EXPECT_EQ(unitStateText(world, unit), c.expected) << c.what;
    }
}

// Area fire with slot 0's weapon removed yields an empty word, not "Ready to fire".
TEST_F(UnitStateWord, AreaFireWithoutAWeaponHasNoWord)
{
    Unit& unit = addUnit(kRifleSquad, SIDE_A, 2, 2);
    unit.weapons[0].reset();
    unit.areaTargetX = 3;
    unit.areaTargetY = 3;
    EXPECT_EQ(unitStateText(world, unit), "");
}

}  // namespace
