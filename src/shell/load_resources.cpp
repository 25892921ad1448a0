#include "menus/preferences.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "screen/sound_frame.h"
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
    startSoundSystem(*this);
}
