#include "support/headless_world.h"

#include "platform/display_fixtures.h"
#include "platform/paths.h"

#include <fstream>
#include <sstream>

namespace {

std::string readSourceFile(const std::string& relative)
{
    std::ifstream in(sourceDir() + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeSprites(TempDir& dir)
{
    const std::string folder = dir.file("data/graphics");
    writePng(folder + "/line.png", {3, 32}, platform::Colorf::white());
    writePng(folder + "/marker.png", {8, 8}, platform::Colorf::white());
    std::string xml = "<resources>\n";
    for (const char* id : {"waypointline3", "waypointline", "line1"})
        xml += std::string("  <sprite name=\"") + id +
               "\" file=\"line.png\" origin=\"bottom_center\" hotspot=\"bottom_center\"/>\n";
    for (const char* id : {"waypoint", "defending", "defilade1", "defilade2_rec", "defilade2_cir", "defilade2_hos",
                           "defilade2_unk", "minefield1", "antitank1", "wire1", "minegrid", "atgrid1", "wiregrid1"})
        xml += std::string("  <sprite name=\"") + id + "\" file=\"marker.png\" origin=\"center\" hotspot=\"center\"/>\n";
    // The map images: files the game writes during a battle.
    for (const char* id : {"terrainmap", "elevationmap", "losmap"})
        xml += std::string("  <sprite name=\"") + id + "\" file=\"temp/" + id + ".png\"/>\n";
    xml += "  <image name=\"logo\" file=\"marker.png\"/>\n</resources>\n";
    dir.write("data/graphics/resources.xml", xml);
}

}  // namespace

void prepareGameFolder(TempDir& dir, bool withSprites)
{
    dir.write("data/gui/GUITheme/theme.css", readSourceFile("data/gui/GUITheme/theme.css"));
    if (withSprites)
        writeSprites(dir);
    dir.enter();
    platform::ensureDataFolders();
}

HeadlessWorld::HeadlessWorld(int width, int height, bool withSprites)
{
    prepareGameFolder(dir, withSprites);
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {width, height};
    world = std::make_unique<World>(description, true);
    world->loadResources();
}
