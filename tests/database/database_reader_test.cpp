// The shared database reading: field kinds, whole numbers, ranges, the first bad field's error, commas, dates and the record loop.
#include "database/database_reader.h"

#include "database/aircraft_type.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// This is both the document name and the label that every expected error carries.
const char* const kLabel = "test.xml";
// The range is wide enough that only the form of a number decides whether it is refused.
constexpr DatabaseRange kAnyNumber{-1e9, 1e9};

// One record with id 7, so every address begins "7/".
struct ReaderFixture {
    std::unique_ptr<World> world = makeWorld();
    platform::ResourceDocument doc;
    explicit ReaderFixture(const Fields& fields) : doc(document(section("7", fields.xml()), kLabel)) {}
    // A new reader is made over the same document each time, naming record "7" and the label.
    DatabaseReader reader() { return DatabaseReader(*world, doc, kLabel, "7"); }
};

}  // namespace

TEST(DatabaseReader, ReadsEveryValueKind)
{
    // One field of each kind, read back by the method made for that kind.
    ReaderFixture f({{"name", "42"},        {"count", "-12"},       {"range", "2.5e1"},
                     {"yes", "TRUE"},       {"no", "FALSE"},        {"word", "SURV_GOOD"},
                     {"note", ""},          {"armor", "1,2,3,4,5"}, {"date", "1985,6"}});
    const DatabaseReader field = f.reader();
    EXPECT_EQ(field.text("/name"), "42");
    EXPECT_EQ(field.integer("/count", kAnyNumber), -12);
    // The exponent form "2.5e1" reads as 25.
    EXPECT_FLOAT_EQ(field.real("/range", kAnyNumber), 25.0f);
    EXPECT_TRUE(field.boolean("/yes"));
    EXPECT_FALSE(field.boolean("/no"));
    // The word must be one of kSurvivabilityWords, and it comes back as that enum value.
    EXPECT_EQ(field.word("/word", kSurvivabilityWords), SURV_GOOD);
    // textMayBeEmpty accepts an empty value, where text and integer report it as missing data.
    EXPECT_EQ(field.textMayBeEmpty("/note"), "");
    // With TakesTheRest, the third part keeps everything after the second comma. With EndsAtComma,
    // the third part stops at its comma.
    EXPECT_EQ(field.parts("/armor", 3, LastPart::TakesTheRest), (std::vector<std::string>{"1", "2", "3,4,5"}));
    EXPECT_EQ(field.parts("/armor", 3, LastPart::EndsAtComma), (std::vector<std::string>{"1", "2", "3"}));
    const DatabaseDate date = field.date("/date");
    EXPECT_EQ(date.year, 1985);
    EXPECT_EQ(date.month, 6);
    EXPECT_EQ(field.optionalText("/name"), "42");
    // optionalText gives no value both for an empty field and for an absent one.
    EXPECT_EQ(field.optionalText("/note"), std::nullopt);
    EXPECT_EQ(field.optionalText("/absent"), std::nullopt);
}

TEST(DatabaseReader, StopsAtTheFirstBadFieldWithItsAddress)
{
    // Each field is damaged in a different way. The value "databaseerror" counts as missing, as
    // the real read of "/default" shows.
    ReaderFixture f({{"empty", ""},      {"default", "databaseerror"}, {"lower", "true"},
                     {"digit", "1"},     {"word", "surv_good"},        {"wordPlus", "SURV_GOOD "},
                     {"two", "100,200"}, {"hole", "100,,300"},          {"noMonth", "1985"},
                     {"noYear", ",6"}});
    const DatabaseReader field = f.reader();
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    // Each case is run on its own through fatalText. Every read ends at its own error, and all of
    // them still get checked.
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
    // Range bounds are inclusive: {5, 5} accepts 5.
    EXPECT_EQ(field.integer("/five", {5, 5}), 5);
    EXPECT_FLOAT_EQ(field.real("/edge", {0, 12.5}), 12.5f);
    // The marker -1 is accepted even though it lies outside the range {0, 10}.
    EXPECT_FLOAT_EQ(field.realOrMarker("/none", -1.0f, {0, 10}), -1.0f);
    const std::vector<std::string> parts = field.parts("/parts", 2, LastPart::TakesTheRest);
    // integerOf reads one part of a split field but reports errors under the field's address. The
    // second part, 40, is refused below by realOf.
    EXPECT_EQ(field.integerOf("/parts", parts[0], {0, 10}), 3);

    const std::pair<std::function<void()>, std::string> cases[] = {
        // Too large for an int: refused, not wrapped nor cut to the int's largest value.
        {[&] { field.integer("/huge", {0, 1e9}); }, "7/huge"},
        {[&] { field.integer("/tiny", {-1e9, 0}); }, "7/tiny"},
        {[&] { field.integer("/five", {0, 4}); }, "7/five"},
        // Beyond a float: no number a float field holds.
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

TEST(DatabaseReader, TakesANumberWrittenWhole)
{
    // A plus sign and leading zeros are accepted for whole numbers.
    const std::pair<const char*, int> integers[] = {{"12", 12}, {"-3", -3}, {"+4", 4}, {"0", 0}, {"0012", 12}};
    // Reals may begin or end at the point and may use an exponent of either case.
    const std::pair<const char*, float> reals[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {"2e3", 2000.0f}, {".5", 0.5f},
                                                   {"+3", 3.0f},  {"5.", 5.0f},      {"-1E-2", -0.01f}};
    // Each key is a prefix followed by the text itself, so every text gets its own field.
    Fields fields{};
    for (const auto& [text, value] : integers)
        fields.set(std::string("i") + text, text);
    for (const auto& [text, value] : reals)
        fields.set(std::string("r") + text, text);
    ReaderFixture f(fields);
    const DatabaseReader field = f.reader();
    for (const auto& [text, value] : integers)
        EXPECT_EQ(field.integer(std::string("/i") + text, kAnyNumber), value) << text;
    for (const auto& [text, value] : reals)
        EXPECT_EQ(field.real(std::string("/r") + text, kAnyNumber), value) << text;
}

// A number field whose text is not wholly a number of its kind ends the start-up as a
// value out of its range does, naming the field: never a leading number, nor 0.
TEST(DatabaseReader, ANumberNotWrittenWholeIsInvalidData)
{
    // "12.0" is refused as a whole number even though its value is whole, as are hexadecimal,
    // spaces and thousands commas.
    const char* const integerTexts[] = {"1e30", "2abc", "12.5", "12.0", "0x10", " 12", "12 ", "+-1", "1,000", "nan"};
    // "1e39" lies beyond a float's range. Non-finite, hexadecimal and partly numeric texts are all
    // refused.
    const char* const realTexts[] = {"nan", "NaN", "inf", "-inf", "1e999", "1e39", "1.5x", "0x1p3", "0x10", ".", "1e",
                                     " 1.5", "1.5 ", "1,5"};
    Fields fields{};
    for (std::size_t i = 0; i < std::size(integerTexts); ++i)
        fields.set("int" + std::to_string(i), integerTexts[i]);
    for (std::size_t i = 0; i < std::size(realTexts); ++i)
        fields.set("real" + std::to_string(i), realTexts[i]);
    // The marker, a date and one part of a split value are damaged the same way, by a trailing
    // letter or a number past a float's range.
    fields.set("marker", "-1x").set("date", "1985,6x").set("armor", "10,1e39");
    ReaderFixture f(fields);
    const DatabaseReader field = f.reader();

    for (std::size_t i = 0; i < std::size(integerTexts); ++i) {
        const std::string key = "/int" + std::to_string(i);
        EXPECT_EQ(fatalText([&] { field.integer(key, kAnyNumber); }), invalidData("7" + key, kLabel)) << integerTexts[i];
    }
    for (std::size_t i = 0; i < std::size(realTexts); ++i) {
        const std::string key = "/real" + std::to_string(i);
        EXPECT_EQ(fatalText([&] { field.real(key, kAnyNumber); }), invalidData("7" + key, kLabel)) << realTexts[i];
    }
    const std::pair<std::function<void()>, std::string> cases[] = {
        // The marker is a number like any other: "-1x" does not stand for it.
        {[&] { field.realOrMarker("/marker", -1.0f, {0, 10}); }, "7/marker"},
        {[&] { field.date("/date"); }, "7/date"},
        {[&] { field.realOf("/armor", field.parts("/armor", 2, LastPart::TakesTheRest)[1], kAnyNumber); }, "7/armor"},
        // An empty part of a value (an empty field is missing data, as it always was).
        {[&] { field.integerOf("/armor", "", kAnyNumber); }, "7/armor"},
        {[&] { field.realOf("/armor", "", kAnyNumber); }, "7/armor"},
        {[&] { field.idOf("/armor", "1abc"); }, "7/armor"},
        {[&] { field.idOf("/armor", ""); }, "7/armor"},
    };
    for (const auto& [read, address] : cases)
        EXPECT_EQ(fatalText(read), invalidData(address, kLabel));
    // idOf takes a negative id as written, -5. Which ids are refused is left to each table.
    EXPECT_EQ(field.idOf("/armor", "-5"), -5);  // which ids name a record is the table's to say
}

TEST(DatabaseReader, SplitsAtCommas)
{
    using Parts = std::vector<std::string>;
    // The fourth part keeps "d,e" when the rest is taken, and becomes only "d" when it ends at a
    // comma.
    EXPECT_EQ(splitAtCommas("a,b,c,d,e", 4, LastPart::TakesTheRest), (Parts{"a", "b", "c", "d,e"}));
    EXPECT_EQ(splitAtCommas("a,b,c,d,e", 4, LastPart::EndsAtComma), (Parts{"a", "b", "c", "d"}));
    // Missing parts are padded with empty strings up to the count asked for.
    EXPECT_EQ(splitAtCommas("a,b", 4, LastPart::TakesTheRest), (Parts{"a", "b", "", ""}));
    EXPECT_EQ(splitAtCommas("a,", 2, LastPart::TakesTheRest), (Parts{"a", ""}));
    // Spaces around parts are kept as they stand.
    EXPECT_EQ(splitAtCommas(" a , b", 2, LastPart::TakesTheRest), (Parts{" a ", " b"}));
}

TEST(DatabaseDates, SpanContainsBothEndsYearFirst)
{
    EXPECT_TRUE(spanContains(1980, 1, 1989, 12, 1980, 1));
    EXPECT_TRUE(spanContains(1980, 1, 1989, 12, 1989, 12));
    // From 1980/6 to 1989/3 holds 1985/1, because the year is compared before the month.
    EXPECT_TRUE(spanContains(1980, 6, 1989, 3, 1985, 1));  // the year decides before the month
    EXPECT_FALSE(spanContains(1980, 1, 1989, 12, 1979, 12));
    EXPECT_FALSE(spanContains(1980, 1, 1989, 12, 1990, 1));
    // Ends of -1 hold no date at all.
    EXPECT_FALSE(spanContains(-1, -1, -1, -1, 1985, 6));  // an empty entry holds no date
}

TEST(DatabaseDates, DateBeforeComparesTheYearFirst)
{
    struct Case {
        int year, month, otherYear, otherMonth;
        bool before;
    };
    // Months only decide within the same year, and an equal date is not before itself.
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
    // Id 4 is left out, so record 5 follows a gap.
    for (const char* id : {"1", "2", "3", "5"})
        records += section(id, flightFields().xml());
    // Flights name aircraft type 1, so it is loaded first.
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    loadAircraftTypes(*world);
    world->flightsResources = document(records, "flights.xml");
    loadFlightTemplates(*world);
    EXPECT_NE(world->flightTemplates[3], nullptr);
    // The loop stops at the first absent id, so record 5 is never read. Slot 0 is never filled
    // either.
    EXPECT_EQ(world->flightTemplates[4], nullptr);
    EXPECT_EQ(world->flightTemplates[5], nullptr);
    EXPECT_EQ(world->flightTemplates[0], nullptr);
}

TEST(DatabaseLoading, AnIdBeyondTheTableStopsTheStartUp)
{
    // flights.xml holds ids 1..999.
    auto world = makeWorld();
    std::string records;
    // Ids 1 through 999 load without error, and the last one is filled.
    for (int id = 1; id <= 999; ++id)
        records += section(std::to_string(id), flightFields().xml());
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    loadAircraftTypes(*world);
    world->flightsResources = document(records, "flights.xml");
    EXPECT_EQ(fatalText([&] { loadFlightTemplates(*world); }), "");
    EXPECT_NE(world->flightTemplates[999], nullptr);

    world->flightsResources = document(records + section("1000", flightFields().xml()), "flights.xml");
    // Adding id 1000 ends the start-up at "1000/name", the first field of that record.
    EXPECT_EQ(fatalText([&] { loadFlightTemplates(*world); }), invalidData("1000/name", "flights.xml"));
}
