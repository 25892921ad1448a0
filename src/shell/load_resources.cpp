// The start-up's loading: preferences, fonts, resource documents, panel layouts, tables and colours, databases and sounds.
#include "database/databases.h"
#include "firesupport/artillery_shell.h"
#include "menus/campaign_map.h"
#include "menus/menu_summary.h"
#include "menus/preferences.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "screen/sound_frame.h"
#include "screen/sound_table.h"
#include "shell/force_labels.h"
#include "shell/label_tables.h"
#include "shell/order_commands.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"

#include <algorithm>

namespace {

constexpr int kSidePanelWidth = 144;
constexpr int kListRowHeight = 15;

void setPathSearchConstants(World& world)
{
    world.pathGridDivisor = 1;
    world.pathSlotCount = 700;
    world.pathSearchMark = kFirstPathSearchMark;
    world.obstaclePathCost[OBSTACLE_MINES] = 666;
    world.obstaclePathCost[OBSTACLE_AT] = 333;
    world.obstaclePathCost[OBSTACLE_WIRE] = 111;
}

// The two sprite documents stay apart: each sprite is looked up in the one its user names.
void openResourceDocuments(World& world)
{
    world.resources = platform::ResourceDocument("data/graphics/resources.xml");
    world.customResources = platform::ResourceDocument("data/graphics/resources_custom.xml");
    openDatabaseDocuments(world);
}

// The same documents as another World holds them, not read again.
void shareResourceDocuments(World& world, const World& documentsOf)
{
    world.resources = documentsOf.resources.shared();
    world.customResources = documentsOf.customResources.shared();
    for (const DatabaseDocument& database : databaseDocuments())
        world.*database.document = (documentsOf.*database.document).shared();
}

int visibleRows(const platform::Rect& listBox) { return listBox.height() / kListRowHeight; }

// The panels sit in the middle of the map viewport (halves rounded toward zero).
void setPanelLayouts(World& world)
{
    const int halfWidth = world.viewportWidth / 2;
    const int halfHeight = world.windowHeight / 2;

    world.fireSupportPanelX = halfWidth - 310;
    world.fireSupportPanelY = halfHeight - 200;
    const platform::Point fireSupport{world.fireSupportPanelX, world.fireSupportPanelY};
    world.fireMissionListBox = platform::Rect(10, 50, 160, 330).translated(fireSupport.x, fireSupport.y);
    world.fireMissionRowHeight = kListRowHeight;
    world.fireMissionListRows = visibleRows(world.fireMissionListBox);
    world.flightListBox = platform::Rect(310, 50, 560, 330).translated(fireSupport.x, fireSupport.y);
    world.flightRowHeight = kListRowHeight;
    world.flightListRows = visibleRows(world.flightListBox);

    world.orderOfBattlePanelX = halfWidth - 260;
    world.orderOfBattlePanelY = halfHeight - 235;
    world.orderOfBattleListBox =
        platform::Rect(10, 50, 450, 450).translated(world.orderOfBattlePanelX, world.orderOfBattlePanelY);
    world.orderOfBattleRowHeight = kListRowHeight;
    world.orderOfBattleListRows = visibleRows(world.orderOfBattleListBox);
    world.orderOfBattleTop = 0;

    world.scenarioListBox = platform::Rect(200, 100, 400, world.windowHeight - 50);
    world.scenarioListRowHeight = kListRowHeight;

    world.specsPanel = platform::Rect(halfWidth - 300, halfHeight - 250, halfWidth + 300, halfHeight + 250);
    const platform::Point specs = world.specsPanel.topLeft();
    world.specsWeaponBox = platform::Rect(285, 55, 460, 145).translated(specs.x, specs.y);
    world.specsAmmoBox = platform::Rect(480, 55, 585, 145).translated(specs.x, specs.y);
    world.specsArmourButton = platform::Rect(20, 330, 250, 345).translated(specs.x, specs.y);
}

void setViewConstants(World& world)
{
    world.zoomSizes = {2, 3, 6, 12, 24, 48, 96, 192, 384, 768};
    world.cellCentreOffset = kHalfCell;
    // The view may scroll 32 cells past the map's left and top edges.
    world.scrollMinCol = -32;
    world.scrollMinRow = -32;
}

void clearArtilleryStocks(World& world)
{
    world.artilleryAmmoA.fill(0);
    world.artilleryAmmoB.fill(0);
    world.artilleryAmmoStartB.fill(0);
}

// Entries 6..31; the battle screen keeps 0..5 for its own.
constexpr int kFirstFixedColour = 6;
constexpr std::array<platform::Colorf, 26> kFixedColours = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.56f, 0.88f, 1.0f},  // 7: side A's units and aircraft
    {0.86f, 0.17f, 0.1f, 1.0f},  // 8: side B's
    {1.0f, 0.97f, 0.0f, 1.0f},
    {0.6f, 0.6f, 0.6f, 1.0f},
    {0.4f, 0.4f, 0.4f, 1.0f},
    {0.86f, 0.47f, 0.4f, 1.0f},
    {0.0f, 1.0f, 0.0f, 1.0f},     // 13: advance waypoints
    {1.0f, 0.0f, 1.0f, 1.0f},     // 14: reverse waypoints
    {0.75f, 0.75f, 0.75f, 1.0f},  // 15: contact waypoints
    {0.0f, 1.0f, 1.0f, 1.0f},     // 16: rotate waypoints
    {0.0f, 0.0f, 1.0f, 1.0f},     // 17: defend waypoints
    {1.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, 0.75f, 0.0f, 1.0f},
    {1.0f, 0.75f, 0.5f, 1.0f},
    {1.0f, 0.5f, 0.0f, 1.0f},
    {0.75f, 0.5f, 0.0f, 1.0f},   // 22: scout waypoints
    {0.75f, 0.5f, 1.0f, 1.0f},   // 23: fast waypoints
    {0.25f, 0.7f, 0.9f, 1.0f},   // 24: unload waypoints
    {1.0f, 0.0f, 0.0f, 1.0f},    // 25: waypoint symbols
    {1.0f, 0.5f, 0.0f, 1.0f},
    {0.12f, 0.56f, 1.0f, 1.0f},  // 27, 28: flight entry arrows
    {0.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 1.0f, 1.0f},
    {0.0f, 0.75f, 0.0f, 1.0f},
}};

void setColourTable(World& world)
{
    std::copy(kFixedColours.begin(), kFixedColours.end(), world.colourTable.begin() + kFirstFixedColour);
}

}  // namespace

// Turns the freshly made World into a playable one, once, before the main loop. The order
// matters where a step reads an earlier one: the panels read the window's size, the sound
// system the preferences. Documents that cannot be read throw platform::Exception; bad
// database fields end the start-up with the database error.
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
    loadGameData();
    showProgressText("Reading resource files... Done!");

    setPanelLayouts(*this);
    campaignMap = std::make_unique<CampaignMap>(*this, window.get());
    menuSummary = std::make_unique<MenuSummary>(*this);
    terrainSpriteLoader.freeTerrainSprites();

    startSoundSystem(*this);
    loadSoundTable(*this);
    useChannelGroup = 0;
    channelGroup = FMOD::ChannelGroup{};
}

// The ammunition values read the shell prototypes, the unit and template costs the
// databases before them.
void World::loadGameData(const World* documentsOf)
{
    setPathSearchConstants(*this);
    if (documentsOf)
        shareResourceDocuments(*this, *documentsOf);
    else
        openResourceDocuments(*this);
    setViewConstants(*this);
    fillLabelTables(*this);
    fillFormationLetters(*this);
    fillOrderCommands(*this);
    clearArtilleryStocks(*this);
    temperatureFactors = {1.75f, 1.35f, 1.0f, 1.5f, 2.0f};
    setColourTable(*this);
    terrainTypes = TerrainTypeTable();
    createShellPrototypes(*this);
    loadDatabases(*this);
    fillGroupTypeOrders(*this);
}
