#include "menus/main_menu.h"

#include "database/army.h"
#include "menus/default_scenario.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/world.h"

#include <array>

namespace {

constexpr platform::Colorf kPanelTop{169.0f / 255.0f, 169.0f / 255.0f, 169.0f / 255.0f, 1.0f};
constexpr const char* kVersion = "0.802";

constexpr std::array<const char*, 6> kCredits{
    "Korvanth",
    "A real-time tactical wargame",
    "Design and programming: the Korvanth developers",
    "Built on SDL2, SDL2_image, SDL2_ttf and OpenAL Soft",
    "Text set in DejaVu Sans",
    "Thank you for playing",
};
constexpr std::array<int, 6> kCreditLineOffsets{-125, -85, -45, -5, 100, 155};

// A menu panel: a vertical fade from dark grey to black with an outline.
void drawMenuPanel(World& world, int x1, int y1, int x2, int y2, platform::Colorf outline)
{
    world.gc.fillGradient(platform::Rectf(float(x1), float(y1), float(x2), float(y2)),
                          {kPanelTop, kPanelTop, kHudBlack, kHudBlack});
    world.drawRectOutlineInt(x1, y1, x2, y2, outline);
}

void drawMainMenu(World& world, int cx, int cy)
{
    world.drawText(world.font, platform::format("v%1", kVersion), 5, 5);
    const float grey = 150.0f / 255.0f;
    drawMenuPanel(world, cx - 100, cy - 100, cx + 100, cy + 150, platform::Colorf(grey, grey, grey, grey));
    world.logoImage.draw(float(cx), 100.0f);
    if (!world.menuNotice.empty())
        world.drawTextCentered(world.font, world.menuNotice, cx, cy + 170);
}

void drawCredits(World& world, int cx, int cy)
{
    const float grey = 150.0f / 255.0f;
    drawMenuPanel(world, cx - 300, cy - 200, cx + 300, cy + 200, platform::Colorf(grey, grey, grey, 1.0f));
    for (std::size_t line = 0; line < kCredits.size(); ++line)
        world.drawText(world.fontLarge, kCredits[line], cx - 270, cy + kCreditLineOffsets[line]);
}

}  // namespace

void onExitProgram(World& world)
{
    world.leaveBattle = 1;
    world.quitProgram = 1;
}

void onResumeBattle(World& world)
{
    if (!savedBattleExists()) {
        world.menuNotice = "There is no saved battle to resume.";
        return;
    }
    world.menuNotice.clear();
    world.hideMainMenu();
    world.resumeBattle = 1;
}

void World::showMainMenu()
{
    for (platform::PushButton* button : {generateScenarioButton, resumeBattleButton, creditsButton, exitProgramButton})
        setShown(button, true);
}

void World::hideMainMenu()
{
    for (platform::PushButton* button : {selectScenarioButton, generateScenarioButton, resumeBattleButton,
                                         creditsButton, generateCampaignButton, exitProgramButton})
        setShown(button, false);
}

// The screens' own buttons are drawn by the GUI afterwards.
void World::drawMenus()
{
    gc.clear(kHudBlack);
    const int cx = windowWidth / 2;
    const int cy = windowHeight / 2;
    switch (screen) {
    case SCREEN_MAIN_MENU:
        drawMainMenu(*this, cx, cy);
        break;
    case SCREEN_CREDITS:
        drawCredits(*this, cx, cy);
        break;
    default:
        break;
    }
}

void World::onCredits()
{
    hideMainMenu();
    nextScreen = SCREEN_CREDITS;
}

void World::leaveCredits()
{
    showMainMenu();
    nextScreen = SCREEN_MAIN_MENU;
}

// Until the scenario generator's screen exists, the ready-made scenario goes straight to
// deployment.
void World::onGenerateScenario() { startDefaultScenario(*this); }

void World::onSelectScenario()
{
    hideMainMenu();
    setShown(scenarioBackButton, true);
    nextScreen = SCREEN_SCENARIO_LIST;
}

void World::onGenerateCampaign()
{
    hideMainMenu();
    setShown(scenarioBackButton, true);
    nextScreen = SCREEN_CAMPAIGN;
}

// Back to the main menu: the scenario list's own buttons go with it.
void World::onScenarioBack()
{
    for (platform::PushButton* button :
         {scenarioBackButton, scenarioSelectButton, scenarioArmyButtonA, scenarioArmyButtonB})
        setShown(button, false);
    showMainMenu();
    nextScreen = SCREEN_MAIN_MENU;
}

namespace {

std::string armyName(const World& world, int army)
{
    if (army <= 0 || army >= static_cast<int>(world.armies.size()) || !world.armies[static_cast<std::size_t>(army)])
        return {};
    return world.armies[static_cast<std::size_t>(army)]->name;
}

// The next army of the table after the given one, wrapping; the same one when there is
// no other.
int nextArmy(const World& world, int army)
{
    const int count = static_cast<int>(world.armies.size());
    for (int step = 1; step < count; ++step) {
        const int candidate = (std::max(army, 0) + step) % count;
        if (!armyName(world, candidate).empty())
            return candidate;
    }
    return army;
}

void stepArmy(World& world, int& army, platform::PushButton* button)
{
    army = nextArmy(world, army);
    if (button != nullptr)
        button->setText(armyName(world, army));
}

}  // namespace

// The chosen scenario's two armies, each on its button.
void World::onScenarioSelect()
{
    for (auto [button, army] : {std::pair{scenarioArmyButtonA, armyA}, std::pair{scenarioArmyButtonB, armyB}}) {
        if (button == nullptr)
            continue;
        button->setText(armyName(*this, army));
        button->setVisible(true);
    }
}

// Each army button steps its side through the armies of the table.
void World::onScenarioArmyA() { stepArmy(*this, armyA, scenarioArmyButtonA); }

void World::onScenarioArmyB() { stepArmy(*this, armyB, scenarioArmyButtonB); }
