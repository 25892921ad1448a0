// The force mix screen: each side's shares of its combat power by force category, and the purchase budgets.
#pragma once

#include "database/database_limits.h"
#include "menus/force_categories.h"
#include "menus/percentages_file.h"
#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <string>

class World;

namespace platform {
class GuiManager;
class PushButton;
}  // namespace platform

// The opponent's purchase budget for a side A of the given combat power: the generator's
// opponent combat power raised by the modifier (percent), kept within 1000..50000;
// clamped says whether it had to be.
int opponentBudgetFor(const World& world, int combatPower, int modifier, bool* clamped = nullptr);

// A share as the screen shows it: whole percent, truncated (a float32 0.7 shows 69).
int sharePercent(float share);

// The force mix screen: for each side, the share of its combat power that may go to each
// force category, and the AI force modifier added to the opponent's combat power. Its
// "Done" turns the generator's combat power into the two purchase budgets and opens the
// purchase. A side of FORCETYPE_DYNAMIC is locked: all its shares are 1.0 and its arrows,
// "Default" and "Max" do nothing. One object lives with the World from the front end's
// start on; it is built hidden.
class MenuDifficulty {
public:
    explicit MenuDifficulty(World& world);
    MenuDifficulty(const MenuDifficulty&) = delete;
    MenuDifficulty& operator=(const MenuDifficulty&) = delete;

    // Called by the map choice's "Done": the stored settings from the file, both sides'
    // shares from their force types, the modifier back to 0, the buttons shown.
    void open();
    // Each frame on the screen: a held arrow acts in its first frame and then every
    // 0.15 s of holding; one arrow a frame.
    void update(float seconds);
    void draw();
    void hide();
    // The sum of side A's (true) or side B's shares.
    float total(bool sideA) const;
    bool isLocked(bool sideA) const;

    // One arrow of a share: a step of 0.05 down or up, kept within 0..1; nothing for a
    // locked side.
    void stepShare(bool sideA, int category, int direction);
    void stepModifier(int direction);
    void loadSetting(bool sideA, int setting);
    void loadDefault(bool sideA);
    void setMax(bool sideA);
    // Stores the side's shares as the setting and rewrites the file; a file that cannot
    // be written is reported on the screen, the setting kept for this run.
    void saveSetting(bool sideA, int setting);

    // The opponent's purchase budget from side A's combat power and the modifier, kept
    // within 1000..50000; clamped says whether it had to be.
    int opponentBudget(bool* clamped = nullptr) const;
    // Both budgets: with side A locked 50000 each, else the combat power and the
    // opponent's budget.
    int budgetA() const;
    int budgetB() const;

    void onDone();
    void onMainMenu();

    World* world = nullptr;
    platform::GuiManager* gui = nullptr;
    int aiForceModifier = 0;  // percent, -50..200 in steps of 5
    std::array<ForceShares, 4> defaultShares{};  // by FORCETYPE_*
    StoredForceSettings storedSettings{};
    ForceShares sharesA{};
    ForceShares sharesB{};
    float repeatTimer = 0.3f;
    platform::Point mainMenuPos;
    platform::Point donePos;
    platform::Point modifierPos;
    std::array<platform::Point, FORCE_CATEGORY_COUNT> rowPosA{};
    std::array<platform::Point, FORCE_CATEGORY_COUNT> rowPosB{};
    std::array<platform::Point, 8> settingPosA{};
    std::array<platform::Point, 8> settingPosB{};
    platform::PushButton* mainMenuButton = nullptr;
    platform::PushButton* doneButton = nullptr;
    platform::PushButton* modifierDownButton = nullptr;
    platform::PushButton* modifierUpButton = nullptr;
    // Side A then side B, categories 0..5, "<" then ">".
    std::array<platform::PushButton*, 2 * 2 * FORCE_CATEGORY_COUNT> shareButtons{};
    std::array<platform::PushButton*, 8> settingButtonsA{};
    std::array<platform::PushButton*, 8> settingButtonsB{};
    // How the last save went when it failed; emptied when the screen opens.
    std::string notice;

private:
    void buildButtons();
    ForceShares& sharesOf(bool sideA) { return sideA ? sharesA : sharesB; }
    const ForceShares& defaultsOf(bool sideA) const;
};
