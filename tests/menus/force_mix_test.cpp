// Tests of the force mix screen: each side's shares and their steps, held arrows, budgets, Done, stored settings and Main Menu.
#include "menus/force_mix.h"

#include "database/database_words.h"
#include "menus/purchase_fixture.h"
#include "platform/push_button.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr ForceShares kArmorShares{0.05f, 0.1f, 0.4f, 1.0f, 0.15f, 0.3f};
constexpr ForceShares kInfantryShares{0.05f, 0.8f, 0.3f, 0.4f, 0.15f, 0.3f};

// The force mix opened by the map choice, in the purchase fixture's scenario (both armies
// without combat power modifiers, a meeting engagement) with side A's combat power 3000.
class ForceMix : public PurchaseFixture {
protected:
    ForceMix() : mix(*world.menuDifficulty)
    {
        world.battleGenerator->combatPowerA = 3000;
        world.forceTypeA = FORCETYPE_ARMOR;
        world.forceTypeB = FORCETYPE_INFANTRY;
        mix.open();
    }

    MenuDifficulty& mix;
};

TEST(SharePercent, SharesShowRoundedWholePercent)
{
    const struct {
        float share;
        int percent;
    } cases[] = {{0.7f, 70}, {0.95f, 95}, {1.0f, 100}, {0.05f, 5}, {0.15f, 15}, {0.0f, 0}, {2.0f, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(sharePercent(c.share), c.percent) << c.share;
}

TEST_F(ForceMix, EachSideStartsFromItsForceTypesDefaults)
{
    EXPECT_EQ(mix.sharesA, kArmorShares);
    EXPECT_EQ(mix.sharesB, kInfantryShares);
    EXPECT_EQ(mix.storedSettings[0], kArmorShares);  // no file: side A's defaults
    EXPECT_EQ(mix.storedSettings[2], kArmorShares);
    EXPECT_EQ(sharePercent(mix.total(true)), 200);
    // The rows shown add up to the total shown, also with shares a float holds only nearly.
    mix.sharesA = {0.05f, 0.1f, 0.7f, 0.7f, 0.15f, 0.3f};
    int rows = 0;
    for (const float share : mix.sharesA)
        rows += sharePercent(share);
    EXPECT_EQ(rows, sharePercent(mix.total(true)));
    EXPECT_EQ(rows, 200);
    EXPECT_TRUE(mix.doneButton->isVisible());
    EXPECT_TRUE(mix.settingButtonsB[7]->isVisible());

    mix.stepModifier(1);
    mix.sharesA.fill(0.0f);
    mix.open();
    EXPECT_EQ(mix.aiForceModifier, 0);
    EXPECT_EQ(mix.sharesA, kArmorShares);
}

TEST_F(ForceMix, SharesStepByFivePercentWithin0And100)
{
    mix.stepShare(true, FORCE_CATEGORY_ARMOR, -1);
    EXPECT_EQ(sharePercent(mix.sharesA[FORCE_CATEGORY_ARMOR]), 95);
    for (int i = 0; i < 25; ++i)
        mix.stepShare(true, FORCE_CATEGORY_ARMOR, -1);
    EXPECT_EQ(mix.sharesA[FORCE_CATEGORY_ARMOR], 0.0f);
    mix.sharesB[FORCE_CATEGORY_AIR] = 0.0f;
    for (int step = 1; step <= 22; ++step) {
        mix.stepShare(false, FORCE_CATEGORY_AIR, 1);
        EXPECT_EQ(sharePercent(mix.sharesB[FORCE_CATEGORY_AIR]), std::min(step, 20) * 5) << step;
    }
}

// The arrows are polled each frame: a press acts at once, a held arrow every 0.15 s.
TEST_F(ForceMix, HeldArrowsRepeatAndTheModifierStopsAtItsLimits)
{
    constexpr float kFrame = 1.0f / 64.0f;
    mix.modifierUpButton->setPushed(true);
    for (int frame = 0; frame < 400; ++frame)
        mix.update(kFrame);
    mix.modifierUpButton->setPushed(false);
    EXPECT_EQ(mix.aiForceModifier, 200);
    mix.update(kFrame);
    EXPECT_FLOAT_EQ(mix.repeatTimer, 0.3f);

    mix.modifierDownButton->setPushed(true);
    for (int frame = 0; frame < 11; ++frame)
        mix.update(kFrame);  // at once, then every tenth frame
    EXPECT_EQ(mix.aiForceModifier, 190);
    for (int frame = 0; frame < 1000; ++frame)
        mix.update(kFrame);
    mix.modifierDownButton->setPushed(false);
    mix.update(kFrame);
    EXPECT_EQ(mix.aiForceModifier, -50);

    // Side B's Infantry ">" is the 16th share arrow.
    mix.shareButtons[15]->setPushed(true);
    mix.update(kFrame);
    mix.shareButtons[15]->setPushed(false);
    mix.update(kFrame);
    EXPECT_EQ(sharePercent(mix.sharesB[FORCE_CATEGORY_INFANTRY]), 85);
}

TEST_F(ForceMix, ADynamicSideAIsLockedAndBothBudgetsAreTheMost)
{
    world.forceTypeA = FORCETYPE_DYNAMIC;
    mix.open();
    EXPECT_EQ(mix.sharesA, (ForceShares{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    mix.stepShare(true, FORCE_CATEGORY_RECON, -1);
    mix.loadDefault(true);
    mix.sharesA[FORCE_CATEGORY_MECH] = 0.5f;
    mix.setMax(true);
    EXPECT_FLOAT_EQ(mix.sharesA[FORCE_CATEGORY_RECON], 1.0f);
    EXPECT_FLOAT_EQ(mix.sharesA[FORCE_CATEGORY_MECH], 0.5f);
    mix.loadSetting(true, 1);  // loading works also for a locked side
    EXPECT_EQ(mix.sharesA, mix.storedSettings[1]);
    mix.stepModifier(1);
    EXPECT_EQ(mix.aiForceModifier, 5);
    EXPECT_EQ(mix.budgetA(), 50000);
    EXPECT_EQ(mix.budgetB(), 50000);
}

TEST_F(ForceMix, TheOpponentsBudgetFollowsTheModifierWithin1000And50000)
{
    const struct {
        int combatPower;
        int modifier;
        int budget;
        bool clamped;
    } cases[] = {{3000, 0, 3000, false},  {3000, 50, 4500, false}, {1500, -50, 1000, true},
                 {2000, -50, 1000, false}, {30000, 200, 50000, true}};
    for (const auto& c : cases) {
        world.battleGenerator->combatPowerA = c.combatPower;
        mix.aiForceModifier = c.modifier;
        bool clamped = false;
        EXPECT_EQ(mix.opponentBudget(&clamped), c.budget) << c.combatPower << " " << c.modifier;
        EXPECT_EQ(clamped, c.clamped) << c.combatPower << " " << c.modifier;
        EXPECT_EQ(mix.budgetA(), c.combatPower);
        EXPECT_EQ(mix.budgetB(), c.budget);
    }
}

TEST_F(ForceMix, DoneNeeds97PercentOnEachSideAndOpensThePurchase)
{
    const float enough = 0.97f;
    mix.sharesA = {enough, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    mix.sharesB = {std::nextafter(enough, 0.0f), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    mix.onDone();
    EXPECT_EQ(world.nextScreen, 0);
    EXPECT_TRUE(mix.doneButton->isVisible());

    mix.sharesB = mix.sharesA;
    mix.aiForceModifier = 50;
    mix.onDone();
    EXPECT_EQ(world.nextScreen, SCREEN_PURCHASE);
    EXPECT_FALSE(mix.doneButton->isVisible());
    EXPECT_FALSE(mix.shareButtons[0]->isVisible());
    EXPECT_EQ(purchase.side, PURCHASE_SIDE_A);
    EXPECT_EQ(purchase.budgetA, 3000);
    EXPECT_EQ(purchase.budgetB, 4500);
    EXPECT_EQ(purchase.categoryBudgetA[FORCE_CATEGORY_RECON], 2910);
    EXPECT_EQ(purchase.categoryBudgetA[FORCE_CATEGORY_ARMOR], 0);
    EXPECT_TRUE(purchase.doneButton->isVisible());
}

TEST_F(ForceMix, AnAutomaticSideAIsBoughtAtOnce)
{
    fieldFormation(1, makeFormationTemplate(GROUPTYPE_TANK, 700));
    fieldFormation(2, makeFormationTemplate(GROUPTYPE_TANK, 700));
    world.battleGenerator->selectionA = SELECTION_AUTO;
    world.battleGenerator->selectionB = SELECTION_MANUAL;
    mix.onDone();
    EXPECT_EQ(purchase.side, PURCHASE_SIDE_B);
    EXPECT_EQ(purchase.committedFormationsA.size(), 4u);  // 4 x 700 within the armour share of 3000
    EXPECT_EQ(purchase.spentA, 2800);
}

TEST_F(ForceMix, SettingsAreSavedFromOneSideAndLoadedIntoTheOther)
{
    mix.sharesB = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    mix.saveSetting(false, 1);
    EXPECT_TRUE(mix.notice.empty());
    mix.loadSetting(true, 1);
    EXPECT_EQ(mix.sharesA, mix.sharesB);
    mix.loadDefault(false);
    EXPECT_EQ(mix.sharesB, kInfantryShares);
    mix.setMax(false);
    EXPECT_EQ(mix.sharesB, (ForceShares{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));

    // The file holds side B's shares as Setting 2 (the second of each three); the next
    // opening reads them.
    const StoredForceSettings stored = readPercentagesFile("data/cfg/percentages.cfg", kArmorShares);
    EXPECT_EQ(stored[0], kArmorShares);
    EXPECT_EQ(stored[1], (ForceShares{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
    mix.open();
    EXPECT_EQ(mix.storedSettings, stored);

    // A file that cannot be written: the setting is kept for this run, the screen says so.
    std::filesystem::remove("data/cfg/percentages.cfg");
    std::filesystem::create_directory("data/cfg/percentages.cfg");
    mix.sharesA = kInfantryShares;
    mix.saveSetting(true, 2);
    EXPECT_EQ(mix.storedSettings[2], kInfantryShares);
    EXPECT_FALSE(mix.notice.empty());
    mix.open();
    EXPECT_TRUE(mix.notice.empty());
}

TEST_F(ForceMix, MainMenuLeavesTheScreen)
{
    mix.onMainMenu();
    EXPECT_EQ(world.nextScreen, SCREEN_MAIN_MENU);
    EXPECT_FALSE(mix.mainMenuButton->isVisible());
    EXPECT_FALSE(mix.settingButtonsA[0]->isVisible());
    EXPECT_TRUE(world.exitProgramButton->isVisible());
}

}  // namespace
