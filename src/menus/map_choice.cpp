// The map choice screen: the map list read with its images' headers, the thumbnail, the battle area placed by a click, and the buttons.
#include "menus/map_choice.h"

#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/menu_drawing.h"
#include "platform/binary_io.h"
#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/graphic_context.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/resource_document.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr platform::Colorf kListFrame = menuColour(150, 150, 150, 255);
// The selected row's band (alpha 127) is more opaque than the hovered row's (alpha 90), so a
// selection stays visible under the pointer.
constexpr platform::Colorf kSelectedBand = menuColour(220, 220, 220, 127);
constexpr platform::Colorf kHoveredBand = menuColour(220, 220, 220, 90);
constexpr platform::Colorf kAreaFill = menuColour(100, 100, 100, 150);
constexpr platform::Colorf kAreaEdge = menuColour(200, 200, 200, 255);
constexpr platform::Colorf kNoPreview = menuColour(60, 60, 60, 255);
constexpr platform::Colorf kWhite = menuColour(255, 255, 255, 255);
// Red marks maps too small for the battle area, the "Map too small" hint and the list's notice.
constexpr platform::Colorf kRed = menuColour(255, 0, 0, 255);
constexpr platform::Colorf kBlack = menuColour(0, 0, 0, 255);

// This word is passed as getString's default so that a missing entry can be told apart from a real
// one; listString turns it into "".
constexpr const char* kMissingValue = "databaseerror";
// 30 bytes reach through the BMP header's bit count: 18 bytes of signature and sizes, then width,
// height, planes and bits.
constexpr std::size_t kBmpHeaderBytes = 30;
constexpr int kThumbnailFrame = 512;  // the largest thumbnail, the frame around it

// A string of the list, or "" for a missing one and for the missing-value word.
std::string listString(const platform::ResourceDocument& list, const std::string& address)
{
    std::string value = list.getString(address, kMissingValue);
    return value == kMissingValue ? std::string() : value;
}

std::string pathUnder(const char* folder, const std::string& file)
{
    // An empty file name stays empty instead of becoming the folder's path, so readMapList can
    // tell that no terrain image was listed.
    return file.empty() ? std::string() : platform::dataPath(folder) + file;
}

platform::Rectf rectOf(int x1, int y1, int x2, int y2)
{
    return {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
}

// One line on standard error for a map image the list cannot read: what the list does
// about it, the map and why.
void reportUnreadMapImage(const char* listDoes, int number, const std::string& name, const std::string& failure)
{
    std::fprintf(stderr, "The map list %s map %d, \"%s\": %s\n", listDoes, number, name.c_str(), failure.c_str());
    std::fflush(stderr);
}

}  // namespace

std::optional<BmpHeader> readBmpHeader(const std::string& path, std::string* failure)
{
    // The reason is stored only when the caller passed a place for it; the result is always
    // std::nullopt.
    const auto fail = [&](std::string why) -> std::optional<BmpHeader> {
        if (failure != nullptr)
            *failure = std::move(why);
        return std::nullopt;
    };
    // Only the header is read; a folder, a device or a pipe in the image's place is no map.
    platform::FileContent start = platform::readFileStart(path, kBmpHeaderBytes);
    // Any outcome other than Read, such as a missing file or one that is not a regular file, takes
    // its reason from the last file step.
    if (start.outcome != platform::FileReadOutcome::Read)
        return fail(platform::lastFileStepFailure());
    platform::BinaryReader in(std::move(start.bytes));
    std::uint8_t signatureAndSizes[18] = {};
    std::uint16_t planes = 0;
    std::uint16_t bits = 0;
    BmpHeader header;
    // The first 18 bytes are read only to move past them to the width field.
    in.readBytes(signatureAndSizes, sizeof(signatureAndSizes));
    in.read(header.width);
    in.read(header.height);
    in.read(planes);
    in.read(bits);
    // The bit count is read unsigned and stored as int16.
    header.bits = static_cast<std::int16_t>(bits);
    // A single check after all the reads catches a file shorter than 30 bytes.
    if (!in.ok())
        return fail(path + " is too short for a BMP header");
    return header;
}

std::unique_ptr<platform::ResourceDocument> openMapList()
{
    try {
        // A list that cannot be opened or parsed throws platform::Exception. It is reported and
        // turned into nullptr, and loadMapList shows kNoMapList for it.
        return std::make_unique<platform::ResourceDocument>(kMapListFile);
    } catch (const platform::Exception& failure) {
        std::fprintf(stderr, "The map list is empty: %s\n", failure.what());
        std::fflush(stderr);
        return nullptr;
    }
}

std::vector<MapInfo> readMapList(const platform::ResourceDocument& list, int areaWidth, int areaHeight)
{
    std::vector<MapInfo> maps;
    // Entries are numbered from 1, and the first number lacking a name or a heightFile ends the
    // list, so any later entries are never read.
    for (int number = 1;; ++number) {
        const std::string key = platform::toText(number);
        if (!list.exists(key + "/name") || !list.exists(key + "/heightFile"))
            break;
        MapInfo map;
        map.name = listString(list, key + "/name");
        map.heightFile = pathUnder(".\\data\\map\\height\\", listString(list, key + "/heightFile"));
        map.terrainFile = pathUnder(".\\data\\map\\terrain\\", listString(list, key + "/terrainFile"));
        std::string failure;
        const std::optional<BmpHeader> height = readBmpHeader(map.heightFile, &failure);
        // An unreadable height image ends the list at this map, dropping it and every map after
        // it.
        if (!height) {
            reportUnreadMapImage("stops at", number, map.name, failure);
            break;
        }
        map.width = height->width;
        map.height = height->height;
        map.heightBits = height->bits;
        // A map without a terrain image in the list is no failure to report.
        const std::optional<BmpHeader> terrain = readBmpHeader(map.terrainFile, &failure);
        if (!terrain && !map.terrainFile.empty())
            reportUnreadMapImage("leaves out the terrain image of", number, map.name, failure);
        // A terrain image that cannot be read, or whose size differs from the height image, is
        // dropped so that the map uses its height image alone; only a listed but unreadable one is
        // reported. terrainBits then keeps its default.
        if (!terrain || terrain->width != map.width || terrain->height != map.height)
            map.terrainFile.clear();
        else
            map.terrainBits = terrain->bits;
        // The map qualifies only if it holds the whole battle area in both directions: a 512 × 512
        // map with a 600-wide area is marked too small.
        map.bigEnough = map.width >= areaWidth && map.height >= areaHeight ? 1 : 0;
        maps.push_back(std::move(map));
    }
    return maps;
}

MenuMap::MenuMap(World& owner) : world(&owner), gui(owner.gui.get())
{
    const int w = owner.windowWidth / 2;
    const int h = owner.windowHeight / 2;
    // listBox holds left, top, right, bottom. Its 511-pixel height divided by rowHeight, rounded
    // down, gives the number of rows shown per page.
    listBox = {w - 380, h - 280, w - 165, h + 231};
    visibleRows = (listBox[3] - listBox[1]) / rowHeight;
    mainMenuPos = {w - 135, h + 250};
    donePos = {w + 15, h + 250};
    thumbnailX = static_cast<float>(w + 125);
    thumbnailY = static_cast<float>(h - 25);

    const int mid = (listBox[0] + listBox[2]) / 2;
    const auto button = [&owner](platform::Rect r, const char* caption, const char* cssClass,
                                 std::function<void()> handler) {
        platform::PushButton* made = createPushButton(owner, r, caption);
        setCssClass(*made, cssClass);
        made->setClickHandler(std::move(handler));
        return made;
    };
    // Up and Down share an 80-pixel span centred under the list, one on each side of its middle.
    upButton = button({mid - 40, h + 250, mid, h + 280}, "Up", "button9", [this] { onUp(); });
    downButton = button({mid, h + 250, mid + 40, h + 280}, "Down", "button9", [this] { onDown(); });
    mainMenuButton = button({w - 135, h + 250, w - 15, h + 280}, "Main Menu", "button7", [this] { onMainMenu(); });
    doneButton = button({w + 15, h + 250, w + 135, h + 280}, "Done", "button7", [this] { onDone(); });
    // The screen starts hidden; loadMapList shows its buttons when the screen opens.
    hide();
}

void MenuMap::loadMapList()
{
    // Opening the screen clears any earlier location, selection and notice, so Done has nothing to
    // act on until a new placement.
    locationCol = -1;
    locationRow = -1;
    maps.clear();
    notice.clear();
    mapList = openMapList();
    // Each map is sized against the World's current battle area, so bigEnough reflects the
    // generator's map width and height at this moment. mapList stays open because loadThumbnail
    // reads sprites from it.
    if (mapList)
        maps = readMapList(*mapList, world->mapWidth, world->mapHeight);
    else
        notice = kNoMapList;
    selectedMap = -1;
    firstRow = 0;
    updateScrollButtons();
    setShown(mainMenuButton, true);
    setShown(doneButton, true);
}

platform::Size MenuMap::thumbnailSize() const
{
    if (!thumbnail.isNull())
        return {thumbnail.getWidth(), thumbnail.getHeight()};
    if (selectedMap < 0 || selectedMap >= static_cast<int>(maps.size()))
        return {};
    const MapInfo& map = maps[static_cast<std::size_t>(selectedMap)];
    const int longest = std::max(map.width, map.height);
    if (map.width <= 0 || map.height <= 0)
        return {};
    // Maps larger than 512 pixels shrink proportionally: 1024 × 768 gives 512 × 384.
    if (longest > kThumbnailFrame)
        return {map.width * kThumbnailFrame / longest, map.height * kThumbnailFrame / longest};
    // Smaller maps grow by a whole factor: 200 × 100 gets factor 2 and becomes 400 × 200, while
    // 300 × 200 gets factor 1 and stays as it is.
    const int factor = kThumbnailFrame / longest;
    return {map.width * factor, map.height * factor};
}

platform::Rect MenuMap::thumbnailBox() const
{
    const platform::Size size = thumbnailSize();
    const int x = static_cast<int>(thumbnailX);
    const int y = static_cast<int>(thumbnailY);
    // The box is centred on thumbnailX/Y; integer halving drops a pixel from odd sizes, so a width
    // of 301 gives a box 300 wide.
    return {x - size.width / 2, y - size.height / 2, x + size.width / 2, y + size.height / 2};
}

platform::Size MenuMap::areaHalfSize() const
{
    // This assumes selectedMap names a map; both callers reach it only after checking for a
    // selection.
    const MapInfo& map = maps[static_cast<std::size_t>(selectedMap)];
    const platform::Size size = thumbnailSize();
    const float scaleX = static_cast<float>(size.width) / static_cast<float>(map.width);
    const float scaleY = static_cast<float>(size.height) / static_cast<float>(map.height);
    // Half the battle area in thumbnail pixels: an area 200 wide on a 1024-wide map shown 512 wide
    // gives 100 × 0.5 = 50.
    return {static_cast<int>(static_cast<float>(world->mapWidth / 2) * scaleX),
            static_cast<int>(static_cast<float>(world->mapHeight / 2) * scaleY)};
}

platform::Point MenuMap::areaUnderPointer() const
{
    const platform::Rect box = thumbnailBox();
    const platform::Size half = areaHalfSize();
    // The area is centred on the pointer, then pushed back inside the box. With box.left 400, a
    // half width of 50 and the mouse at 420, x1 = 370 becomes 400.
    int x1 = world->mouseX - half.width;
    if (x1 < box.left)
        x1 = box.left;
    else if (x1 + 2 * half.width > box.right)
        x1 = box.right - 2 * half.width;
    int y1 = world->mouseY - half.height;
    if (y1 < box.top)
        y1 = box.top;
    else if (y1 + 2 * half.height > box.bottom)
        y1 = box.bottom - 2 * half.height;
    return {x1, y1};
}

// A thumbnail that cannot be read leaves the stand-in box of thumbnailSize.
void MenuMap::loadThumbnail(int index)
{
    thumbnail = platform::Sprite();
    if (!mapList)
        return;
    try {
        // List entries count from 1 while indices count from 0. Centre alignment lets draw place
        // the sprite's centre at thumbnailX/Y.
        thumbnail = platform::Sprite(world->gc, platform::format("%1/thumbnailSprite", index + 1), *mapList);
        thumbnail.setAlignment(platform::Origin::Center);
    } catch (const platform::Exception&) {
        thumbnail = platform::Sprite();
    }
}

void MenuMap::draw(platform::GraphicContext& gc)
{
    World& w = *world;
    const auto [x1, y1, x2, y2] = listBox;
    w.drawText(w.font, "Select map", x1 + 72, y1 - 17);
    w.drawRectOutlineInt(x1 - 2, y1 - 2, x2, y2 - 1, kListFrame);
    const int tx = static_cast<int>(thumbnailX);
    const int ty = static_cast<int>(thumbnailY);
    // The fixed frame surrounds the largest 512-pixel thumbnail, whatever size the shown one has.
    w.drawRectOutlineInt(tx - 256, ty - 257, tx + 257, ty + 256, kListFrame);
    if (!notice.empty())
        drawTextFitted(w, notice, x1, y1, x2 - x1 - 4, kRed);

    int y = y1;
    // Only the page from firstRow up to visibleRows rows is drawn, and the list may end before the
    // page does.
    for (int i = firstRow; i < static_cast<int>(maps.size()) && i < firstRow + visibleRows; ++i) {
        const bool pointed = w.mouseX >= x1 && w.mouseX <= x2 && w.mouseY >= y && w.mouseY < y + rowHeight;
        if (i == selectedMap)
            gc.fillRect(rectOf(x1 - 1, y, x2 - 2, y + 14), kSelectedBand);
        else if (pointed)
            gc.fillRect(rectOf(x1 - 1, y, x2 - 2, y + 14), kHoveredBand);
        const MapInfo& map = maps[static_cast<std::size_t>(i)];
        drawTextFitted(w, mapName(map), x1, y, x2 - x1 - 4, map.bigEnough ? kWhite : kRed);
        y += rowHeight;
    }

    // With no selection or an empty size, neither the thumbnail nor the area is drawn.
    if (selectedMap < 0 || thumbnailSize().width <= 0)
        return;
    const MapInfo& map = maps[static_cast<std::size_t>(selectedMap)];
    const platform::Rect box = thumbnailBox();
    if (!thumbnail.isNull()) {
        thumbnail.draw(thumbnailX, thumbnailY);
    } else {
        gc.fillRect(rectOf(box.left, box.top, box.right, box.bottom), kNoPreview);
        w.drawTextCentered(w.font, "No preview", tx, ty);
    }
    const int hintX = tx - 25;
    const int hintY = y1 - 17;
    // A map too small shows its warning and neither the chosen area nor the pointer preview,
    // matching onMouseUp, which refuses to place an area on it.
    if (!map.bigEnough) {
        w.drawTextColored(w.font, "Map too small", hintX, hintY, kRed);
        return;
    }
    w.drawText(w.font, "Set location", hintX, hintY);
    const platform::Size half = areaHalfSize();
    const platform::Size size = thumbnailSize();
    if (locationCol >= 0 && locationRow >= 0) {
        const float scaleX = static_cast<float>(size.width) / static_cast<float>(map.width);
        const float scaleY = static_cast<float>(size.height) / static_cast<float>(map.height);
        // The chosen location, stored in map cells, is scaled back to thumbnail pixels from the
        // box's corner.
        const int ax = box.left + static_cast<int>(static_cast<float>(locationCol) * scaleX);
        const int ay = box.top + static_cast<int>(static_cast<float>(locationRow) * scaleY);
        gc.fillRect(rectOf(ax, ay, ax + 2 * half.width, ay + 2 * half.height), kAreaFill);
        w.drawRectOutlineInt(ax, ay, ax + 2 * half.width + 1, ay + 2 * half.height + 1, kAreaEdge);
    }
    // The preview follows the pointer only while it is over the thumbnail; its white and black
    // outlines keep it visible on any image.
    if (w.mouseX >= box.left && w.mouseX <= box.right && w.mouseY >= box.top && w.mouseY <= box.bottom) {
        const platform::Point at = areaUnderPointer();
        w.drawRectOutlineInt(at.x, at.y, at.x + 2 * half.width, at.y + 2 * half.height, kWhite);
        w.drawRectOutlineInt(at.x - 1, at.y - 1, at.x + 2 * half.width + 1, at.y + 2 * half.height + 1, kBlack);
    }
}

void MenuMap::onMouseUp(const platform::InputEvent& event)
{
    World& w = *world;
    // A right click anywhere clears the placed area, which disables Done again.
    if (event.id == platform::MOUSE_RIGHT) {
        locationCol = -1;
        locationRow = -1;
        return;
    }
    if (event.id != platform::MOUSE_LEFT)
        return;
    const auto [x1, y1, x2, y2] = listBox;
    if (w.mouseX >= x1 && w.mouseX <= x2 && w.mouseY >= y1 && w.mouseY <= y2) {
        // Rows are numbered from 1. A click in the list frame below the last full row is ignored,
        // as is one on a row past the list's end.
        const int row = (w.mouseY - y1) / rowHeight + 1;
        if (row > visibleRows)
            return;
        const int index = firstRow + row - 1;
        if (index < static_cast<int>(maps.size())) {
            selectedMap = index;
            locationCol = -1;
            // Choosing a map forgets the area placed on the previous map.
            locationRow = -1;
            loadThumbnail(index);
        }
        return;
    }
    if (selectedMap < 0 || thumbnailSize().width <= 0)
        return;
    const MapInfo& map = maps[static_cast<std::size_t>(selectedMap)];
    const platform::Rect box = thumbnailBox();
    if (!map.bigEnough || w.mouseX < box.left || w.mouseX > box.right || w.mouseY < box.top || w.mouseY > box.bottom)
        return;
    const platform::Point at = areaUnderPointer();
    const platform::Size size = thumbnailSize();
    // The area's thumbnail offset is turned into map cells. The clamp then keeps the whole area on
    // the map: a 1024-wide map with a 200-wide area allows columns 0..824.
    int col = static_cast<int>(static_cast<double>(map.width) / size.width * (at.x - box.left));
    int row = static_cast<int>(static_cast<double>(map.height) / size.height * (at.y - box.top));
    col = std::min(std::max(col, 0), map.width - w.mapWidth);
    row = std::min(std::max(row, 0), map.height - w.mapHeight);
    locationCol = col;
    locationRow = row;
    // The chosen map's files and sizes are copied now because onDone clears maps before it builds
    // chosenMap. Since selecting a map or right-clicking resets the location, these copies always
    // belong to the map of the placed area.
    chosenWidth = map.width;
    chosenHeight = map.height;
    chosenHeightFile = map.heightFile;
    chosenTerrainFile = map.terrainFile;
    chosenHeightBits = map.heightBits;
    chosenTerrainBits = map.terrainBits;
}

void MenuMap::onUp()
{
    // Paging moves back by a whole page and never goes below the first row.
    firstRow = std::max(firstRow - visibleRows, 0);
    updateScrollButtons();
}

void MenuMap::onDown()
{
    // Paging forward happens only when rows remain past the current page.
    if (firstRow + visibleRows < static_cast<int>(maps.size()))
        firstRow += visibleRows;
    updateScrollButtons();
}

void MenuMap::updateScrollButtons()
{
    // Both buttons are hidden first and then shown again only where paging is possible.
    setShown(upButton, false);
    setShown(downButton, false);
    if (firstRow + visibleRows < static_cast<int>(maps.size()))
        setShown(downButton, true);
    if (firstRow > 0)
        setShown(upButton, true);
}

void MenuMap::onMainMenu()
{
    // The list is dropped so that the next visit reads it afresh through loadMapList.
    clearMapList();
    hide();
    world->nextScreen = SCREEN_MAIN_MENU;
    world->showMainMenu();
}

void MenuMap::onDone()
{
    // Done does nothing until an area is placed.
    if (locationCol < 0 || locationRow < 0)
        return;
    clearMapList();
    hide();
    // chosenMap is built from the copies made at placement, since clearMapList has just emptied
    // maps.
    world->chosenMap = {chosenHeightFile, chosenTerrainFile, locationCol, locationRow};
    world->nextScreen = SCREEN_FORCE_MIX;
    world->menuDifficulty->open();
}

void MenuMap::hide()
{
    // Dropping the thumbnail frees its sprite while the screen is closed.
    thumbnail = platform::Sprite();
    for (platform::PushButton* button : {mainMenuButton, doneButton, upButton, downButton})
        setShown(button, false);
}

void MenuMap::clearMapList()
{
    selectedMap = -1;
    maps.clear();
    mapList.reset();
}

void onGenerateBattle(World& world)
{
    hideGeneratorWidgets(*world.battleGenerator);
    world.nextScreen = SCREEN_MAP_CHOICE;
    // The map list is read only after the screen is switched to map choice, so its bigEnough flags
    // follow the generator's current map size.
    world.menuMap->loadMapList();
}
