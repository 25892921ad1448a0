// The purchase screen's test fixture: two armies made by the test, their templates and force entries, and a scenario to buy for.
#pragma once

#include "database/army.h"
#include "menus/battle_generator.h"
#include "menus/force_purchase.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

// The purchase screen of a 1024 x 768 window whose two armies the test makes: army 1
// (side A) and army 2 (side B) with one period 1980/1 .. 1999/12 of morale and training
// 75, so that an entry's value is its template's cost, no artillery, no pillbox and no
// force entries. The scenario: January 1987, a meeting engagement without defences,
// balanced air superiority, every share of both sides 1.0.
class PurchaseFixture : public testing::Test {
protected:
    PurchaseFixture();

    // A formation template of the group type and cost with `units` members of one sample
    // unit type (each with a radio); its id.
    int makeFormationTemplate(int groupType, int cost, int units = 4);
    // A flight template of the cost with `aircraft` members of one sample aircraft type.
    int makeFlightTemplate(int cost, int aircraft = 2);
    // Entries of the army's force lists for the span of dates.
    void fieldFormation(int army, int templateId, int fromYear = 1980, int fromMonth = 1, int toYear = 1999,
                        int toMonth = 12);
    void fieldFlight(int army, int templateId);
    ArmyPeriod& period(int army);
    // Opens the purchase with the two budgets; side B bought by hand unless told.
    void open(int budgetA = 10000, int budgetB = 10000, int selectionB = SELECTION_MANUAL);

    HeadlessWorld headless{1024, 768};
    World& world;
    MenuPurchase& purchase;
};
