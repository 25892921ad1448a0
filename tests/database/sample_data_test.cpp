// The sample databases of the data folder load through the game's own loaders.

#include "database/aircraft_type.h"
#include "database/army.h"
#include "database/databases.h"
#include "database/era.h"
#include "database/unit_type.h"
#include "database/database_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Runs in the repository folder, where data/ lies, also when started by hand elsewhere.
class InSourceDir {
public:
    // The previous working folder is saved before changing it, and the destructor restores it, so
    // later tests see their own folder.
    InSourceDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(sourceDir()); }
    ~InSourceDir() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Sprite documents that hold every sprite the databases name for creation (muzzle
// flashes, army flags); the art itself is checked with the sprite documents.
platform::ResourceDocument spritesNamedBy(const platform::ResourceDocument& database, const std::string& key)
{
    // The set drops repeated ids, so each sprite is declared once.
    std::set<std::string> ids;
    // Matches the field in every record, whatever its section, by its address ending in "/" and
    // the key.
    for (const std::string& address : database.addresses()) {
        if (address.ends_with("/" + key))
            ids.insert(database.getString(address, ""));
    }
    std::string sprites;
    for (const std::string& id : ids)
        sprites += "<sprite name=\"" + id + "\" file=\"" + id + ".png\"/>\n";
    return document(sprites, "sprites");
}

// The records of a database: its top-level sections.
template <class Record, std::size_t N>
void expectEverySectionLoaded(const platform::ResourceDocument& database,
                              const std::array<std::unique_ptr<Record>, N>& table)
{
    // Only top-level sections count as records, because nested sections such as army periods have
    // a '/' in their address.
    int sections = 0;
    for (const std::string& address : database.addresses("section"))
        sections += address.find('/') == std::string::npos ? 1 : 0;
    int loaded = 0;
    for (const auto& record : table)
        loaded += record ? 1 : 0;
    // Requiring at least one section keeps an empty file from passing with zero loaded records.
    EXPECT_GT(sections, 0) << database.fileName();
    EXPECT_EQ(loaded, sections) << database.fileName();
}

}  // namespace

TEST(SampleData, EveryDatabaseLoads)
{
    const InSourceDir inSourceDir;
    auto world = makeWorld();
    openDatabaseDocuments(*world);
    // The sprite documents are filled after opening the databases and before loading them, because
    // loading creates the muzzle flash and flag sprites by id.
    world->resources = spritesNamedBy(world->weaponsResources, "muzzleFlashSprite");
    world->customResources = spritesNamedBy(world->armiesResources, "spriteFlag");
    // An empty fatal text means loadDatabases ended without a fatal error.
    ASSERT_EQ(fatalText([&] { loadDatabases(*world); }), "");

    expectEverySectionLoaded(world->ammunitionResources, world->ammunition);
    expectEverySectionLoaded(world->weaponsResources, world->weaponTypes);
    expectEverySectionLoaded(world->unitsResources, world->unitTypes);
    expectEverySectionLoaded(world->aircraftResources, world->aircraftTypes);
    expectEverySectionLoaded(world->formationsResources, world->formationTemplates);
    expectEverySectionLoaded(world->flightsResources, world->flightTemplates);
    expectEverySectionLoaded(world->armiesResources, world->armies);

    for (const auto& type : world->unitTypes) {
        if (type) {
            EXPECT_GT(type->cost, 0) << type->name;
            EXPECT_GT(type->categoryAverageCost, 0) << type->name;
        }
    }
    for (const auto& type : world->aircraftTypes) {
        if (type) {
            EXPECT_GT(type->cost, 0) << type->name;
        }
    }

    const EraDefaults defaults = readEraDefaults(*world);
    const int era = eraContaining(*world, defaults.year, defaults.month);
    ASSERT_NE(era, -1);
    // Loading sets the scenario date from the defaults, so the world's constants must be those of
    // the default date's era.
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, world->eras[static_cast<std::size_t>(era)].thermalImagingMinRange);
    EXPECT_TRUE(world->armies[static_cast<std::size_t>(defaults.armyA)]->isAvailableAt(defaults.year, defaults.month));
    EXPECT_TRUE(world->armies[static_cast<std::size_t>(defaults.armyB)]->isAvailableAt(defaults.year, defaults.month));
    // The default army must have a flag sprite at the default date.
    EXPECT_NE(world->armies[static_cast<std::size_t>(defaults.armyA)]->flagSpriteAt(defaults.year, defaults.month), nullptr);
}
