// The scenario list screen: its rows, the selected scenario's description and the choice of the side to play.
#include "menus/scenario_list.h"

#include "database/army.h"
#include "menus/campaign_map.h"
#include "menus/menu_drawing.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "terrain/weather.h"

namespace {

// Fills drawn behind list rows by drawScenarioList: the first behind the selected entry, the
// second behind the row under the pointer.
constexpr platform::Colorf kSelectedRow = menuColour(200, 200, 200, 200);
constexpr platform::Colorf kHoveredRow = menuColour(150, 150, 150, 150);

// The entries in list order, up to the first empty slot.
template <class Visit>
void forEachEntry(World& world, Visit&& visit)
{
    // Stops at the first empty slot, so entries after a gap are never visited. k is both the list
    // index and the row number the drawing and click code use for row geometry.
    for (std::size_t k = 0; k < world.scenarioList.size() && world.scenarioList[k]; ++k)
        visit(static_cast<int>(k), *world.scenarioList[k]);
}

// The list row under the pointer, or -1.
int hoveredRow(const World& world)
{
    const platform::Rect& box = world.scenarioListBox;
    // A zero row height returns -1 before the division. Unlike selectScenarioRow, there is no test
    // against the box's bottom edge.
    if (world.scenarioListRowHeight <= 0 || world.mouseX < box.left || world.mouseX > box.right ||
        world.mouseY < box.top)
        return -1;
    // Integer division picks the row: with top 100, row height 20 and the pointer at y 145, (145 -
    // 100) / 20 gives row 2.
    return (world.mouseY - box.top) / world.scenarioListRowHeight;
}

std::string armyName(const World& world, int army)
{
    // An army number that names no record gives an empty name, so the side button shows no text.
    const Army* record = armyNumbered(world, army);
    return record ? record->name : std::string();
}

void drawDescription(World& world, const ScenarioEntry& entry, int x, int top)
{
    // Calm wind shows only its strength; any other strength also names the compass direction
    // first.
    std::string wind = entry.windStrength == WINDSTRENGTH_CALM
                           ? platform::format("Wind: %1", World::labelAt(world.windStrengthNames, entry.windStrength))
                           : platform::format("Wind: %1, %2", World::labelAt(world.compassNames, entry.windDirection),
                                              World::labelAt(world.windStrengthNames, entry.windStrength));
    const std::string lines[] = {
        "Time of day: " + World::labelAt(world.dayPhaseNames, entry.timeOfDay),
        "Map type: " + World::labelAt(world.seasonNames, entry.mapType),
        platform::format("Visibility: %1", World::labelAt(world.visibilityNames, entry.visibility)),
        platform::format("Temperature: %1", World::labelAt(world.temperatureNames, entry.temperature)),
        wind,
        platform::format("Ground Condition: %1", World::labelAt(world.groundConditionNames, entry.groundCondition)),
        entry.description,
    };
    // The first line sits 15 px below the panel top, and each later line steps 15 px down; the
    // entry's own description comes last.
    int y = top + 15;
    for (const std::string& line : lines) {
        drawPanelText(world, world.font, line, x, y);
        y += 15;
    }
}

void hideListButtons(World& world)
{
    setShown(world.backButton, false);
    setShown(world.selectButton, false);
}

void chooseSide(World& world, bool second)
{
    setShown(world.firstSideButton, false);
    setShown(world.secondSideButton, false);
    world.playSecondSide = second ? 1 : 0;
    // The picked entry leaves the list: the battle set-up builds it and then releases it.
    for (auto& entry : world.scenarioList) {
        if (entry && entry->selected) {
            world.selectedScenario = std::move(entry);
            break;
        }
    }
    world.nextMode = GAMEMODE_DEPLOYMENT;
}

}  // namespace

// The list panel follows scenarioListBox. The description panel is anchored 505 to 195 px in from
// the window's right edge, whatever the list box's size.
void drawScenarioList(World& world)
{
    const platform::Rect& box = world.scenarioListBox;
    const int w = world.windowWidth;
    const int rowHeight = world.scenarioListRowHeight;
    drawMenuPanel(world, box.left - 5, box.top - 5, box.right + 5, box.bottom + 5, kHudWhite);
    drawMenuPanel(world, w - 505, box.top - 5, w - 195, box.bottom + 5, kHudWhite);
    world.drawText(world.fontLarge, "Select scenario", box.left, box.top - 25);
    world.drawText(world.fontLarge, "Scenario description", w - 500, box.top - 25);
    const int hovered = hoveredRow(world);
    forEachEntry(world, [&](int k, const ScenarioEntry& entry) {
        // Row k spans from top + rowHeight·k to top + rowHeight·(k+1) and is widened 5 px each
        // side to match the panel's border. A selected row is never also painted as hovered.
        const platform::Rectf row(static_cast<float>(box.left - 5), static_cast<float>(box.top + rowHeight * k),
                                  static_cast<float>(box.right + 5), static_cast<float>(box.top + rowHeight * (k + 1)));
        if (entry.selected) {
            world.gc.fillRect(row, kSelectedRow);
            drawDescription(world, entry, w - 500, box.top);
        } else if (k == hovered) {
            world.gc.fillRect(row, kHoveredRow);
        }
        drawPanelText(world, world.font, entry.name, box.left, box.top + rowHeight * k);
    });
}

void drawSideChoice(World& world)
{
    world.drawTextCentered(world.fontLarge, "Select side:", world.windowWidth / 2, world.windowHeight / 2 - 50);
}

void World::onSelectScenario()
{
    hideMainMenu();
    setShown(backButton, true);
    // Every slot is emptied on entry, so the list starts with no entries and nothing selected.
    for (auto& entry : scenarioList)
        entry.reset();
    nextScreen = SCREEN_SCENARIO_LIST;
}

void World::selectScenarioRow()
{
    const platform::Rect& box = scenarioListBox;
    // Unlike hoveredRow, a click below the box is ignored as well. A click anywhere outside the
    // box leaves the selection and the select button as they were.
    if (scenarioListRowHeight <= 0 || mouseX < box.left || mouseX > box.right || mouseY < box.top ||
        mouseY > box.bottom)
        return;
    // With top 100 and row height 20, a click at y 165 gives row 3. A row past the last entry
    // deselects every entry.
    const int row = (mouseY - box.top) / scenarioListRowHeight;
    // Hidden first, then shown again only if some entry matches the clicked row, so the button is
    // visible exactly when one entry is selected.
    setShown(selectButton, false);
    forEachEntry(*this, [&](int k, ScenarioEntry& entry) {
        entry.selected = k == row ? 1 : 0;
        if (entry.selected)
            setShown(selectButton, true);
    });
}

void World::onScenarioSelect()
{
    hideListButtons(*this);
    // When no entry is selected, the side buttons keep their earlier text but are still shown
    // below.
    forEachEntry(*this, [&](int, const ScenarioEntry& entry) {
        if (!entry.selected)
            return;
        firstSideButton->setText(armyName(*this, entry.armyA));
        secondSideButton->setText(armyName(*this, entry.armyB));
    });
    setShown(firstSideButton, true);
    setShown(secondSideButton, true);
    nextScreen = SCREEN_SIDE_CHOICE;
}

void World::onPlayFirstSide() { chooseSide(*this, false); }

void World::onPlaySecondSide() { chooseSide(*this, true); }

// Back to the main menu from the scenario list or the campaign map, which goes with it.
void World::onScenarioBack()
{
    hideListButtons(*this);
    showMainMenu();
    nextScreen = SCREEN_MAIN_MENU;
    // The campaign map is discarded only when it exists and is active.
    if (campaignMap && campaignMap->active)
        campaignMap->discard();
}
