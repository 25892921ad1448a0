// Tests of the scenario date's steps through the eras and of the army steps to armies in the field.
#include "database/army.h"
#include "database/era.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Span {
    int fromYear;
    int fromMonth;
    int toYear;
    int toMonth;
};

// A World without a window whose era slots hold the spans in order; each era's thermal
// range tells which one the date took its constants from.
std::unique_ptr<World> worldWithEras(const std::vector<Span>& spans)
{
    auto world = std::make_unique<World>();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        Era& era = world->eras[i];
        era.fromYear = spans[i].fromYear;
        era.fromMonth = spans[i].fromMonth;
        era.toYear = spans[i].toYear;
        era.toMonth = spans[i].toMonth;
        era.thermalImagingMinRange = static_cast<float>(1000 * (i + 1));
    }
    return world;
}

struct DateStep {
    int year;
    int month;
    int months;
    int expectedYear;
    int expectedMonth;
};

void expectSteps(World& world, const std::vector<DateStep>& steps)
{
    for (const DateStep& s : steps) {
        world.setScenarioDate(-1, s.year, s.month);
        world.addMonths(s.months);
        EXPECT_EQ(world.year, s.expectedYear) << s.year << "/" << s.month << " by " << s.months;
        EXPECT_EQ(world.month, s.expectedMonth) << s.year << "/" << s.month << " by " << s.months;
    }
}

TEST(ScenarioDate, StepsWrapRoundTheEndsOfTheErasKeepingTheMonth)
{
    auto world = worldWithEras({{1950, 1, 1995, 12}});
    expectSteps(*world, {
                            {1995, 12, 1, 1950, 1},
                            {1950, 1, -1, 1995, 12},
                            {1995, 6, 12, 1950, 6},
                            {1950, 3, -12, 1995, 3},
                            {1970, 12, 1, 1971, 1},
                            {1971, 1, -1, 1970, 12},
                            {1994, 1, 12, 1995, 1},
                        });
}

TEST(ScenarioDate, StepsJumpTheGapBetweenEras)
{
    auto world = worldWithEras({{1950, 1, 1960, 12}, {1965, 1, 1990, 12}});
    expectSteps(*world, {
                            {1960, 12, 1, 1965, 1},
                            {1965, 1, -1, 1960, 12},
                            {1960, 6, 12, 1965, 1},
                            {1965, 6, -12, 1960, 12},
                            {1990, 12, 1, 1950, 1},
                        });
    // The era constants follow the date.
    world->setScenarioDate(-1, 1960, 12);
    world->addMonths(1);
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, 2000.0f);
}

TEST(ScenarioDate, OfOverlappingErasTheLowestSlotSuppliesTheConstants)
{
    auto world = worldWithEras({{1950, 1, 1970, 12}, {1960, 1, 1990, 12}});
    world->setScenarioDate(-1, 1965, 5);
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, 1000.0f);
    world->setScenarioDate(1, 1965, 5);  // a given era is taken as it is
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, 2000.0f);
    world->addMonths(120);
    EXPECT_EQ(world->year, 1975);
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, 2000.0f);
}

TEST(ScenarioDate, WithoutErasTheDateMovesFreely)
{
    World world;
    world.setScenarioDate(-1, 1980, 11);
    world.addMonths(3);
    EXPECT_EQ(world.year, 1981);
    EXPECT_EQ(world.month, 2);
}

// Armies in the given slots, each in the field from 1950 to 1991 unless told otherwise.
class ArmySteps : public testing::Test {
protected:
    void addArmy(int number, int fromYear = 1950)
    {
        auto army = std::make_unique<Army>("Army " + std::to_string(number));
        army->periods[0].fromYear = fromYear;
        army->periods[0].fromMonth = 1;
        army->periods[0].toYear = 1991;
        army->periods[0].toMonth = 12;
        world.armies[static_cast<std::size_t>(number)] = std::move(army);
    }

    World world;
};

TEST_F(ArmySteps, StepsWrapOverTheEmptySlots)
{
    for (int number = 1; number <= 5; ++number)
        addArmy(number);
    world.year = 1985;
    world.month = 6;
    world.armyA = 5;
    world.nextArmyA();
    EXPECT_EQ(world.armyA, 1);
    world.prevArmyA();
    EXPECT_EQ(world.armyA, 5);
    world.armyB = 2;
    world.nextArmyB();
    EXPECT_EQ(world.armyB, 3);
    world.prevArmyB();
    world.prevArmyB();
    EXPECT_EQ(world.armyB, 1);
}

TEST_F(ArmySteps, AnArmyNotInTheFieldIsNeverChosen)
{
    addArmy(1);
    addArmy(2, 1970);
    addArmy(3);
    world.year = 1960;
    world.month = 1;
    world.armyA = 1;
    world.nextArmyA();
    EXPECT_EQ(world.armyA, 3);
    world.armyB = 2;  // not in the field yet
    EXPECT_FALSE(world.isArmyAvailable(false));
    EXPECT_TRUE(world.isArmyAvailable(true));
    world.prevArmyB();
    EXPECT_EQ(world.armyB, 1);

    // The only army in the field: a step comes back to it.
    world.armies[3].reset();
    world.armyA = 1;
    world.nextArmyA();
    EXPECT_EQ(world.armyA, 1);
    // None in the field at all: the number stays.
    world.year = 1940;
    world.prevArmyA();
    EXPECT_EQ(world.armyA, 1);
    EXPECT_FALSE(world.isArmyAvailable(true));
}

}  // namespace
