#include "shell/sample_battle.h"

#include "menus/default_scenario.h"
#include "platform/display_fixtures.h"
#include "platform/resource_document.h"
#include "shell/game_modes.h"
#include "terrainsets/season.h"
#include "terrainsets/terrain_sprite_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::set<std::string> spriteIdsNamedBy(const std::string& database, const std::string& key)
{
    const platform::ResourceDocument document(database);
    std::set<std::string> ids;
    for (const std::string& address : document.addresses()) {
        if (address.ends_with("/" + key))
            ids.insert(document.getString(address, ""));
    }
    return ids;
}

std::string spriteDocument(const std::set<std::string>& ids)
{
    std::string xml = "<resources>\n";
    for (const std::string& id : ids)
        xml += "  <sprite name=\"" + id + "\" file=\"piece.png\" frame_width=\"2\" frame_height=\"2\"/>\n";
    return xml + "</resources>\n";
}

}  // namespace

SampleBattle::SampleBattle() : headless(800, 600, false), world(*headless.world)
{
    TempDir& dir = headless.dir;
    for (const char* folder : {"data/xml", "data/map"})
        std::filesystem::create_directory_symlink(sourceDir() + "/" + folder, dir.file(folder));
    writePng(dir.file("data/graphics/piece.png"), {8, 2}, platform::Colorf::white());
    std::set<std::string> sprites = spriteIdsNamedBy("data/xml/weapons.xml", "muzzleFlashSprite");
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        for (const std::string& id : *terrainSpriteIds(season)) {
            if (!id.empty())
                sprites.insert(id);
        }
    }
    world.resources = platform::ResourceDocument(dir.write("data/graphics/resources.xml", spriteDocument(sprites)));
    world.customResources = platform::ResourceDocument(
        dir.write("data/graphics/resources_custom.xml", spriteDocument(spriteIdsNamedBy("data/xml/armies.xml", "spriteFlag"))));
    ensureBattleDatabases(world);
}

void SampleBattle::setUpNewBattle(int width, int height)
{
    world.mapWidth = width;
    world.mapHeight = height;
    ASSERT_EQ(prepareDefaultScenario(world), "");
    world.mode = GAMEMODE_DEPLOYMENT;
    ASSERT_TRUE(world.setUpBattle());
}

bool SampleBattle::leaveAndResume()
{
    world.closeBattle();
    world.resumeBattle = 1;
    return world.setUpBattle();
}

std::vector<std::uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
