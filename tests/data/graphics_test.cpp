// The generated sprite documents hold every resource id the game asks for, each over
// a picture that is there and has the frames the game selects.

#include "platform/display_fixtures.h"
#include "platform/image.h"
#include "platform/resource_document.h"
#include "platform/sprite.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using platform::ResourceDocument;
using platform::ResourceElement;

namespace {

// Pictures and both resource documents are read from the source tree, not from a build copy.
std::string graphicsFolder() { return sourceDir() + "/data/graphics"; }

struct Size {
    int width = 0, height = 0;
};

// Width and height from a PNG's header; nothing when the file is missing or no PNG.
std::optional<Size> pngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file shorter than the 24 bytes that hold the signature and the IHDR width and height fails
    // the read and gives nothing.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Bytes 12 to 15 hold the type of the first chunk, which the PNG standard requires to be IHDR.
    if (!std::equal(signature, signature + 8, header.begin()) || std::string(header.begin() + 12, header.begin() + 16) != "IHDR")
        return std::nullopt;
    // Reads a big-endian 32-bit value: the width sits at byte 16 and the height at byte 20.
    const auto word = [&](int at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]));
    };
    return Size{word(16), word(20)};
}

// A missing attribute defaults to "0", and atoi also gives 0 for text that is not a number.
int number(const ResourceElement& e, const char* name) { return std::atoi(e.attribute(name, "0").c_str()); }

// Checks one resource: it exists with the tag, its picture is a PNG, its frames lie in
// the picture, and it has at least `frames` of them.
testing::AssertionResult resolves(const ResourceDocument& doc, const std::string& id, int frames = 1,
                                  const char* tag = "sprite")
{
    const std::optional<ResourceElement> e = doc.find(id);
    if (!e)
        return testing::AssertionFailure() << "no resource \"" << id << "\" in " << doc.fileName();
    if (e->tag() != tag)
        return testing::AssertionFailure() << "\"" << id << "\" is a " << e->tag() << ", not a " << tag;
    // The file attribute is resolved against the graphics folder.
    const std::string file = graphicsFolder() + "/" + e->attribute("file");
    const std::optional<Size> size = pngSize(file);
    if (!size)
        return testing::AssertionFailure() << "\"" << id << "\": no PNG picture " << file;
    // A picture with neither frame children nor a frame grid counts as one frame.
    int count = 1;
    const std::vector<ResourceElement> list = e->children();
    // Explicit frame children set the count, and each frame must end within the picture's width
    // and height.
    if (!list.empty()) {
        count = int(list.size());
        for (const ResourceElement& f : list)
            if (number(f, "x") + number(f, "width") > size->width || number(f, "y") + number(f, "height") > size->height)
                return testing::AssertionFailure() << "\"" << id << "\": a frame lies outside its picture";
    } else if (number(*e, "frame_width") > 0) {
        // The grid has as many cells as whole frames fit across times whole frames fit down. A
        // picture of 256 by 64 with frames of 64 by 64 holds 4 cells; a frames attribute may ask
        // for fewer but not for more.
        const int cells = (size->width / number(*e, "frame_width")) * (size->height / number(*e, "frame_height"));
        count = e->hasAttribute("frames") ? number(*e, "frames") : cells;
        if (count > cells)
            return testing::AssertionFailure() << "\"" << id << "\": " << count << " frames, room for " << cells;
    }
    // The frame count is a minimum, so a resource may hold more frames than the game selects.
    if (count < frames)
        return testing::AssertionFailure() << "\"" << id << "\" has " << count << " frames, the map needs " << frames;
    return testing::AssertionSuccess();
}

// Pads to two digits, so 7 gives "07" and 12 stays "12".
std::string twoDigits(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Both documents are shared by every test of the suite. They are loaded before the first test and
// released after the last one.
class Graphics : public testing::Test {
protected:
    // Read once for the suite: the documents are large.
    static void SetUpTestSuite()
    {
        main_ = std::make_unique<ResourceDocument>(graphicsFolder() + "/resources.xml");
        custom_ = std::make_unique<ResourceDocument>(graphicsFolder() + "/resources_custom.xml");
    }
    static void TearDownTestSuite()
    {
        main_.reset();
        custom_.reset();
    }
    static std::unique_ptr<ResourceDocument> main_;
    static std::unique_ptr<ResourceDocument> custom_;
};

// Out-of-class definitions of the static members; they stay null until SetUpTestSuite runs.
std::unique_ptr<ResourceDocument> Graphics::main_;
std::unique_ptr<ResourceDocument> Graphics::custom_;

}  // namespace

// The 444 terrain ids of the six season tables, with the frames the cells give them.
TEST_F(Graphics, TerrainSpritesOfEverySeason)
{
    struct Need {
        const char* id;
        int frames;
    };
    // Each id is paired with the least number of frames it must have.
    const std::vector<Need> named = {
        // Plain ground: variants 0..24, steep cells 100..124.
        {"plains", 125}, {"plainw", 125}, {"plaind", 125}, {"plaina", 125}, {"plainn", 125},
        {"marshsummer", 25}, {"marshwinter", 25}, {"summertreesground", 1}, {"wintertreesground", 1},
        {"field", 100}, {"fieldw", 100}, {"fielda", 100},
        {"forest_s", 25}, {"forest_w", 25}, {"forest_a", 25}, {"forest_n", 25},
        {"water1", 25}, {"asphalt01", 1}, {"water_frozen", 25}, {"soft", 25},
        {"bushes_basic", 25}, {"bushes_winter", 25}, {"rough_basic", 25},
        {"road_paved", 11}, {"road_dirt", 11}, {"road_winter", 11}, {"road_bridge", 11}, {"road_rail", 11},
        {"stream", 15}, {"stream_frozen", 15},
        {"trees_coniferous", 25}, {"trees_coniferous_w", 25}, {"trees_deciduous", 25},
        {"trees_deciduous_leafless", 25}, {"trees_mixed", 25}, {"trees_mixed_leafless", 25},
        {"trees_mixed_leafless_w", 25}, {"trees_burnt", 25}, {"trees_jungle", 25},
    };
    // Every check is counted, so the total at the end catches a list that grew or shrank.
    int count = 0;
    for (const Need& need : named) {
        EXPECT_TRUE(resolves(*main_, need.id, need.frames));
        ++count;
    }
    // Buildings: one frame per cell of the footprint.
    for (const char* material : {"wooden", "stone"})
        for (const char* suffix : {"", "_d"}) {
            // Stone buildings have no _d variant; only the _d suffix is non-empty.
            if (std::string(material) == "stone" && *suffix)
                continue;
            const std::string stem = std::string(material) + "_";
            // A shape's frame count is the number of cells in its footprint: 2x1 needs 2 frames
            // and 2x2 needs 4.
            for (const auto& [shape, frames] : std::vector<std::pair<const char*, int>>{
                     {"small_1x1h", 1}, {"small_1x1v", 1}, {"small_2x1", 2}, {"small_1x2", 2}, {"tall_2x2", 4}}) {
                EXPECT_TRUE(resolves(*main_, stem + shape + suffix, frames));
                ++count;
            }
        }
    // Transition series: stem followed by the shape 01..30.
    for (const char* stem : {"summerrough", "summertrees", "wintertrees", "summerfield", "winterfield", "autumnfield",
                             "summerforest", "winterforest", "autumnforest", "nuclearforest", "summershore",
                             "wintershore", "soft"})
        for (int k = 1; k <= 30; ++k) {
            EXPECT_TRUE(resolves(*main_, stem + twoDigits(k)));
            ++count;
        }
    // 39 named ids, plus 15 buildings (5 shapes for plain wood, damaged wood and stone), plus 13
    // transition stems times 30, make 444.
    EXPECT_EQ(count, 444);
}

// Every sprite and image of the battle screen, the contact shapes, the formation
// shapes and the map images.
TEST_F(Graphics, BattleAndInterfaceSprites)
{
    const char* const sprites[] = {
        "todsun", "dugin_inf", "dugin_veh", "unknown1", "passenger", "immobilized", "bogging", "suppression",
        "damaged", "rateoffire", "defending", "defilade1", "missileSymbol", "defilade2_rec", "defilade2_cir",
        "defilade2_hos", "defilade2_unk", "range1", "range2", "utroops", "uvehicle", "uvehicletracked",
        "uvehiclewheeled", "uvehiclehalftracked", "uarty", "umortar", "triangle", "line1", "circle2", "loscircle",
        "direction1", "muzzleflash1", "movement", "waypoint", "waypointline", "waypointline3", "rect1", "oval1",
        "waypointselected", "minimapmarker", "sprite_rep_inf", "sprite_rep_veh", "sprite_rep_gun", "sprite_rep_air",
        "minefield1", "antitank1", "wire1", "minegrid", "atgrid1", "wiregrid1", "target", "crater1", "chemical",
        "dust2", "dirt1", "watersplash1", "planeSmoke", "damagesmoke2", "dust2d", "explosion4", "missileSmoke",
        "flash_large", "flash_small", "explosion4d", "dust1", "flare1", "flash_medium", "rifleTracer",
        "missileTracer", "satchelCharge", "rocketsTracer", "grenadeTracer",
        // Drawn by the units, formations, flights and effects themselves.
        "unidentified1", "unidentified3", "unidentified4", "unidentified5_still", "unidentified5_moving",
        "unidentified6_still", "unidentified6_moving", "spritecompany", "bparrow1", "damagesmoke1", "smoke3",
        "terrainfire", "mgrid", "terrainmap", "elevationmap", "losmap"};
    // Each of these must be a sprite with at least one frame.
    for (const char* id : sprites)
        EXPECT_TRUE(resolves(*main_, id)) << id;
    // Each of the 8 formation shapes comes in three spacings, giving 24 ids such as wedge_b.
    for (const char* shape : {"line", "column", "wedge", "vee", "echelonl", "echelonr", "eline", "free"})
        for (const char* spacing : {"_a", "_b", "_c"})
            EXPECT_TRUE(resolves(*main_, std::string(shape) + spacing));
    // These three must be tagged image rather than sprite.
    for (const char* image : {"sidepanel", "logo", "framesupport"})
        EXPECT_TRUE(resolves(*main_, image, 1, "image"));
}

TEST_F(Graphics, LineSpritesStartAtTheirBottomCentre)
{
    // Both the origin and the hotspot must be bottom_center; ASSERT ends the test at the first id
    // that is missing.
    for (const char* id : {"waypointline3", "waypointline", "line1"}) {
        const std::optional<ResourceElement> e = main_->find(id);
        ASSERT_TRUE(e) << id;
        EXPECT_EQ(e->attribute("origin"), "bottom_center") << id;
        EXPECT_EQ(e->attribute("hotspot"), "bottom_center") << id;
    }
}

TEST_F(Graphics, MapImagesAreTheFilesTheGameWrites)
{
    // Each map image's file attribute must be exactly temp/ plus the id and .png.
    for (const char* id : {"terrainmap", "elevationmap", "losmap"}) {
        const std::optional<ResourceElement> e = main_->find(id);
        ASSERT_TRUE(e) << id;
        EXPECT_EQ(e->attribute("file"), std::string("temp/") + id + ".png");
    }
}

// Every sprite id that a database record names, in the document its user reads.
TEST_F(Graphics, SpritesTheDatabasesName)
{
    const std::string xml = sourceDir() + "/data/xml/";
    // Without units.xml the whole test is skipped; any other missing database is simply passed
    // over below.
    if (!std::filesystem::exists(xml + "units.xml"))
        GTEST_SKIP() << "no databases in data/xml";
    struct Source {
        const char* file;
        std::regex keys;
        bool custom;
    };
    // Each database is paired with a pattern for its sprite keys and a choice of document:
    // formations and armies name ids in resources_custom.xml, and the rest name ids in
    // resources.xml.
    const std::vector<Source> sources = {
        {"units.xml",
         std::regex("spriteVehicle(Hull|Plow|Turret)(Summer|Winter|Desert)|spriteTroop(Still|Moving)(Summer|Winter|"
                    "Desert)[0-9]+|spriteIconNato(Friend|Hostile)(Plow)?|spritePhoto"),
         false},
        {"aircraft.xml", std::regex("sprite(Summer|Winter|Desert|Rotor|IconNatoFriend|IconNatoHostile|Photo)"), false},
        {"weapons.xml", std::regex("muzzleFlashSprite"), false},
        {"formations.xml", std::regex("sprite"), true},
        {"armies.xml", std::regex("spriteFlag"), true},
    };
    int checked = 0;
    for (const Source& source : sources) {
        if (!std::filesystem::exists(xml + source.file))
            continue;
        const ResourceDocument database(xml + source.file);
        for (const std::string& address : database.addresses()) {
            // The key is the last segment of the address.
            const std::string key = address.substr(address.rfind('/') + 1);
            const std::string id = database.getString(address, "");
            // Top-level addresses, empty values and keys that fit no sprite pattern are skipped,
            // so an empty muzzle flash is allowed.
            if (address.find('/') == std::string::npos || id.empty() || !std::regex_match(key, source.keys))
                continue;
            EXPECT_TRUE(resolves(source.custom ? *custom_ : *main_, id)) << source.file << " " << address;
            ++checked;
        }
    }
    // At least one id must have been checked, so the test cannot pass by skipping everything.
    EXPECT_GT(checked, 0);
}

// Every resource of both documents is made by the display layer the game uses: the
// schema, the frames and the pictures all agree.
TEST_F(Graphics, EveryResourceLoadsAsTheGameLoadsIt)
{
    // A small offscreen window supplies the graphics context that images and sprites are built
    // with.
    auto window = offscreenWindow(16, 16);
    for (const ResourceDocument* doc : {main_.get(), custom_.get()}) {
        for (const std::string& id : doc->addresses()) {
            try {
                // The ids come from the document itself, so find always has an element to return
                // here. Images must have a width, and sprites at least one frame.
                if (doc->find(id)->tag() == "image")
                    EXPECT_GT(platform::Image(window->getGC(), id, *doc).getWidth(), 0) << id;
                else
                    EXPECT_GE(platform::Sprite(window->getGC(), id, *doc).getFrameCount(), 1) << id;
            } catch (const std::exception& e) {
                // Exceptions are caught for each resource, so one resource that fails to load is
                // reported with its document's name and the rest are still checked.
                ADD_FAILURE() << doc->fileName() << ": " << e.what();
            }
        }
    }
}
