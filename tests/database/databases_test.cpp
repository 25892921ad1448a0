// The game databases loaded as a whole from their files: the order, the era that unit costs read, and a missing file named.
#include "database/databases.h"

#include "database/data_fingerprint.h"

#include "database/army.h"
#include "database/database_fixtures.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "platform/exception.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Puts the records under a single <resources> root, so each file written to disk is one
// well-formed XML document.
std::string resources(const std::string& content) { return "<resources>\n" + content + "</resources>\n"; }

// A small but complete set of database files: a vehicle whose 1000 m sight is thermal
// only in the era of the default date.
void writeDatabases(const TempDir& dir, const std::string& defaultDate)
{
    dir.write("data/xml/ammunition.xml", resources(section("1", ammunitionFields().xml())));
    // The weapon's night sight of 1000 is what the era's thermalImagingMinRange decides on. Era 2
    // sets that minimum to 1000 and era 1 to 3000, so only a date that reads era 2 counts the
    // sight as thermal.
    dir.write("data/xml/weapons.xml", resources(section("1", weaponFields().set("nightVision", "1000").xml())));
    // The vehicle carries one weapon of type 1, so its cost takes in the night sight of the weapon
    // written above.
    const Fields vehicle = vehicleFields()
                               .set("weapon1Type", "1")
                               .set("weapon1Num", "1")
                               .set("weapon1Casualties", "WEAPON_LOSE_NO")
                               .set("weapon1FireWhileButtoned", "TRUE")
                               .set("weapon1LimitedElevation", "FALSE")
                               .set("weapon1InTurret", "FALSE");
    dir.write("data/xml/units.xml", resources(section("1", vehicle.xml())));
    dir.write("data/xml/aircraft.xml", resources(section("1", aircraftFields().xml())));
    dir.write("data/xml/formations.xml",
              resources(section("1", formationFields().set("unit1Type", "1").set("unit1Radio", "TRUE").xml())));
    dir.write("data/xml/flights.xml", resources(section("1", flightFields().set("unit1Type", "1").xml())));
    // Army 1 has one period, and each of its entries lists template 1 followed by 1980,1 and
    // 1989,12. The 1985,6 default date lies between them.
    dir.write("data/xml/armies.xml",
              resources(section("1", R"(<field name="name" value="Blue"/>)" + section("date1", periodFields().xml()) +
                                         R"(<field name="formation1" value="1,1980,1,1989,12"/>)"
                                         R"(<field name="flight1" value="1,1980,1,1989,12"/>)")));
    // The root fields are the front end's defaults, and readEraDefaults takes the date from them.
    // Era 1 keeps the fixture's dates, while era 2 covers 1960/1 to 1999/12.
    dir.write("data/xml/eras.xml",
              resources(R"(<field name="defaultArmyA" value="1"/><field name="defaultArmyB" value="1"/>)"
                        R"(<field name="defaultDate" value=")" +
                        defaultDate + "\"/>" + section("1", eraFields().set("thermalImagingMinRange", "3000").xml()) +
                        section("2", eraFields()
                                         .set("from", "1960,1")
                                         .set("to", "1999,12")
                                         .set("thermalImagingMinRange", "1000")
                                         .xml())));
}

// The world is made after entering the folder, so the relative data/xml paths resolve inside it.
// The custom sprite document must hold flag_blue before loading, or an army flag with that id
// cannot be created. Documents are opened first and records built second, and the missing-file
// test shows that opening alone already fails.
std::unique_ptr<World> loadFrom(TempDir& dir)
{
    dir.enter();
    auto world = makeWorld();
    world->customResources = document(R"(<sprite name="flag_blue" file="flags/blue.png"/>)", "resources_custom.xml");
    openDatabaseDocuments(*world);
    loadDatabases(*world);
    return world;
}

}  // namespace

TEST(Databases, UnitCostsReadTheDefaultDatesEra)
{
    // (speed 50 + night sight 38) × 1.1 when the sight counts as thermal.
    TempDir thermal;
    writeDatabases(thermal, "1985,6");
    auto world = loadFrom(thermal);
    // In 1985 era 2 applies, its minimum of 1000 admits the sight, and the cost rises from 8 to 9.
    EXPECT_EQ(world->unitTypes[1]->cost, 9);
    EXPECT_FLOAT_EQ(world->thermalImagingMinRange, 1000.0f);
    EXPECT_EQ(world->year, 1985);

    TempDir early;
    writeDatabases(early, "1950,6");
    // In 1950 the date is outside era 2, so the era with minimum 3000 applies and the sight does
    // not count as thermal.
    EXPECT_EQ(loadFrom(early)->unitTypes[1]->cost, 8);
}

TEST(Databases, LoadsEveryFileInOrder)
{
    TempDir dir;
    writeDatabases(dir, "1985,6");
    auto world = loadFrom(dir);
    EXPECT_NE(world->ammunition[1], nullptr);
    EXPECT_NE(world->weaponTypes[1], nullptr);
    EXPECT_NE(world->aircraftTypes[1], nullptr);
    ASSERT_NE(world->unitTypes[1], nullptr);
    ASSERT_NE(world->formationTemplates[1], nullptr);
    ASSERT_NE(world->flightTemplates[1], nullptr);
    ASSERT_NE(world->armies[1], nullptr);
    // Here the vehicle is the only unit type, so its category average is its own cost. The
    // formation holds that one unit, so its cost matches too.
    EXPECT_EQ(world->unitTypes[1]->categoryAverageCost, world->unitTypes[1]->cost);
    EXPECT_EQ(world->formationTemplates[1]->cost, world->unitTypes[1]->cost);
    EXPECT_EQ(world->flightTemplates[1]->cost, 1);
    EXPECT_TRUE(world->armies[1]->isAvailableAt(1985, 6));
    EXPECT_EQ(world->armies[1]->formationCount, 1);
    EXPECT_TRUE(world->eras[1].inUse());
}

TEST(Databases, AMissingFileIsNamed)
{
    TempDir dir;
    writeDatabases(dir, "1985,6");
    // The file is removed after the others are written, so only flights.xml is absent.
    std::filesystem::remove(dir.file("data/xml/flights.xml"));
    dir.enter();
    auto world = makeWorld();
    try {
        // openDatabaseDocuments throws before any record is loaded, and its message must carry the
        // relative path of the missing file.
        openDatabaseDocuments(*world);
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_NE(e.message().find("data/xml/flights.xml"), std::string::npos) << e.message();
    }
}

// The World keeps the fingerprint of the bytes each database document was read from: the
// same as the files on disk until one is edited, which is then named alone; a file that
// cannot be read gives no fingerprint and says why.
TEST(Databases, TheDataLoadedIsKnownByItsFilesOnDisk)
{
    TempDir dir;
    writeDatabases(dir, "1985,6");
    auto world = loadFrom(dir);
    const DataFingerprint loaded = loadedDataFingerprint(*world);
    // There is one entry per database document, kept in the same order as databaseDocuments().
    ASSERT_EQ(loaded.size(), databaseDocuments().size());
    for (std::size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i].file, databaseDocuments()[i].file);
    // Passing nullptr asks for no failure text. The files are unchanged since loading, so the
    // fingerprint on disk equals the loaded one.
    EXPECT_EQ(dataFingerprintOnDisk(nullptr), loaded);

    // Appending one newline changes the bytes of weapons.xml and no other file. The change is
    // reported by the bare file name, not the data/xml path.
    std::ofstream(dir.file("data/xml/weapons.xml"), std::ios::app) << "\n";
    const std::optional<DataFingerprint> edited = dataFingerprintOnDisk(nullptr);
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(changedDataFiles(loaded, *edited), std::vector<std::string>{"weapons.xml"});

    std::filesystem::remove(dir.file("data/xml/flights.xml"));
    std::string failure;
    // With a file missing there is no fingerprint at all, and the failure text names the path.
    EXPECT_FALSE(dataFingerprintOnDisk(&failure).has_value());
    EXPECT_NE(failure.find("data/xml/flights.xml"), std::string::npos) << failure;
}

// The files two fingerprints differ in, each once, in the order they first appear, and as
// a text names them.
TEST(Databases, TheFilesTwoFingerprintsDifferInAreNamedOnce)
{
    // Each entry pairs a file name with a number, and the cases change these numbers one file at a
    // time.
    const DataFingerprint saved{{"eras.xml", 1}, {"units.xml", 2}, {"weapons.xml", 3}};
    struct Case {
        DataFingerprint now;
        std::vector<std::string> changed;
        const char* told;
    };
    // Each case gives the fingerprint now, the files expected to differ from saved, and the text
    // listOfFiles should make. An empty list gives an empty text, two names are joined by "and",
    // and three take commas before the final "and".
    const Case cases[] = {
        {saved, {}, ""},
        {{{"eras.xml", 1}, {"units.xml", 9}, {"weapons.xml", 3}}, {"units.xml"}, "units.xml"},
        {{{"eras.xml", 1}, {"units.xml", 9}, {"weapons.xml", 8}}, {"units.xml", "weapons.xml"},
         "units.xml and weapons.xml"},
        {{{"eras.xml", 7}, {"units.xml", 9}, {"weapons.xml", 8}}, {"eras.xml", "units.xml", "weapons.xml"},
         "eras.xml, units.xml and weapons.xml"},
        // A file one of them does not hold at all.
        {{{"eras.xml", 1}, {"units.xml", 2}}, {"weapons.xml"}, "weapons.xml"},
        {{{"eras.xml", 1}, {"units.xml", 2}, {"weapons.xml", 3}, {"armies.xml", 4}}, {"armies.xml"}, "armies.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(changedDataFiles(saved, c.now), c.changed) << c.told;
        EXPECT_EQ(listOfFiles(c.changed), c.told);
    }
}
