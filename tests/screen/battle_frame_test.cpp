// Tests of the battle frame: the visible cells and the camera shake, the map layers' order on a small map, the grid, the zone blink and the marker list.
#include "platform/display_fixtures.h"
#include "platform/random.h"
#include "screen/battle_camera.h"
#include "screen/battle_frame_layers.h"
#include "screen/crater.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// ---- Camera and view arithmetic ------------------------------------------------------

struct AxisCase {
    const char* name;
    int viewFirst;
    int viewCells;
    int mapCells;
    int first;  // relative to the view's first cell
    // An exclusive end, also counted from the view's first cell, so viewFirst + end never passes
    // the map's cell count.
    int end;
};

// Each case runs on both axes with the same numbers, so columns and rows must agree.
TEST(BattleCamera, VisibleCellsStartBeforeTheViewAndKeepToTheMap)
{
    // E.g. a view at 90 with 15 cells on a 100-cell map: first -1 draws the half-shown cell 89,
    // and end 10 stops after cell 99. A view at 120 gives first -1 and end -20, so first is not
    // below end and nothing is drawn.
    const AxisCase cases[] = {
        {"view at the map's first cell", 0, 15, 100, 0, 15},
        {"one cell in: the partly shown cell before the view", 1, 15, 100, -1, 15},
        {"view left of the map starts at the map's first cell", -3, 15, 100, 3, 15},
        {"view past the map's far edge ends at its last cell", 90, 15, 100, -1, 10},
        {"whole map inside a wide view", -115, 330, 100, 115, 215},
        {"view wholly beyond the map draws nothing", 120, 15, 100, -1, -20},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VisibleCells cells = visibleCellRange(c.viewFirst, c.viewCells, c.mapCells, c.viewFirst, c.viewCells,
                                                    c.mapCells);
        EXPECT_EQ(cells.firstColumn, c.first);
        EXPECT_EQ(cells.endColumn, c.end);
        EXPECT_EQ(cells.firstRow, c.first);
        EXPECT_EQ(cells.endRow, c.end);
        // The bounds are checked only for a non-empty range, since the case beyond the map has an
        // end below its first.
        if (cells.firstColumn < cells.endColumn) {
            EXPECT_GE(c.viewFirst + cells.firstColumn, 0);
            EXPECT_LE(c.viewFirst + cells.endColumn, c.mapCells);
        }
    }
    // Columns wholly beyond the map make the range empty, even though the rows alone would be
    // drawn.
    EXPECT_TRUE(visibleCellRange(120, 15, 100, 0, 15, 100).empty());
}

// A headless world with a 512 x 512 map at zoom level 5; each test reaches the levels it needs
// through zoomTo.
class BattleView : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocateMapGrid(world, 512, 512);
        world.zoomLevel = 5;
    }
    // Steps one level at a time through zoomIn and zoomOut rather than setting zoomLevel, so the
    // values checked below come from the world's own zoom steps.
    void zoomTo(int level)
    {
        while (world.zoomLevel < level)
            world.zoomIn(false);
        while (world.zoomLevel > level)
            world.zoomOut(false);
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// The viewport (656 x 600) over a 512 x 512 map: what is drawn at each zoom level, at the
// map's top-left corner and at its bottom-right corner.
TEST_F(BattleView, VisibleCellsAtZoomLevelsAndMapEdges)
{
    struct ZoomCase {
        int level;
        int columnsAcross;  // cells drawn across at the top-left corner
    };
    // Columns across follow viewportWidth / tileSize + 2: at level 5, with 48-pixel cells, 656 /
    // 48 gives 13, plus 2 makes 15. The min with 512 keeps the count within the map.
    for (const ZoomCase& c : {ZoomCase{0, 330}, ZoomCase{2, 111}, ZoomCase{4, 29}, ZoomCase{5, 15}, ZoomCase{9, 2}}) {
        SCOPED_TRACE(c.level);
        zoomTo(c.level);
        world.viewCol = 0;
        world.viewRow = 0;
        VisibleCells cells = visibleCells(world);
        EXPECT_EQ(cells.firstColumn, 0);
        EXPECT_EQ(cells.firstRow, 0);
        EXPECT_EQ(cells.endColumn, std::min(c.columnsAcross, 512));
        EXPECT_EQ(world.viewCols, world.viewportWidth / world.tileSize + 2);

        // At the furthest scroll, the drawn range must end exactly on the map's last column and
        // row, 511, and must not start before column 0.
        world.viewCol = world.scrollMaxCol;
        world.viewRow = world.scrollMaxRow;
        cells = visibleCells(world);
        EXPECT_EQ(world.viewCol + cells.endColumn, 512) << "the last column drawn is the map's last";
        EXPECT_EQ(world.viewRow + cells.endRow, 512);
        EXPECT_GE(world.viewCol + cells.firstColumn, 0);
    }
}

TEST_F(BattleView, MapLayerModeFollowsTheThreshold)
{
    struct ThresholdCase {
        float threshold;
        int firstCellLevel;  // the first zoom level drawn cell by cell
    };
    // With threshold 0.3, levels 0 to 3 are not drawn cell by cell and levels 4 to 9 are. A
    // threshold of 0 draws cell by cell at every level, and 0.8 only from level 5.
    for (const ThresholdCase& c : {ThresholdCase{0.3f, 4}, ThresholdCase{0.0f, 0}, ThresholdCase{0.8f, 5}}) {
        world.mapModeDistance = c.threshold;
        for (int level = 0; level <= 9; ++level) {
            zoomTo(level);
            EXPECT_EQ(FrameView::of(world).cellMode, level >= c.firstCellLevel)
                << "threshold " << c.threshold << ", level " << level;
        }
    }
}

TEST_F(BattleView, FrameValuesFollowZoomAndUnitScale)
{
    zoomTo(6);
    world.unitScale = 0.75f;
    const FrameView frame = FrameView::of(world);
    EXPECT_FLOAT_EQ(frame.symbolScale, 3.0f);  // 4 x 0.75 beats a zoom of 2
    EXPECT_FLOAT_EQ(frame.smallScale, 0.75f);  // beats 2 x 0.25
    EXPECT_TRUE(frame.closeZoom);
    zoomTo(5);
    // With unitScale 0 the symbol scale falls back to 1, and an ambient light of 0.7 gives a red
    // shade of 0.35.
    world.unitScale = 0.0f;
    world.ambientLight = 0.7f;
    const FrameView day = FrameView::of(world);
    EXPECT_FALSE(day.closeZoom);
    EXPECT_FLOAT_EQ(day.symbolScale, 1.0f);
    EXPECT_FLOAT_EQ(day.shade.r, 0.35f);
}

TEST_F(BattleView, CameraShakeMovesTheOffsetForOneFrameOnly)
{
    world.viewOffsetX = 5.0f;
    world.viewOffsetY = -7.0f;

    world.screenShake = 9.0f;  // below 10: no step, no random number used
    // Seeding the same value before each step lets the random sequence be compared with and
    // without a shake.
    platform::srand(11);
    {
        const CameraShake shake(world);
        EXPECT_EQ(world.viewOffsetX, 5.0f);
        EXPECT_EQ(world.viewOffsetY, -7.0f);
    }
    // If the weak shake drew any number, the first rand() after it would differ from first.
    platform::srand(11);
    const int first = platform::rand();
    platform::srand(11);
    { const CameraShake shake(world); }
    EXPECT_EQ(platform::rand(), first);

    world.screenShake = 100.0f;
    // The shake takes four numbers in this order: x step, x sign, y step, y sign. Each step is its
    // number mod 10, so at most 9 pixels, and an odd sign number makes it negative: 23 then 5 give
    // an x step of -3.
    platform::srand(11);
    int expected[4];
    for (int& value : expected)
        value = platform::rand();
    const int dx = (expected[1] % 2 == 1 ? -1 : 1) * (expected[0] % 10);
    const int dy = (expected[3] % 2 == 1 ? -1 : 1) * (expected[2] % 10);
    platform::srand(11);
    {
        const CameraShake shake(world);
        EXPECT_EQ(world.viewOffsetX, 5.0f + static_cast<float>(dx));
        EXPECT_EQ(world.viewOffsetY, -7.0f + static_cast<float>(dy));
        EXPECT_LE(std::abs(dx), 9);
        EXPECT_LE(std::abs(dy), 9);
    }
    // Leaving the scope restores the offsets, so the shake lasts only as long as the CameraShake
    // object.
    EXPECT_EQ(world.viewOffsetX, 5.0f);
    EXPECT_EQ(world.viewOffsetY, -7.0f);
}

// ---- Layers on a small hand-made map ---------------------------------------------------

constexpr platform::Colorf kGround{0.0f, 0.5f, 0.0f, 1.0f};      // base piece: green
constexpr platform::Colorf kTransition{0.5f, 0.25f, 0.0f, 1.0f}; // left half: brown
constexpr platform::Colorf kFeature{0.5f, 0.5f, 0.5f, 1.0f};     // 16 x 16 in the top-left corner
constexpr platform::Colorf kRoof{1.0f, 0.0f, 0.0f, 1.0f};        // upper piece: red, whole cell

// Base, transition and feature pieces sit in separate sprite tables, so all three can use index 1.
// The roof shares the feature table and so needs its own index, 2.
enum : std::uint8_t { kBaseIndex = 1, kTransitionIndex = 1, kFeatureIndex = 1, kRoofIndex = 2 };

// The map is drawn from two rows below the window's top, clear of the message box.
constexpr int kRowsAbove = 2;

// An 8 x 6 map at 48 pixels a cell in an 800 x 600 window:
//  (0,0) ground             (1,0) ground + transition  (2,0) ground + feature
//  (3,0) trees, a unit      (4,0) building, a unit     (5,1) a known minefield
//  (0,1) a crater
class BattleFrameLayers : public ::testing::Test {
protected:
    // Every cell gets a white tint and the ground piece in slot 0. Slot 2 holds the transition,
    // slot 10 the feature, and slot 12 the piece that the trees test shows covering a unit.
    void SetUp() override
    {
        world.loadBattleSprites();
        allocateMapGrid(world, 8, 6);
        makeTerrainPieces();
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 8; ++col) {
                MapCell& cell = world.cells[row][col];
                // A white tint leaves the pieces' colours as they are, so a channel of 0.5 reads
                // back as 128.
                cell.tint = {1.0f, 1.0f, 1.0f, 1.0f};
                cell.pieces[0] = kBaseIndex;
            }
        }
        world.cells[0][1].pieces[2] = kTransitionIndex;
        world.cells[0][2].pieces[10] = kFeatureIndex;
        world.cells[0][3].terrain = TERRAIN_TREES_DECIDUOUS;
        world.cells[0][3].pieces[12] = kRoofIndex;
        world.cells[0][4].terrain = TERRAIN_BUILDING_FIRST;
        world.cells[0][4].pieces[12] = kRoofIndex;

        world.mode = GAMEMODE_BATTLE;
        world.showGrid = 0;
        world.showMapInfo = 1;
        world.mapModeDistance = 0.3f;
        world.unitIconMode = 2;
        world.zoomLevel = 5;
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.viewCol = 0;
        // A view row of -2 puts the map's first row 96 pixels below the window's top.
        world.viewRow = -kRowsAbove;
        world.viewOffsetX = 0.0f;
        world.viewOffsetY = 0.0f;
        world.updateViewExtents();
        world.applyZoomScale();
        // A pointer over the side panel raises no hover label that could cover the pixels checked.
        world.mouseX = world.windowWidth;  // over the side panel: no hover label
    }

    void makeTerrainPieces()
    {
        // The ground and roof images are solid. The transition fills only the left 24 columns and
        // the feature a 16 x 16 corner; the rest of each is transparent, so the ground shows
        // through.
        writePng(headless.dir.file("ground.png"), {48, 48}, kGround);
        writePng(headless.dir.file("transition.png"), {48, 48}, {0, 0, 0, 0}, {{{0, 0, 24, 48}, kTransition}});
        writePng(headless.dir.file("feature.png"), {48, 48}, {0, 0, 0, 0}, {{{0, 0, 16, 16}, kFeature}});
        writePng(headless.dir.file("roof.png"), {48, 48}, kRoof);
        // The resource text names each sprite and its image file, and it is given a path in the
        // same temporary folder as the images.
        pieces = platform::ResourceDocument::fromText(
            "<resources>"
            "<sprite name=\"ground\" file=\"ground.png\"/><sprite name=\"transition\" file=\"transition.png\"/>"
            "<sprite name=\"feature\" file=\"feature.png\"/><sprite name=\"roof\" file=\"roof.png\"/>"
            "</resources>",
            headless.dir.file("pieces.xml"));
        const auto sprite = [&](const char* id) { return std::make_unique<platform::Sprite>(world.gc, id, pieces); };
        world.terrainBaseSprites[kBaseIndex] = sprite("ground");
        world.terrainTransitionSprites[kTransitionIndex] = sprite("transition");
        world.terrainFeatureSprites[kFeatureIndex] = sprite("feature");
        world.terrainFeatureSprites[kRoofIndex] = sprite("roof");
    }

    // An identified unit whose icon is a white square in its side's colour; side A sees its
    // own units.
    Unit& addUnit(int side, int col, int row)
    {
        auto unit = std::make_unique<Unit>();
        // Ids start at 1 and rise with each unit added.
        unit->id = static_cast<int>(world.units.size()) + 1;
        unit->side = side;
        unit->ownerIsSideA = side == SIDE_A ? 1 : 0;
        unit->visibleToSideA = side == SIDE_A ? 1 : 0;
        unit->identifiedBySideA = 2;
        unit->spottedTimerA = 1.0f;
        unit->iconSprite = std::make_unique<platform::Sprite>(world.gc, "uvehicle", world.resources);
        unit->iconSprite->setColor(sideColour(world, side == SIDE_A));
        // Placing the unit on the cell and then snapping it centres the icon in the cell's middle,
        // e.g. column 3 at x = 3 x 48 + 24 = 168.
        unit->placeOnCell(world, col, row);
        unit->snapToCellCentre();
        world.units.push_back(std::move(unit));
        // The reference is to the unit itself, which its unique pointer keeps in place when later
        // units grow the vector.
        return *world.units.back();
    }

    // A pixel of the map, measured from its top-left corner: the map starts a few rows down
    // the window, below the message box.
    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y - world.viewRow * world.tileSize); }
    platform::Pixel screen(int x, int y) const { return world.gc.readPixel(x, y); }

    HeadlessWorld headless;
    World& world = *headless.world;
    platform::ResourceDocument pieces;
};

TEST_F(BattleFrameLayers, GroundTransitionAndFeatureLieInTheirOrder)
{
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(24, 24), 0, 128, 0)) << "ground";
    // x = 56 lies in the brown left half of cell 1, and x = 88 in its right half, where the ground
    // shows.
    EXPECT_TRUE(pixelNear(at(48 + 8, 24), 128, 64, 0)) << "transition over the ground";
    EXPECT_TRUE(pixelNear(at(48 + 40, 24), 0, 128, 0)) << "ground beside the transition";
    // (104, 8) lies inside the feature's 16 x 16 corner of cell 2, while (136, 40) lies outside
    // it.
    EXPECT_TRUE(pixelNear(at(96 + 8, 8), 128, 128, 128)) << "feature over the ground";
    EXPECT_TRUE(pixelNear(at(96 + 40, 40), 0, 128, 0));
}

TEST_F(BattleFrameLayers, TreesCoverUnitsAndUnitsSeenInBuildingsStayOnTop)
{
    addUnit(SIDE_A, 3, 0);  // under trees
    addUnit(SIDE_A, 4, 0);  // in a building
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(3 * 48 + 24, 24), 255, 0, 0)) << "the trees' piece covers the unit";
    const platform::Colorf sideA = sideColour(world, true);
    EXPECT_TRUE(pixelNear(at(4 * 48 + 24, 24), int(sideA.r * 255), int(sideA.g * 255), int(sideA.b * 255), 3))
        << "the unit is drawn above the roof";
    // Both units get a marker, including the one hidden under the trees.
    EXPECT_EQ(world.screenMarkerCount, 2);
}

TEST_F(BattleFrameLayers, EnemiesSideADoesNotSeeAreNotDrawn)
{
    // A side B unit that side A cannot see leaves its cell's ground showing and adds no marker.
    Unit& hidden = addUnit(SIDE_B, 0, 2);
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(24, 2 * 48 + 24), 0, 128, 0));
    EXPECT_EQ(world.screenMarkerCount, 0);

    hidden.visibleToSideA = 1;
    // The frame lists are cleared before the second frame, so the count holds only that frame's
    // markers.
    world.clearFrameLists();
    world.drawBattleFrame();
    const platform::Colorf sideB = sideColour(world, false);
    EXPECT_TRUE(pixelNear(at(24, 2 * 48 + 24), int(sideB.r * 255), int(sideB.g * 255), int(sideB.b * 255), 3));
    EXPECT_EQ(world.screenMarkerCount, 1);
    EXPECT_EQ(world.screenMarkers[0][0], SIDE_B);
    EXPECT_EQ(world.screenMarkers[1][0], 0) << "the list stays ended";
}

TEST_F(BattleFrameLayers, CratersAndObstacleMarkersLieOverTheGround)
{
    auto crater = std::make_unique<Crater>();
    crater->cellX = 0;
    crater->cellY = 1;
    crater->x = 24.0f;
    crater->y = 72.0f;
    crater->scale = 1.0f;
    world.addCraterToList(std::move(crater));
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 5, 1, false);
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(24, 72), 255, 255, 255)) << "the crater, in its cell's light";
    // The marker is read two pixels inside the minefield cell's top-left corner, at (242, 50).
    EXPECT_TRUE(pixelNear(at(5 * 48 + 2, 48 + 2), 0, 255, 255)) << "hand-laid mines' marker is cyan";

    world.showMapInfo = 0;
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(5 * 48 + 2, 48 + 2), 255, 255, 255)) << "the minefield without its marker";
}

TEST_F(BattleFrameLayers, NothingOfTheMapLiesOutsideItOrUnderTheSidePanel)
{
    // Wider than the viewport: cells reach under the side panel.
    allocateMapGrid(world, 20, 6);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 20; ++col) {
            world.cells[row][col].tint = {1.0f, 1.0f, 1.0f, 1.0f};
            world.cells[row][col].pieces[0] = kBaseIndex;
        }
    }
    world.updateViewExtents();
    // Column 14 starts at x = 672, past the viewport's right edge.
    addUnit(SIDE_A, 14, 1);  // beyond the viewport's right edge
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(600, 100), 0, 128, 0)) << "the map within the viewport";
    // The side panel shows its own picture and boxes, never the map's ground.
    for (int y = 0; y < world.windowHeight; y += 7) {
        for (int x = world.viewportWidth; x < world.windowWidth; x += 5)
            ASSERT_FALSE(pixelNear(screen(x, y), 0, 128, 0)) << "side panel at " << x << ", " << y;
    }
    // Six rows end at y = 288, so y = 308 lies below the map, where the window stays black.
    EXPECT_TRUE(pixelNear(at(300, 6 * 48 + 20), 0, 0, 0)) << "below the map's last row";
    EXPECT_EQ(world.screenMarkerCount, 1) << "an off-screen unit still has its minimap marker";
}

TEST_F(BattleFrameLayers, TheGridMarksEachKilometreButNotTheMapEdge)
{
    // 1,920 m over 64 cells makes 30 m a cell. At 6 pixels a cell, 1,000 m is 33.3 cells, about
    // 200 pixels, while 2,000 m would be 400 pixels, past the map's 384.
    allocateMapGrid(world, 64, 6);  // 1,920 m across: one line, at 1,000 m
    world.showGrid = 1;
    world.zoomLevel = 2;
    world.tileSize = 6;
    world.zoom = 0.125f;
    // 16 rows of 6 pixels keep the same 96-pixel gap as 2 rows of 48.
    world.viewRow = -16;  // still below the message box at the smaller cells
    world.updateViewExtents();
    world.drawBattleFrame();
    EXPECT_TRUE(pixelNear(at(200, 20), 100, 100, 100)) << "the line at 1,000 m";
    EXPECT_TRUE(pixelNear(at(400, 20), 0, 0, 0)) << "no line at 2,000 m, beyond the map";
    EXPECT_TRUE(pixelNear(at(100, 20), 0, 0, 0));
}

TEST_F(BattleFrameLayers, TheShakenFrameLeavesTheViewWhereItWas)
{
    // Even a strong shake is undone by the end of the frame, leaving the offsets and the scroll
    // position as they were set.
    world.screenShake = 100.0f;
    world.viewOffsetX = -3.0f;
    world.drawBattleFrame();
    EXPECT_EQ(world.viewOffsetX, -3.0f);
    EXPECT_EQ(world.viewOffsetY, 0.0f);
    EXPECT_EQ(world.viewCol, 0);
    EXPECT_EQ(world.viewRow, -kRowsAbove);
}

// ---- Deployment-zone blink and the frame's lists ---------------------------------------

TEST_F(BattleFrameLayers, ZoneArrowsBlinkTenTimesAtTheStartOfDeployment)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    world.mission = MISSION_ADVANCE;
    // dtReal matches zoneBlinkTimer, and the 30 calls are more than the 20 toggles allowed. Twenty
    // toggles starting from shown end shown: ten blinks, off and on.
    world.zoneBlinkTimer = 0.25f;
    world.zoneBlinkCount = 20;
    world.zoneArrowsShown = 1;
    world.dtReal = 0.25f;
    int toggles = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const std::uint8_t before = world.zoneArrowsShown;
        updateZoneBlink(world);
        toggles += before != world.zoneArrowsShown ? 1 : 0;
    }
    EXPECT_EQ(toggles, 20);
    EXPECT_EQ(world.zoneArrowsShown, 1) << "shown after the last toggle";

    world.zoneBlinkCount = 20;
    // missionHintSeen is indexed by mission minus one; once it is set, the blink count is left
    // unchanged.
    world.missionHintSeen[MISSION_ADVANCE - 1] = 1;
    updateZoneBlink(world);
    EXPECT_EQ(world.zoneBlinkCount, 20) << "a mission already played shows the arrows steadily";

    // Outside deployment, the arrows are turned back on.
    world.mode = GAMEMODE_BATTLE;
    world.zoneArrowsShown = 0;
    updateZoneBlink(world);
    EXPECT_EQ(world.zoneArrowsShown, 1);
}

TEST_F(BattleFrameLayers, AFullMarkerListDropsNewMarkersAndStaysEnded)
{
    world.clearFrameLists();
    // 800 markers against a cap of 700: the last 100 are dropped.
    for (int i = 0; i < 800; ++i)
        world.addScreenMarker(SIDE_A, i % 8, 0);
    EXPECT_EQ(world.screenMarkerCount, 700);
    EXPECT_EQ(world.screenMarkers[699][0], SIDE_A);
    // Entry 700, one past the last kept, stays 0 and ends the list, so the table holds one row
    // more than its cap.
    EXPECT_EQ(world.screenMarkers[700][0], 0);
    // Clearing resets both the count and the first entry, leaving an empty, ended list.
    world.clearFrameLists();
    EXPECT_EQ(world.screenMarkerCount, 0);
    EXPECT_EQ(world.screenMarkers[0][0], 0);
}

}  // namespace
