// The computer's purchase of a whole force: fortification and artillery shares, the
// composition rules, the rest of the budget on artillery.

#include "menus/auto_selection.h"

#include "database/database_words.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "formations/roster_formation.h"
#include "menus/force_categories.h"
#include "menus/purchase_fixture.h"
#include "platform/random.h"
#include "shell/scenario_codes.h"
#include "simulation/obstacle.h"

#include <map>
#include <set>

namespace {

// Fixture for the computer's force purchase: the helpers fill army 1's offer and artillery package
// in the shared world before a test calls open() and then autoSelectForces.
class AutoSelection : public PurchaseFixture {
protected:
    // Army 1 fields a platoon of every group type the purchase offers, a company of the
    // manoeuvre kinds and an HQ of each kind, and one flight.
    void fieldEveryKind()
    {
        // Each pair is a group type and its cost. The sixteen entries give the purchase every
        // platoon kind it may choose or forbid, HQs included.
        const std::array<std::pair<int, int>, 16> platoons{{{GROUPTYPE_TANK, 400},
                                                            {GROUPTYPE_INF_FOOT, 200},
                                                            {GROUPTYPE_INF_MECH, 300},
                                                            {GROUPTYPE_AA_STATIC, 150},
                                                            {GROUPTYPE_AA_MOBILE, 250},
                                                            {GROUPTYPE_AT_STATIC, 150},
                                                            {GROUPTYPE_AT_MOBILE, 250},
                                                            {GROUPTYPE_SUPPORT, 100},
                                                            {GROUPTYPE_RECON_MECH, 200},
                                                            {GROUPTYPE_RECON_INF, 100},
                                                            {GROUPTYPE_MORTAR_STATIC, 150},
                                                            {GROUPTYPE_MORTAR_INF, 120},
                                                            {GROUPTYPE_MORTAR_MOBILE, 220},
                                                            {GROUPTYPE_HQ_INF, 80},
                                                            {GROUPTYPE_HQ_MECH, 120},
                                                            {GROUPTYPE_HQ_TANK, 150}}};
        for (const auto& [groupType, cost] : platoons) {
            const int id = makeFormationTemplate(groupType, cost, 3);
            FormationTemplate& made = *world.formationTemplates[static_cast<std::size_t>(id)];
            // The HQ flags are set by hand from the type. Only the foot HQ is an infantry HQ,
            // while the mechanised and tank HQs are both vehicle HQs.
            made.isInfantryHQ = groupType == GROUPTYPE_HQ_INF;
            made.isVehicleHQ = groupType == GROUPTYPE_HQ_MECH || groupType == GROUPTYPE_HQ_TANK;
            fieldFormation(1, id);
        }
        // Companies are offered only for the three manoeuvre kinds. They are flagged isCompany,
        // which the composition test forbids to a defender and counts as three platoons.
        for (const int groupType : {GROUPTYPE_TANK, GROUPTYPE_INF_FOOT, GROUPTYPE_INF_MECH}) {
            const int id = makeFormationTemplate(groupType, 900, 9);
            world.formationTemplates[static_cast<std::size_t>(id)]->isCompany = true;
            fieldFormation(1, id);
        }
        // The flight means some selected entries are not formations, which is why selectedTemplate
        // can return null.
        fieldFlight(1, makeFlightTemplate(600));
    }

    // An artillery package of `tubes` tubes at `perTube` points each, with rounds.
    void artilleryPackage(int tubes, int perTube)
    {
        // The package price is tubes × perTube: artilleryPackage(2, 500) gives 1000 a package and
        // artilleryPackage(3, 100) gives 300. The tests below use these figures as their leftover
        // bounds.
        ArmyPeriod& p = period(1);
        p.artyTubeNum = tubes;
        p.artyCostPerTube = perTube;
        p.artyAmmoPerTube = 100;
        p.artyHEPercent = 100;
    }

    // Returns null for a flight, so callers skip it. Otherwise it looks the chosen id up as a
    // formation template.
    const FormationTemplate* selectedTemplate(std::size_t i) const
    {
        return purchase.selectedIsFlight[i] ? nullptr : purchase.formationTemplateOf(purchase.selected[i]);
    }
};

}  // namespace

// A fortified defender: a quarter of the fortification part on obstacles 1 : 1.5 : 3 and
// as many pillboxes as that quarter and the unit limit allow; the artillery part in
// whole packages; what is left at the end on further packages.
TEST_F(AutoSelection, FortificationsAndArtilleryTakeTheirShares)
{
    // A fortified defence together with a defend mission makes side A the fortified defender. The
    // next test changes only the mission.
    world.defence = DEFENCE_FORTIFIED;
    world.mission = MISSION_DEFEND;
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 1000, 4));
    artilleryPackage(2, 500);
    const int pillbox = 46;
    period(1).MGPillboxUnitID = pillbox;
    const int pillboxCost = world.unitTypes[pillbox]->cost;
    // A zero cost would divide by zero in the pillbox count below.
    ASSERT_GT(pillboxCost, 0);
    // Only the Armor tab offers entries: its share of 1.0 alone counts. With a budget of
    // 16000 the fortification budget is 1600 and the artillery's 8000, so the parts are
    // 16000 x 1600 / 25600 = 1000 and 16000 x 8000 / 25600 = 5000.
    open(16000, 16000);
    autoSelectForces(purchase);

    // Each obstacle kind gets about 250 points, a quarter of the 1000 fortification part. At the
    // per-item costs 3, 2 and 1 used below, that is 250 / 3 = 83 mines, 250 / 2 = 125 anti-tank
    // obstacles and 250 wire, which are the 1 : 1.5 : 3 proportions.
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_MINES - 1], 83);
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_AT - 1], 125);
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_WIRE - 1], 250);
    const int pillboxes = world.pillboxCountA;
    // Pillboxes take the fourth quarter, 250 points, but never more than the unit limit.
    EXPECT_EQ(pillboxes, std::min(250 / pillboxCost, purchase.unitCap));
    EXPECT_EQ(purchase.fortSpentA, 3 * 83 + 2 * 125 + 250 + pillboxCost * pillboxes);
    // The rest of the target buys tanks; the last of the budget whole packages.
    EXPECT_GT(purchase.selectedFormationCount(), 0);
    // Less than one whole 1000-point package may be left, since the remainder is spent on further
    // packages.
    EXPECT_LT(purchase.budgetA - purchase.spentA, 1000);
    // Each package is 2 tubes at 1000 points, so the tube count halved gives the number of
    // packages. At least 10 tubes means the 5000-point artillery part bought five packages.
    EXPECT_EQ(purchase.artySpentA, world.freeTubesA / 2 * 1000);
    EXPECT_GE(world.freeTubesA, 10);
    EXPECT_GT(world.artilleryAmmoA[0], 0);
    // Only the Armor tab offers entries, so fortifications, artillery and that tab account for
    // every point spent.
    EXPECT_EQ(purchase.spentA,
              purchase.fortSpentA + purchase.artySpentA + purchase.categorySpentA[FORCE_CATEGORY_ARMOR]);
}

// Same fortified defence and pillbox type as above, but an attacking side A must buy no
// fortifications at all.
TEST_F(AutoSelection, ASideThatIsNoFortifiedDefenderBuysNoObstacles)
{
    world.defence = DEFENCE_FORTIFIED;
    world.mission = MISSION_ADVANCE;  // side A attacks
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 1000, 4));
    period(1).MGPillboxUnitID = 46;
    open(10000, 10000);
    autoSelectForces(purchase);
    EXPECT_EQ(world.obstacleStockA, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(world.pillboxCountA, 0);
    EXPECT_EQ(purchase.fortSpentA, 0);
}

TEST_F(AutoSelection, EveryCompositionRuleHoldsByMissionForceTypeAndBudget)
{
    fieldEveryKind();
    // A 300-point package, which sets the leftover bound checked for each case.
    artilleryPackage(3, 100);
    struct Case {
        int mission;
        int forceType;
        int budget;
        int airSuperiority;
    };
    const Case cases[] = {
        {MISSION_ADVANCE, FORCETYPE_ARMOR, 10000, AIRSUP_BALANCED},
        {MISSION_MEETING, FORCETYPE_INFANTRY, 6000, AIRSUP_SIDE_B},
        {MISSION_DEFEND, FORCETYPE_MECHANIZED, 20000, AIRSUP_NONE},
        {MISSION_DEFEND, FORCETYPE_INFANTRY, 3000, AIRSUP_SIDE_A},
        {MISSION_MEETING, FORCETYPE_DYNAMIC, 15000, AIRSUP_BALANCED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission " << c.mission << ", force type " << c.forceType << ", budget "
                                        << c.budget);
        world.mission = c.mission;
        world.forceTypeA = c.forceType;
        world.battleGenerator->airSuperiority = c.airSuperiority;
        // Clears the tubes bought by the previous case so that each case's artillery starts from
        // nothing.
        world.freeTubesA = 0;
        // Seeding with the budget makes every case draw the same sequence on each run.
        platform::srand(static_cast<std::uint32_t>(c.budget));
        open(c.budget, c.budget);
        autoSelectForces(purchase);

        const bool attacker = c.mission != MISSION_DEFEND;
        const bool infantry = c.forceType == FORCETYPE_INFANTRY;
        // Anti-air is wanted unless there is no air threat at all or side A holds air superiority.
        const bool wantsAntiAir = c.airSuperiority != AIRSUP_NONE && c.airSuperiority != AIRSUP_SIDE_A;
        EXPECT_LE(purchase.spentA, purchase.budgetA);
        for (int tab = 0; tab < FORCE_CATEGORY_COUNT; ++tab)
            EXPECT_LE(purchase.categorySpentA[tab], purchase.categoryBudgetA[tab]) << "tab " << tab;
        EXPECT_LT(purchase.budgetA - purchase.spentA, 300) << "the rest buys artillery";
        EXPECT_GT(purchase.selectedFormationCount(), 0);
        // Counts platoon equivalents per group type in purchase order: a company adds 3 and a
        // platoon adds 1.
        std::map<int, int> weight;  // foot infantry, mechanised infantry and tanks bought so far
        for (std::size_t i = 0; i < purchase.selected.size(); ++i) {
            const FormationTemplate* formation = selectedTemplate(i);
            if (!formation)
                continue;
            const int type = formation->type;
            EXPECT_FALSE(!attacker && formation->isCompany) << "a defender takes no company";
            EXPECT_FALSE(attacker && (type == GROUPTYPE_AT_STATIC || type == GROUPTYPE_SUPPORT ||
                                      type == GROUPTYPE_MORTAR_STATIC))
                << "an attacker takes no static support, type " << type;
            EXPECT_FALSE(!wantsAntiAir && (type == GROUPTYPE_AA_STATIC || type == GROUPTYPE_AA_MOBILE));
            // The mortar rules apply only to attackers of a fixed force type. An infantry force
            // takes no mobile mortar, and any other force takes no infantry mortar.
            if (c.forceType != FORCETYPE_DYNAMIC && attacker) {
                EXPECT_FALSE(type == GROUPTYPE_MORTAR_INF && !infantry);
                EXPECT_FALSE(type == GROUPTYPE_MORTAR_MOBILE && infantry);
            }
            // Maps each HQ to the kind of platoon it leads.
            const std::map<int, int> counterOf{{GROUPTYPE_HQ_INF, GROUPTYPE_INF_FOOT},
                                               {GROUPTYPE_HQ_MECH, GROUPTYPE_INF_MECH},
                                               {GROUPTYPE_HQ_TANK, GROUPTYPE_TANK}};
            if (const auto hq = counterOf.find(type); hq != counterOf.end()) {
                // An HQ must follow three platoons of its kind and then uses them up. For example,
                // one tank company (weight 3) allows one tank HQ, and a second tank HQ needs three
                // more.
                EXPECT_GE(weight[hq->second], 3) << "an HQ after three platoons of its kind";
                weight[hq->second] = std::max(weight[hq->second] - 3, 0);
            } else {
                weight[type] += formation->isCompany ? 3 : 1;
            }
        }
        // Hiding the purchase and emptying side A's roster lets the next case buy from a clean
        // state.
        purchase.hide();
        for (auto& entry : world.rosterA)
            entry.reset();
    }
}

// The same seed must give the same selection, entry for entry.
TEST_F(AutoSelection, TheSameDrawsBuyTheSameForce)
{
    fieldEveryKind();
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        platform::srand(99);
        open(12000, 12000);
        autoSelectForces(purchase);
        if (run == 0)
            first = purchase.selected;
        else
            EXPECT_EQ(purchase.selected, first);
        // Closes the purchase so the second run opens it afresh.
        purchase.hide();
    }
    // Guards against the comparison passing only because both runs bought nothing.
    EXPECT_FALSE(first.empty());
}
