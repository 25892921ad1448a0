// The headless test World's game folder: sample databases, sprite documents with small pictures, and short tones for every sound.
#include "support/headless_world.h"

#include "formations/formation_fixtures.h"
#include "platform/clock.h"
#include "platform/display_fixtures.h"
#include "platform/paths.h"
#include "platform/resource_document.h"
#include "platform/wav_fixtures.h"
#include "screen/battle_sprites.h"
#include "screen/sound_event.h"
#include "screen/sound_table.h"
#include "terrainsets/season.h"
#include "terrainsets/terrain_sprite_ids.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

// Reads the whole file under the repository folder byte for byte through its stream buffer. A file
// that cannot be opened gives an empty text.
std::string readSourceFile(const std::string& relative)
{
    std::ifstream in(sourceDir() + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// directory_iterator does not descend into subfolders. copy_file throws if a file of that name is
// already in the target, so this expects a fresh folder.
void copySampleDatabases(TempDir& dir)
{
    std::filesystem::create_directories(dir.file("data/xml"));
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/data/xml"))
        std::filesystem::copy_file(entry.path(), dir.path() / "data/xml" / entry.path().filename());
}

// The values of a field in every record of a database, once each.
std::set<std::string> valuesOf(TempDir& dir, const std::string& database, const std::string& key)
{
    const platform::ResourceDocument document(dir.file("data/xml/" + database));
    std::set<std::string> values;
    for (const std::string& address : document.addresses()) {
        // Matching on "/" plus the key keeps prefixes apart: the key "sprite" takes an address
        // ending in "/sprite" but not one ending in "/spriteFlag".
        if (address.ends_with("/" + key))
            values.insert(document.getString(address, ""));
    }
    // Fields that are empty, or read as empty through the default, would otherwise add an unnamed
    // sprite.
    values.erase("");
    return values;
}

// The pictures units and aircraft make of their types (team, hull, turret, plough, body,
// rotor and icon sprites), and the contact pictures every unit makes for itself.
std::set<std::string> unitSpriteIds(TempDir& dir)
{
    // Seeded with names no database field holds, so the walk below cannot find them.
    std::set<std::string> ids{"unidentified1",       "unidentified3",        "unidentified4",
                              "unidentified5_still", "unidentified5_moving", "unidentified6_still",
                              "unidentified6_moving"};
    for (const char* database : {"units.xml", "aircraft.xml"}) {
        const platform::ResourceDocument document(dir.file(std::string("data/xml/") + database));
        for (const std::string& address : document.addresses()) {
            // The key is what follows the first '/'. An address without one stays whole, since
            // npos + 1 wraps to 0.
            const std::string key = address.substr(address.find('/') + 1);
            // Any key with this prefix counts, so a new sprite field is picked up without a change
            // here. Only the photo fields are left out.
            if (key.starts_with("sprite") && !key.starts_with("spritePhoto")) {
                const std::string id = document.getString(address, "");
                if (!id.empty())
                    ids.insert(id);
            }
        }
    }
    return ids;
}

std::string markerSprite(const std::string& id)
{
    return "  <sprite name=\"" + id + "\" file=\"marker.png\" origin=\"center\" hotspot=\"center\"/>\n";
}

void writeSpriteDocuments(TempDir& dir)
{
    const std::string folder = dir.file("data/graphics");
    // The two pictures every declared sprite and image points at. Both are white, so only their
    // sizes and anchors differ.
    writePng(folder + "/line.png", {3, 32}, platform::Colorf::white());
    writePng(folder + "/marker.png", {8, 8}, platform::Colorf::white());
    std::string xml = "<resources>\n";
    for (const char* id : {"waypointline3", "waypointline", "line1"})
        xml += std::string("  <sprite name=\"") + id +
               "\" file=\"line.png\" origin=\"bottom_center\" hotspot=\"bottom_center\"/>\n";
    // The battle sprite set and the sprites the effects make for themselves.
    std::set<std::string> markerIds(battleSpriteIds().begin(), battleSpriteIds().end());
    markerIds.insert({SMOKE_PLUME_SPRITE_ID, SMOKE_CELL_SPRITE_ID, SMOKE_GRID_SPRITE_ID, FIRE_CELL_SPRITE_ID});
    // The line sprites are already declared on line.png above. Left in the set, they would be
    // declared a second time as markers.
    for (const char* id : {"waypointline3", "waypointline", "line1"})
        markerIds.erase(id);
    for (const std::string& id : markerIds)
        xml += markerSprite(id);
    for (const std::string& id : valuesOf(dir, "weapons.xml", "muzzleFlashSprite"))
        xml += markerSprite(id);
    xml += formationSpriteXml();
    for (const std::string& id : unitSpriteIds(dir))
        xml += markerSprite(id);
    // The terrain sprite sets of every season, for the battle set-up.
    std::set<std::string> terrainIds;
    // Walks every season value from SEASON_SUMMER to SEASON_BARREN inclusive. Each must give a
    // non-null list, since it is dereferenced, and empty names in it are skipped.
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        for (const std::string& id : *terrainSpriteIds(season)) {
            if (!id.empty())
                terrainIds.insert(id);
        }
    }
    // Collected in a set first, so a name that several seasons share is declared once.
    for (const std::string& id : terrainIds)
        xml += markerSprite(id);
    // The map images: files the game writes during a battle.
    for (const char* id : {"terrainmap", "elevationmap", "losmap"})
        xml += std::string("  <sprite name=\"") + id + "\" file=\"temp/" + id + ".png\"/>\n";
    // Images, unlike sprites, get no origin or hotspot.
    for (const std::string& id : battleImageIds())
        xml += "  <image name=\"" + id + "\" file=\"marker.png\"/>\n";
    xml += "</resources>\n";
    dir.write("data/graphics/resources.xml", xml);

    // A second document, kept apart from the built-in sets, for the names the armies and
    // formations databases give.
    std::string custom = "<resources>\n";
    for (const std::string& id : valuesOf(dir, "armies.xml", "spriteFlag"))
        custom += markerSprite(id);
    for (const std::string& id : valuesOf(dir, "formations.xml", "sprite"))
        custom += markerSprite(id);
    dir.write("data/graphics/resources_custom.xml", custom + "</resources>\n");
}

void writeSounds(TempDir& dir)
{
    // One tone serves every file, so a test cannot tell sounds apart by their data.
    const std::string tone = toneFile(50);
    // Table entries name files relative to data/sound/. The event paths below and the wind file
    // are written as given, from the folder's root.
    for (const SoundTableEntry& entry : soundTableEntries())
        dir.write(std::string("data/sound/") + entry.file, tone);
    // Every event type from SOUND_EVENT_ICM to SOUND_EVENT_DISTANT inclusive.
    for (int type = SOUND_EVENT_ICM; type <= SOUND_EVENT_DISTANT; ++type) {
        for (const std::string& path : soundEventFiles(type))
            dir.write(path, tone);
    }
    dir.write(WIND_SOUND_FILE, tone);
}

}  // namespace

// The theme is written in either case. The databases come before the sprite documents, which read
// them.
void prepareGameFolder(TempDir& dir, bool withResources)
{
    dir.write("data/gui/GUITheme/theme.css", readSourceFile("data/gui/GUITheme/theme.css"));
    if (withResources) {
        copySampleDatabases(dir);
        writeSpriteDocuments(dir);
        writeSounds(dir);
    }
    // Entered only after every file is written through the folder's own path, and before
    // ensureDataFolders, so the folders it makes are made here.
    dir.enter();
    platform::ensureDataFolders();
}

// dir is declared before world, so the World is destroyed first, while this folder is still the
// working directory. Only after that is the folder removed and the old working directory restored.
HeadlessWorld::HeadlessWorld(int width, int height)
{
    prepareGameFolder(dir, true);
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {width, height};
    world = std::make_unique<World>(description, true);
    // The start-up seeds the random generator from the clock: on the real one every run
    // would draw another way. A test's own scripted clock stands.
    std::optional<platform::ScopedClockSource> startUpClock;
    // A clock the test already scripts is left in place. Otherwise the fixed source covers only
    // loadResources, since the optional ends with the constructor.
    if (!platform::isClockScripted())
        startUpClock.emplace([] { return kStartUpClockMs; });
    world->loadResources();
}

// The pointer move comes first, so the press and release land where the pointer already stands.
// keepAlive(0) and processMessages then run once.
void pressAndRelease(World& world, platform::Point at, int button)
{
    world.window->injectPointerMove(at);
    world.window->injectMouseDown(button, at);
    world.window->injectMouseUp(button, at);
    platform::keepAlive(0);
    world.gui->processMessages();
}

// Integer halving of the geometry: a rect from left 10 to right 31 is clicked at x 20.
void clickButton(World& world, const platform::PushButton& button)
{
    const platform::Rect r = button.getWindowGeometry();
    pressAndRelease(world, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, platform::MOUSE_LEFT);
}

void pressKey(World& world, int key)
{
    // Only the id is set, and every other field keeps its default. The key is up again before the
    // call returns.
    platform::InputEvent event;
    event.id = key;
    world.onKeyDown(event);
    world.onKeyUp(event);
}
