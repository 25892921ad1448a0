// Armies read from armies.xml: periods by date, command delays, force entries, the list's end, errors and checked capacities.
#include "database/army.h"

#include "database/aircraft_type.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

// Labels cited by errors from period sections, formation entries and flight entries; errors in an
// army's own name cite plain "armies.xml".
const char* const kDates = "armies.xml (dates)";
const char* const kFormations = "armies.xml (formations)";
const char* const kFlights = "armies.xml (flights)";

// Unit type 1, aircraft type 1, formation templates 1 and 2, flight template 1, flags
// "flag_blue" and "flag_red".
std::unique_ptr<World> worldWithTemplates()
{
    // The flags are sprites in the custom resources so that period spriteFlag names can resolve.
    // One unit type, one aircraft type, two formation templates and one flight template are loaded
    // so that force entries and MGPillboxUnitID have ids to check against.
    auto world = makeWorld();
    world->customResources = document(R"(<sprite name="flag_blue" file="flags/blue.png"/>
<sprite name="flag_red" file="flags/red.png"/>)",
                                      "resources_custom.xml");
    world->unitsResources = document(section("1", vehicleFields().xml()), "units.xml");
    world->formationsResources = document(section("1", formationFields().xml()) + section("2", formationFields().xml()),
                                          "formations.xml");
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    world->flightsResources = document(section("1", flightFields().xml()), "flights.xml");
    loadUnitTypes(*world);
    loadAircraftTypes(*world);
    loadFormationTemplates(*world);
    loadFlightTemplates(*world);
    return world;
}

// Uses the same markup as Fields::xml, for keys such as formationN and flightN whose values are
// comma lists.
std::string field(const std::string& key, const std::string& value)
{
    return "<field name=\"" + key + "\" value=\"" + value + "\"/>\n";
}

// Every army starts with a name field, since the army list ends at the first id whose name is
// missing.
std::string army(int id, const std::string& content)
{
    return section(std::to_string(id), field("name", "Army " + std::to_string(id)) + content);
}

// Period k becomes a section "date<k>" inside the army section, so its errors are addressed as
// "1/date1/from".
std::string period(int k, const Fields& fields) { return section("date" + std::to_string(k), fields.xml()); }

// Replaces the armies document with army 1 alone on each call.
const Army& loadArmy(World& world, const std::string& content)
{
    world.armiesResources = document(army(1, content), "armies.xml");
    loadArmies(world);
    return *world.armies[1];
}

}  // namespace

// Period 1 runs from 1980,1 to 1989,12 with morale 60, and period 2 runs from 1985,1 to 1995,12
// with morale 80, so 1985 to 1989 falls in both.
TEST(Army, PeriodsAnswerByDateWithBothEndsIncluded)
{
    auto world = worldWithTemplates();
    const Army& a = loadArmy(*world, period(1, periodFields()) +
                                         period(2, periodFields()
                                                       .set("from", "1985,1")
                                                       .set("to", "1995,12")
                                                       .set("spriteFlag", "flag_red")
                                                       .set("morale", "80")));
    EXPECT_EQ(a.name, "Army 1");
    EXPECT_EQ(a.periodCount, 2);
    EXPECT_FLOAT_EQ(a.moraleAt(1980, 1), 60.0f);
    EXPECT_FLOAT_EQ(a.moraleAt(1989, 12), 60.0f);  // the overlap goes to the period read first
    EXPECT_FLOAT_EQ(a.moraleAt(1990, 1), 80.0f);
    // Before every period, the accessors fall back to zero.
    EXPECT_FLOAT_EQ(a.moraleAt(1979, 12), 0.0f);
    ASSERT_NE(a.flagSpriteAt(1980, 6), nullptr);
    ASSERT_NE(a.flagSpriteAt(1995, 12), nullptr);
    // The two periods name flag_blue and flag_red, so their sprites differ.
    EXPECT_NE(a.flagSpriteAt(1980, 6), a.flagSpriteAt(1995, 12));
    // The end month is included: 1995,12 is still inside period 2, and 1996,1 is not.
    EXPECT_TRUE(a.isAvailableAt(1995, 12));
    EXPECT_FALSE(a.isAvailableAt(1996, 1));

    // Every value of the period, and the defaults outside every period.
    EXPECT_FLOAT_EQ(a.trainingAt(1981, 1), 70.0f);
    // 1981,1 lies only in period 1, so each accessor returns the periodFields value as written.
    EXPECT_EQ(a.combatPowerModAt(1981, 1), 5);
    EXPECT_FLOAT_EQ(a.commandDelayModAt(1981, 1), 15.0f);
    EXPECT_FLOAT_EQ(a.artyDelayMinAt(1981, 1), 60.0f);
    EXPECT_FLOAT_EQ(a.artyDelayMaxAt(1981, 1), 180.0f);
    EXPECT_TRUE(a.artyAIFireOutsideTRPAt(1981, 1));
    EXPECT_FALSE(a.artyHasMinesAt(1981, 1));
    EXPECT_EQ(a.artyCostPerTubeAt(1981, 1), 20);
    EXPECT_EQ(a.artyTubeNumAt(1981, 1), 6);
    EXPECT_EQ(a.artyTRPNumAt(1981, 1), 3);
    EXPECT_EQ(a.artyAmmoPerTubeAt(1981, 1), 10);
    EXPECT_EQ(a.artyHEPercentAt(1981, 1), 60);
    EXPECT_EQ(a.artyDPICMPercentAt(1981, 1), 20);
    EXPECT_EQ(a.artySmokePercentAt(1981, 1), 15);
    EXPECT_EQ(a.artyIlluminationPercentAt(1981, 1), 5);
    EXPECT_EQ(a.AIVisualContactDismountRangeMinAt(1981, 1), 300);
    EXPECT_EQ(a.AIVisualContactDismountRangeMaxAt(1981, 1), 800);
    EXPECT_EQ(a.MGPillboxUnitIDAt(1981, 1), 0);
    // 2000,1 lies after both periods, so the flag is null, numbers are zero and booleans are
    // false.
    EXPECT_EQ(a.flagSpriteAt(2000, 1), nullptr);
    EXPECT_FLOAT_EQ(a.commandDelayAt(2000, 1, 0), 0.0f);
    EXPECT_FALSE(a.artyAIFireOutsideTRPAt(2000, 1));
    EXPECT_EQ(a.artyTubeNumAt(2000, 1), 0);
}

// With commandDelay 30 and commandDelayMod 15, the delay is 30 + 15 × min(level, 2): level 1 gives
// 45, and levels 2 and 5 both give 60.
TEST(Army, CommandDelayGrowsWithTheLevelUpToTwo)
{
    auto world = worldWithTemplates();
    const Army& a = loadArmy(*world, period(1, periodFields()));  // 30 s, 15 s per level
    EXPECT_FLOAT_EQ(a.commandDelayAt(1985, 1, 0), 30.0f);
    EXPECT_FLOAT_EQ(a.commandDelayAt(1985, 1, 1), 45.0f);
    EXPECT_FLOAT_EQ(a.commandDelayAt(1985, 1, 2), 60.0f);
    EXPECT_FLOAT_EQ(a.commandDelayAt(1985, 1, 5), 60.0f);
}

TEST(Army, ForceEntriesCarryTheirSpans)
{
    auto world = worldWithTemplates();
    // An entry reads "template,fromYear,fromMonth,toYear,toMonth"; formation4 is never read
    // because formation3 is absent.
    const Army& a = loadArmy(*world, field("formation1", "2,1980,1,1990,12") + field("formation2", "1,1975,6,1999,12") +
                                         field("formation4", "1,1975,6,1999,12") + field("flight1", "1,1982,3,1988,4"));
    ASSERT_EQ(a.formationCount, 2);  // the list ends at the missing third entry
    EXPECT_EQ(a.formations[0].templateId, 2);
    EXPECT_EQ(a.formations[0].fromYear, 1980);
    EXPECT_EQ(a.formations[0].toMonth, 12);
    // Slots past the count hold template 0 and fromYear -1.
    EXPECT_EQ(a.formations[2].templateId, 0);
    EXPECT_EQ(a.formations[2].fromYear, -1);
    ASSERT_EQ(a.flightCount, 1);
    EXPECT_EQ(a.flights[0].toYear, 1988);
    EXPECT_EQ(a.flights[0].toMonth, 4);
    EXPECT_EQ(a.periodCount, 0);  // no date1: no periods, every accessor at its default
    EXPECT_FALSE(a.isAvailableAt(1985, 1));
    EXPECT_FLOAT_EQ(a.moraleAt(1985, 1), 0.0f);
}

TEST(Army, TheListEndsAtTheFirstMissingName)
{
    auto world = worldWithTemplates();
    // Ids 1, 2 and 4 are written; the gap at 3 stops the list, so army 4 is never loaded.
    world->armiesResources = document(army(1, "") + army(2, "") + army(4, ""), "armies.xml");
    loadArmies(*world);
    EXPECT_NE(world->armies[2], nullptr);
    EXPECT_EQ(world->armies[3], nullptr);
    EXPECT_EQ(world->armies[4], nullptr);
}

TEST(Army, LoaderErrors)
{
    auto world = worldWithTemplates();
    auto error = [&](const std::string& content) { return fatalText([&] { loadArmy(*world, content); }); };
    // A date needs both a year and a month: "1980" lacks the month and ",12" lacks the year, and
    // both count as missing.
    EXPECT_EQ(error(period(1, periodFields().set("from", "1980"))), missingData("1/date1/from", kDates));
    EXPECT_EQ(error(period(1, periodFields().set("to", ",12"))), missingData("1/date1/to", kDates));
    EXPECT_EQ(error(period(1, periodFields().set("artyHasMines", "no"))), invalidData("1/date1/artyHasMines", kDates));
    EXPECT_EQ(error(period(1, periodFields().erase("MGPillboxUnitID"))), missingData("1/date1/MGPillboxUnitID", kDates));
    // Only unit type 1 is loaded, so 2 is invalid while 0 is accepted.
    EXPECT_EQ(error(period(1, periodFields().set("MGPillboxUnitID", "2"))), invalidData("1/date1/MGPillboxUnitID", kDates));
    // Four numbers instead of five is missing data, and template 3 is invalid because only
    // templates 1 and 2 exist.
    EXPECT_EQ(error(field("formation1", "12,1980,1,1990")), missingData("1/formation1", kFormations));
    EXPECT_EQ(error(field("formation1", "3,1980,1,1990,12")), invalidData("1/formation1", kFormations));
    // Only flight template 1 exists, so 2 is invalid, and an empty entry is missing.
    EXPECT_EQ(error(field("flight1", "2,1980,1,1990,12")), invalidData("1/flight1", kFlights));
    EXPECT_EQ(error(field("flight1", "")), missingData("1/flight1", kFlights));
    // An unknown flag name raises platform::Exception rather than a fatal exit, so fatalText would
    // not catch it.
    EXPECT_THROW(loadArmy(*world, period(1, periodFields().set("spriteFlag", "flag_green"))), platform::Exception);
}

TEST(Army, CapacitiesAreChecked)
{
    auto world = worldWithTemplates();
    // Fills every period slot, and all of them load; the extra section date51 is rejected at its
    // from field.
    std::string periods;
    for (int k = 1; k <= kArmyPeriods; ++k)
        periods += period(k, periodFields());
    EXPECT_EQ(loadArmy(*world, periods).periodCount, kArmyPeriods);
    EXPECT_EQ(fatalText([&] { loadArmy(*world, periods + period(51, periodFields())); }),
              invalidData("1/date51/from", kDates));

    // Force entries work the same way: a full list loads, and formation501 is rejected.
    std::string entries;
    for (int k = 1; k <= kArmyForceEntries; ++k)
        entries += field("formation" + std::to_string(k), "1,1980,1,1990,12");
    EXPECT_EQ(loadArmy(*world, entries).formationCount, kArmyForceEntries);
    EXPECT_EQ(fatalText([&] { loadArmy(*world, entries + field("formation501", "1,1980,1,1990,12")); }),
              invalidData("1/formation501", kFormations));

    // Ids 1 to kArmySlots − 1 load, and adding army 50 fails on its name.
    std::string armies;
    for (int id = 1; id < kArmySlots; ++id)
        armies += army(id, "");
    world->armiesResources = document(armies, "armies.xml");
    loadArmies(*world);
    EXPECT_EQ(world->armies[49]->name, "Army 49");
    world->armiesResources = document(armies + army(50, ""), "armies.xml");
    EXPECT_EQ(fatalText([&] { loadArmies(*world); }), invalidData("50/name", "armies.xml"));
}

TEST(Army, AppendsAreChecked)
{
    // addFlight on a bare Army reports success up to kArmyForceEntries entries, then returns false
    // and leaves the count unchanged.
    Army a("Test");
    for (int k = 0; k < kArmyForceEntries; ++k)
        EXPECT_TRUE(a.addFlight(1, 1980, 1, 1990, 12));
    EXPECT_FALSE(a.addFlight(2, 1980, 1, 1990, 12));
    EXPECT_EQ(a.flightCount, kArmyForceEntries);
}
