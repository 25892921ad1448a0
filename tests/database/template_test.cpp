// Formation and flight templates read from their files: fields, members and aircraft up to the first gap, and read errors.
#include "database/aircraft_type.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"

#include <gtest/gtest.h>

namespace {

// Unit types 1 and 2 and aircraft types 1 and 2, all at a fixed cost of 10.
std::unique_ptr<World> worldWithTypes()
{
    // Every type costs 10, so a template's cost shows the number of members it counted.
    auto world = makeWorld();
    const std::string units = section("1", vehicleFields().set("value", "10").xml()) +
                              section("2", vehicleFields().set("value", "10").xml());
    world->unitsResources = document(units, "units.xml");
    const std::string aircraft = section("1", aircraftFields().set("value", "10").xml()) +
                                 section("2", aircraftFields().set("value", "10").xml());
    world->aircraftResources = document(aircraft, "aircraft.xml");
    loadUnitTypes(*world);
    loadAircraftTypes(*world);
    return world;
}

// Odd slots take unit type 1 and even slots type 2. A slot has a radio when radio is true or its
// number is a multiple of 3, so {1, 2, 3} gives false, false, true.
Fields withMembers(Fields fields, std::initializer_list<int> slots, bool radio = false)
{
    for (const int k : slots) {
        fields.set("unit" + std::to_string(k) + "Type", k % 2 ? "1" : "2");
        fields.set("unit" + std::to_string(k) + "Radio", radio || k % 3 == 0 ? "TRUE" : "FALSE");
    }
    return fields;
}

// Aircraft alternate between types 1 and 2 from slot 1, and no radio fields are written.
Fields withAircraft(Fields fields, int count)
{
    for (int k = 1; k <= count; ++k)
        fields.set("unit" + std::to_string(k) + "Type", k % 2 ? "1" : "2");
    return fields;
}

// The template is loaded as record 1, and its table is indexed by record number, unlike the era
// slots.
const FormationTemplate& loadFormation(World& world, const Fields& fields)
{
    world.formationsResources = document(section("1", fields.xml()), "formations.xml");
    loadFormationTemplates(world);
    return *world.formationTemplates[1];
}

const FlightTemplate& loadFlight(World& world, const Fields& fields)
{
    world.flightsResources = document(section("1", fields.xml()), "flights.xml");
    loadFlightTemplates(world);
    return *world.flightTemplates[1];
}

}  // namespace

TEST(FormationTemplate, ReadsItsFieldsAndMembersWithRadioFlags)
{
    auto world = worldWithTypes();
    const FormationTemplate& formation = loadFormation(*world, withMembers(formationFields()
                                                                               .set("type", "GROUPTYPE_ENGINEER_MECH")
                                                                               .set("isCompany", "TRUE")
                                                                               .set("moraleMod", "5.5")
                                                                               .set("trainingMod", "-3"),
                                                                           {1, 2, 3}));
    EXPECT_EQ(formation.getName(), "Tank Platoon");
    EXPECT_EQ(formation.getSpriteName(), "symbol_tank");
    EXPECT_EQ(formation.type, GROUPTYPE_ENGINEER_MECH);
    EXPECT_TRUE(formation.isCompany);
    EXPECT_FALSE(formation.isInfantryHQ);
    EXPECT_FLOAT_EQ(formation.moraleMod, 5.5f);
    EXPECT_FLOAT_EQ(formation.trainingMod, -3.0f);
    // Three members fill slots 0 to 2, and slot 3 stays 0.
    EXPECT_EQ(formation.unitCount, 3);
    EXPECT_EQ(formation.unitTypes[0], 1);
    EXPECT_EQ(formation.unitTypes[1], 2);
    EXPECT_EQ(formation.unitTypes[3], 0);
    EXPECT_EQ((std::array<bool, 3>{formation.hasRadio[0], formation.hasRadio[1], formation.hasRadio[2]}),
              (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(formation.cost, 24);  // 30 - 6 for a company
}

TEST(FormationTemplate, MemberListEndsAtTheFirstGapAndAt24)
{
    auto world = worldWithTypes();
    const FormationTemplate& empty = loadFormation(*world, formationFields());
    EXPECT_EQ(empty.unitCount, 0);
    EXPECT_EQ(empty.unitTypes, (std::array<int, kFormationMembers>{}));
    // A formation with no members still costs 1.
    EXPECT_EQ(empty.cost, 1);

    // Slot 4 is missing, so slot 5 is never read and the count stops at 3.
    EXPECT_EQ(loadFormation(*world, withMembers(formationFields(), {1, 2, 3, 5})).unitCount, 3);

    Fields full = formationFields();
    // Thirty slots are written, but only the first 24 are read. Slot 24 is even, so it holds type
    // 2, with a radio from the flag.
    for (int k = 1; k <= 30; ++k)
        full = withMembers(full, {k}, true);
    const FormationTemplate& company = loadFormation(*world, full);
    EXPECT_EQ(company.unitCount, 24);
    EXPECT_EQ(company.unitTypes[23], 2);
    EXPECT_TRUE(company.hasRadio[23]);
    // The cost is 24 members at 10 each.
    EXPECT_EQ(company.cost, 240);
}

TEST(FormationTemplate, ReadErrors)
{
    auto world = worldWithTypes();
    auto error = [&](const Fields& fields) { return fatalText([&] { loadFormation(*world, fields); }); };
    const char* label = "formations.xml";
    // Once a unit type is given, its radio flag becomes required.
    EXPECT_EQ(error(withMembers(formationFields(), {1, 2}).erase("unit2Radio")), missingData("1/unit2Radio", label));
    // Type names must match a known value exactly, letter case included.
    EXPECT_EQ(error(formationFields().set("type", "GROUPTYPE_Tank")), invalidData("1/type", label));
    EXPECT_EQ(error(formationFields().set("isVehicleHQ", "")), missingData("1/isVehicleHQ", label));
    EXPECT_EQ(error(formationFields().erase("trainingMod")), missingData("1/trainingMod", label));
    // Unit type 3 was never loaded, so naming it is invalid.
    EXPECT_EQ(error(withMembers(formationFields(), {1}).set("unit1Type", "3")), invalidData("1/unit1Type", label));
}

TEST(FlightTemplate, ReadsUpToTwelveAircraftToTheFirstGap)
{
    auto world = worldWithTypes();
    // Slot 3 is empty, so reading stops at 2 aircraft and the type in slot 4 is ignored. The cost
    // is 2 × 10.
    const FlightTemplate& gap = loadFlight(*world, withAircraft(flightFields(), 2).set("unit4Type", "1"));
    EXPECT_EQ(gap.aircraftCount, 2);
    EXPECT_EQ(gap.aircraftTypes[0], 1);
    EXPECT_EQ(gap.aircraftTypes[1], 2);
    EXPECT_EQ(gap.aircraftTypes[2], 0);
    EXPECT_EQ(gap.cost, 20);

    // Fifteen aircraft are written, only 12 are read, and they cost 12 × 10.
    const FlightTemplate& full = loadFlight(*world, withAircraft(flightFields(), 15).set("moraleMod", "10"));
    EXPECT_EQ(full.aircraftCount, 12);
    EXPECT_EQ(full.cost, 120);
    EXPECT_EQ(full.name, "Strike Pair");
    EXPECT_FLOAT_EQ(full.moraleMod, 10.0f);
}

TEST(FlightTemplate, ReadErrors)
{
    auto world = worldWithTypes();
    auto error = [&](const Fields& fields) { return fatalText([&] { loadFlight(*world, fields); }); };
    EXPECT_EQ(error(flightFields().erase("moraleMod")), missingData("1/moraleMod", "flights.xml"));
    EXPECT_EQ(error(flightFields().set("name", "")), missingData("1/name", "flights.xml"));
    EXPECT_EQ(error(withAircraft(flightFields(), 2).set("unit2Type", "3")), invalidData("1/unit2Type", "flights.xml"));
    // A flight without an aircraft has nothing to stand for it.
    EXPECT_EQ(error(flightFields().erase("unit1Type")), missingData("1/unit1Type", "flights.xml"));
    // 0 is refused as invalid rather than taken as an empty slot.
    EXPECT_EQ(error(flightFields().set("unit1Type", "0")), invalidData("1/unit1Type", "flights.xml"));
}
