#include "menus/main_menu.h"
#include "screen/gui_helpers.h"
#include "shell/world.h"

namespace {

platform::PushButton* menuButton(World& world, const platform::Rect& rectangle, const char* caption)
{
    platform::PushButton* button = createPushButton(world, rectangle, caption);
    setCssClass(*button, "button7");
    return button;
}

}  // namespace

// Every button is built once, before the front end starts, and afterwards only shown
// and hidden. For now the main menu's: a column of 120 x 30 buttons centred on the
// window, "Generate Scenario" ending at its middle. "Select scenario" and "Generate
// campaign" are built but never shown.
void World::buildGuiButtons()
{
    const int cx = windowWidth / 2;
    const int cy = windowHeight / 2;
    selectScenarioButton = menuButton(*this, {cx - 60, cy - 55, cx + 60, cy - 25}, "Select scenario");
    generateCampaignButton = menuButton(*this, {cx - 60, cy + 65, cx + 60, cy + 95}, "Generate campaign");
    generateScenarioButton = menuButton(*this, {cx - 60, cy - 30, cx + 60, cy}, "Generate Scenario");
    resumeBattleButton = menuButton(*this, {cx - 60, cy + 5, cx + 60, cy + 35}, "Resume Battle");
    creditsButton = menuButton(*this, {cx - 60, cy + 40, cx + 60, cy + 70}, "Credits");
    creditsButton->setClickHandler([this] { onCredits(); });
    exitProgramButton = menuButton(*this, {cx - 60, cy + 75, cx + 60, cy + 105}, "Exit Program");
    exitProgramButton->setClickHandler([this] { onExitProgram(*this); });
    hideMainMenu();
}
