// The front end: the main menu and credits with their buttons, and the drawing of the current menu screen.
#include "menus/main_menu.h"

#include "menus/battle_generator.h"
#include "menus/campaign_map.h"
#include "menus/force_mix.h"
#include "menus/force_purchase.h"
#include "menus/generator_summary.h"
#include "menus/map_choice.h"
#include "menus/menu_drawing.h"
#include "menus/scenario_list.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "screen/text_fitting.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/world.h"

#include <array>

namespace {

constexpr const char* kVersion = "0.802";

constexpr std::array<const char*, 6> kCredits{
    "Korvanth",
    "A real-time tactical wargame",
    "Design and programming: the Korvanth developers",
    "Built on SDL2, SDL2_image, SDL2_ttf and OpenAL Soft",
    "Text set in DejaVu Sans Condensed",
    "Thank you for playing",
};
constexpr std::array<int, 6> kCreditLineOffsets{-125, -85, -45, -5, 100, 155};

// The notice's rows below the menu panel, at most: room for the longest refusal (every
// database file named as changed) and what the player can do, in an 800 x 600 window.
constexpr int kNoticeRows = 6;

// A notice wider than the window (a saved battle's refusal names the file, the record and
// the value) goes on in rows broken between its words, so that it shows whole.
void drawMenuNotice(World& world, int cx, int top)
{
    int y = top;
    for (const std::string& row :
         wrapTextToWidth(world.font, world.menuNotice, world.windowWidth - 2 * kWindowTextMargin, kNoticeRows)) {
        world.drawTextCentered(world.font, row, cx, y);
        y += world.font.getTextSize(row).height;
    }
}

void drawMainMenu(World& world, int cx, int cy)
{
    world.drawText(world.font, platform::format("v%1", kVersion), 5, 5);
    drawMenuPanel(world, cx - 100, cy - 100, cx + 100, cy + 150, menuColour(150, 150, 150, 150));
    world.logoImage.draw(static_cast<float>(cx), 100.0f);
    if (!world.menuNotice.empty())
        drawMenuNotice(world, cx, cy + 170);
}

void drawCredits(World& world, int cx, int cy)
{
    drawMenuPanel(world, cx - 300, cy - 200, cx + 300, cy + 200, menuColour(150, 150, 150, 255));
    for (std::size_t line = 0; line < kCredits.size(); ++line)
        drawPanelText(world, world.fontLarge, kCredits[line], cx - 270, cy + kCreditLineOffsets[line]);
}

}  // namespace

void onExitProgram(World& world)
{
    world.leaveBattle = 1;
    world.quitProgram = 1;
}

void onResumeBattle(World& world)
{
    // The files of a save cut short may not all be in place yet: the load puts them in
    // order before it reads them, or explains why they cannot be.
    if (!savedBattleToResume()) {
        world.menuNotice = kNoSavedBattle;
        return;
    }
    world.menuNotice.clear();
    world.hideMainMenu();
    world.resumeBattle = 1;
}

void updateMenuScreen(World& world)
{
    if (world.screen == SCREEN_GENERATOR && world.battleGenerator)
        world.battleGenerator->update(world.dtReal);
    else if (world.screen == SCREEN_FORCE_MIX && world.menuDifficulty)
        world.menuDifficulty->update(world.dtReal);
    else if (world.screen == SCREEN_PURCHASE && world.menuPurchase)
        world.menuPurchase->update(world.dtReal);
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

// Every screen starts from a black window; the screens' own buttons are drawn by the GUI
// afterwards.
void World::drawMenus()
{
    gc.clear(kHudBlack);
    const int cx = windowWidth / 2;
    const int cy = windowHeight / 2;
    switch (screen) {
    case SCREEN_MAIN_MENU:
        drawMainMenu(*this, cx, cy);
        break;
    case SCREEN_SCENARIO_LIST:
        drawScenarioList(*this);
        break;
    case SCREEN_SIDE_CHOICE:
        drawSideChoice(*this);
        break;
    case SCREEN_GENERATOR:
        if (battleGenerator)
            drawGeneratorSummary(*battleGenerator, gc);
        break;
    case SCREEN_CAMPAIGN:
        if (campaignMap)
            campaignMap->dirty = 1;
        break;
    case SCREEN_CREDITS:
        drawCredits(*this, cx, cy);
        break;
    case SCREEN_MAP_CHOICE:
        if (menuMap)
            menuMap->draw(gc);
        break;
    case SCREEN_FORCE_MIX:
        if (menuDifficulty)
            menuDifficulty->draw();
        break;
    case SCREEN_PURCHASE:
        if (menuPurchase)
            menuPurchase->draw(gc);
        break;
    default:
        break;
    }
}

void World::onGenerateScenario()
{
    menuNotice.clear();
    hideMainMenu();
    nextScreen = SCREEN_GENERATOR;
    battleGenerator->applySettings();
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

void World::onGenerateCampaign()
{
    hideMainMenu();
    setShown(backButton, true);
    nextScreen = SCREEN_CAMPAIGN;
    campaignMap->generate(10, 10);
}
