// The force mix screen: each side's shares of its combat power by force category, and the purchase budgets.
#include "menus/force_mix.h"

#include "menus/auto_selection.h"
#include "menus/battle_generator.h"
#include "menus/force_purchase.h"
#include "menus/menu_drawing.h"
#include "platform/paths.h"
#include "platform/push_button.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr platform::Colorf kWhite = menuColour(255, 255, 255, 255);
constexpr platform::Colorf kRed = menuColour(255, 0, 0, 255);
constexpr platform::Colorf kBoxGrey = menuColour(175, 175, 175, 175);

// Shares step by 5 %, and a side's total counts as enough from 97 %, so a total that shows 100 %
// passes even when its float sum falls a little short of 1. Held arrows repeat every 0.3 s, and
// the AI modifier steps by 5 points between -50 and +200.
constexpr float kShareStep = 0.05f;
constexpr float kEnoughTotal = 0.97f;
constexpr float kRepeatThreshold = 0.3f;
constexpr int kModifierStep = 5;
constexpr int kModifierMin = -50;
constexpr int kModifierMax = 200;
// Side A's dynamic force type fixes both budgets at 50000. Otherwise the opponent's budget is kept
// at no less than 1000.
constexpr int kLockedBudget = 50000;
constexpr int kBudgetMin = 1000;

constexpr std::array<const char*, FORCE_CATEGORY_COUNT> kCategoryNames{"Recon",   "Infantry", "Mech",
                                                                        "Armor",   "Support",  "Air"};
// A side's eight setting buttons, top to bottom: 0..2 load the stored settings, 3 loads the force
// type's defaults, 4 sets every share to 100 %, and 5..7 save into stored settings 0..2.
// kSettingRows gives their offsets from the window's middle.
constexpr std::array<const char*, 8> kSettingCaptions{"Setting 1", "Setting 2", "Setting 3", "Default",
                                                      "Max",       "Setting 1", "Setting 2", "Setting 3"};
constexpr std::array<int, 8> kSettingRows{-200, -170, -140, -110, -80, -20, 10, 40};

}  // namespace

// Whole percent, rounded: the shares step by 5 %, which a float holds only nearly (0.7 is
// 0.69999...), so that each row shows its step and the rows add up to the total.
int sharePercent(float share) { return static_cast<int>(std::lround(static_cast<double>(share) * 100.0)); }

int opponentBudgetFor(const World& world, int combatPower, int modifier, bool* clamped)
{
    // The modifier is a percentage on top of side B's combat power, so 3000 with a modifier of -50
    // gives 1500. The cast truncates, and the result is then clamped to kBudgetMin..kBudgetMax.
    // When clamped is given, it reports whether the clamp changed the value: 800 becomes 1000 and
    // reports true.
    const double power = world.battleGenerator->opponentCombatPower(combatPower) * (modifier / 100.0 + 1.0);
    const int budget = static_cast<int>(power);
    const int kept = std::clamp(budget, kBudgetMin, kBudgetMax);
    if (clamped)
        *clamped = kept != budget;
    return kept;
}

MenuDifficulty::MenuDifficulty(World& owner) : world(&owner), gui(owner.gui.get())
{
    // One row of default shares per force type 0..3, chosen by defaultsOf; the last row sets every
    // category to 100 %.
    defaultShares = {{
        {0.05f, 0.1f, 0.4f, 1.0f, 0.15f, 0.3f},
        {0.05f, 0.1f, 0.7f, 0.7f, 0.15f, 0.3f},
        {0.05f, 0.8f, 0.3f, 0.4f, 0.15f, 0.3f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    }};
    // Positions are taken from the window's middle and must be set before buildButtons, which
    // places the buttons at them. The screen then starts hidden.
    const int w = owner.windowWidth / 2;
    const int h = owner.windowHeight / 2;
    mainMenuPos = {w - 135, h + 200};
    donePos = {w + 15, h + 200};
    modifierPos = {w + 105, h + 100};
    for (int k = 0; k < FORCE_CATEGORY_COUNT; ++k) {
        rowPosA[static_cast<std::size_t>(k)] = {w - 360, h - 200 + 40 * k};
        rowPosB[static_cast<std::size_t>(k)] = {w + 35, h - 200 + 40 * k};
    }
    for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
        settingPosA[i] = {w - 160, h + kSettingRows[i]};
        settingPosB[i] = {w + 235, h + kSettingRows[i]};
    }
    buildButtons();
    hide();
}

// In the order of the fields: the two big buttons, the modifier's arrows, the share
// arrows, the setting buttons of side A and of side B.
void MenuDifficulty::buildButtons()
{
    World& owner = *world;
    const auto bigButton = [&owner](platform::Point at, const char* caption, std::function<void()> handler) {
        platform::PushButton* made = createPushButton(owner, {at.x, at.y, at.x + 120, at.y + 30}, caption);
        setCssClass(*made, "button7");
        made->setClickHandler(std::move(handler));
        return made;
    };
    // An arrow pair shares one point, with "<" at its top and ">" 15 pixels below. The arrows get
    // no click handler; update polls them every frame.
    const auto arrow = [&owner](platform::Point at, bool up) {
        const int top = up ? at.y + 15 : at.y;
        platform::PushButton* made = createPushButton(owner, {at.x, top, at.x + 25, top + 15}, up ? ">" : "<");
        setCssClass(*made, "button8");
        return made;
    };
    mainMenuButton = bigButton(mainMenuPos, "Main Menu", [this] { onMainMenu(); });
    doneButton = bigButton(donePos, "Done", [this] { onDone(); });
    modifierDownButton = arrow(modifierPos, false);
    modifierUpButton = arrow(modifierPos, true);
    for (int side = 0; side < 2; ++side) {
        const auto& rows = side == 0 ? rowPosA : rowPosB;
        for (int k = 0; k < FORCE_CATEGORY_COUNT; ++k) {
            // Each side's share arrows follow in category order, "<" at even and ">" at odd
            // indices, so side B's Armor row holds 18 and 19. update decodes a pressed index by
            // this layout.
            const std::size_t first = static_cast<std::size_t>((side * FORCE_CATEGORY_COUNT + k) * 2);
            shareButtons[first] = arrow(rows[static_cast<std::size_t>(k)], false);
            shareButtons[first + 1] = arrow(rows[static_cast<std::size_t>(k)], true);
        }
    }
    for (int side = 0; side < 2; ++side) {
        const bool sideA = side == 0;
        auto& buttons = sideA ? settingButtonsA : settingButtonsB;
        const auto& positions = sideA ? settingPosA : settingPosB;
        for (int i = 0; i < 8; ++i) {
            std::function<void()> action;
            if (i < 3)
                action = [this, sideA, i] { loadSetting(sideA, i); };
            else if (i == 3)
                action = [this, sideA] { loadDefault(sideA); };
            else if (i == 4)
                action = [this, sideA] { setMax(sideA); };
            else
                action = [this, sideA, i] { saveSetting(sideA, i - 5); };
            buttons[static_cast<std::size_t>(i)] =
                bigButton(positions[static_cast<std::size_t>(i)], kSettingCaptions[static_cast<std::size_t>(i)],
                          std::move(action));
        }
    }
}

const ForceShares& MenuDifficulty::defaultsOf(bool sideA) const
{
    const int forceType = sideA ? world->forceTypeA : world->forceTypeB;
    // Every force type picks a row: one outside 0..3 is clamped, so 7 uses the last row.
    return defaultShares[static_cast<std::size_t>(std::clamp(forceType, 0, 3))];
}

bool MenuDifficulty::isLocked(bool sideA) const
{
    // A dynamic force type locks the side: its share arrows and its default and max buttons do
    // nothing, and its shares are drawn as "-".
    return (sideA ? world->forceTypeA : world->forceTypeB) == FORCETYPE_DYNAMIC;
}

void MenuDifficulty::open()
{
    // Each visit rereads the stored settings, passing side A's defaults to readPercentagesFile,
    // and resets both sides to their force type's defaults.
    storedSettings = readPercentagesFile(platform::dataPath(".\\data\\cfg\\percentages.cfg"), defaultsOf(true));
    sharesA = defaultsOf(true);
    sharesB = defaultsOf(false);
    for (platform::PushButton* button : {mainMenuButton, doneButton, modifierDownButton, modifierUpButton})
        setShown(button, true);
    for (platform::PushButton* button : shareButtons) {
        setShown(button, true);
        button->takePress();  // a press left over from the last visit is forgotten
    }
    modifierDownButton->takePress();
    modifierUpButton->takePress();
    for (platform::PushButton* button : settingButtonsA)
        setShown(button, true);
    for (platform::PushButton* button : settingButtonsB)
        setShown(button, true);
    // The timer starts at the threshold, so the first press of an arrow acts in its own frame.
    aiForceModifier = 0;
    repeatTimer = kRepeatThreshold;
    notice.clear();
}

void MenuDifficulty::hide()
{
    for (platform::PushButton* button : {mainMenuButton, doneButton, modifierDownButton, modifierUpButton})
        setShown(button, false);
    for (platform::PushButton* button : shareButtons)
        setShown(button, false);
    for (platform::PushButton* button : settingButtonsA)
        setShown(button, false);
    for (platform::PushButton* button : settingButtonsB)
        setShown(button, false);
}

float MenuDifficulty::total(bool sideA) const
{
    float sum = 0.0f;
    // A plain sum; since each share can go up to 1, a total can exceed 100 %.
    for (const float share : sideA ? sharesA : sharesB)
        sum += share;
    return sum;
}

void MenuDifficulty::update(float seconds)
{
    repeatTimer += seconds;
    const auto held = [](platform::PushButton* button) {
        // A click between two frames counts as a press seen in this one.
        return button != nullptr && (button->takePress() | button->isPushed());
    };
    // Only one arrow acts per frame: the modifier's "<", then its ">", then the first held share
    // arrow in index order. Because held() takes the press, arrows after the first held one keep
    // their presses for a later frame.
    int modifierDirection = 0;
    std::size_t share = shareButtons.size();
    if (held(modifierDownButton)) {
        modifierDirection = -1;
    } else if (held(modifierUpButton)) {
        modifierDirection = 1;
    } else {
        for (share = 0; share < shareButtons.size() && !held(shareButtons[share]); ++share) {
        }
    }
    // With no arrow held, the timer goes back to the threshold, so the next press acts at once.
    if (modifierDirection == 0 && share == shareButtons.size()) {
        repeatTimer = kRepeatThreshold;
        return;
    }
    repeatTimer += seconds;
    if (repeatTimer < kRepeatThreshold)
        return;
    // After a step the timer restarts, so a held arrow steps again only once the threshold has
    // built up anew.
    repeatTimer = 0.0f;
    // Index 19 is not below 12, so it belongs to side B; (19 / 2) % 6 = 3 is the Armor row; and it
    // is odd, so it is ">" and steps by +1.
    if (modifierDirection != 0)
        stepModifier(modifierDirection);
    else
        stepShare(share < shareButtons.size() / 2, static_cast<int>(share / 2) % FORCE_CATEGORY_COUNT,
                  share % 2 == 0 ? -1 : 1);
}

void MenuDifficulty::stepShare(bool sideA, int category, int direction)
{
    if (isLocked(sideA))
        return;
    float& share = sharesOf(sideA)[static_cast<std::size_t>(category)];
    // A share stays within 0..1, so at 1.0 a step up leaves it at 1.0.
    share = std::clamp(share + (direction < 0 ? -kShareStep : kShareStep), 0.0f, 1.0f);
}

void MenuDifficulty::stepModifier(int direction)
{
    aiForceModifier = std::clamp(aiForceModifier + direction * kModifierStep, kModifierMin, kModifierMax);
}

void MenuDifficulty::loadSetting(bool sideA, int setting)
{
    // The stored slot replaces all six shares of the side.
    sharesOf(sideA) = storedSettings[static_cast<std::size_t>(setting)];
}

void MenuDifficulty::loadDefault(bool sideA)
{
    if (!isLocked(sideA))
        sharesOf(sideA) = defaultsOf(sideA);
}

void MenuDifficulty::setMax(bool sideA)
{
    if (!isLocked(sideA))
        sharesOf(sideA).fill(1.0f);
}

void MenuDifficulty::saveSetting(bool sideA, int setting)
{
    // The slot changes in memory first, and then the whole set of stored settings is written. A
    // failed write keeps the change in memory and shows the notice until a later save succeeds.
    storedSettings[static_cast<std::size_t>(setting)] = sharesOf(sideA);
    if (writePercentagesFile(platform::dataPath(".\\data\\cfg\\percentages.cfg"), storedSettings))
        notice.clear();
    else
        notice = "The settings could not be saved (data/cfg/percentages.cfg).";
}

int MenuDifficulty::opponentBudget(bool* clamped) const
{
    // Side B's budget is derived from side A's combat power as the generator keeps it.
    return opponentBudgetFor(*world, world->battleGenerator->combatPowerA, aiForceModifier, clamped);
}

int MenuDifficulty::budgetA() const
{
    // Side A's lock decides both budgets: with it, each side gets kLockedBudget; without it, side
    // A gets the generator's combat power unchanged.
    return isLocked(true) ? kLockedBudget : world->battleGenerator->combatPowerA;
}

int MenuDifficulty::budgetB() const
{
    return isLocked(true) ? kLockedBudget : opponentBudget();
}

void MenuDifficulty::onDone()
{
    // Done does nothing while either side's total is below 97 %; draw shows such a total in red.
    if (total(true) < kEnoughTotal || total(false) < kEnoughTotal)
        return;
    hide();
    World& w = *world;
    // The purchase screen opens with both selection modes and both budgets. When side A is not
    // bought by hand, its force is selected automatically and the purchase is finished at once,
    // within this same click.
    w.nextScreen = SCREEN_PURCHASE;
    const BattleGenerator& generator = *w.battleGenerator;
    MenuPurchase& purchase = *w.menuPurchase;
    purchase.open(generator.selectionA, generator.selectionB, budgetA(), budgetB());
    if (generator.selectionA != SELECTION_MANUAL) {
        w.showProgressText("Selecting forces (Player)...");
        autoSelectForces(purchase);
        purchase.onDone();
    }
}

void MenuDifficulty::onMainMenu()
{
    hide();
    world->nextScreen = SCREEN_MAIN_MENU;
    world->showMainMenu();
}

void MenuDifficulty::draw()
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    // A setting box is a grey outline starting 25 pixels right of the point, clear of the arrows,
    // with its text fitted into 147 pixels.
    const auto settingBox = [&w](platform::Point p, const std::string& text, platform::Colorf colour) {
        w.drawRectOutlineInt(p.x + 25, p.y, p.x + 180, p.y + 30, kBoxGrey);
        drawTextFitted(w, text, p.x + 30, p.y + 10, 147, colour);
    };
    // A modifier of 0 or more gets a "+", as in "+0%" or "+25%".
    settingBox(modifierPos,
               platform::format("AI Force Modifier: %1%2%", aiForceModifier >= 0 ? "+" : "", aiForceModifier), kWhite);

    for (int side = 0; side < 2; ++side) {
        const bool sideA = side == 0;
        const bool locked = isLocked(sideA);
        const auto& rows = sideA ? rowPosA : rowPosB;
        const ForceShares& shares = sideA ? sharesA : sharesB;
        for (int k = 0; k < FORCE_CATEGORY_COUNT; ++k) {
            const std::string name = kCategoryNames[static_cast<std::size_t>(k)];
            const std::string value =
                locked ? "-" : platform::format("%1%", sharePercent(shares[static_cast<std::size_t>(k)]));
            settingBox(rows[static_cast<std::size_t>(k)], name + ": " + value, kWhite);
        }
        const platform::Point last = rows.back();
        if (locked) {
            w.drawText(w.font, "Total: -", last.x + 30, last.y + 50);
        } else {
            const float sum = total(sideA);
            w.drawTextColored(w.font, platform::format("Total: %1%", sharePercent(sum)), last.x + 30, last.y + 50,
                              sum >= kEnoughTotal ? kWhite : kRed);
        }
    }

    w.drawRectOutlineInt(cx - 375, cy - 275, cx + 375, cy + 75, kWhite);
    w.drawLine(static_cast<float>(cx), static_cast<float>(cy - 240), static_cast<float>(cx),
               static_cast<float>(cy + 65), kWhite);
    w.drawText(w.font, "Combat power allocation", cx - 65, cy - 260);
    w.drawText(w.font, "Force A: " + World::labelAt(w.forceTypeNames, w.forceTypeA), cx - 325, cy - 230);
    w.drawText(w.font, "Force B: " + World::labelAt(w.forceTypeNames, w.forceTypeB), cx + 70, cy - 230);
    w.drawText(w.font, "Load", cx - 115, cy - 220);
    w.drawText(w.font, "Save", cx - 115, cy - 40);
    w.drawText(w.font, "Load", cx + 280, cy - 220);
    w.drawText(w.font, "Save", cx + 280, cy - 40);

    if (isLocked(true)) {
        w.drawText(w.font, "Opponent combat power: -", cx + 110, cy + 150);
    } else {
        // The opponent's combat power turns red when the clamp has changed it.
        bool clamped = false;
        const int budget = opponentBudget(&clamped);
        w.drawTextColored(w.font, platform::format("Opponent combat power: %1", budget), cx + 110, cy + 150,
                          clamped ? kRed : kWhite);
    }
    if (!notice.empty())
        drawTextFitted(w, notice, cx - 360, cy + 110, 440, kRed);
}
