// The map choice screen: the map list's records, the BMP header they read, and the screen that places the battle area.
#pragma once

#include "platform/geometry.h"
#include "platform/sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class World;

namespace platform {
class GraphicContext;
class GuiManager;
class PushButton;
class ResourceDocument;
struct InputEvent;
}  // namespace platform

inline constexpr const char* kMapListFile = "data/map/maps.xml";
// What the player is told when the map list cannot be had.
inline constexpr const char* kNoMapList = "There is no map list (data/map/maps.xml).";

// The map list document, or null when it cannot be read or parsed; standard error then
// says why in one line ("The map list is empty: Resource document data/map/maps.xml could
// not be opened: data/map/maps.xml cannot be read: Is a directory").
std::unique_ptr<platform::ResourceDocument> openMapList();

// One map of the map list: the size of its height image (one pixel a cell), whether the
// generator's battle area fits in it, and its two images.
struct MapInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t bigEnough = 0;
    std::string name;
    std::string heightFile;   // "data/map/height/..."
    std::string terrainFile;  // "data/map/terrain/..."; empty when missing or of another size
    std::int16_t heightBits = 0;
    std::int16_t terrainBits = 0;
};

// The three header fields of a BMP file that the list needs: pixel width and height
// (int32 at bytes 18 and 22; a negative height marks a picture stored top row first) and
// bits per pixel (uint16 at byte 28).
struct BmpHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bits = 0;
};

// Nothing when the file cannot be opened or is too short for the three fields; `failure`
// (when given) then says which file and why.
std::optional<BmpHeader> readBmpHeader(const std::string& path, std::string* failure = nullptr);

// The maps of the list document, sections "1", "2", ... up to the first that lacks a
// "name" or "heightFile", or whose height image cannot be read. A map is big enough when
// the battle area of areaWidth x areaHeight cells fits its height image. A height image
// that ends the list, or a terrain image left out because it cannot be read, is named on
// standard error with why: the player sees only fewer maps, or a map without terrain.
std::vector<MapInfo> readMapList(const platform::ResourceDocument& list, int areaWidth, int areaHeight);

// The map choice screen: the list of maps, the thumbnail of the selected one, and the
// battle area placed on it with a click. Its result, the chosen map and the battle area's
// top-left cell, goes to World::chosenMap on "Done". One object lives with the World from
// the front end's start on; it is built hidden.
class MenuMap {
public:
    explicit MenuMap(World& world);
    MenuMap(const MenuMap&) = delete;
    MenuMap& operator=(const MenuMap&) = delete;

    // Reads the list anew (for the generator's current map size) and shows the screen.
    void loadMapList();
    void draw(platform::GraphicContext& gc);
    // Left button: a row of the list selects its map, a click on the thumbnail of a map
    // that is big enough places the battle area. Right button: the area is taken away.
    void onMouseUp(const platform::InputEvent& event);
    void loadThumbnail(int index);
    void hide();
    void clearMapList();
    void updateScrollButtons();
    void onUp();
    void onDown();
    void onMainMenu();
    void onDone();
    static std::string mapName(const MapInfo& entry) { return entry.name; }

    // The thumbnail's size on screen: the picture's, or when it could not be read a
    // stand-in of the map's proportions, so that the map can still be placed.
    platform::Size thumbnailSize() const;
    // The thumbnail's rectangle (edges included) centred on the thumbnail point.
    platform::Rect thumbnailBox() const;
    // Half the battle area's width and height in thumbnail pixels.
    platform::Size areaHalfSize() const;
    // Top-left corner of the battle-area box under the pointer, kept on the thumbnail.
    platform::Point areaUnderPointer() const;

    World* world = nullptr;
    platform::GuiManager* gui = nullptr;
    std::unique_ptr<platform::ResourceDocument> mapList;
    int selectedMap = -1;
    std::array<int, 4> listBox{};  // x1, y1, x2, y2
    int rowHeight = 15;
    int firstRow = 0;
    int visibleRows = 0;
    platform::Point mainMenuPos;
    platform::Point donePos;
    float thumbnailX = 0.0f;
    float thumbnailY = 0.0f;
    int locationCol = -1;
    int locationRow = -1;
    int chosenWidth = 0;
    int chosenHeight = 0;
    std::string chosenHeightFile;
    std::string chosenTerrainFile;
    std::int16_t chosenHeightBits = 0;
    std::int16_t chosenTerrainBits = 0;
    std::vector<MapInfo> maps;
    platform::PushButton* mainMenuButton = nullptr;
    platform::PushButton* doneButton = nullptr;
    platform::PushButton* upButton = nullptr;
    platform::PushButton* downButton = nullptr;
    platform::Sprite thumbnail;  // null when none
    // Why the list is empty when maps.xml could not be read; empty otherwise.
    std::string notice;
};

// The generator's "Generate": its buttons go and the map choice comes.
void onGenerateBattle(World& world);
