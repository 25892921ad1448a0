// Eras read from eras.xml: the era of a date, the nearest earlier one in a gap, the constants copied, errors and the front end's defaults.
#include "database/era.h"

#include "database/army.h"
#include "database/database_fixtures.h"

#include <gtest/gtest.h>

namespace {

// This is the file label that every expected error text is built with.
const char* const kLabel = "eras.xml";

// Records are numbered from 1 in list order, and any root fields come before them. For example,
// two Fields give sections "1" and "2".
std::string eras(const std::vector<Fields>& list, const std::string& rootFields = "")
{
    std::string xml = rootFields;
    for (std::size_t i = 0; i < list.size(); ++i)
        xml += section(std::to_string(i + 1), list[i].xml());
    return xml;
}

Fields era(const char* from, const char* to, const char* thermal)
{
    return eraFields().set("from", from).set("to", to).set("thermalImagingMinRange", thermal);
}

// 1940/1 .. 1959/12 (thermal 1000), 1960/1 .. 1979/12 (2000), a gap, 1990/1 .. 1999/12
// (3000), and 1955/1 .. 1965/12 (4000) overlapping the first two.
std::unique_ptr<World> worldWithEras()
{
    auto world = makeWorld();
    world->erasResources = document(eras({era("1940,1", "1959,12", "1000"), era("1960,1", "1979,12", "2000"),
                                          era("1990,1", "1999,12", "3000"), era("1955,1", "1965,12", "4000")}),
                                    kLabel);
    loadEras(*world);
    return world;
}

float thermalRangeAt(World& world, int year, int month)
{
    // An era index of -1 asks setScenarioDate to choose the era by the date.
    world.setScenarioDate(-1, year, month);
    return world.thermalImagingMinRange;
}

}  // namespace

// Section 1 lands in slot 0, so slots are one below record numbers, and an unused slot has
// fromYear -1.
TEST(Era, LoadsRecordsFromZeroAndLeavesTheRestEmpty)
{
    auto world = worldWithEras();
    const Era& first = world->eras[0];
    EXPECT_EQ(first.fromYear, 1940);
    EXPECT_EQ(first.fromMonth, 1);
    EXPECT_EQ(first.toYear, 1959);
    EXPECT_EQ(first.toMonth, 12);
    EXPECT_FLOAT_EQ(first.artilleryTRPRadius, 150.0f);
    EXPECT_FLOAT_EQ(first.planeSEADRadius, 2500.0f);
    EXPECT_EQ(first.planeDelayRandom, 60);
    EXPECT_TRUE(world->eras[3].inUse());
    for (std::size_t i = 4; i < kEraSlots; ++i)
        EXPECT_EQ(world->eras[i].fromYear, -1) << i;

    // Reloading with a single record must clear every slot the earlier load filled.
    world->erasResources = document(eras({eraFields().set("planeDelayRandom", "2")}), kLabel);
    loadEras(*world);
    EXPECT_EQ(world->eras[0].planeDelayRandom, 2);
    EXPECT_FALSE(world->eras[1].inUse());  // emptied by the new load
}

// Dates compare by year first and month second, so 1980/1 falls after 1979/12 and outside era 1.
// 1959/12 lies in both record 1 and record 4, and the lower index is returned.
TEST(Era, TheDateChoosesItsEraYearFirstWithBothEndsIncluded)
{
    auto world = worldWithEras();
    EXPECT_EQ(eraContaining(*world, 1940, 1), 0);
    EXPECT_EQ(eraContaining(*world, 1954, 12), 0);
    EXPECT_EQ(eraContaining(*world, 1959, 12), 0);  // also in the overlap: the lower record wins
    EXPECT_EQ(eraContaining(*world, 1960, 1), 1);
    EXPECT_EQ(eraContaining(*world, 1979, 12), 1);
    EXPECT_EQ(eraContaining(*world, 1980, 1), -1);
    EXPECT_EQ(eraContaining(*world, 1939, 12), -1);
}

TEST(Era, ADateInNoEraTakesTheNearestEarlierOne)
{
    auto world = worldWithEras();
    // 1985/6 falls between era 1, ending 1979/12, and era 2, starting 1990/1, so the earlier era 1
    // is taken.
    EXPECT_EQ(eraForDate(*world, 1985, 6), 1);  // in the gap: the era that ended in 1979
    EXPECT_EQ(eraForDate(*world, 2010, 1), 2);  // after the last era
    EXPECT_EQ(eraForDate(*world, 1930, 1), 0);  // before every era: the earliest
    EXPECT_EQ(eraForDate(*world, 1990, 1), 2);

    // setScenarioDate copies from the era eraForDate picks, so the gap date reads era 1's 2000.
    EXPECT_FLOAT_EQ(thermalRangeAt(*world, 1985, 6), 2000.0f);
    EXPECT_FLOAT_EQ(thermalRangeAt(*world, 1930, 1), 1000.0f);
    EXPECT_FLOAT_EQ(thermalRangeAt(*world, 1995, 3), 3000.0f);
    EXPECT_EQ(world->year, 1995);
    EXPECT_EQ(world->month, 3);

    auto empty = makeWorld();
    // With no eras loaded there is no era to fall back to either.
    EXPECT_EQ(eraForDate(*empty, 1985, 6), -1);
    empty->setScenarioDate(-1, 1985, 6);  // no era at all: nothing to copy
    EXPECT_EQ(empty->year, 1985);
    EXPECT_FLOAT_EQ(empty->thermalImagingMinRange, 0.0f);
}

TEST(Era, SetScenarioDateCopiesAllThirteenConstants)
{
    auto world = makeWorld();
    // The first record keeps the fixture's dates and values, and the second sets each constant to
    // a different number from 1 to 13. A constant copied into the wrong World field would then
    // show up as a mismatch.
    world->erasResources = document(eras({eraFields(), eraFields()
                                                           .set("from", "1960,1")
                                                           .set("to", "1999,12")
                                                           .set("artilleryTRPRadius", "1")
                                                           .set("artilleryAdjustRadius", "2")
                                                           .set("HQRadiusInfantry", "3")
                                                           .set("HQRadiusVehicle", "4")
                                                           .set("infantryVulnerability", "5")
                                                           .set("thermalImagingMinRange", "6")
                                                           .set("unknownArmorKE", "7")
                                                           .set("unknownArmorCE", "8")
                                                           .set("planeDelay", "9")
                                                           .set("planeDelayRandom", "10")
                                                           .set("heloDelay", "11")
                                                           .set("planeCASRadius", "12")
                                                           .set("planeSEADRadius", "13")}),
                                    kLabel);
    loadEras(*world);
    // 1970/5 falls only in the second record, slot 1.
    world->setScenarioDate(-1, 1970, 5);
    const World& w = *world;
    // planeDelayRandom is an integer, so it is cast to fit the float array.
    EXPECT_EQ((std::array<float, 13>{w.artilleryTRPRadius, w.artilleryAdjustRadius, w.HQRadiusInfantry, w.HQRadiusVehicle,
                                     w.infantryVulnerability, w.thermalImagingMinRange, w.unknownArmorKE, w.unknownArmorCE,
                                     w.planeDelay, static_cast<float>(w.planeDelayRandom), w.heloDelay, w.planeCASRadius,
                                     w.planeSEADRadius}),
              (std::array<float, 13>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    // 150 is the fixture's artilleryTRPRadius, read from slot 0, although the date lies in slot 1.
    world->setScenarioDate(0, 1970, 5);  // a given era is used whatever the date
    EXPECT_FLOAT_EQ(world->artilleryTRPRadius, 150.0f);
    EXPECT_EQ(world->year, 1970);
}

TEST(Era, LoaderErrors)
{
    auto world = makeWorld();
    // Each case loads a single faulty record and compares the fatal text. Errors are addressed as
    // record/field.
    auto error = [&](const Fields& fields) {
        world->erasResources = document(eras({fields}), kLabel);
        return fatalText([&] { loadEras(*world); });
    };
    // A date without its month, or with an empty month after the comma, is reported as missing
    // rather than invalid.
    EXPECT_EQ(error(eraFields().set("to", "1959")), missingData("1/to", kLabel));
    EXPECT_EQ(error(eraFields().set("from", "1940,")), missingData("1/from", kLabel));
    EXPECT_EQ(error(eraFields().erase("heloDelay")), missingData("1/heloDelay", kLabel));
    EXPECT_EQ(error(eraFields().set("planeCASRadius", "")), missingData("1/planeCASRadius", kLabel));
    // A value that is present but is not a number, or is a fraction where an integer is needed, is
    // reported as invalid.
    EXPECT_EQ(error(eraFields().set("unknownArmorKE", "thick")), invalidData("1/unknownArmorKE", kLabel));
    EXPECT_EQ(error(eraFields().set("planeDelayRandom", "2.5")), invalidData("1/planeDelayRandom", kLabel));
    // A file with no records fails at record 1's from field, so at least one era is required.
    world->erasResources = document("", kLabel);
    EXPECT_EQ(fatalText([&] { loadEras(*world); }), missingData("1/from", kLabel));

    // A full table of kEraSlots records loads without error. One more is refused as invalid at the
    // from field of record 51.
    std::vector<Fields> fifty(kEraSlots, eraFields());
    world->erasResources = document(eras(fifty), kLabel);
    EXPECT_EQ(fatalText([&] { loadEras(*world); }), "");
    EXPECT_TRUE(world->eras[49].inUse());
    fifty.push_back(eraFields());
    world->erasResources = document(eras(fifty), kLabel);
    EXPECT_EQ(fatalText([&] { loadEras(*world); }), invalidData("51/from", kLabel));
}

TEST(Era, DefaultsOfTheFrontEnd)
{
    auto world = makeWorld();
    world->armiesResources = document(section("1", "<field name=\"name\" value=\"Blue\"/>") +
                                          section("2", "<field name=\"name\" value=\"Red\"/>"),
                                      "armies.xml");
    // Armies are loaded first because readEraDefaults checks the default army ids against the
    // loaded armies.
    loadArmies(*world);
    auto defaults = [&](const std::string& root) {
        world->erasResources = document(root, kLabel);
        return readEraDefaults(*world);
    };
    auto error = [&](const std::string& root) { return fatalText([&] { defaults(root); }); };
    const std::string armies = R"(<field name="defaultArmyA" value="1"/><field name="defaultArmyB" value="2"/>)";

    const EraDefaults read = defaults(armies + R"(<field name="defaultDate" value="1985,6"/>)");
    EXPECT_EQ(read.armyA, 1);
    EXPECT_EQ(read.armyB, 2);
    EXPECT_EQ(read.year, 1985);
    EXPECT_EQ(read.month, 6);

    // A date without a month, a word, and an absent field all give the same missing defaultDate
    // text.
    EXPECT_EQ(error(armies + R"(<field name="defaultDate" value="1985"/>)"), missingData("defaultDate", kLabel));
    EXPECT_EQ(error(armies + R"(<field name="defaultDate" value="databaseerror"/>)"), missingData("defaultDate", kLabel));
    EXPECT_EQ(error(armies), missingData("defaultDate", kLabel));
    // A missing or empty army id is reported under the shared name defaultArmy, not per side.
    EXPECT_EQ(error(R"(<field name="defaultArmyA" value="1"/><field name="defaultDate" value="1985,6"/>)"),
              missingData("defaultArmy", kLabel));
    EXPECT_EQ(error(R"(<field name="defaultArmyA" value=""/><field name="defaultArmyB" value="2"/>)"),
              missingData("defaultArmy", kLabel));
    // Army 3 was never loaded, so the id is invalid even though it is present.
    EXPECT_EQ(error(R"(<field name="defaultArmyA" value="3"/><field name="defaultArmyB" value="2"/>
                       <field name="defaultDate" value="1985,6"/>)"),
              invalidData("defaultArmy", kLabel));
}
