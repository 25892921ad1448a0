#include "menus/preferences.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "screen/sound_frame.h"
#include "shell/order_commands.h"
#include "shell/world.h"

namespace {

constexpr int kSidePanelWidth = 144;

// The sprite documents are opened when the data folder has them; without them every
// sprite stays null and draws nothing.
void openGraphicsDocuments(World& world)
{
    if (platform::fileExists("data/graphics/resources.xml"))
        world.resources = platform::ResourceDocument("data/graphics/resources.xml");
    if (platform::fileExists("data/graphics/resources_custom.xml"))
        world.customResources = platform::ResourceDocument("data/graphics/resources_custom.xml");
}

// The panels are centred on the map viewport; their lists have lines 15 pixels high.
void layOutPanels(World& world)
{
    constexpr int kListLine = 15;
    const int w = world.viewportWidth;
    const int h = world.windowHeight;
    const int fx = w / 2 - 310;
    const int fy = h / 2 - 200;
    world.fireSupportPanelX = fx;
    world.fireSupportPanelY = fy;
    world.fireMissionListBox = {fx + 10, fy + 50, fx + 160, fy + 330};
    world.flightListBox = {fx + 310, fy + 50, fx + 560, fy + 330};
    world.fireMissionListRows = world.fireMissionListBox.height() / kListLine;
    world.flightListRows = world.flightListBox.height() / kListLine;
    const int ox = w / 2 - 260;
    const int oy = h / 2 - 235;
    world.orderOfBattlePanelX = ox;
    world.orderOfBattlePanelY = oy;
    world.orderOfBattleListBox = {ox + 10, oy + 50, ox + 450, oy + 450};
    world.orderOfBattleListRows = world.orderOfBattleListBox.height() / kListLine;
    world.orderOfBattleTop = 0;
}

// The view may scroll 32 cells beyond the map's left and top edges.
void setViewConstants(World& world)
{
    world.cellCentreOffset = 24;
    world.scrollMinCol = -32;
    world.scrollMinRow = -32;
}

void fillLabelTables(World& world)
{
    world.artilleryAmmoShortNames = {"HE", "DPICM", "Smoke", "Mines", "Illumination", "Chemical"};
    fillOrderCommands(world);
}

}  // namespace

// The start-up steps the main loop needs: preferences, random seed, viewport, fonts, the
// sprite documents and the sound system. The label tables, the databases and the sound
// table join here in their order as they are built.
void World::loadResources()
{
    quitProgram = 0;
    setPreferenceDefaults(*this);
    readPreferences(*this);
    platform::srand(static_cast<std::uint32_t>(platform::getTimeMs()));
    viewportWidth = windowWidth - kSidePanelWidth;
    fontLarge = platform::Font(gc, "Taloma", 20);
    font = platform::Font(gc, "Taloma", 15);
    fontSmall = platform::Font(gc, "Taloma", 12);
    showProgressText("Reading resource files...");
    openGraphicsDocuments(*this);
    showProgressText("Reading resource files... Done!");
    layOutPanels(*this);
    setViewConstants(*this);
    fillLabelTables(*this);
    startSoundSystem(*this);
}
