// Prices and dates of the sample forces: every date the scenario generator can reach lies
// in an era, two armies are there to fight, and each army can buy a platoon of tanks and
// one of mechanized infantry within the default budget's share for each (840 points: the
// mechanized target of a 3000-point mechanized force, after its artillery share).

#include "data/data_set.h"
#include "data/database_costs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kPlatoonBudget = 840;

std::vector<Date> eraMonths(const DataSet& data)
{
    std::vector<Date> months;
    for (const EraData& era : data.eras) {
        for (Date d = era.from; d <= era.to; d = d.second == 12 ? Date{d.first + 1, 1} : Date{d.first, d.second + 1})
            months.push_back(d);
    }
    return months;
}

const ArmyPeriodData* periodAt(const ArmyData& army, const Date& date)
{
    for (const ArmyPeriodData& period : army.periods) {
        if (contains(period.from, period.to, date))
            return &period;
    }
    return nullptr;
}

// The dearer of cost and price of the cheapest platoon (no company) of a group type that
// the army fields at the date; INT_MAX when it fields none.
int cheapestPlatoon(const DataSet& data, const DatabaseCosts& costs, const ArmyData& army,
                    const ArmyPeriodData& period, const Date& date, const std::string& type)
{
    int cheapest = INT_MAX;
    for (const ForceEntryData& entry : army.formations) {
        if (entry.templateId < 1 || static_cast<size_t>(entry.templateId) > data.formations.size())
            continue;  // a dangling id is the format test's finding
        const FormationTemplateData& f = data.formations[entry.templateId - 1];
        if (f.type != type || f.isCompany || !contains(entry.from, entry.to, date))
            continue;
        const int cost = costs.formationCost(entry.templateId);
        const int price = DatabaseCosts::templateValue(cost, f.moraleMod, f.trainingMod, period.morale, period.training);
        cheapest = std::min(cheapest, std::max(cost, price));
    }
    return cheapest;
}

}  // namespace

TEST(DataForces, ErasCoverTheDefaultDateAndLeaveAGap)
{
    const DataSet& data = dataSet();
    ASSERT_FALSE(data.eras.empty());
    bool gap = false;
    for (size_t i = 0; i < data.eras.size(); ++i) {
        EXPECT_LE(data.eras[i].from, data.eras[i].to);
        if (i > 0) {
            EXPECT_LT(data.eras[i - 1].to, data.eras[i].from) << "eras in date order without overlap";
            const Date next = data.eras[i - 1].to.second == 12 ? Date{data.eras[i - 1].to.first + 1, 1}
                                                               : Date{data.eras[i - 1].to.first, data.eras[i - 1].to.second + 1};
            gap = gap || next < data.eras[i].from;
        }
    }
    EXPECT_TRUE(gap) << "date stepping should meet a gap between eras";
    EXPECT_TRUE(std::any_of(data.eras.begin(), data.eras.end(),
                            [&](const EraData& e) { return contains(e.from, e.to, data.defaultDate); }));
    for (long army : {data.defaultArmyA, data.defaultArmyB})
        EXPECT_NE(periodAt(data.armies.at(army - 1), data.defaultDate), nullptr) << "army " << army;
}

TEST(DataForces, EveryEraMonthHasTwoArmiesThatCanBuyTanksAndMechanizedInfantry)
{
    const DataSet& data = dataSet();
    const DatabaseCosts costs(data);
    std::vector<std::string> problems;
    for (const Date& date : eraMonths(data)) {
        const std::string when = std::to_string(date.first) + "/" + std::to_string(date.second);
        int available = 0;
        for (const ArmyData& army : data.armies) {
            const ArmyPeriodData* period = periodAt(army, date);
            if (!period)
                continue;
            ++available;
            for (const char* type : {"GROUPTYPE_TANK", "GROUPTYPE_INF_MECH"}) {
                const int cheapest = cheapestPlatoon(data, costs, army, *period, date, type);
                if (cheapest > kPlatoonBudget)
                    problems.push_back(when + " " + army.name + " " + type + ": cheapest platoon " +
                                       (cheapest == INT_MAX ? "none" : std::to_string(cheapest)));
            }
        }
        if (available < 2)
            problems.push_back(when + ": fewer than two armies");
        if (problems.size() > 20)
            break;
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The cost rules on records whose prices are known by hand, so that the budget check
// above stands on a correct calculation.
TEST(DataForces, CostRulesGiveTheHandComputedPrices)
{
    DataSet data;
    AmmunitionData ball;
    ball.maxRange = 1000;
    ball.apDamage = 100;
    AmmunitionData missile = ball;
    missile.guided = missile.vsAir = true;
    data.ammunition = {ball, missile};
    WeaponData sight, rack;
    sight.nightVision = 1000;
    data.weapons = {sight, rack};

    UnitTypeData team;
    team.menMax = 4;
    team.weapons.push_back(WeaponSlotData{1, 2, {{1, 10}}});
    UnitTypeData car;
    car.vehicle = true;
    car.maxSpeed = 10;
    car.armour[0] = {100, 100, 100};
    car.armour[1] = {60, 60, 60};
    data.unitTypes = {team, car};
    AircraftTypeData plane;
    plane.weapons.push_back(WeaponSlotData{2, 1, {{2, 20}}});
    data.aircraftTypes = {plane};
    FormationTemplateData company;
    company.isCompany = company.isInfantryHQ = true;
    company.members = {1, 2};
    data.formations = {company};

    const DatabaseCosts costs(data);
    EXPECT_FLOAT_EQ(costs.ammunitionValue(1), 2.0f);
    EXPECT_FLOAT_EQ(costs.ammunitionValue(2), 32.0f);
    EXPECT_EQ(costs.unitTypeCost(1), 34);   // (175 + (6 + 38) + 8) x 1.5 / 10
    EXPECT_EQ(costs.unitTypeCost(2), 18);   // 50 + 0.625 x (100 + 60 + 60), unarmed
    EXPECT_EQ(costs.aircraftTypeCost(1), 13);  // (3 x 8 + 8 x 20 / 5) / 4.25: guided SAMs at a quarter
    EXPECT_EQ(costs.formationCost(1), 124);    // (34 x 4 + 18) less a fifth
    EXPECT_EQ(DatabaseCosts::templateValue(135, 0, 0, 55, 70), 112);
    EXPECT_EQ(DatabaseCosts::templateValue(1, -20, 0, 10, 0), 1);
}
