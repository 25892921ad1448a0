// The terrain set test fixture: the slots every season fills, every id of the tables, and a World whose resources hold them.
#include "terrainsets/terrain_set_fixture.h"

#include "platform/display_fixtures.h"
#include "terrainsets/season.h"
#include "terrainsets/terrain_sprite_ids.h"

#include <algorithm>

// Turns an absolute slot into its group's own index by subtracting that group's first slot, then
// checks the filled ranges, which are inclusive. For example, slot 233 is feature 11 and filled,
// while slot 231 is feature 9 and empty.
bool isFilledTerrainSlot(int slot)
{
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    const int base = slot - TERRAIN_BASE_FIRST_SLOT;
    const int transition = slot - TERRAIN_TRANSITION_FIRST_SLOT;
    const int feature = slot - TERRAIN_FEATURE_FIRST_SLOT;
    // Slots below the transition group's first slot belong to the base group.
    if (slot < TERRAIN_TRANSITION_FIRST_SLOT)
        return within(base, 1, 9);
    if (slot < TERRAIN_FEATURE_FIRST_SLOT)
        return within(transition, 1, 210);
    return within(feature, 1, 8) || within(feature, 11, 20) || within(feature, 51, 57);
}

std::set<std::string> allTerrainSpriteIds()
{
    std::set<std::string> ids;
    // Walks the seasons as one contiguous range from summer to barren; the set keeps a single copy
    // of an id that several seasons share.
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        for (const std::string& id : *terrainSpriteIds(season)) {
            if (!id.empty())
                ids.insert(id);
        }
    }
    return ids;
}

void TerrainSetTest::openResources(const std::string& missingId)
{
    // An 8 x 2 picture cut into 2 x 2 frames gives every sprite four frames.
    writePng(dir.file("piece.png"), {8, 2}, platform::Colorf::white());
    std::string xml = "<resources>\n";
    for (const std::string& id : allTerrainSpriteIds()) {
        // Leaving one id out of the document lets a test make the load fail at that id's slot.
        if (id != missingId)
            xml += "  <sprite name=\"" + id + "\" file=\"piece.png\" frame_width=\"2\" frame_height=\"2\"/>\n";
    }
    xml += "</resources>\n";
    world.headless = true;
    world.resources = platform::ResourceDocument(dir.write("resources.xml", xml));
    // The window is made once and kept when a test reopens the resources with a missing id.
    if (!window)
        window = offscreenWindow(64, 64);
    world.gc = window->getGC();
    // The black background is what the blank checks compare against.
    world.gc.clear(platform::Colorf::black());
}

int TerrainSetTest::filledSlotCount() const
{
    return int(std::count_if(world.terrainSprites.begin(), world.terrainSprites.end(),
                             [](const TerrainSpriteSlot& slot) { return slot != nullptr; }));
}
