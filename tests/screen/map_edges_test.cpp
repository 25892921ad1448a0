// At the map's edges texts and stacks of texts lie whole inside the map's view, clear of the boxes over it, the hover box too, and formations' symbols on the map.
#include "firesupport/fire_mission.h"
#include "platform/resource_document.h"
#include "screen/battle_frame_layers.h"
#include "screen/battle_screen.h"
#include "screen/hover_box.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/map_text.h"
#include "shell/game_modes.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "simulation/unit_battle.h"
#include "support/png_reader.h"
#include "support/reader_contrast.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr platform::Colorf kGround{0.47f, 0.55f, 0.27f, 1.0f};
constexpr platform::Colorf kLabelWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool overlaps(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool holds(const platform::Rect& outer, const platform::Rect& inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// What the frame shows, read back from a picture of it.
DecodedPng shotOf(World& world, const TempDir& scratch)
{
    const std::string path = scratch.file("frame.png");
    world.gc.savePng(path);
    return readPng(path);
}

std::string describe(const platform::Rect& r)
{
    std::ostringstream text;
    text << r.left << ".." << r.right << " x " << r.top << ".." << r.bottom;
    return text.str();
}

// The 20 x 20 battle at zoom 1 in an 800 x 600 window: cell (c, r) has its centre at
// (48c + 24, 48r + 24) before the view's offset.
class TextsAtTheMapsEdges : public UnitBattle {
protected:
    TextsAtTheMapsEdges()
    {
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.viewCol = 0;
        world.viewRow = 0;
        world.mouseX = world.windowWidth - 2;  // over the side panel: nothing hovered
        world.mouseY = world.windowHeight - 2;
    }

    // Mortars aimed at one cell, each from a cell of its own to the left, with the view
    // shifted so the cell's centre lies at the point: their fire labels stack there. Each
    // has a spotter of its own, or is adjusting, so that each writes lines of its own.
    void mortarsAimedAt(platform::Point point, int mortars)
    {
        const int column = 10;
        const int row = 6;
        world.viewOffsetX = static_cast<float>(point.x - (48 * column + 24));
        world.viewOffsetY = static_cast<float>(point.y - (48 * row + 24));
        for (int k = 0; k < mortars; ++k) {
            Unit& mortar = addUnit(kMortarCarrier, SIDE_A, 2, 2 + 3 * k);
            mortar.areaTargetX = column;
            mortar.areaTargetY = row;
            mortar.areaAmmoIndex = 0;
            mortar.areaSpotter = k % 3;
            mortar.aimTimer[0] = k == 3 ? 5.0f : 0.0f;
            const platform::Pointf at = mortar.screenPosition(world);
            mortar.drawFireStatus(at.x, at.y, world);
        }
    }

    // A fire mission's pattern on the cell, with the view shifted so the pattern's foot lies
    // at the point: its lines stack below it.
    void missionAbove(platform::Point foot)
    {
        const int column = 6;
        const int row = 6;
        world.viewOffsetX = static_cast<float>(foot.x - (48 * column + 24));
        world.viewOffsetY = static_cast<float>(foot.y - 48 * (row + 1));
        world.fireMissions.push_back(std::make_unique<FireMission>(4, 1, SIDE_A, column, row, 1, 1, 0, 2, 0));
        world.fireMissions.back()->state = FM_STATE_READY;
        drawSupportMarkers(world);
    }

    void name(platform::Point centre)
    {
        drawMapTextCentered(world, world.font, "Hill 112 North", centre.x, centre.y, kLabelWhite);
    }

    TempDir scratch;
};

// Whatever a layer puts at an edge of the map's view, the label pass draws every text of
// it whole inside the view, clear of each other and of the hover box, a stack's lines in
// the order the layer gave them, and nothing under the side panel.
TEST_F(TextsAtTheMapsEdges, EveryTextAndStackLiesWholeInsideTheMapsView)
{
    const int right = world.viewportWidth;
    const int bottom = world.windowHeight;
    struct Case {
        const char* name;
        std::function<void()> keep;
    };
    const Case cases[] = {
        {"a name at the right edge", [&] { name({right - 4, 300}); }},
        {"a name at the left edge", [&] { name({3, 300}); }},
        {"a name at the top edge", [&] { name({300, 1}); }},
        {"a name at the bottom edge", [&] { name({300, bottom - 2}); }},
        {"four mortars aimed by the right edge", [&] { mortarsAimedAt({right - 6, 300}, 4); }},
        {"four mortars aimed by the left edge", [&] { mortarsAimedAt({4, 300}, 4); }},
        {"four mortars aimed by the top edge", [&] { mortarsAimedAt({300, 5}, 4); }},
        {"four mortars aimed by the bottom edge", [&] { mortarsAimedAt({300, bottom - 8}, 4); }},
        {"four mortars aimed in the bottom right corner", [&] { mortarsAimedAt({right - 3, bottom - 3}, 4); }},
        {"four mortars aimed by the right edge, the hover box across their stack",
         [&] {
             mortarsAimedAt({right - 6, 300}, 4);
             world.unitDetailsShown = 0;
             world.setUnitHoverText("A/1: M106 mortar carrier", right - 150, 330, world.units.back().get());
         }},
        {"a fire mission's lines under a pattern at the bottom edge", [&] { missionAbove({300, bottom - 5}); }},
    };
    const platform::Rect view = mapView(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.units.clear();
        world.fireMissions.clear();
        world.clearHoverLabels();
        clearMapTextBoxes(world);
        c.keep();
        const int kept = world.mapLabelCount;
        ASSERT_GT(kept, 0);
        world.gc.clear(kGround);
        const DecodedPng bare = shotOf(world, scratch);
        drawMapLabels(world);
        const DecodedPng drawn = shotOf(world, scratch);

        EXPECT_EQ(world.mapTextBoxCount, kept) << "a text was lost";
        const platform::Rect hoverBox = hoverBoxArea(world);
        for (int k = 0; k < world.mapTextBoxCount; ++k) {
            const platform::Rect& box = world.mapTextBoxes[static_cast<std::size_t>(k)];
            EXPECT_TRUE(holds(view, box)) << "text " << k << " at " << describe(box);
            EXPECT_FALSE(overlaps(box, hoverBox)) << "text " << k << " at " << describe(box) << " under the hover box";
            if (k > 0) {
                const platform::Rect& above = world.mapTextBoxes[static_cast<std::size_t>(k - 1)];
                EXPECT_GE(box.top, above.bottom) << "text " << k << " at " << describe(box) << " not below "
                                                 << describe(above);
            }
        }
        int underPanel = 0;
        for (int y = 0; y < world.windowHeight; ++y) {
            for (int x = right; x < world.windowWidth; ++x)
                underPanel += drawn.at(x, y) == bare.at(x, y) ? 0 : 1;
        }
        EXPECT_EQ(underPanel, 0) << "pixels drawn under the side panel";
    }
}

// Every box of the head-up display that may lie on the map shown: the state panel, the map
// information box, the frame rate and the victory bars besides the message box, the notice
// bar and the daylight gauge that always are.
class StacksAmongTheBoxes : public TextsAtTheMapsEdges {
protected:
    StacksAmongTheBoxes()
    {
        world.loadBattleSprites();
        world.statePanelShown = 1;
        world.showMapInfo = 1;
        world.pointerOverMap = 1;
        world.showFps = 1;
        world.victoryStartA = 100.0f;
        world.victoryPoolA = 80.0f;
    }

    // The view shifted so that the centre of the first target's cell lies at the point.
    void firstTargetAt(platform::Point point)
    {
        world.viewOffsetX = static_cast<float>(point.x - (48 * kTargetColumn + 24));
        world.viewOffsetY = static_cast<float>(point.y - (48 * kTargetRow + 24));
    }

    // Three mortars aimed at each of two cells side by side, one adjusting, one emplacing
    // and one ready: eight lines a target, ammunition, state and spotter. They are drawn
    // in turn, one for each target, as the units of two formations come. The target of
    // each label kept, in order.
    std::vector<int> mortarsAimedAtTwoTargets(platform::Point point, platform::Point step)
    {
        firstTargetAt(point);
        std::vector<int> targetOf;
        for (int k = 0; k < 6; ++k) {
            const int target = k % 2;
            Unit& mortar = addUnit(kMortarCarrier, SIDE_A, 2, 2 + 2 * k);
            mortar.areaTargetX = kTargetColumn + target * step.x;
            mortar.areaTargetY = kTargetRow + target * step.y;
            mortar.areaAmmoIndex = 0;
            const int state = k / 2;
            mortar.aimTimer[0] = state == 0 ? 5.0f : 0.0f;
            mortar.emplaceTimer[0] = state == 1 ? 5.0f : 0.0f;
            mortar.areaSpotter = state == 1 ? 1 : 0;
            const platform::Pointf at = mortar.screenPosition(world);
            mortar.drawFireStatus(at.x, at.y, world);
            targetOf.resize(static_cast<std::size_t>(world.mapLabelCount), target);
        }
        return targetOf;
    }

    // Fire missions, each of its own number, on each of two cells side by side in turn,
    // three lines each under its pattern: stacks too tall for one column.
    std::vector<int> missionsOnTwoTargets(platform::Point point, platform::Point step)
    {
        firstTargetAt(point);
        std::vector<int> targetOf;
        world.fireMissions.clear();
        for (int k = 0; k < 2 * kMissionsATarget; ++k) {
            const int target = k % 2;
            world.fireMissions.push_back(std::make_unique<FireMission>(
                4, k + 1, SIDE_A, kTargetColumn + target * step.x, kTargetRow + target * step.y, 1, 1, 0, 2, 0));
            world.fireMissions.back()->state = FM_STATE_READY;
        }
        drawSupportMarkers(world);
        for (int k = 0; k < world.mapLabelCount; ++k) {
            const MapLabel& label = world.mapLabels[static_cast<std::size_t>(k)];
            targetOf.push_back(label.stack == world.mapLabels[0].stack ? 0 : 1);
        }
        world.fireMissions.clear();
        return targetOf;
    }

    static constexpr int kTargetColumn = 10;
    static constexpr int kTargetRow = 6;
    static constexpr int kMissionsATarget = 14;
};

// Two targets' stacks of eight lines at each edge of the map's view, with every box of the
// head-up display shown, and stacks too tall for the room left: read from the drawn frame,
// each line lies whole in the view, the boxes drawn over the map leave every pixel of it
// as the label pass drew it and it reads at 4.5 : 1; a target's lines stand in their order,
// down a column and on in the next one to the right, and the two stacks keep apart.
TEST_F(StacksAmongTheBoxes, StacksAtEveryEdgeReadWholeClearOfTheBoxes)
{
    const int right = world.viewportWidth;
    const int bottom = world.windowHeight;
    struct Case {
        const char* name;
        platform::Point target;
        platform::Point step;  // to the second target, in cells
        bool logMaximized;
        bool tall;  // fire missions' stacks, else mortars'
    };
    const Case cases[] = {
        {"the right edge, above the map information box", {right - 6, 430}, {0, -1}, false, false},
        {"the bottom edge, on the notice bar", {300, bottom - 4}, {1, 0}, false, false},
        {"the bottom right corner", {right - 3, bottom - 3}, {0, -1}, false, false},
        {"the left edge, above the state panel", {4, 430}, {0, -1}, false, false},
        {"the top edge, under the message box", {300, 4}, {1, 0}, false, false},
        {"the top edge, under the maximized message box", {60, 4}, {1, 0}, true, false},
        {"the top right corner, under the daylight gauge", {right - 40, 4}, {-1, 0}, false, false},
        {"tall stacks at the right edge", {right - 6, 430}, {0, -1}, false, true},
        {"tall stacks at the bottom edge", {300, bottom - 30}, {1, 0}, false, true},
    };
    const platform::Rect view = mapView(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.units.clear();
        world.messagesMaximized = c.logMaximized ? 1 : 0;
        clearMapTextBoxes(world);
        const std::vector<int> targetOf =
            c.tall ? missionsOnTwoTargets(c.target, c.step) : mortarsAimedAtTwoTargets(c.target, c.step);
        const int lines = c.tall ? 3 * kMissionsATarget : 8;
        ASSERT_EQ(std::count(targetOf.begin(), targetOf.end(), 0), lines);
        ASSERT_EQ(std::count(targetOf.begin(), targetOf.end(), 1), lines);
        world.gc.clear(kGround);
        drawMapLabels(world);
        const DecodedPng labels = shotOf(world, scratch);
        drawHeadUpDisplay(world);
        const DecodedPng frame = shotOf(world, scratch);

        ASSERT_EQ(world.mapTextBoxCount, 2 * lines) << "a text was lost";
        std::array<platform::Rect, 2> stacks{};
        std::array<platform::Rect, 2> lastLine{};
        for (int k = 0; k < world.mapTextBoxCount; ++k) {
            const platform::Rect& box = world.mapTextBoxes[static_cast<std::size_t>(k)];
            const int target = targetOf[static_cast<std::size_t>(k)];
            ASSERT_TRUE(holds(view, box)) << "text " << k << " at " << describe(box);
            for (const platform::Rect& area : hudAreasOverMap(world))
                EXPECT_FALSE(overlaps(box, area)) << "text " << k << " at " << describe(box) << " under the box at "
                                                  << describe(area);
            int covered = 0;
            for (int y = box.top; y < box.bottom; ++y) {
                for (int x = box.left; x < box.right; ++x)
                    covered += frame.at(x, y) == labels.at(x, y) ? 0 : 1;
            }
            EXPECT_EQ(covered, 0) << "pixels of text " << k << " at " << describe(box) << " drawn over";
            EXPECT_GE(readerContrast(frame, box), 4.5) << "text " << k << " at " << describe(box);
            platform::Rect& stack = stacks[static_cast<std::size_t>(target)];
            platform::Rect& before = lastLine[static_cast<std::size_t>(target)];
            if (stack.height() == 0) {
                stack = before = box;
                continue;
            }
            EXPECT_TRUE(box.top >= before.bottom || box.left >= stack.right)
                << "text " << k << " at " << describe(box) << " neither below the line before it at "
                << describe(before) << " nor right of its stack's column";
            stack = {std::min(stack.left, box.left), std::min(stack.top, box.top), std::max(stack.right, box.right),
                     std::max(stack.bottom, box.bottom)};
            before = box;
        }
        EXPECT_FALSE(overlaps(stacks[0], stacks[1]))
            << "the stacks at " << describe(stacks[0]) << " and " << describe(stacks[1]) << " mix";
    }
}

// An objective's name by each edge and corner of the map's view, close in and far out, with
// every box of the head-up display shown: it lies whole in the view, clear of the boxes, and
// at the bottom edge above them, never in the strip between the notice bar and the window's
// edge; read from the drawn frame, no box covers it and it reads at 4.5 : 1.
TEST_F(StacksAmongTheBoxes, AnObjectivesNameKeepsInsideTheMapAboveTheBoxes)
{
    const int right = world.viewportWidth;
    const int bottom = world.windowHeight;
    constexpr int kColumn = 10;
    constexpr int kRow = 10;
    constexpr int kCentreToFoot = 48 * 7 / 2;  // the game's 7 x 7 square at 48 pixels a cell
    struct Case {
        const char* name;
        platform::Point centre;  // of the objective's centre cell, on the screen
        int tileSize;
    };
    const Case cases[] = {
        {"the square's foot just above the notice bar", {300, bottom - 24 - kCentreToFoot}, 48},
        {"the square reaching past the bottom edge", {300, bottom - 30}, 48},
        {"the bottom left corner", {10, bottom - 10}, 48},
        {"the bottom right corner, under the map information box", {right - 10, bottom - 10}, 48},
        {"the left edge, the name on the state panel", {3, 300}, 48},
        {"the right edge", {right - 3, 300}, 48},
        {"far out, at the bottom edge", {300, bottom - 8}, 12},
        {"far out, in the bottom left corner", {4, bottom - 4}, 12},
        {"far out, the top edge, the name on the message box", {100, 2}, 12},
        {"far out, the top right corner, the name on the daylight gauge", {right - 20, 2}, 12},
    };
    const platform::Rect view = mapView(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.tileSize = c.tileSize;
        world.viewOffsetX = static_cast<float>(c.centre.x - c.tileSize * kColumn - c.tileSize / 2);
        world.viewOffsetY = static_cast<float>(c.centre.y - c.tileSize * kRow - c.tileSize / 2);
        world.objectives.clear();
        world.objectives.push_back(std::make_unique<Objective>(kColumn, kRow, 0, 2, "OBJ 2"));
        clearMapTextBoxes(world);
        world.gc.clear(kGround);
        drawObjectivesAndReferencePoints(world);
        drawMapLabels(world);
        const DecodedPng labels = shotOf(world, scratch);
        drawHeadUpDisplay(world);
        const DecodedPng frame = shotOf(world, scratch);

        ASSERT_EQ(world.mapTextBoxCount, 1) << "the name was lost";
        const platform::Rect& box = world.mapTextBoxes[0];
        EXPECT_TRUE(holds(view, box)) << "at " << describe(box);
        for (const platform::Rect& area : hudAreasOverMap(world))
            EXPECT_FALSE(overlaps(box, area)) << "at " << describe(box) << " under the box at " << describe(area);
        EXPECT_LE(box.bottom, noticeBarArea(world).top)
            << "at " << describe(box) << ", not above the notice bar at " << describe(noticeBarArea(world));
        int covered = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x)
                covered += frame.at(x, y) == labels.at(x, y) ? 0 : 1;
        }
        EXPECT_EQ(covered, 0) << "pixels of the name at " << describe(box) << " drawn over";
        EXPECT_GE(readerContrast(frame, box), 4.5) << "at " << describe(box);
    }
}

// The view scrolled past the map's last row or column shows the empty space beyond it: an
// objective's name on the map's last row or column stays on the map, above or beside its
// square, never in the empty space.
TEST_F(StacksAmongTheBoxes, AnObjectivesNameStaysOnTheMapWhenTheViewShowsPastIt)
{
    struct Case {
        const char* name;
        int column;
        int row;
        platform::Point mapEnd;  // the map's last column's right and last row's foot on the screen
    };
    const Case cases[] = {
        {"the last row, empty space below it", 10, world.mapHeight - 1, {900, 430}},
        {"the last row in the last column, empty space beside and below", world.mapWidth - 1, world.mapHeight - 1,
         {520, 430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.tileSize = 48;
        world.viewOffsetX = static_cast<float>(c.mapEnd.x - 48 * world.mapWidth);
        world.viewOffsetY = static_cast<float>(c.mapEnd.y - 48 * world.mapHeight);
        world.objectives.clear();
        world.objectives.push_back(std::make_unique<Objective>(c.column, c.row, 0, 2, "OBJ 2"));
        clearMapTextBoxes(world);
        world.gc.clear(kGround);
        drawObjectivesAndReferencePoints(world);
        drawMapLabels(world);

        ASSERT_EQ(world.mapTextBoxCount, 1) << "the name was lost";
        const platform::Rect& box = world.mapTextBoxes[0];
        const platform::Rect onMap{std::max(0, static_cast<int>(world.viewOffsetX)),
                                   std::max(0, static_cast<int>(world.viewOffsetY)),
                                   std::min(world.viewportWidth, c.mapEnd.x), c.mapEnd.y};
        EXPECT_TRUE(holds(onMap, box)) << "at " << describe(box) << ", the map at " << describe(onMap);
        for (const platform::Rect& area : hudAreasOverMap(world))
            EXPECT_FALSE(overlaps(box, area)) << "at " << describe(box) << " under the box at " << describe(area);
    }
}

// Units firing at one point alike write its lines once, while units or missions that
// differ each keep theirs, in the order given.
TEST_F(StacksAmongTheBoxes, AlikeUnitsWriteATargetsLinesOnce)
{
    firstTargetAt({300, 300});
    const auto aim = [&](int row, float aimTimer, int spotter) {
        Unit& mortar = addUnit(kMortarCarrier, SIDE_A, 2, row);
        mortar.areaTargetX = kTargetColumn;
        mortar.areaTargetY = kTargetRow;
        mortar.areaAmmoIndex = 0;
        mortar.aimTimer[0] = aimTimer;
        mortar.areaSpotter = spotter;
        const platform::Pointf at = mortar.screenPosition(world);
        mortar.drawFireStatus(at.x, at.y, world);
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        int lines;
    };
    const Case cases[] = {
        {"sixteen mortars adjusting", [&] { for (int k = 0; k < 16; ++k) aim(1 + k, 5.0f, 0); }, 2},
        {"eight adjusting and eight ready",
         [&] {
             for (int k = 0; k < 16; ++k)
                 aim(1 + k, k % 2 == 0 ? 5.0f : 0.0f, 0);
         },
         5},
        {"ready with three spotters, twice", [&] { for (int k = 0; k < 6; ++k) aim(1 + k, 0.0f, k % 3); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.units.clear();
        clearMapTextBoxes(world);
        c.draw();
        drawMapLabels(world);
        EXPECT_EQ(world.mapTextBoxCount, c.lines);
        for (int k = 1; k < world.mapTextBoxCount; ++k)
            EXPECT_GE(world.mapTextBoxes[static_cast<std::size_t>(k)].top,
                      world.mapTextBoxes[static_cast<std::size_t>(k - 1)].bottom);
    }
}

// The box describing what lies under the pointer, over a unit by any edge of the map's
// view, is drawn whole inside it: read from the picture, it has the size it has mid-map.
TEST_F(TextsAtTheMapsEdges, TheHoverBoxStaysWholeInsideTheViewAtEveryEdge)
{
    world.unitDetailsShown = 0;
    Unit& unit = addUnit(kMortarCarrier, SIDE_A, 2, 2);
    const platform::Colorf red{1.0f, 0.0f, 0.0f, 1.0f};
    // The box of the pixels the hover box over a unit at the point changes, offered as the
    // unit's drawing offers it.
    const auto drawnBoxOver = [&](platform::Point at) {
        world.clearHoverLabels();
        world.setUnitHoverText("A/1: M106 mortar carrier", at.x + 16, at.y - 18, &unit);
        world.gc.clear(red);
        const DecodedPng bare = shotOf(world, scratch);
        drawHoverBox(world);
        const DecodedPng drawn = shotOf(world, scratch);
        platform::Rect box{world.windowWidth, world.windowHeight, 0, 0};
        for (int y = 0; y < world.windowHeight; ++y) {
            for (int x = 0; x < world.windowWidth; ++x) {
                if (drawn.at(x, y) != bare.at(x, y))
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        }
        return box;
    };
    const platform::Rect whole = drawnBoxOver({300, 300});
    ASSERT_GT(whole.width(), 0);
    const int right = world.viewportWidth;
    const int bottom = world.windowHeight;
    struct Case {
        const char* name;
        platform::Point unit;
    };
    const Case cases[] = {
        {"12 pixels under the top edge", {300, 12}},
        {"on the top edge", {300, 0}},
        {"at the left edge", {-20, 300}},
        {"at the right edge", {right - 4, 300}},
        {"at the bottom edge", {300, bottom - 2}},
        {"in the top left corner", {-20, 2}},
        {"in the top right corner", {right - 2, 2}},
        {"in the bottom left corner", {-20, bottom - 2}},
        {"in the bottom right corner", {right - 2, bottom - 2}},
    };
    const platform::Rect view = mapView(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Rect drawn = drawnBoxOver(c.unit);
        EXPECT_TRUE(holds(view, drawn)) << "drawn at " << describe(drawn);
        EXPECT_EQ(drawn.size(), whole.size()) << "drawn at " << describe(drawn);
        EXPECT_EQ(drawn, hoverBoxArea(world)) << "drawn at " << describe(drawn);
    }
}

// A stack is drawn whole while its point is in view, and not at all once the point has
// left it, even where some of its lines would still reach into the view.
TEST_F(TextsAtTheMapsEdges, AStackIsDrawnWholeOrNotAtAll)
{
    const int bottom = world.windowHeight;
    struct Case {
        const char* name;
        platform::Point target;
        int texts;
    };
    const Case cases[] = {
        {"just inside the bottom edge", {300, bottom - 1}, 9},
        {"just past the bottom edge", {300, bottom + 3}, 0},
        {"just inside the top edge", {300, 0}, 9},
        {"just past the top edge", {300, -3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.units.clear();
        clearMapTextBoxes(world);
        mortarsAimedAt(c.target, 3);
        drawMapLabels(world);
        EXPECT_EQ(world.mapTextBoxCount, c.texts);
    }
}

// Away from the edges a text stays where its layer put it.
TEST_F(TextsAtTheMapsEdges, ATextAwayFromTheEdgesStaysWhereItsLayerPutIt)
{
    clearMapTextBoxes(world);
    name({300, 300});
    const MapLabel& label = world.mapLabels[0];
    const platform::Rect wanted = mapTextBox(*label.font, label.text.data(), label.pen);
    drawMapLabels(world);
    ASSERT_EQ(world.mapTextBoxCount, 1);
    EXPECT_EQ(world.mapTextBoxes[0], wanted) << describe(world.mapTextBoxes[0]);
}

// The open 40 x 30 map in deployment, with room round it in the view.
class SymbolsAtTheMapsEdges : public BattleScreen {
protected:
    SymbolsAtTheMapsEdges() : BattleScreen(GAMEMODE_DEPLOYMENT)
    {
        world.zoneA = {0, 0, world.mapWidth, world.mapHeight};  // side A may stand on any edge
    }

    // The map's rectangle on the screen.
    platform::Rect mapOnScreen() const
    {
        const platform::Pointf origin = mapOrigin(world);
        const int left = static_cast<int>(origin.x);
        const int top = static_cast<int>(origin.y);
        return {left, top, left + world.mapWidth * world.tileSize, top + world.mapHeight * world.tileSize};
    }

    // The box of the pixels the formation's own drawing changes on plain ground: its
    // symbol, shape mark, pole and selection frame, not the boxes round its members, which
    // stand on their own cells (its texts wait for the label pass).
    platform::Rect drawnBox(Formation& formation)
    {
        world.gc.clear(kGround);
        const DecodedPng bare = shotOf(world, scratch);
        formation.draw(world.gc, world);
        const DecodedPng drawn = shotOf(world, scratch);
        std::vector<platform::Rect> memberBoxes;
        for (const Unit* member : formation.members) {
            if (!member)
                break;
            const platform::Pointf at = member->screenPosition(world);
            const platform::Point centre{static_cast<int>(at.x), static_cast<int>(at.y)};
            memberBoxes.push_back({centre.x - kMemberBoxReach, centre.y - kMemberBoxReach,
                                   centre.x + kMemberBoxReach + 1, centre.y + kMemberBoxReach + 1});
        }
        const auto onMemberBox = [&](platform::Point p) {
            return std::any_of(memberBoxes.begin(), memberBoxes.end(),
                               [&](const platform::Rect& box) { return box.contains(p); });
        };
        platform::Rect box{world.windowWidth, world.windowHeight, 0, 0};
        for (int y = 0; y < world.windowHeight; ++y) {
            for (int x = 0; x < world.windowWidth; ++x) {
                if (drawn.at(x, y) == bare.at(x, y) || onMemberBox({x, y}))
                    continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        return box;
    }

    // A member's box: 12 pixels each way, its outline and the line's rounding.
    static constexpr int kMemberBoxReach = 14;

    // Close in, and far out where a cell is smaller than the symbol.
    static constexpr int kZoomLevels[] = {5, 3};

    void zoomTo(int level)
    {
        world.zoomLevel = level;
        world.tileSize = world.zoomSizes[static_cast<std::size_t>(level)];
        world.zoom = static_cast<float>(world.tileSize) / kCellSizeF;
        world.updateViewExtents();
    }

    // The symbols as the game draws them, not the test folder's squares; false where the
    // sample art is not generated.
    bool withGameArt()
    {
        if (!std::filesystem::exists(art("resources_custom.xml")))
            return false;
        world.resources = platform::ResourceDocument(art("resources.xml"));
        world.customResources = platform::ResourceDocument(art("resources_custom.xml"));
        world.loadBattleSprites();
        return true;
    }

    static std::string art(const char* file) { return sourceDir() + "/data/graphics/" + file; }

    TempDir scratch;
};

// A formation standing in the map's top row, or its first or last column, has its symbol
// drawn on the map, selected or not, and is picked where its symbol is drawn.
TEST_F(SymbolsAtTheMapsEdges, AFormationsSymbolAtTheMapsEdgeIsDrawnOnTheMap)
{
    if (!withGameArt())
        GTEST_SKIP() << "the sample art is not generated";
    struct Case {
        const char* name;
        int column;
        int row;
    };
    const Case cases[] = {
        {"the top row", 8, 0},
        {"the first column", 0, 8},
        {"the last column", world.mapWidth - 1, 8},
    };
    for (const Case& c : cases) {
        Formation& formation = addFormation(kScreenTankPlatoon, c.column, c.row);
        for (const int zoomLevel : kZoomLevels) {
            zoomTo(zoomLevel);
            // Two cells of room beyond the map's edge by the formation.
            const int lastColumnInView = world.viewportWidth / world.tileSize - 1;
            world.viewCol = c.column == 0 ? -2 : c.column == world.mapWidth - 1 ? c.column + 2 - lastColumnInView : 0;
            world.viewRow = c.row == 0 ? -2 : 0;
            const platform::Rect map = mapOnScreen();
            const platform::Pointf at = formation.screenPosition(world);
            ASSERT_TRUE(at.x - static_cast<float>(map.left) < static_cast<float>(world.tileSize) ||
                        static_cast<float>(map.right) - at.x < static_cast<float>(world.tileSize) ||
                        at.y - static_cast<float>(map.top) < static_cast<float>(world.tileSize))
                << c.name << ": the formation stands at " << at.x << ", " << at.y << ", not by the edge of "
                << describe(map);
            for (const bool selected : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " at zoom level " + std::to_string(zoomLevel) +
                             (selected ? ", selected" : ""));
                formation.selected = selected ? 1 : 0;
                const platform::Rect drawn = drawnBox(formation);
                ASSERT_GT(drawn.width(), 0) << "nothing drawn";
                EXPECT_TRUE(holds(map, drawn)) << "drawn at " << describe(drawn) << " on the map at " << describe(map);
                const platform::Rect pick = formation.screenRect(world);
                const platform::Point pickCentre{(pick.left + pick.right) / 2, (pick.top + pick.bottom) / 2};
                EXPECT_TRUE(drawn.contains(pickCentre))
                    << "picked at " << describe(pick) << ", drawn at " << describe(drawn);
            }
        }
    }
}

// Formations set up down the map's top edge, as deployment packs them, keep their symbols
// apart: none is drawn over another one's.
TEST_F(SymbolsAtTheMapsEdges, FormationsDownTheTopEdgeKeepTheirSymbolsApart)
{
    if (!withGameArt())
        GTEST_SKIP() << "the sample art is not generated";
    Formation& first = addFormation(kScreenTankPlatoon, 8, 0);
    Formation& second = addFormation(kScreenTankPlatoon, 8, 2);
    world.viewRow = -2;
    for (const int zoomLevel : kZoomLevels) {
        SCOPED_TRACE("zoom level " + std::to_string(zoomLevel));
        zoomTo(zoomLevel);
        ASSERT_LT(first.screenPosition(world).y, second.screenPosition(world).y);
        const platform::Rect a = first.screenRect(world);
        const platform::Rect b = second.screenRect(world);
        EXPECT_FALSE(overlaps(a, b)) << describe(a) << " and " << describe(b);
    }
}

}  // namespace
