// The worked costs and values of unit types, aircraft types, formation and flight
// templates, in one table.

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"

#include <gtest/gtest.h>

namespace {

// Numbers the sections from 1 in list order, so list index i becomes record id i + 1.
std::string records(const std::vector<Fields>& list)
{
    std::string xml;
    for (std::size_t i = 0; i < list.size(); ++i)
        xml += section(std::to_string(i + 1), list[i].xml());
    return xml;
}

// Weapons by night-vision value: 1 → 0, 2 → 38, 3 → 4. Ammunition by value: 1 → 2,
// 2 → 10, 3 → 40 (a guided anti-air round). Unit types 1..4 cost 100, 300, 3, 4; unit
// type 5 is a truck to vary. Aircraft types 1 and 2 cost 40 and 55, 3 costs nothing,
// 4 is a jet to vary.
std::unique_ptr<World> costWorld()
{
    // Ammunition 2 follows the value rule from the ammunition tests, (500 + 500) / 2 × 0.02 = 10.
    // Ammunition 3 starts at 2.5, and guided anti-air multiplies that by 16 to give 40.
    auto world = makeWorld();
    world->weaponsResources = document(records({weaponFields(), weaponFields().set("nightVision", "1000"),
                                                weaponFields().set("nightVision", "330")}),
                                       "weapons.xml");
    world->ammunitionResources = document(records({ammunitionFields(), ammunitionFields().set("APDamage", "500"),
                                                   ammunitionFields().set("APDamage", "125").set("guided", "TRUE").set("vsAir", "TRUE")}),
                                          "ammunition.xml");
    world->unitsResources = document(records({vehicleFields().set("value", "100"), vehicleFields().set("value", "300"),
                                              vehicleFields().set("value", "3"), vehicleFields().set("value", "4"),
                                              vehicleFields()}),
                                     "units.xml");
    world->aircraftResources = document(records({aircraftFields().set("value", "40"), aircraftFields().set("value", "55"),
                                                 aircraftFields(), aircraftFields()}),
                                        "aircraft.xml");
    world->formationsResources = document(records({formationFields()}), "formations.xml");
    world->flightsResources = document(records({flightFields()}), "flights.xml");
    // Set before loading so that the 1000 m and 330 m sights of weapons 2 and 3 are not counted as
    // thermal.
    world->thermalImagingMinRange = 2000.0f;
    // Loading computes costs, as the cases that read cost straight from loaded records show, so
    // weapons and ammunition load before the unit and aircraft types whose costs draw on them.
    loadAmmunitionTypes(*world);
    loadWeaponTypes(*world);
    loadUnitTypes(*world);
    loadAircraftTypes(*world);
    loadFormationTemplates(*world);
    loadFlightTemplates(*world);
    return world;
}

// Copies of the loaded records, to vary.
UnitType infantry(const World& world)
{
    // Works on a copy, so the loaded truck stays as it is for later cases.
    UnitType type = *world.unitTypes[5];
    type.vehicle = false;
    type.menMax = 4;
    return type;
}

UnitType truck(const World& world) { return *world.unitTypes[5]; }

// Takes the type by value and recomputes the cost on that copy.
int unitCost(UnitType type, const World& world)
{
    type.computeCost(world);
    return type.cost;
}

UnitType twoSights(const World& world)
{
    UnitType type = truck(world);
    // Weapon 2, whose 1000 m sight is worth 38, goes into both of the first two slots.
    type.weaponIds[0] = type.weaponIds[1] = 2;
    return type;
}

int unitCostWithThermalRange(UnitType type, World& world, float range)
{
    // Restores the previous range so that later cases again see 2000 m.
    const float before = world.thermalImagingMinRange;
    world.thermalImagingMinRange = range;
    type.computeCost(world);
    world.thermalImagingMinRange = before;
    return type.cost;
}

AircraftType jetWithWeapon(const World& world, int ammunitionId, int rounds)
{
    // Weapon 3 is worth 4; the ammunition id and round count go into the first ammunition slot of
    // the first weapon.
    AircraftType type = *world.aircraftTypes[4];
    type.weaponIds[0] = 3;
    type.ammoIds[0][0] = ammunitionId;
    type.ammoNumPerWeapon[0][0] = rounds;
    return type;
}

int aircraftCost(AircraftType type, const World& world)
{
    type.computeCost(world);
    return type.cost;
}

// A formation template with members of unit types 1, 2, 2 (costs 100, 300, 300).
FormationTemplate platoon(const World& world, bool infantryHQ, bool vehicleHQ, bool company)
{
    // Replaces the members with unit types 1, 2 and 2 and sets the three flags the cost rules look
    // at.
    FormationTemplate formation = *world.formationTemplates[1];
    formation.unitTypes = {1, 2, 2};
    formation.isInfantryHQ = infantryHQ;
    formation.isVehicleHQ = vehicleHQ;
    formation.isCompany = company;
    return formation;
}

int formationCost(FormationTemplate formation, const World& world)
{
    formation.computeCost(world);
    return formation.cost;
}

FlightTemplate flight(const World& world, std::array<int, kFlightAircraft> aircraftTypes)
{
    // The cost is recomputed here because the copied template's cost was worked out for its
    // original aircraft.
    FlightTemplate flight = *world.flightTemplates[1];
    flight.aircraftTypes = aircraftTypes;
    flight.computeCost(world);
    return flight;
}

}  // namespace

TEST(CostExamples, WorkedCostsAndValues)
{
    const std::unique_ptr<World> world = costWorld();
    const World& w = *world;
    struct Case {
        const char* what;
        std::function<int()> compute;
        int expected;
    };
    // Formation and flight values fit cost × (morale + training) / 150, truncated: 1000 × 100 /
    // 150 = 666, and 135 × 125 / 150 = 112.5 gives 112. In the clamping case, morale 10 − 20
    // becomes 0 and training 90 + 30 becomes 100, again 100 / 150.
    const Case cases[] = {
        // Unit types.
        {"fixed unit value", [&] { UnitType t = infantry(w); t.value = 250; t.weaponIds[0] = 2; return unitCost(t, w); }, 250},
        {"four men, no weapons: 175 × 1.5", [&] { return unitCost(infantry(w), w); }, 26},
        {"four men, a slot of 2 weapons, 20 rounds of value 2: (175 + 52) × 1.5",
         [&] {
             UnitType t = infantry(w);
             t.weaponIds[0] = 2;
             t.weaponNum[0] = 2;
             t.ammoIds[0][0] = 1;
             t.ammoNumPerWeapon[0][0] = 10;
             return unitCost(t, w);
         },
         34},
        {"ammunition entries 0, id, 0, id, 0 count both",
         [&] {
             UnitType t = infantry(w);
             t.weaponIds[0] = 2;
             t.weaponNum[0] = 2;
             // Zero entries between ids are skipped, so two slots of 5 rounds count like one slot
             // of 10 and give the same 34.
             t.ammoIds[0] = {0, 1, 0, 1, 0};
             t.ammoNumPerWeapon[0] = {0, 5, 0, 5, 0};
             return unitCost(t, w);
         },
         34},
        {"vehicle at speed 10 with 100 mm front: 50 + 62.5",
         [&] { UnitType t = truck(w); t.armour[HIT_FACE_FRONT_HULL] = {100, 100, 100}; return unitCost(t, w); }, 11},
        {"and 60 mm on both sides: 50 + 0.625 × 220",
         [&] {
             // The two sides add 120 mm to the 100 mm front, 220 mm in all at 0.625 per mm: 50 +
             // 137.5 = 187.5, which gives 18.
             UnitType t = truck(w);
             t.armour[HIT_FACE_FRONT_HULL] = {100, 100, 100};
             t.armour[HIT_FACE_RIGHT_HULL] = t.armour[HIT_FACE_LEFT_HULL] = {60, 60, 60};
             return unitCost(t, w);
         },
         18},
        {"vehicle with two 1000 m sights: 50 + 38 + 38", [&] { return unitCost(twoSights(w), w); }, 12},
        {"the same where 1000 m counts as thermal: × 1.1 once",
         [&] { return unitCostWithThermalRange(twoSights(w), *world, 1000.0f); }, 13},
        {"two-plane stabilisation: weapons × 1.2",
         [&] { UnitType t = truck(w); t.weaponIds[0] = 2; t.twoPlaneStabilization = true; return unitCost(t, w); }, 9},
        // Aircraft types.
        {"jet, one weapon of value 4 with 20 rounds of value 10: 74 / 4.25",
         [&] { return aircraftCost(jetWithWeapon(w, 2, 20), w); }, 17},
        {"the same helicopter: 74 / 3.5",
         [&] { AircraftType t = jetWithWeapon(w, 2, 20); t.isHelicopter = true; return aircraftCost(t, w); }, 21},
        {"guided anti-air rounds of value 40 count as 10",
         [&] { return aircraftCost(jetWithWeapon(w, 3, 20), w); }, 17},
        {"a weapon without ammunition adds only its night sight: 38 / 4.25",
         [&] { AircraftType t = jetWithWeapon(w, 0, 0); t.weaponIds[0] = 2; return aircraftCost(t, w); }, 8},
        {"fixed aircraft value", [&] { AircraftType t = jetWithWeapon(w, 2, 20); t.value = 250; return aircraftCost(t, w); }, 250},
        {"a fixed value keeps its sign", [&] { AircraftType t = jetWithWeapon(w, 2, 20); t.value = -5; return aircraftCost(t, w); }, -5},
        {"nothing at all costs 0", [&] { return w.aircraftTypes[3]->cost; }, 0},
        // Formation templates.
        {"no members costs 1", [&] { return w.formationTemplates[1]->cost; }, 1},
        {"infantry HQ: 400 + 300 + 300", [&] { return formationCost(platoon(w, true, false, false), w); }, 1000},
        {"vehicle HQ: 250 + 300 + 300", [&] { return formationCost(platoon(w, false, true, false), w); }, 850},
        {"both HQ flags: the vehicle wins", [&] { return formationCost(platoon(w, true, true, false), w); }, 850},
        {"infantry HQ company: 1000 - 200", [&] { return formationCost(platoon(w, true, false, true), w); }, 800},
        {"company of 3 and 4: 7 - 1",
         [&] { FormationTemplate f = platoon(w, false, false, true); f.unitTypes = {3, 0, 4}; return formationCost(f, w); }, 6},
        {"value at morale and training 50: two thirds",
         [&] { FormationTemplate f = platoon(w, true, false, false); f.computeCost(w); return f.valueWith(50, 50); }, 666},
        {"morale below 0 counts as 0, training above 100 as 100",
         [&] {
             FormationTemplate f = platoon(w, true, false, false);
             f.computeCost(w);
             f.moraleMod = -20;
             f.trainingMod = 30;
             return f.valueWith(10, 90);
         },
         666},
        {"value never below 1", [&] { return w.formationTemplates[1]->valueWith(0, 0); }, 1},
        // Flight templates.
        {"aircraft of 40, 40 and 55", [&] { return flight(w, {1, 1, 2}).cost; }, 135},
        {"its value at morale 55, training 70", [&] { return flight(w, {1, 1, 2}).valueWith(55, 70); }, 112},
        {"aircraft that cost nothing: 1", [&] { return flight(w, {3, 3}).cost; }, 1},
    };
    // Each failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(c.compute(), c.expected) << c.what;
}
