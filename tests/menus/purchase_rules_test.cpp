// Tests of the force purchase: tabs and categories, budgets and limits, clicks on the lists, Done for each side, fortifications and artillery.
#include "database/database_words.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "firesupport/fire_support_panel.h"
#include "formations/roster_formation.h"
#include "menus/force_mix.h"
#include "menus/purchase_fixture.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/obstacle.h"

#include <gtest/gtest.h>

namespace {

// Engineers, and group types 0 and 19 outside the table, have no category (-1), which is why they
// never appear on a tab.
TEST(ForceCategories, EveryGroupTypeHasItsTabAndEngineersNone)
{
    const struct {
        int groupType;
        int category;
    } cases[] = {
        {GROUPTYPE_RECON_MECH, FORCE_CATEGORY_RECON},       {GROUPTYPE_RECON_INF, FORCE_CATEGORY_RECON},
        {GROUPTYPE_INF_FOOT, FORCE_CATEGORY_INFANTRY},      {GROUPTYPE_HQ_INF, FORCE_CATEGORY_INFANTRY},
        {GROUPTYPE_INF_MECH, FORCE_CATEGORY_MECH},          {GROUPTYPE_HQ_MECH, FORCE_CATEGORY_MECH},
        {GROUPTYPE_TANK, FORCE_CATEGORY_ARMOR},             {GROUPTYPE_HQ_TANK, FORCE_CATEGORY_ARMOR},
        {GROUPTYPE_AA_STATIC, FORCE_CATEGORY_SUPPORT},      {GROUPTYPE_AA_MOBILE, FORCE_CATEGORY_SUPPORT},
        {GROUPTYPE_AT_STATIC, FORCE_CATEGORY_SUPPORT},      {GROUPTYPE_AT_MOBILE, FORCE_CATEGORY_SUPPORT},
        {GROUPTYPE_SUPPORT, FORCE_CATEGORY_SUPPORT},        {GROUPTYPE_MORTAR_STATIC, FORCE_CATEGORY_SUPPORT},
        {GROUPTYPE_MORTAR_INF, FORCE_CATEGORY_SUPPORT},     {GROUPTYPE_MORTAR_MOBILE, FORCE_CATEGORY_SUPPORT},
        {GROUPTYPE_ENGINEER_INF, -1},                       {GROUPTYPE_ENGINEER_MECH, -1},
        {0, -1},                                            {19, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forceCategoryOfGroupType(c.groupType), c.category) << c.groupType;
}

using Purchase = PurchaseFixture;

TEST_F(Purchase, TabsListTheEntriesOfTheDateAndNoEngineers)
{
    // Army 1's formation entries are numbered in fielding order: tank 0, engineers 1, dated 2.
    const int tank = makeFormationTemplate(GROUPTYPE_TANK, 100);
    const int engineers = makeFormationTemplate(GROUPTYPE_ENGINEER_MECH, 100);
    const int dated = makeFormationTemplate(GROUPTYPE_TANK, 100);
    fieldFormation(1, tank);
    fieldFormation(1, engineers);
    fieldFormation(1, dated, 1985, 6, 1990, 3);
    open();
    // Entry 1, the engineers, must be absent from every tab.
    for (int tab = 0; tab < FORCE_CATEGORY_COUNT; ++tab) {
        purchase.selectTab(tab);
        for (const int entry : purchase.available)
            EXPECT_NE(entry, 1) << "engineers on tab " << tab;
    }

    const struct {
        int year;
        int month;
        bool offered;
    } dates[] = {{1985, 5, false}, {1985, 6, true}, {1987, 1, true}, {1990, 3, true}, {1990, 4, false}};
    // Each date sets world.year and world.month, then selectTab rebuilds the list. The dated entry
    // is offered from 1985/6 to 1990/3 with both ends included, and the undated tank (entry 0)
    // always.
    for (const auto& d : dates) {
        world.year = d.year;
        world.month = d.month;
        purchase.selectTab(FORCE_CATEGORY_ARMOR);
        const std::vector<int> expected = d.offered ? std::vector<int>{0, 2} : std::vector<int>{0};
        EXPECT_EQ(purchase.available, expected) << d.year << "/" << d.month;
        EXPECT_EQ(purchase.listKind, PURCHASE_LIST_FORMATIONS);
    }
}

// A pick fits both the budget and its category's budget, edges included.
TEST_F(Purchase, APickMustFitTheBudgetAndItsCategoryBudget)
{
    // Both limits are inclusive: 900 + 100 = 1000 fits a budget of 1000 but 900 + 101 does not,
    // and 150 + 100 = 250 fits a category of 250 but 151 + 100 does not.
    const struct {
        const char* name;
        int spent;
        int budget;
        int categorySpent;
        int categoryBudget;
        int value;
        bool taken;
    } cases[] = {
        {"fits both", 0, 1000, 0, 1000, 100, true},
        {"budget exactly used up", 900, 1000, 0, 1000, 100, true},
        {"one point over the budget", 900, 1000, 0, 1000, 101, false},
        {"category exactly used up", 0, 1000, 150, 250, 100, true},
        {"one point over the category", 0, 1000, 151, 250, 100, false},
    };
    for (const auto& c : cases) {
        // Each case makes a new template at the case's value. The fixture's morale and training of
        // 75 make the entry's value equal its cost.
        const int templateId = makeFormationTemplate(GROUPTYPE_TANK, c.value);
        // Clearing the army's formations makes the new template entry 0 again.
        world.armies[1]->formationCount = 0;
        world.armies[1]->formations.fill({});
        fieldFormation(1, templateId);
        open(c.budget);
        purchase.spentA = c.spent;
        purchase.categorySpentA[FORCE_CATEGORY_ARMOR] = c.categorySpent;
        purchase.categoryBudgetA[FORCE_CATEGORY_ARMOR] = c.categoryBudget;
        // The second argument is false for formation entries and true for flights. A refused pick
        // changes neither spent total nor the selection.
        EXPECT_EQ(purchase.takeEntry(0, false), c.taken) << c.name;
        EXPECT_EQ(purchase.spentA, c.spent + (c.taken ? c.value : 0)) << c.name;
        EXPECT_EQ(purchase.categorySpentA[FORCE_CATEGORY_ARMOR], c.categorySpent + (c.taken ? c.value : 0)) << c.name;
        EXPECT_EQ(purchase.selected.size(), c.taken ? 1u : 0u) << c.name;
    }
}

TEST_F(Purchase, TheSideTakesAtMost100Formations50FlightsAnd325Units)
{
    const int platoon = makeFormationTemplate(GROUPTYPE_TANK, 1, 3);
    const int flight = makeFlightTemplate(1);
    fieldFormation(1, platoon);
    fieldFlight(1, flight);
    open(100000, 100000);
    // Each platoon of 3 costs 1, so only the count limit can stop it: the 101st is refused.
    // Flights work the same way, with a limit of 50.
    for (int i = 0; i < PURCHASE_MAX_FORMATIONS; ++i)
        ASSERT_TRUE(purchase.takeEntry(0, false)) << i;
    EXPECT_FALSE(purchase.takeEntry(0, false));
    for (int i = 0; i < PURCHASE_MAX_FLIGHTS; ++i)
        ASSERT_TRUE(purchase.takeEntry(0, true)) << i;
    EXPECT_FALSE(purchase.takeEntry(0, true));
    EXPECT_EQ(purchase.unitCount(), 300);  // flights carry no units

    // 99 platoons of 3 and 18 pillboxes: a formation of 11 would make 326 units.
    purchase.dropSelected(0);
    world.pillboxCountA = 18;
    const int eleven = makeFormationTemplate(GROUPTYPE_TANK, 1, 11);
    const int ten = makeFormationTemplate(GROUPTYPE_TANK, 1, 10);
    fieldFormation(1, eleven);
    fieldFormation(1, ten);
    // Entry 1 is the formation of 11 and entry 2 the one of 10, after the platoon at entry 0.
    EXPECT_FALSE(purchase.takeEntry(1, false));
    EXPECT_TRUE(purchase.takeEntry(2, false));
    EXPECT_EQ(purchase.unitCount(), 325);
    // With 325 units taken, not even one more fits.
    EXPECT_FALSE(purchase.unitsFit(1));
}

// Three tank entries costing 100, 101 and 102 on the armor tab, so each pick's cost shows which
// entry was taken.
class PurchaseClicks : public PurchaseFixture {
protected:
    PurchaseClicks()
    {
        for (int i = 0; i < 3; ++i)
            fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 100 + i));
        open();
        purchase.selectTab(FORCE_CATEGORY_ARMOR);
    }

    // Puts the mouse 10 pixels inside the box and 5 pixels into the given screen row, then sends a
    // release of the button. The purchase reacts on release.
    void releaseOn(const PurchaseListBox& box, int row, int button = platform::MOUSE_LEFT)
    {
        world.mouseX = box.x1 + 10;
        world.mouseY = box.y1 + row * box.rowHeight + 5;
        platform::InputEvent event;
        event.id = button;
        purchase.onMouseUp(event);
    }
};

TEST_F(PurchaseClicks, ALeftClickHighlightsASecondTakesAndARightClickTakesAtOnce)
{
    releaseOn(purchase.availableBox, 1);
    // A first left click only highlights; highlightInSelected 0 marks the highlight as being in
    // the available list.
    EXPECT_EQ(purchase.highlightIndex, 1);
    EXPECT_EQ(purchase.highlightInSelected, 0);
    EXPECT_TRUE(purchase.selected.empty());
    // A second left click on the highlighted row takes it: entry 1 costs 101.
    releaseOn(purchase.availableBox, 1);
    EXPECT_EQ(purchase.selected, std::vector<int>{1});
    EXPECT_EQ(purchase.spentA, 101);
    // A right click takes at once: 101 + 102 = 203.
    releaseOn(purchase.availableBox, 2, platform::MOUSE_RIGHT);
    EXPECT_EQ(purchase.selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(purchase.spentA, 203);
    EXPECT_EQ(purchase.categorySpentA[FORCE_CATEGORY_ARMOR], 203);

    // Below the last entry, on the box's bottom edge, or with the middle button: nothing.
    releaseOn(purchase.availableBox, 5, platform::MOUSE_RIGHT);
    // mouseX stays 10 pixels inside the box from the previous call; only y moves, onto the bottom
    // edge.
    world.mouseY = purchase.availableBox.y2;
    platform::InputEvent right;
    right.id = platform::MOUSE_RIGHT;
    purchase.onMouseUp(right);
    releaseOn(purchase.availableBox, 0, platform::MOUSE_MIDDLE);
    EXPECT_EQ(purchase.selected.size(), 2u);
}

TEST_F(PurchaseClicks, DroppingMovesTheHighlightToAnEntryThatRemains)
{
    for (const int entry : {0, 1, 2})
        ASSERT_TRUE(purchase.takeEntry(entry, false));
    // The first click on the selected list highlights its entry 2, the one costing 102.
    releaseOn(purchase.selectedBox, 2);
    releaseOn(purchase.selectedBox, 2);  // the final entry goes: the one before it is highlighted
    EXPECT_EQ(purchase.selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(purchase.highlightIndex, 1);
    EXPECT_EQ(purchase.highlightInSelected, 1);
    // 303 less the dropped 102 leaves 201.
    EXPECT_EQ(purchase.spentA, 201);
    // Two right clicks on row 0 drop entries 0 and 1 in turn. With nothing left, the highlight is
    // -1 and both totals return to 0.
    releaseOn(purchase.selectedBox, 0, platform::MOUSE_RIGHT);
    releaseOn(purchase.selectedBox, 0, platform::MOUSE_RIGHT);
    EXPECT_TRUE(purchase.selected.empty());
    EXPECT_EQ(purchase.highlightIndex, -1);
    EXPECT_EQ(purchase.spentA, 0);
    EXPECT_EQ(purchase.categorySpentA[FORCE_CATEGORY_ARMOR], 0);
}

TEST_F(PurchaseClicks, TheSelectedListShowsItsLastPageAndPagesFollowTheHighlight)
{
    // 45 picks at 100 each fit the default budget. Afterwards the list shows its last page,
    // starting at row 40, so only the up button is shown.
    for (int i = 0; i < 45; ++i)
        ASSERT_TRUE(purchase.takeEntry(0, false));
    EXPECT_EQ(purchase.selectedBox.firstRow, 40);
    EXPECT_TRUE(purchase.selectedUpButton->isVisible());
    EXPECT_FALSE(purchase.selectedDownButton->isVisible());
    // Two steps up reach row 0, where only the down button is shown.
    purchase.onSelectedUp();
    purchase.onSelectedUp();
    EXPECT_EQ(purchase.selectedBox.firstRow, 0);
    EXPECT_TRUE(purchase.selectedDownButton->isVisible());
    EXPECT_FALSE(purchase.selectedUpButton->isVisible());

    // Dropping entry 40 of a list of 41 (after dropping the last four) keeps the highlight
    // on screen: the list pages to it.
    purchase.selectedBox.firstRow = 40;
    for (int i = 0; i < 4; ++i)
        purchase.dropSelected(static_cast<int>(purchase.selected.size()) - 1);
    // The highlight is set by hand on entry 40, the last of 41, in the selected list
    // (highlightInSelected 1).
    purchase.highlightIndex = 40;
    purchase.highlightInSelected = 1;
    purchase.dropSelected(40);
    // Dropping the last entry moves the highlight to entry 39, which is off a page starting at 40.
    // The list therefore pages back to start at 20, where 39 is shown.
    EXPECT_EQ(purchase.highlightIndex, 39);
    EXPECT_EQ(purchase.selectedBox.firstRow, 20);
}

TEST_F(PurchaseClicks, AClickOnTheMemberPanelSwitchesBetweenDataAndPictures)
{
    // A row of the available list is highlighted first, so the member panel has an entry to show.
    releaseOn(purchase.availableBox, 0);
    releaseOn(purchase.infoBox, 0);
    // Two clicks in the panel, on different rows, switch to pictures and back again.
    EXPECT_EQ(purchase.showPhotos, 1);
    EXPECT_EQ(purchase.previewTypeId, -1);
    releaseOn(purchase.infoBox, 3);
    EXPECT_EQ(purchase.showPhotos, 0);
}

TEST_F(Purchase, DoneNeedsAFormationAndHandsSideAOverToSideB)
{
    // Side A gets a 500 tank entry and a 300 flight from a budget of 1000; side B gets a 400 mech
    // entry from 800.
    const int platoon = makeFormationTemplate(GROUPTYPE_TANK, 500);
    const int flight = makeFlightTemplate(300);
    fieldFormation(1, platoon);
    fieldFlight(1, flight);
    fieldFormation(2, makeFormationTemplate(GROUPTYPE_INF_MECH, 400));
    open(1000, 800);
    ASSERT_TRUE(purchase.takeEntry(0, true));
    purchase.onDone();
    EXPECT_EQ(purchase.side, PURCHASE_SIDE_A);  // flights alone are no force

    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    EXPECT_EQ(purchase.side, PURCHASE_SIDE_B);
    // The committed lists hold entry indices, not template ids.
    EXPECT_EQ(purchase.committedFormationsA, std::vector<int>{0});
    EXPECT_EQ(purchase.committedFlightsA, std::vector<int>{0});
    EXPECT_TRUE(purchase.selected.empty());
    // Handing over clears the selection and returns to the recon tab; nextMode stays 0 until side
    // B is done.
    EXPECT_EQ(purchase.currentTab, FORCE_CATEGORY_RECON);
    EXPECT_EQ(world.nextMode, 0);

    purchase.selectTab(FORCE_CATEGORY_MECH);
    ASSERT_EQ(purchase.available, std::vector<int>{0});
    ASSERT_TRUE(purchase.takeEntry(0, false));
    EXPECT_EQ(purchase.spentB, 400);
    purchase.onDone();
    EXPECT_EQ(world.nextMode, GAMEMODE_DEPLOYMENT);
    EXPECT_EQ(world.statusLine, "PLACE UNITS AND BUILD OBSTACLES, THEN CLICK START");
    EXPECT_FALSE(purchase.doneButton->isVisible());
    // Each share is spent over budget: side A spent 500 + 300 = 800 of 1000, and side B 400 of
    // 800.
    EXPECT_FLOAT_EQ(world.forceShareA, 0.8f);
    EXPECT_FLOAT_EQ(world.forceShareB, 0.5f);
    ASSERT_TRUE(world.rosterA[0]);
    EXPECT_EQ(world.rosterA[0]->templateId, platoon);
    // The roster formation has the template's 4 unit slots, the fixture's default size.
    EXPECT_EQ(world.rosterA[0]->unitSlotCount(), 4);
    EXPECT_FALSE(world.rosterA[1]);
    ASSERT_TRUE(world.rosterB[0]);
    EXPECT_EQ(world.rosterB[0]->groupType, GROUPTYPE_INF_MECH);
    EXPECT_EQ(world.airRosterA[0], flight);
    // Side B bought no flight, so its first air roster slot stays 0.
    EXPECT_EQ(world.airRosterB[0], 0);
}

TEST_F(Purchase, TheComputerBuysSideBWithinItsBudgetsOrLeavesItToThePlayer)
{
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 100));
    fieldFormation(2, makeFormationTemplate(GROUPTYPE_TANK, 300));
    fieldFormation(2, makeFormationTemplate(GROUPTYPE_RECON_MECH, 120));
    fieldFlight(2, makeFlightTemplate(250));
    period(2).artyTubeNum = 3;
    period(2).artyCostPerTube = 40;

    // 100 points buy no formation, no flight and no artillery.
    open(1000, 100, SELECTION_AUTO);
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    // The computer buys nothing, so side B is left to the player: still on side B, no mode change,
    // and Done still shown.
    EXPECT_EQ(purchase.side, PURCHASE_SIDE_B);
    EXPECT_EQ(world.nextMode, 0);
    EXPECT_TRUE(purchase.doneButton->isVisible());

    open(1000, 2000, SELECTION_AUTO);
    // Shares in category order recon, infantry, mech, armor, support, air: of 2000, recon gets
    // 400, armor 1000 and air 200. splitBudget recomputes the category budgets from these shares.
    world.menuDifficulty->sharesB = {0.2f, 1.0f, 1.0f, 0.5f, 1.0f, 0.1f};
    purchase.splitBudget();
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    EXPECT_EQ(world.nextMode, GAMEMODE_DEPLOYMENT);
    EXPECT_LE(purchase.spentB, 2000);
    EXPECT_LE(purchase.categorySpentB[FORCE_CATEGORY_RECON], 400);
    EXPECT_LE(purchase.categorySpentB[FORCE_CATEGORY_ARMOR], 1000);
    EXPECT_EQ(purchase.categorySpentB[FORCE_CATEGORY_AIR], 0);  // 200 buys no flight
    EXPECT_GT(purchase.categorySpentB[FORCE_CATEGORY_ARMOR], 0);
    // Army 2 fields only recon and armor formations, so those two categories and the artillery
    // make up the whole spend.
    EXPECT_EQ(purchase.spentB, purchase.categorySpentB[FORCE_CATEGORY_RECON] +
                                   purchase.categorySpentB[FORCE_CATEGORY_ARMOR] + purchase.artySpentB);
    // Tubes cost 40 each, so the free tubes are the artillery spend divided by 40.
    EXPECT_EQ(world.freeTubesB, purchase.artySpentB / 40);
    // The artillery budget is half of 2000.
    EXPECT_LE(purchase.artySpentB, 1000);
    ASSERT_TRUE(world.rosterB[0]);
}

TEST_F(Purchase, ADynamicSideAsBudgetIsWhatItSpentAndSideBsFollowsFromIt)
{
    // A dynamic side A's budget becomes what it spent: 1200. Side B gets 1200 plus the modifier of
    // 50 %, which is 1800, and with every share at 1.0 its armor budget is all of it. Artillery
    // gets half, 900.
    world.forceTypeA = FORCETYPE_DYNAMIC;
    world.menuDifficulty->aiForceModifier = 50;
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 1200));
    open(50000, 50000);
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    EXPECT_EQ(purchase.budgetA, 1200);
    EXPECT_EQ(purchase.budgetB, 1800);  // meeting engagement: the same power, +50 %
    EXPECT_EQ(purchase.categoryBudgetB[FORCE_CATEGORY_ARMOR], 1800);
    EXPECT_EQ(purchase.artyBudgetB, 900);

    // Too little spent: side B gets the least budget.
    open(50000, 50000);
    // The modifier is changed after open and before Done, yet it still takes effect. 1200 less 50
    // % would be 600, and 1000 is given instead.
    world.menuDifficulty->aiForceModifier = -50;
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    EXPECT_EQ(purchase.budgetB, 1000);
}

TEST_F(Purchase, TheBudgetSplitGivesFortificationsToTheFortifiedDefenderAndAirByAirSuperiority)
{
    // A fortification budget, a tenth of the side's budget, goes to side A when it defends a
    // fortified position (1000 of 10000) and to side B when side A advances on one (800 of 8000).
    // A meeting engagement or a dug-in defence gives none.
    const struct {
        int mission;
        int defence;
        int fortA;
        int fortB;
        bool buttonsA;
        bool buttonsB;
    } missions[] = {
        {MISSION_DEFEND, DEFENCE_FORTIFIED, 1000, 0, true, false},
        {MISSION_ADVANCE, DEFENCE_FORTIFIED, 0, 800, false, true},
        {MISSION_MEETING, DEFENCE_NONE, 0, 0, false, false},
        {MISSION_DEFEND, DEFENCE_DUG_IN, 0, 0, false, false},
    };
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 100));
    for (const auto& m : missions) {
        world.mission = m.mission;
        world.defence = m.defence;
        open(10000, 8000);
        EXPECT_EQ(purchase.fortBudgetA, m.fortA) << m.mission;
        EXPECT_EQ(purchase.fortBudgetB, m.fortB) << m.mission;
        // Artillery gets half of each budget in every mission.
        EXPECT_EQ(purchase.artyBudgetA, 5000);
        EXPECT_EQ(purchase.artyBudgetB, 4000);
        // The fortification row's buttons show only for a side with a fortification budget: first
        // for side A, then after Done for side B.
        EXPECT_EQ(purchase.fortificationButtons[FORT_ROW_WIRE * 2 + 1]->isVisible(), m.buttonsA) << m.mission;
        ASSERT_TRUE(purchase.takeEntry(0, false));
        purchase.onDone();
        EXPECT_EQ(purchase.fortificationButtons[FORT_ROW_WIRE * 2 + 1]->isVisible(), m.buttonsB) << m.mission;
        EXPECT_TRUE(purchase.artilleryButtons[ARTY_ROW_GUNS * 2 + 1]->isVisible());
    }

    const struct {
        int superiority;
        int airA;
        int airB;
    } air[] = {{AIRSUP_SIDE_A, 10000, 0}, {AIRSUP_BALANCED, 10000, 8000}, {AIRSUP_SIDE_B, 0, 8000}, {AIRSUP_NONE, 0, 0}};
    // Side A's air share is 1.0 and its mech share 0.7, so its mech budget is 7000 of 10000 in
    // every case.
    world.menuDifficulty->sharesA = {0.05f, 0.1f, 0.7f, 0.7f, 0.15f, 1.0f};
    for (const auto& a : air) {
        world.battleGenerator->airSuperiority = a.superiority;
        open(10000, 8000);
        // The air budget is the side's full air share if it holds or shares air superiority, and 0
        // otherwise. Side B's shares are still 1.0, hence 8000.
        EXPECT_EQ(purchase.categoryBudgetA[FORCE_CATEGORY_AIR], a.airA) << a.superiority;
        EXPECT_EQ(purchase.categoryBudgetB[FORCE_CATEGORY_AIR], a.airB) << a.superiority;
        EXPECT_EQ(purchase.categoryBudgetA[FORCE_CATEGORY_MECH], 7000);
    }
}

TEST_F(Purchase, MainMenuCommitsNothing)
{
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 100));
    open();
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onMainMenu();
    EXPECT_EQ(world.nextScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(world.nextMode, 0);
    EXPECT_FALSE(world.rosterA[0]);
    EXPECT_FALSE(purchase.mainMenuButton->isVisible());
    EXPECT_TRUE(world.generateScenarioButton->isVisible());
}

// ---- Fortifications and artillery ----

class SupportPurchase : public PurchaseFixture {
protected:
    // Side A defends a fortified position, so side A has the fortification budget.
    SupportPurchase()
    {
        world.mission = MISSION_DEFEND;
        world.defence = DEFENCE_FORTIFIED;
    }
};

TEST_F(SupportPurchase, ObstaclesAndPillboxesAreBoughtFromTheFortificationBudget)
{
    open(100);  // a fortification budget of 10
    // Plain functions rather than member-function pointers: GCC's vptr check takes the
    // function's address for the object in a call through a member-function pointer.
    using Operation = void (*)(MenuPurchase&);
    const Operation addMines = [](MenuPurchase& p) { p.addMinefield(); };
    const Operation removeMines = [](MenuPurchase& p) { p.removeMinefield(); };
    const Operation addWire = [](MenuPurchase& p) { p.addWire(); };
    const Operation removeWire = [](MenuPurchase& p) { p.removeWire(); };
    const Operation addAntitank = [](MenuPurchase& p) { p.addAntitankObstacle(); };
    // Fortification spend after each step, from a budget of 10. Mines cost 3 (3, 6, 9; a fourth
    // would make 12) and wire 1 (10; then 11 is refused). Removing mines refunds 3 (7), an
    // antitank obstacle costs 2 (9), and removing wire when none is left changes nothing.
    const struct {
        Operation operation;
        int fortSpent;
    } steps[] = {
        {addMines, 3},    {addMines, 6},   {addMines, 9},   {addMines, 9},      {addWire, 10},
        {addWire, 10},    {removeMines, 7}, {addAntitank, 9}, {removeWire, 8},   {removeWire, 8},
    };
    for (const auto& step : steps) {
        step.operation(purchase);
        EXPECT_EQ(purchase.fortSpentA, step.fortSpent);
        // Nothing else is bought, so the side's spend equals its fortification spend.
        EXPECT_EQ(purchase.spentA, step.fortSpent);
    }
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_MINES - 1], 2);
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_AT - 1], 1);
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_WIRE - 1], 0);

    // A pillbox: the army's pillbox type at its cost, within the unit limit.
    const int pillboxType = world.formationTemplates[static_cast<std::size_t>(makeFormationTemplate(GROUPTYPE_TANK, 1))]
                                ->unitTypes[0];
    // A budget of 100000 gives a fortification budget of 10000, room for many pillboxes.
    open(100000);
    purchase.addPillbox();
    EXPECT_EQ(world.pillboxCountA, 0);  // the army names no pillbox type
    period(1).MGPillboxUnitID = pillboxType;
    const int cost = world.unitTypes[static_cast<std::size_t>(pillboxType)]->cost;
    purchase.addPillbox();
    purchase.addPillbox();
    EXPECT_EQ(world.pillboxCountA, 2);
    EXPECT_EQ(purchase.fortSpentA, 2 * cost);
    // Pillboxes count toward the side's units.
    EXPECT_EQ(purchase.unitCount(), 2);
    purchase.removePillbox();
    EXPECT_EQ(purchase.fortSpentA, cost);
    world.fortificationCountA = 324;  // the listed scenario's bunkers fill the rest
    purchase.addPillbox();
    // 324 bunkers plus one pillbox reach the 325 limit, so the next pillbox is refused.
    EXPECT_EQ(world.pillboxCountA, 1);
}

TEST_F(SupportPurchase, ArtilleryPackagesBringTubesAndTheirRounds)
{
    ArmyPeriod& arty = period(1);
    // A package is 4 tubes at 50 each, 200 points. Its 4 x 30 = 120 rounds split 60/25/10/5 into
    // 72 HE, 30 DPICM, 12 smoke and 6 illumination, with 2 added to slot 14 per package.
    arty.artyTubeNum = 4;
    arty.artyCostPerTube = 50;
    arty.artyAmmoPerTube = 30;
    arty.artyHEPercent = 60;
    arty.artyDPICMPercent = 25;
    arty.artySmokePercent = 10;
    arty.artyIlluminationPercent = 5;
    arty.artyTRPNum = 2;
    open(10000);
    purchase.removeArtillery();  // fewer tubes than a package: nothing
    EXPECT_EQ(world.freeTubesA, 0);
    purchase.addArtillery();
    EXPECT_EQ(purchase.artySpentA, 200);
    EXPECT_EQ(purchase.spentA, 200);
    EXPECT_EQ(world.freeTubesA, 4);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], 72);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_DPICM], 30);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_SMOKE], 12);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_ILLUMINATION], 6);
    EXPECT_EQ(world.artilleryAmmoA[14], 2);
    // A second package doubles the rounds and slot 14.
    purchase.addArtillery();
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], 144);
    EXPECT_EQ(world.artilleryAmmoA[14], 4);
    // Removing a package takes 4 tubes back from 8, and its rounds and 200 points with them.
    purchase.removeArtillery();
    EXPECT_EQ(world.freeTubesA, 4);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], 72);
    EXPECT_EQ(purchase.artySpentA, 200);
    world.freeTubesA = 3;  // fewer than a package
    purchase.removeArtillery();
    EXPECT_EQ(world.freeTubesA, 3);
    EXPECT_EQ(purchase.artySpentA, 200);

    // The artillery budget is half the budget.
    world.freeTubesA = 0;
    // Half of 399 falls short of the 200 package; half of 400 is exactly 200 and fits.
    open(399);
    purchase.addArtillery();
    EXPECT_EQ(world.freeTubesA, 0);
    open(400);
    purchase.addArtillery();
    EXPECT_EQ(world.freeTubesA, 4);
}

TEST_F(SupportPurchase, ScatterableMinesNeedAnArmyThatFiresThem)
{
    open(10000);
    // With artyHasMines off, the buy is refused.
    purchase.addScatterableMines();
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 0);
    period(1).artyHasMines = true;
    purchase.addScatterableMines();
    purchase.addScatterableMines();
    // Each buy adds 40 mine rounds, 1 to slot 15 and 240 points.
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 80);
    EXPECT_EQ(world.artilleryAmmoA[15], 2);
    EXPECT_EQ(purchase.artySpentA, 480);
    purchase.removeScatterableMines();
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 40);
    EXPECT_EQ(world.artilleryAmmoA[15], 1);
    // Removing one refunds its 240, leaving 240 spent.
    EXPECT_EQ(purchase.spentA, 240);
    period(1).artyHasMines = false;
    // Removal is refused too once the army no longer fires them.
    purchase.removeScatterableMines();
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 40);
}

TEST_F(SupportPurchase, SideBBuysIntoItsOwnStocks)
{
    // With side A advancing on a fortified position, side B has the fortification budget: 100 of
    // 1000.
    world.mission = MISSION_ADVANCE;
    period(2).artyTubeNum = 2;
    period(2).artyCostPerTube = 10;
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 100));
    open(1000, 1000);
    ASSERT_TRUE(purchase.takeEntry(0, false));
    purchase.onDone();
    purchase.addWire();
    purchase.addArtillery();
    EXPECT_EQ(world.obstacleStockB[OBSTACLE_WIRE - 1], 1);
    EXPECT_EQ(world.obstacleStockA[OBSTACLE_WIRE - 1], 0);
    EXPECT_EQ(world.freeTubesB, 2);
    EXPECT_EQ(world.freeTubesA, 0);
    // One wire at 1 plus 2 tubes at 10 make 21.
    EXPECT_EQ(purchase.spentB, 21);
    EXPECT_EQ(purchase.fortSpentB, 1);
}

// A held button acts in its first frame, then each time its timer, growing by twice the
// frame time, reaches the row's threshold: 0.1 s for obstacles, 0.3 s for the others,
// with frames of 1/64 s.
TEST_F(SupportPurchase, HeldButtonsRepeat)
{
    // At 1/64 s a frame adds 2/64 = 0.03125 s to the timer: 4 frames reach 0.125 >= 0.1, and 10
    // frames reach 0.3125 >= 0.3.
    constexpr float kFrame = 1.0f / 64.0f;
    period(1).artyTubeNum = 1;
    period(1).artyCostPerTube = 1;
    open(100000);
    const struct {
        platform::PushButton* button;
        int frames;
        int bought;
    } cases[] = {
        {purchase.fortificationButtons[FORT_ROW_WIRE * 2 + 1], 41, 11},  // every 4th frame
        {purchase.artilleryButtons[ARTY_ROW_GUNS * 2 + 1], 41, 5},       // every 10th frame
    };
    for (const auto& c : cases) {
        // Stocks are cleared per case so the sum counts only this button's buys.
        world.obstacleStockA.fill(0);
        world.freeTubesA = 0;
        c.button->setPushed(true);
        for (int frame = 0; frame < c.frames; ++frame)
            purchase.update(kFrame);
        c.button->setPushed(false);
        // One frame with the button up leaves the repeat timer at 0.5.
        purchase.update(kFrame);
        EXPECT_EQ(world.obstacleStockA[OBSTACLE_WIRE - 1] + world.freeTubesA, c.bought) << c.button->getText();
        EXPECT_FLOAT_EQ(purchase.repeatTimer, 0.5f);
    }
}

// A period of 3 tubes, 10 rounds per tube at 50 % HE and 2 reference points per package. HE is 5
// per free tube (2 -> 10, 7 -> 35), and slot 14 gets 2 per whole package (2 tubes -> 0, 3 -> 2, 7
// -> 4).
TEST(ArtilleryStock, TheReferencePointsFollowWholePackages)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    auto army = std::make_unique<Army>("Gunners");
    ArmyPeriod& period = army->periods[0];
    // Reset to a default period so only the fields set below matter.
    period = {};
    period.fromYear = 1900;
    period.toYear = 2100;
    period.fromMonth = 1;
    period.toMonth = 12;
    period.artyTubeNum = 3;
    period.artyTRPNum = 2;
    period.artyAmmoPerTube = 10;
    period.artyHEPercent = 50;
    world.armies[1] = std::move(army);
    world.armyA = 1;
    world.year = 1990;
    world.month = 6;
    // Every slot starts at 7, so slots the update does not set keep a visible 7.
    world.artilleryAmmoA.fill(7);
    const struct {
        int tubes;
        int he;
        int trps;
    } cases[] = {{0, 0, 0}, {2, 10, 0}, {3, 15, 2}, {7, 35, 4}};
    for (const auto& c : cases) {
        world.freeTubesA = c.tubes;
        world.updateArtilleryAmmo(true);
        EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], c.he) << c.tubes;
        EXPECT_EQ(world.artilleryAmmoA[14], c.trps) << c.tubes;
        // Mines, chemical rounds and the mine points stay.
        EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 7);
        EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_CHEMICAL], 7);
        EXPECT_EQ(world.artilleryAmmoA[15], 7);
    }
    // With a package size of 0 there are no whole packages, and slot 14 is 0.
    world.armies[1]->periods[0].artyTubeNum = 0;
    world.freeTubesA = 6;
    world.updateArtilleryAmmo(true);
    EXPECT_EQ(world.artilleryAmmoA[14], 0);
}

}  // namespace
