// The shared database reading: field kinds, ranges, the first bad field's error, commas, dates and the record loop.
#include "database/database_reader.h"

#include "database/aircraft_type.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"

#include <gtest/gtest.h>

namespace {

const char* const kLabel = "test.xml";
constexpr DatabaseRange kAnyNumber{-1e9, 1e9};

struct ReaderFixture {
    std::unique_ptr<World> world = makeWorld();
    platform::ResourceDocument doc;
    explicit ReaderFixture(const Fields& fields) : doc(document(section("7", fields.xml()), kLabel)) {}
    DatabaseReader reader() { return DatabaseReader(*world, doc, kLabel, "7"); }
};

}  // namespace

TEST(DatabaseReader, ReadsEveryValueKind)
{
    ReaderFixture f({{"name", "42"},        {"count", " -12 rounds"}, {"letters", "many"},
                     {"range", "2.5e1km"}, {"bad", "fast"},           {"yes", "TRUE"},
                     {"no", "FALSE"},       {"word", "SURV_GOOD"},     {"note", ""},
                     {"armor", "1,2,3,4,5"}, {"date", "1985,6"}});
    const DatabaseReader field = f.reader();
    EXPECT_EQ(field.text("/name"), "42");
    EXPECT_EQ(field.integer("/count", kAnyNumber), -12);
    EXPECT_EQ(field.integer("/letters", kAnyNumber), 0);
    EXPECT_FLOAT_EQ(field.real("/range", kAnyNumber), 25.0f);
    EXPECT_FLOAT_EQ(field.real("/bad", kAnyNumber), 0.0f);
    EXPECT_TRUE(field.boolean("/yes"));
    EXPECT_FALSE(field.boolean("/no"));
    EXPECT_EQ(field.word("/word", kSurvivabilityWords), SURV_GOOD);
    EXPECT_EQ(field.textMayBeEmpty("/note"), "");
    EXPECT_EQ(field.parts("/armor", 3, LastPart::TakesTheRest), (std::vector<std::string>{"1", "2", "3,4,5"}));
    EXPECT_EQ(field.parts("/armor", 3, LastPart::EndsAtComma), (std::vector<std::string>{"1", "2", "3"}));
    const DatabaseDate date = field.date("/date");
    EXPECT_EQ(date.year, 1985);
    EXPECT_EQ(date.month, 6);
    EXPECT_EQ(field.optionalText("/name"), "42");
    EXPECT_EQ(field.optionalText("/note"), std::nullopt);
    EXPECT_EQ(field.optionalText("/absent"), std::nullopt);
}

TEST(DatabaseReader, StopsAtTheFirstBadFieldWithItsAddress)
{
    ReaderFixture f({{"empty", ""},      {"default", "databaseerror"}, {"lower", "true"},
                     {"digit", "1"},     {"word", "surv_good"},        {"wordPlus", "SURV_GOOD "},
                     {"two", "100,200"}, {"hole", "100,,300"},          {"noMonth", "1985"},
                     {"noYear", ",6"}});
    const DatabaseReader field = f.reader();
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    const Case cases[] = {
        {[&] { field.text("/absent"); }, missingData("7/absent", kLabel)},
        {[&] { field.integer("/empty", kAnyNumber); }, missingData("7/empty", kLabel)},
        {[&] { field.real("/default", kAnyNumber); }, missingData("7/default", kLabel)},
        {[&] { field.textMayBeEmpty("/absent"); }, missingData("7/absent", kLabel)},
        {[&] { field.boolean("/lower"); }, invalidData("7/lower", kLabel)},
        {[&] { field.boolean("/digit"); }, invalidData("7/digit", kLabel)},
        {[&] { field.word("/word", kSurvivabilityWords); }, invalidData("7/word", kLabel)},
        {[&] { field.word("/wordPlus", kSurvivabilityWords); }, invalidData("7/wordPlus", kLabel)},
        {[&] { field.parts("/two", 3, LastPart::EndsAtComma); }, missingData("7/two", kLabel)},
        {[&] { field.parts("/hole", 3, LastPart::EndsAtComma); }, missingData("7/hole", kLabel)},
        {[&] { field.date("/noMonth"); }, missingData("7/noMonth", kLabel)},
        {[&] { field.date("/noYear"); }, missingData("7/noYear", kLabel)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fatalText(c.read), c.expected);
}

TEST(DatabaseReader, ANumberOutsideItsRangeIsInvalidData)
{
    ReaderFixture f({{"huge", "99999999999"}, {"tiny", "-99999999999"}, {"five", "5"}, {"far", "1e300"},
                     {"edge", "12.5"},         {"none", "-1"},          {"less", "-1.5"}, {"month", "1985,13"},
                     {"year", "0,6"},          {"parts", "3,40"}});
    const DatabaseReader field = f.reader();
    EXPECT_EQ(field.integer("/five", {5, 5}), 5);
    EXPECT_FLOAT_EQ(field.real("/edge", {0, 12.5}), 12.5f);
    EXPECT_FLOAT_EQ(field.realOrMarker("/none", -1.0f, {0, 10}), -1.0f);
    const std::vector<std::string> parts = field.parts("/parts", 2, LastPart::TakesTheRest);
    EXPECT_EQ(field.integerOf("/parts", parts[0], {0, 10}), 3);

    const std::pair<std::function<void()>, std::string> cases[] = {
        // Too large for an int: refused, not wrapped nor cut to the int's largest value.
        {[&] { field.integer("/huge", {0, 1e9}); }, "7/huge"},
        {[&] { field.integer("/tiny", {-1e9, 0}); }, "7/tiny"},
        {[&] { field.integer("/five", {0, 4}); }, "7/five"},
        // Beyond a float: infinite, so beyond every range.
        {[&] { field.real("/far", {0, 1e30}); }, "7/far"},
        {[&] { field.real("/edge", {0, 12.4}); }, "7/edge"},
        {[&] { field.real("/none", {0, 10}); }, "7/none"},
        {[&] { field.realOrMarker("/less", -1.0f, {0, 10}); }, "7/less"},
        {[&] { field.date("/month"); }, "7/month"},
        {[&] { field.date("/year"); }, "7/year"},
        {[&] { field.realOf("/parts", parts[1], {0, 10}); }, "7/parts"},
    };
    for (const auto& [read, address] : cases)
        EXPECT_EQ(fatalText(read), invalidData(address, kLabel));
}

TEST(DatabaseReader, SplitsAtCommas)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(splitAtCommas("a,b,c,d,e", 4, LastPart::TakesTheRest), (Parts{"a", "b", "c", "d,e"}));
    EXPECT_EQ(splitAtCommas("a,b,c,d,e", 4, LastPart::EndsAtComma), (Parts{"a", "b", "c", "d"}));
    EXPECT_EQ(splitAtCommas("a,b", 4, LastPart::TakesTheRest), (Parts{"a", "b", "", ""}));
    EXPECT_EQ(splitAtCommas("a,", 2, LastPart::TakesTheRest), (Parts{"a", ""}));
    EXPECT_EQ(splitAtCommas(" a , b", 2, LastPart::TakesTheRest), (Parts{" a ", " b"}));
}

TEST(DatabaseDates, SpanContainsBothEndsYearFirst)
{
    EXPECT_TRUE(spanContains(1980, 1, 1989, 12, 1980, 1));
    EXPECT_TRUE(spanContains(1980, 1, 1989, 12, 1989, 12));
    EXPECT_TRUE(spanContains(1980, 6, 1989, 3, 1985, 1));  // the year decides before the month
    EXPECT_FALSE(spanContains(1980, 1, 1989, 12, 1979, 12));
    EXPECT_FALSE(spanContains(1980, 1, 1989, 12, 1990, 1));
    EXPECT_FALSE(spanContains(-1, -1, -1, -1, 1985, 6));  // an empty entry holds no date
}

TEST(DatabaseDates, DateBeforeComparesTheYearFirst)
{
    struct Case {
        int year, month, otherYear, otherMonth;
        bool before;
    };
    for (const Case& c : {Case{1980, 12, 1981, 1, true}, Case{1981, 1, 1980, 12, false}, Case{1985, 3, 1985, 4, true},
                          Case{1985, 4, 1985, 4, false}, Case{1985, 5, 1985, 4, false}}) {
        EXPECT_EQ(dateBefore(c.year, c.month, c.otherYear, c.otherMonth), c.before)
            << c.year << "/" << c.month << " against " << c.otherYear << "/" << c.otherMonth;
    }
}

TEST(DatabaseLoading, RecordLoopEndsAtTheFirstGap)
{
    auto world = makeWorld();
    std::string records;
    for (const char* id : {"1", "2", "3", "5"})
        records += section(id, flightFields().xml());
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    loadAircraftTypes(*world);
    world->flightsResources = document(records, "flights.xml");
    loadFlightTemplates(*world);
    EXPECT_NE(world->flightTemplates[3], nullptr);
    EXPECT_EQ(world->flightTemplates[4], nullptr);
    EXPECT_EQ(world->flightTemplates[5], nullptr);
    EXPECT_EQ(world->flightTemplates[0], nullptr);
}

TEST(DatabaseLoading, AnIdBeyondTheTableStopsTheStartUp)
{
    // flights.xml holds ids 1..999.
    auto world = makeWorld();
    std::string records;
    for (int id = 1; id <= 999; ++id)
        records += section(std::to_string(id), flightFields().xml());
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    loadAircraftTypes(*world);
    world->flightsResources = document(records, "flights.xml");
    EXPECT_EQ(fatalText([&] { loadFlightTemplates(*world); }), "");
    EXPECT_NE(world->flightTemplates[999], nullptr);

    world->flightsResources = document(records + section("1000", flightFields().xml()), "flights.xml");
    EXPECT_EQ(fatalText([&] { loadFlightTemplates(*world); }), invalidData("1000/name", "flights.xml"));
}
