// The map list data/map/maps.xml and the images the build generates for it: each map's
// height and terrain images exist, carry a header the map loader accepts and the size
// the list gives, and its thumbnail is where the list's sprite points.

#include "data/data_files.h"
#include "data/record_check.h"
#include "platform/file_steps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be read comes back as an empty vector. readBitmap then reports it as shorter
// than a header, and the thumbnail check fails at its size assertion instead of reading past the
// end.
Bytes readFile(const std::string& path)
{
    return platform::readWholeFile(path).value_or(Bytes{});
}

// Little-endian, as BMP stores its header fields: bytes 36 00 00 00 give 54. There is no bounds
// check, and readBitmap reads at most up to byte 33, only after checking for 54 bytes.
uint32_t le32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Big-endian, as PNG stores integers; the caller asserts 24 bytes before reading at offsets 16 and
// 20.
uint32_t be32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

struct Bitmap {
    int width = 0, height = 0, bits = 0;
    std::string problem;  // empty when the map loader accepts the file
    Bytes bytes;
    uint32_t offset = 0;
};

// What the map loader checks of a BMP: the signature, no compression, 8 or 24 bits per
// pixel, positive sizes (bottom row first) and pixel rows padded to whole 4-byte words.
Bitmap readBitmap(const std::string& path)
{
    Bitmap bmp;
    bmp.bytes = readFile(path);
    const Bytes& b = bmp.bytes;
    // 54 bytes are the 14-byte BMP file header plus the 40-byte info header, which hold every
    // field read below.
    if (b.size() < 54)
        return bmp.problem = "missing or shorter than a BMP header", bmp;
    if (b[0] != 'B' || b[1] != 'M')
        return bmp.problem = "no BM signature", bmp;
    bmp.offset = le32(b, 10);
    // Width and height go through int32_t, so a negative height (BMP's top-down rows) stays
    // negative and fails the size check below.
    bmp.width = int32_t(le32(b, 18));
    bmp.height = int32_t(le32(b, 22));
    bmp.bits = b[28] | b[29] << 8;
    if (le32(b, 30) != 0)
        return bmp.problem = "compressed", bmp;
    if (bmp.bits != 8 && bmp.bits != 24)
        return bmp.problem = std::to_string(bmp.bits) + " bits per pixel", bmp;
    if (bmp.width <= 0 || bmp.height <= 0)
        return bmp.problem = "sizes not positive", bmp;
    // Row length rounded up to a multiple of 4. Example: width 10 at 24 bits is 30 bytes, rounded
    // to 32, so the file is refused; width 12 gives 36 either way and passes. At 8 bits the width
    // itself must be a multiple of 4.
    const size_t row = (size_t(bmp.width) * bmp.bits / 8 + 3) / 4 * 4;
    if (row != size_t(bmp.width) * bmp.bits / 8)
        return bmp.problem = "rows need padding (the loader reads rows back to back)", bmp;
    // Both the offset and the pixel block must fit: the block may not start inside the headers,
    // and its rows times the height may not run past the file's end.
    if (bmp.offset < 54 || bmp.offset + row * size_t(bmp.height) > b.size())
        return bmp.problem = "pixel data shorter than the header says", bmp;
    return bmp;
}

// Colours of a 24-bit image as 0xRRGGBB.
std::set<uint32_t> colours(const Bitmap& bmp)
{
    std::set<uint32_t> found;
    // Reads 3 bytes per pixel with no row padding, which holds for a 24-bit image that passed
    // readBitmap; pixel i then sits at offset + 3i.
    for (size_t i = 0; i < size_t(bmp.width) * bmp.height; ++i) {
        const unsigned char* p = bmp.bytes.data() + bmp.offset + i * 3;
        // BMP stores each pixel as blue, green, red, so the bytes are put back in red-green-blue
        // order.
        found.insert(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    return found;
}

// The terrain legend and the building density colours of the map loader.
const std::set<uint32_t> kLegend = {
    0xFFFF00, 0x808000, 0x808080, 0x8080FF, 0x80FF00, 0x80FFFF, 0x804000, 0xC0C0C0, 0x404040,
    0x202020, 0x000080, 0x0000FF, 0x0080FF, 0x004000, 0x00FF00, 0x00F500, 0x00EB00, 0x00E100,
    0x00D700, 0x00CD00, 0x00C300, 0x00B900, 0x00AF00, 0x00A500, 0x009B00, 0x009100, 0x008700};
const std::set<uint32_t> kDensity = {0xFF0000, 0xFF6464, 0xDC0000, 0xDC6464,
                                     0xB90000, 0xB96464, 0x960000, 0x966464};
constexpr uint32_t kPlain = 0xFFFFFF;

// One record of the map list; the thumbnail fields come from the sprite element's attributes, the
// rest from the record's keys.
struct MapEntry {
    std::string name, heightFile, terrainFile, thumbnailId, thumbnailFile, thumbnailOrigin;
    long width = 0, height = 0, heightBits = 0;
};

std::vector<MapEntry> readMapList(DataDocument& file)
{
    std::vector<MapEntry> maps;
    // Records are read from "1" upward, and the loop stops at the first number without a name, so
    // a gap ends the list.
    for (int n = 1; file.document().exists(std::to_string(n) + "/name"); ++n) {
        RecordCheck r(file, std::to_string(n));
        MapEntry m;
        m.name = r.text("name");
        m.heightFile = r.text("heightFile");
        m.terrainFile = r.text("terrainFile");
        // The sprite is looked up in the document directly because its value, file and origin
        // attributes are needed.
        if (const auto sprite = file.document().find(std::to_string(n) + "/thumbnailSprite")) {
            m.thumbnailId = sprite->attribute("value");
            m.thumbnailFile = sprite->attribute("file");
            m.thumbnailOrigin = sprite->attribute("origin");
            if (sprite->tag() != "sprite")
                r.problem("thumbnailSprite", "not a sprite resource");
        } else {
            r.problem("thumbnailSprite", "missing");
        }
        m.width = r.integer("width");
        m.height = r.integer("height");
        m.heightBits = r.integer("heightBits");
        // A record with problems is still kept so the image tests report on it too.
        maps.push_back(m);
    }
    return maps;
}

// file is declared before maps, so it is built first and readMapList can read it in maps'
// initializer; swapping the two members would read an unbuilt document.
struct MapList {
    DataDocument file{"map/maps.xml", "maps.xml"};
    std::vector<MapEntry> maps = readMapList(file);
};

const MapList& mapList()
{
    // Built once, on the first call, and shared by every test in the program, so the list and its
    // problems are read only once.
    static const MapList list;
    return list;
}

}  // namespace

TEST(MapFiles, ListNamesEveryMapInOrder)
{
    const MapList& list = mapList();
    EXPECT_TRUE(list.file.problems.empty()) << ::testing::PrintToString(list.file.problems);
    std::vector<std::string> expected;
    // Example: with records 1, 2 and 4 the loop stops at 3. maps then has two entries and expected
    // is "1","2", while recordIds is "1","2","4", so the test fails.
    for (size_t n = 1; n <= list.maps.size(); ++n)
        expected.push_back(std::to_string(n));
    EXPECT_EQ(list.file.recordIds(), expected);
    ASSERT_GE(list.maps.size(), 4u);
    for (const MapEntry& m : list.maps) {
        // The sprite's path is relative to the map folder and must name the same file the image
        // test opens from graphics/thumbnails.
        EXPECT_EQ(m.thumbnailFile, "../graphics/thumbnails/" + m.thumbnailId + ".png") << m.name;
        EXPECT_EQ(m.thumbnailOrigin, "center") << m.name << ": the screen centres the thumbnail";
    }
}

TEST(MapFiles, ImagesCarryTheHeaderTheLoaderAcceptsAndTheListedSize)
{
    for (const MapEntry& m : mapList().maps) {
        const Bitmap height = readBitmap(dataFile("map/height/" + m.heightFile));
        const Bitmap terrain = readBitmap(dataFile("map/terrain/" + m.terrainFile));
        EXPECT_EQ(height.problem, "") << m.name << " height image (is the build's maps target run?)";
        EXPECT_EQ(terrain.problem, "") << m.name << " terrain image";
        EXPECT_EQ(height.width, m.width) << m.name;
        EXPECT_EQ(height.height, m.height) << m.name;
        // heightBits must be 8 or 24 to pass readBitmap; terrain images are always checked as
        // 24-bit.
        EXPECT_EQ(height.bits, m.heightBits) << m.name;
        EXPECT_EQ(terrain.width, m.width) << m.name;
        EXPECT_EQ(terrain.height, m.height) << m.name;
        EXPECT_EQ(terrain.bits, 24) << m.name;

        const Bytes png = readFile(dataFile("graphics/thumbnails/" + m.thumbnailId + ".png"));
        // 24 bytes hold the 8-byte signature, the first chunk's length and type, and the IHDR
        // width and height at offsets 16 and 20.
        ASSERT_GE(png.size(), 24u) << m.name << " thumbnail";
        EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        EXPECT_LE(be32(png, 16), 512u) << m.name << ": the screen's thumbnail frame is 512 pixels";
        EXPECT_LE(be32(png, 20), 512u) << m.name;
        // Cross-multiplying compares shapes without division or rounding. A 1024 x 512 map fits a
        // 512 x 256 thumbnail, since 512 x 512 equals 256 x 1024; a 500 x 256 thumbnail fails.
        EXPECT_EQ(be32(png, 16) * m.height, be32(png, 20) * m.width) << m.name << ": thumbnail keeps the map's shape";
    }
}

// Between them the maps use every colour of the terrain legend and every building
// density, and nothing else; one map fits every battle area size, one is too small for
// the default one (192 x 96).
TEST(MapFiles, MapsUseEveryTerrainAndEveryBuildingDensity)
{
    std::set<uint32_t> used;
    bool largest = false, tooSmall = false;
    for (const MapEntry& m : mapList().maps) {
        const Bitmap terrain = readBitmap(dataFile("map/terrain/" + m.terrainFile));
        // colours() needs a header that passed, so a failing map stops the test here.
        ASSERT_EQ(terrain.problem, "") << m.name;
        for (uint32_t colour : colours(terrain)) {
            EXPECT_TRUE(colour == kPlain || kLegend.contains(colour) || kDensity.contains(colour))
                << m.name << " uses the colour " << std::hex << colour << ", which the loader reads as Plain";
            used.insert(colour);
        }
        // Each flag needs only one map: largest for a map at least 512 by 512, tooSmall for one
        // under 192 wide or 96 high.
        largest = largest || (m.width >= 512 && m.height >= 512);
        tooSmall = tooSmall || m.width < 192 || m.height < 96;
    }
    for (uint32_t colour : kLegend)
        EXPECT_TRUE(used.contains(colour)) << "no map uses the terrain colour " << std::hex << colour;
    for (uint32_t colour : kDensity)
        EXPECT_TRUE(used.contains(colour)) << "no map uses the building density " << std::hex << colour;
    EXPECT_TRUE(largest);
    EXPECT_TRUE(tooSmall);
}
