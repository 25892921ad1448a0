// What the player reads at 800 x 600: the contrast of the panels' texts as the frame draws
// them, of the texts on the map over every ground, of the credits and the report, and
// every HUD and panel text measured against the room its layout gives it.
#include "database/army.h"
#include "database/flight_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "formations/formation_codes.h"
#include "menus/menu_summary.h"
#include "platform/gui_manager.h"
#include "platform/push_button.h"
#include "platform/resource_document.h"
#include "screen/battle_frame_layers.h"
#include "screen/gui_helpers.h"
#include "screen/help_pages.h"
#include "screen/hud_colours.h"
#include "screen/map_text.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/message_log.h"
#include "screen/specification_panel.h"
#include "screen/status_overlays.h"
#include "screen/support_panels.h"
#include "screen/unsaved_exit.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/objective.h"
#include "simulation/unit_battle.h"
#include "support/png_reader.h"
#include "support/reader_contrast.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// ---- Contrast ---------------------------------------------------------------------------

double contrast(const DecodedPng::Rgba& a, const DecodedPng::Rgba& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A word on the screen: the pixels the texts changed, joined across the gaps between
// letters, with the contrast of its most inked pixel against what lies under it.
struct Word {
    int x = 0;
    int y = 0;
    int pixels = 0;
    double ratio = 0.0;
    platform::Rect box;  // of the pixels it changed
};

// The words of a region: the pixels that differ between the frame drawn with its texts
// and the same frame drawn without them.
std::vector<Word> wordsIn(const DecodedPng& withTexts, const DecodedPng& without, const platform::Rect& region)
{
    const int w = region.width();
    const int h = region.height();
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    const auto inked = [&](int x, int y) {
        return !(withTexts.at(region.left + x, region.top + y) == without.at(region.left + x, region.top + y));
    };
    std::vector<Word> words;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inked(x, y) || label[static_cast<std::size_t>(y * w + x)] != -1)
                continue;
            Word word{region.left + x, region.top + y, 0, 0.0, {region.left + x, region.top + y, 0, 0}};
            const int id = static_cast<int>(words.size());
            std::vector<platform::Point> open{{x, y}};
            label[static_cast<std::size_t>(y * w + x)] = id;
            while (!open.empty()) {
                const platform::Point p = open.back();
                open.pop_back();
                ++word.pixels;
                const int px = region.left + p.x;
                const int py = region.top + p.y;
                word.box = {std::min(word.box.left, px), std::min(word.box.top, py), std::max(word.box.right, px + 1),
                            std::max(word.box.bottom, py + 1)};
                word.ratio = std::max(word.ratio, contrast(withTexts.at(px, py), without.at(px, py)));
                // Letters of a word lie up to a space apart on the same line.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -4; dx <= 4; ++dx) {
                        const int nx = p.x + dx;
                        const int ny = p.y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        int& seen = label[static_cast<std::size_t>(ny * w + nx)];
                        if (seen == -1 && inked(nx, ny)) {
                            seen = id;
                            open.push_back({nx, ny});
                        }
                    }
                }
            }
            words.push_back(word);
        }
    }
    return words;
}

std::string sourceArt()
{
    return sourceDir() + "/data/graphics/resources.xml";
}

// The battle screen at 800 x 600 with its GUI, the real plate and side panel pictures
// and the real fonts, over light ground, where the HUD's boxes are hardest to read.
class HudLegibility : public UnitBattle {
protected:
    HudLegibility()
    {
        world.loadBattleSprites();
        world.buildGuiButtons();
        world.resetForFrontEnd();
        world.mode = GAMEMODE_BATTLE;
        if (std::filesystem::exists(sourceArt())) {
            const platform::ResourceDocument art(sourceArt());
            world.supportFrameImage = platform::Image(world.gc, "framesupport", art);
            world.sidePanelImage = platform::Image(world.gc, "sidepanel", art);
        }
        world.mouseX = world.windowWidth - 2;  // over the side panel's foot: nothing lit
        world.mouseY = world.windowHeight - 2;
        world.pointerOverMap = 0;
    }

    // The head-up display over light ground and the GUI on top, as the frame draws them.
    DecodedPng frame(const std::string& name)
    {
        world.gc.clear(kLightGround);
        drawHeadUpDisplay(world);
        world.drawGui();
        const std::string path = scratch.file(name + ".png");
        world.gc.savePng(path);
        return readPng(path);
    }

    // The words of the region whose contrast is below 4.5 : 1, as "(x, y) ratio".
    std::string weakWords(const std::string& name, const platform::Rect& region)
    {
        const DecodedPng with = frame(name);
        const platform::Font font = world.font;
        const platform::Font small = world.fontSmall;
        const platform::Font large = world.fontLarge;
        world.font = world.fontSmall = world.fontLarge = platform::Font();
        const DecodedPng without = frame(name + "-bare");
        world.font = font;
        world.fontSmall = small;
        world.fontLarge = large;
        std::ostringstream weak;
        int words = 0;
        for (const Word& word : wordsIn(with, without, region)) {
            ++words;
            if (word.ratio < 4.5)
                weak << "(" << word.x << ", " << word.y << ") " << word.ratio << "  ";
        }
        if (words == 0)
            weak << "no text at all";
        return weak.str();
    }

    static constexpr platform::Colorf kLightGround{0.92f, 0.90f, 0.84f, 1.0f};
    TempDir scratch;
};

platform::Rect frameOf(const platform::Component* frame)
{
    return frame->getWindowGeometry();
}

// Every large panel, the help pages and the boxes over the map read at 4.5 : 1 or better:
// no GUI frame veils a panel, and the panels' inks suit their plate.
TEST_F(HudLegibility, EveryPanelsTextsReadAgainstWhatLiesUnderThem)
{
    if (!std::filesystem::exists(sourceArt()))
        GTEST_SKIP() << "the sample art is not generated";
    // Side A's units in every condition the order of battle colours.
    Unit& sound = addUnit(kTank, SIDE_A, 2, 2);
    Unit& light = addUnit(kTank, SIDE_A, 3, 2);
    light.damageState = DAMAGE_LIGHT;
    Unit& heavy = addUnit(kCarrier, SIDE_A, 4, 2);
    heavy.damageState = DAMAGE_HEAVY;
    Unit& routed = addUnit(kRifleSquad, SIDE_A, 5, 2);
    routed.operational = 0;
    routed.moraleState = MORALE_ROUTED;
    Unit& lost = addUnit(kTank, SIDE_A, 6, 2);
    lost.operational = 0;
    sound.kills = 2;
    sound.suppression = 40.0f;
    world.unitCountA = 5;

    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<platform::Rect()> region;
    };
    const Case cases[] = {
        {"order of battle", [&] { world.toggleOrderOfBattle(); }, [&] { return frameOf(world.orderOfBattleFrame); }},
        {"order of battle, the pointer on a row it cannot pick",
         [&] {
             routed.side = SIDE_A_PASSENGER;  // a team in its transport: red, under the refused light
             world.mouseX = world.orderOfBattleListBox.left + 100;
             world.mouseY = world.orderOfBattleListBox.top + 3 * world.orderOfBattleRowHeight + 5;
             world.pointerOverMap = 1;
         },
         [&] { return frameOf(world.orderOfBattleFrame); }},
        {"fire support",
         [&] {
             world.mouseX = world.windowWidth - 2;
             world.mouseY = world.windowHeight - 2;
             world.pointerOverMap = 0;
             world.fireMissions.push_back(std::make_unique<FireMission>(4, 1, SIDE_A, 5, 5, 3, 3, 0, 2, 0));
             world.fireMissions.push_back(std::make_unique<FireMission>(2, 2, SIDE_A, 8, 8, 2, 2, 1, 1, 0));
             world.fireMissions.back()->state = FM_STATE_FIRING;
             world.fireMissions.push_back(std::make_unique<FireMission>(2, 3, SIDE_A, -1, -1, 2, 2, 2, 1, 1));
             world.fireMissions.back()->selected = 1;
             for (int id = 1; id < static_cast<int>(world.flightTemplates.size()); ++id) {
                 if (world.flightTemplates[static_cast<std::size_t>(id)])
                     world.spawnFlight(id, SIDE_A);
             }
             for (std::size_t k = 0; k < world.flights.size(); ++k)
                 world.flights[k]->state = static_cast<int>(k % 4);
             world.toggleFireSupportPanel();
         },
         [&] { return frameOf(world.fireSupportFrame); }},
        {"specification panel",
         [&] {
             light.immobilised = 1;
             world.closeAllTools();
             world.specsShown = 1;
             world.specsUnit = &light;
             world.specsHoverWeapon = 1;
         },
         [&] { return world.specsPanel; }},
        {"help, page 1", [&] { world.helpPage = 1; },
         [] {
             return platform::Rect{50, 20, 600, 580};
         }},
        {"help, page 2", [&] { world.helpPage = 2; },
         [] {
             return platform::Rect{50, 20, 600, 580};
         }},
        {"after-action report",
         [&] {
             world.closeAllTools();
             world.mode = GAMEMODE_SUMMARY;
             BattleFigures figures;
             figures.deployedA = {40, 12, 2, 3, 0, 2};
             figures.survivorsA = {31, 9, 2, 3, 0, 1};
             figures.routedA = {4, 0, 0, 1, 0, 0};
             figures.deployedB = {52, 14, 4, 2, 3, 0};
             world.menuSummary->setup("TACTICAL VICTORY", figures);
             world.menuSummary->show();
         },
         [&] {
             const int cx = world.viewportWidth / 2;
             const int cy = world.windowHeight / 2;
             const int half = world.windowHeight / 2 - 50;
             return platform::Rect{cx - half, cy - half, cx + half, cy + half};
         }},
        {"side panel in deployment",
         [&] {
             world.closeAllTools();
             world.mode = GAMEMODE_DEPLOYMENT;
         },
         [&] {
             return platform::Rect{world.viewportWidth, 0, world.windowWidth, world.windowHeight};
         }},
        {"the box of an Exit whose save failed",
         [&] {
             world.closeAllTools();
             world.mode = GAMEMODE_BATTLE;
             world.offerLeavingUnsaved("data/saved/battle.sav.tmp cannot be written: No space left on device");
         },
         [&] { return unsavedExitBoxFrame(world); }},
        {"state panel, message box and notice over light ground",
         [&] {
             world.closeAllTools();
             world.mode = GAMEMODE_BATTLE;
             sound.selected = 1;
             sound.fatigue = 30.0f;
             heavy.nbcState = 2;
             world.updateUnitStatePanel(heavy);
             world.postMessage("Enemy tracked vehicle destroyed", MESSAGE_COLOR_GREEN, -1, -1);
             world.postMessage("A/1: M60A1 taking fire!", MESSAGE_COLOR_RED, -1, -1);
             world.postMessage("Artillery ready", MESSAGE_COLOR_YELLOW, -1, -1);
             world.setNotice("ORDER OF BATTLE");
         },
         [&] {
             return platform::Rect{0, 0, world.viewportWidth, world.windowHeight};
         }},
    };
    for (const Case& c : cases) {
        c.open();
        EXPECT_EQ(weakWords(c.name, c.region()), "") << c.name;
    }
}

// Several units or a formation selected: the box of their symbols stands where the state
// panel would, and none of the first unit's texts shows faintly through it.
TEST_F(HudLegibility, TheSymbolsOfASelectionTakeTheStatePanelsPlace)
{
    Unit& first = addUnit(kMortarCarrier, SIDE_A, 2, 2);
    Unit& second = addUnit(kMortarCarrier, SIDE_A, 3, 2);
    first.suppression = 60.0f;  // a warning colour too
    const platform::Rect box{20, world.windowHeight - 130, 420, world.windowHeight - 45};
    struct Case {
        const char* name;
        int formations;
        std::vector<const Unit*> units;
    };
    const Case cases[] = {
        {"two units", 0, {&first, &second}},
        {"a formation and a unit of it", 1, {&first}},
    };
    for (const Case& c : cases) {
        world.updateUnitStatePanel(first);
        world.selectedFormationCount = 0;
        for (int k = 0; k < c.formations; ++k)
            World::appendSelectedId(world.selectedFormationIds, world.selectedFormationCount, k + 1);
        world.selectedUnitCount = 0;
        for (const Unit* unit : c.units)
            World::appendSelectedId(world.selectedUnitIds, world.selectedUnitCount, unit->id);
        EXPECT_EQ(weakWords(c.name, box), "no text at all") << c.name;
        EXPECT_TRUE(isShown(world.specsButton)) << c.name << ": the first unit's data stay a click away";
    }
}

// ---- Texts on the map, the credits and the report ---------------------------------------

// The grounds a text on the map may lie on, from a light day's snow to a dark night's
// forest, and the plain grey on which an outline alone reads worst.
struct Ground {
    const char* name;
    platform::Colorf colour;
};
constexpr Ground kGrounds[] = {
    {"snow", {0.93f, 0.94f, 0.95f, 1.0f}},          {"summer grass", {0.47f, 0.55f, 0.27f, 1.0f}},
    {"desert sand", {0.84f, 0.75f, 0.55f, 1.0f}},   {"forest", {0.16f, 0.27f, 0.14f, 1.0f}},
    {"grass at night", {0.12f, 0.14f, 0.08f, 1.0f}}, {"mid grey", {0.46f, 0.46f, 0.46f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},             {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
};

class MapTextLegibility : public HudLegibility {
protected:
    MapTextLegibility()
    {
        world.showMapInfo = 1;
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.viewCol = 0;
        world.viewRow = 0;
        world.viewOffsetX = 0.0f;
        world.viewOffsetY = 0.0f;
    }

    // The texts of what draw() puts on the ground whose contrast as a reader sees it is
    // below 4.5 : 1, as "(x, y) ratio". A text on the map is measured over the box it took;
    // any other is found as the pixels that change when the fonts draw nothing, and
    // measured over their box three pixels wider all round, as one frames a word to read it.
    std::string weakTexts(const std::string& name, platform::Colorf ground, const std::function<void()>& draw,
                          const platform::Rect& region)
    {
        const auto shot = [&](const std::string& file) {
            world.gc.clear(ground);
            clearMapTextBoxes(world);
            draw();
            drawMapLabels(world);
            const std::string path = scratch.file(file + ".png");
            world.gc.savePng(path);
            return readPng(path);
        };
        const DecodedPng with = shot(name);
        std::vector<platform::Rect> boxes(world.mapTextBoxes.begin(),
                                          world.mapTextBoxes.begin() + world.mapTextBoxCount);
        if (boxes.empty()) {
            const platform::Font font = world.font;
            const platform::Font small = world.fontSmall;
            const platform::Font large = world.fontLarge;
            world.font = world.fontSmall = world.fontLarge = platform::Font();
            const DecodedPng without = shot(name + "-bare");
            world.font = font;
            world.fontSmall = small;
            world.fontLarge = large;
            for (const Word& word : wordsIn(with, without, region))
                boxes.push_back({word.box.left - 3, word.box.top - 3, word.box.right + 3, word.box.bottom + 3});
        }
        std::ostringstream weak;
        for (const platform::Rect& box : boxes) {
            const platform::Rect inside{std::max(box.left, region.left), std::max(box.top, region.top),
                                        std::min(box.right, region.right), std::min(box.bottom, region.bottom)};
            if (inside.width() <= 0 || inside.height() <= 0)
                continue;
            const double ratio = readerContrast(with, inside);
            if (ratio < 4.5)
                weak << "(" << inside.left << ", " << inside.top << ") " << ratio << "  ";
        }
        if (boxes.empty())
            weak << "no text at all";
        return weak.str();
    }

    platform::Rect viewport() const { return {0, 0, world.viewportWidth, world.windowHeight}; }

    // A tank of side A standing at a point of the screen, the view at the map's corner,
    // seen with its symbol; the art's own symbols once world.resources is the sample art.
    Unit& tankAt(platform::Point at)
    {
        Unit& tank = addUnit(kTank, SIDE_A, at.x / 48, at.y / 48);
        tank.posX = static_cast<float>(at.x);
        tank.posY = static_cast<float>(at.y);
        tank.spottedTimerA = 1.0f;
        return tank;
    }
};

// Every text the battle writes on the map reads at 4.5 : 1 on every ground, at day and at
// night, in each of its colours; so do the credits on their fading panel and the report's
// coloured figures.
TEST_F(MapTextLegibility, TextsOnTheMapTheCreditsAndTheReportReadOnWhatLiesUnderThem)
{
    if (!std::filesystem::exists(sourceArt()))
        GTEST_SKIP() << "the sample art is not generated";
    Unit& mortar = addUnit(kMortarCarrier, SIDE_A, 1, 10);
    mortar.selected = 1;
    // Each target in a row of its own, the mortar 150 pixels left of it: its line of fire
    // crosses no other target's texts.
    const auto aimAt = [&](int column, int row) {
        mortar.areaTargetX = column;
        mortar.areaTargetY = row;
        mortar.areaAmmoIndex = 0;
        mortar.drawFireStatus(static_cast<float>(48 * column + 24 - 150), static_cast<float>(48 * row + 24), world);
    };

    struct Case {
        const char* name;
        std::function<void()> draw;
        std::function<platform::Rect()> region;
        bool onEveryGround;  // else it lies on its own panel
    };
    const auto map = [&] { return viewport(); };
    // Tanks standing on an objective's name and on a mortar target's texts, drawn after the
    // objective and the mortar as the frame draws them, with the art's own symbols.
    world.resources = platform::ResourceDocument(sourceArt());
    for (const platform::Point& at : {platform::Point{456, 248}, {600, 408}, {600, 432}})
        tankAt(at);
    const Case cases[] = {
        {"fire missions in each state",
         [&] {
             world.fireMissions.clear();
             for (int state : {FM_STATE_NO_TARGET, FM_STATE_ADJUSTING, FM_STATE_READY, FM_STATE_FIRING}) {
                 const int k = static_cast<int>(world.fireMissions.size());
                 world.fireMissions.push_back(
                     std::make_unique<FireMission>(4, k + 1, SIDE_A, 2 + 3 * k, 2, 1, 1, 0, 2, 0));
                 world.fireMissions.back()->state = state;
                 world.fireMissions.back()->adjustQuality = k % 3;
             }
             drawSupportMarkers(world);
         },
         map, true},
        {"objectives of each holder",
         [&] {
             world.objectives.clear();
             const std::pair<int, int> holders[] = {{0, 0}, {SIDE_A, 0}, {SIDE_B, 0}, {SIDE_B, 1}};
             for (const auto& [owner, changed] : holders) {
                 const int k = static_cast<int>(world.objectives.size());
                 world.objectives.push_back(std::make_unique<Objective>(1 + 3 * k, 5, owner, k + 1, "Hill 1"));
                 world.objectives.back()->radius = 1;
                 world.objectives.back()->changedHands = static_cast<std::uint8_t>(changed);
             }
             world.mission = MISSION_ADVANCE;
             drawObjectivesAndReferencePoints(world);
         },
         map, true},
        {"line-of-sight readout, blocked and clear",
         [&] {
             world.mouseX = 200;
             world.mouseY = 300;
             world.pointerOverMap = 1;
             world.losReadoutDistance = 887.0f;
             for (std::uint8_t visible : {0, 1}) {
                 world.losReadoutVisible = visible;
                 world.mouseX += 200;
                 drawHoverBox(world);
             }
             world.losReadoutDistance = 0.0f;
         },
         map, true},
        {"mortar targets adjusting, firing and ready",
         [&] {
             mortar.aimTimer[0] = 5.0f;
             aimAt(6, 2);
             mortar.aimTimer[0] = 0.0f;
             mortar.areaRounds = 10;
             mortar.areaSpotter = 1;
             aimAt(6, 5);
             mortar.areaRounds = 0;
             mortar.areaSpotter = 0;
             aimAt(6, 8);
         },
         map, true},
        {"an objective's name and a mortar target's texts with units standing on them",
         [&] {
             world.objectives.clear();
             world.objectives.push_back(std::make_unique<Objective>(9, 3, 0, 1, "OBJ 1"));
             world.objectives.back()->radius = 1;
             mortar.areaTargetX = 12;
             mortar.areaTargetY = 8;
             mortar.areaAmmoIndex = 0;
             world.showTargetLines = 1;
             world.unitIconMode = 2;
             const FrameView frame = FrameView::of(world);
             drawObjectivesAndReferencePoints(world);
             drawBattlefieldObjects(world, frame);
             world.unitIconMode = 0;
             world.showTargetLines = 0;
         },
         map, true},
        {"credits",
         [&] {
             world.mode = GAMEMODE_MENU;
             world.screen = SCREEN_CREDITS;
             world.drawMenus();
         },
         [&] {
             const int cx = world.windowWidth / 2;
             const int cy = world.windowHeight / 2;
             return platform::Rect{cx - 299, cy - 199, cx + 299, cy + 199};
         },
         false},
        {"after-action report with losses",
         [&] {
             world.mode = GAMEMODE_SUMMARY;
             drawHeadUpDisplay(world);
         },
         [&] {
             const int cx = world.viewportWidth / 2;
             const int cy = world.windowHeight / 2;
             const int half = world.windowHeight / 2 - 50;
             return platform::Rect{cx - half + 1, cy - half + 1, cx + half - 1, cy + half - 1};
         },
         false},
    };
    BattleFigures figures;
    figures.deployedA = {40, 12, 2, 3, 0, 2};
    figures.survivorsA = {31, 9, 2, 3, 0, 1};
    figures.routedA = {4, 1, 0, 1, 0, 0};
    figures.deployedB = {52, 14, 4, 2, 3, 0};
    world.menuSummary->setup("TACTICAL VICTORY", figures);
    world.menuSummary->show();

    for (const Case& c : cases) {
        for (const Ground& ground : kGrounds) {
            if (!c.onEveryGround && &ground != &kGrounds[0])
                break;
            SCOPED_TRACE(std::string(c.name) + " on " + ground.name);
            world.closeAllTools();
            world.menuSummary->shown = 0;
            if (std::string(c.name).starts_with("after-action"))
                world.menuSummary->show();
            EXPECT_EQ(weakTexts(c.name, ground.colour, c.draw, c.region()), "");
        }
    }
}

// Labels that meet on the map stack instead of covering each other, and a label stays
// clear of the marker it names; a frame with more labels than its lists hold draws as many
// as they hold, writes nothing past them and cuts a long name before a character.
TEST_F(MapTextLegibility, LabelsThatMeetStackClearOfTheirMarkers)
{
    // The first two texts of the frame that lie on each other, as "a on b".
    const auto overlapping = [&]() -> std::string {
        for (int a = 0; a < world.mapTextBoxCount; ++a) {
            for (int b = a + 1; b < world.mapTextBoxCount; ++b) {
                const platform::Rect& p = world.mapTextBoxes[static_cast<std::size_t>(a)];
                const platform::Rect& q = world.mapTextBoxes[static_cast<std::size_t>(b)];
                if (p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                    return std::to_string(a) + " on " + std::to_string(b);
            }
        }
        return {};
    };
    const auto mission = [&](int id, int column, int row) {
        world.fireMissions.push_back(std::make_unique<FireMission>(4, id, SIDE_A, column, row, 1, 1, 0, 2, 0));
        world.fireMissions.back()->state = FM_STATE_READY;
    };
    const auto objective = [&](int column, int row) {
        world.objectives.push_back(std::make_unique<Objective>(column, row, SIDE_B, 1, "Hill 1"));
        world.objectives.back()->radius = 1;
    };
    struct Case {
        const char* name;
        std::function<void()> place;
        int texts;
    };
    const Case cases[] = {
        {"two missions on one target", [&] { mission(1, 4, 4), mission(2, 4, 4); }, 6},
        {"a mission's label over an objective's name", [&] { objective(4, 4), mission(1, 4, 4); }, 4},
        {"a mission over a line-of-sight readout",
         [&] {
             mission(1, 4, 4);
             world.losReadoutDistance = 450.0f;
             world.mouseX = 4 * 48 + 24 - 20;
             world.mouseY = 6 * 48 + 12;
             world.pointerOverMap = 1;
         },
         4},
    };
    for (const Case& c : cases) {
        world.fireMissions.clear();
        world.objectives.clear();
        world.losReadoutDistance = 0.0f;
        c.place();
        clearMapTextBoxes(world);
        world.gc.clear(kLightGround);
        drawObjectivesAndReferencePoints(world);
        drawSupportMarkers(world);
        drawMapLabels(world);
        drawHoverBox(world);
        EXPECT_EQ(world.mapTextBoxCount, c.texts) << c.name;
        EXPECT_EQ(overlapping(), "") << c.name;
        // The first label under a pattern or square starts below its outline.
        const int edge = 5 * 48 + 1;
        EXPECT_GT(world.mapTextBoxes[0].top, edge) << c.name;
    }

    clearMapTextBoxes(world);
    std::string longName;
    for (int k = 0; k < 40; ++k)
        longName += "\u00C4";  // two bytes each
    drawMapText(world, world.font, longName, 100, 100, kHudWhite);
    const std::string kept = world.mapLabels[0].text.data();
    EXPECT_TRUE(longName.starts_with(kept) && kept.size() % 2 == 0 &&
                kept.size() + 2 >= world.mapLabels[0].text.size())
        << kept.size() << " bytes kept";
    for (int k = 0; k < static_cast<int>(kMapLabels) + 6; ++k)
        drawMapText(world, world.font, "FFE", 100, 100, kHudWhite);
    EXPECT_EQ(world.mapLabelCount, static_cast<int>(kMapLabels));
    drawMapLabels(world);
    EXPECT_EQ(world.mapTextBoxCount, static_cast<int>(world.mapTextBoxes.size()));
    EXPECT_EQ(overlapping(), "");
}

// The map's labels lie over the symbols standing on them as a frame draws them: a label's
// box shows no more of a tank under it than its plate lets through of any ground, so an
// objective's name, a mortar target's texts and the deployment zone's label read with a
// formation on them.
TEST_F(MapTextLegibility, LabelsLieOverTheSymbolsStandingOnThem)
{
    if (!std::filesystem::exists(sourceArt()))
        GTEST_SKIP() << "the sample art is not generated";
    world.resources = platform::ResourceDocument(sourceArt());
    world.unitIconMode = 2;
    world.showTargetLines = 1;
    Unit& mortar = addUnit(kMortarCarrier, SIDE_A, 1, 10);
    mortar.selected = 1;
    mortar.areaTargetX = 12;
    mortar.areaTargetY = 8;
    mortar.areaAmmoIndex = 0;
    world.objectives.push_back(std::make_unique<Objective>(9, 3, 0, 1, "OBJ 1"));
    world.objectives.back()->radius = 1;
    world.zoneA = {0, 0, 8, 12};

    struct Case {
        const char* name;
        int mode;
        std::vector<platform::Point> tanks;  // on the screen, the view at the map's corner
    };
    const Case cases[] = {
        {"an objective's name", GAMEMODE_BATTLE, {{456, 248}, {430, 252}}},
        {"a mortar target's texts", GAMEMODE_BATTLE, {{600, 398}, {600, 418}, {600, 432}}},
        {"the deployment zone's label", GAMEMODE_DEPLOYMENT, {{192, 272}, {175, 300}, {200, 304}}},
    };
    // What an 85 % plate lets through of the brightest change under it, and rounding.
    constexpr int kVeil = 255 * 15 / 100 + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.mode = c.mode;
        std::vector<Unit*> tanks;
        for (const platform::Point& at : c.tanks)
            tanks.push_back(&tankAt(at));
        const auto shot = [&](const std::string& file) {
            world.drawBattleFrame();
            const std::string path = scratch.file(file + ".png");
            world.gc.savePng(path);
            return readPng(path);
        };
        const DecodedPng with = shot("with tanks");
        const std::vector<platform::Rect> boxes(world.mapTextBoxes.begin(),
                                                world.mapTextBoxes.begin() + world.mapTextBoxCount);
        for (Unit* tank : tanks)
            tank->visibleToSideA = 0;
        const DecodedPng without = shot("without");
        ASSERT_FALSE(boxes.empty());
        ASSERT_TRUE(std::equal(boxes.begin(), boxes.end(), world.mapTextBoxes.begin(),
                               world.mapTextBoxes.begin() + world.mapTextBoxCount));
        for (const platform::Rect& box : boxes) {
            int most = 0;
            for (int y = std::max(box.top, 0); y < std::min(box.bottom, world.windowHeight); ++y) {
                for (int x = std::max(box.left, 0); x < std::min(box.right, world.viewportWidth); ++x) {
                    const DecodedPng::Rgba a = with.at(x, y);
                    const DecodedPng::Rgba b = without.at(x, y);
                    most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                }
            }
            EXPECT_LE(most, kVeil) << "the label at (" << box.left << ", " << box.top << ")";
        }
    }
}

// A reading beside the pointer stays on the map: right of the pointer where there is
// room, left of it by the side panel, below the map's top edge.
TEST_F(MapTextLegibility, AReadingBesideThePointerStaysInsideTheMap)
{
    addUnit(kMortarCarrier, SIDE_A, 2, 2).selected = 1;
    world.hoverCol = 5;
    world.hoverRow = 5;
    struct Reading {
        const char* name;
        std::function<void()> draw;
    };
    const Reading readings[] = {
        {"line-of-sight distance",
         [&] {
             world.losReadoutDistance = 1887.0f;
             drawHoverBox(world);
             world.losReadoutDistance = 0.0f;
         }},
        {"range to the pointer",
         [&] {
             world.orderMode = ORDER_SET_RANGE_SOFT;
             drawToolOverlays(world);
             drawMapLabels(world);
         }},
        {"spotter of a fire target",
         [&] {
             world.orderMode = ORDER_FIRE_TARGET;
             drawToolOverlays(world);
             drawMapLabels(world);
         }},
    };
    struct Place {
        const char* name;
        platform::Point pointer;
        bool right;  // of the pointer
    };
    const Place places[] = {
        {"mid-map", {300, 300}, true},
        {"at the side panel", {world.viewportWidth - 3, 300}, false},
        {"at the map's top edge", {300, 1}, true},
        {"in the top right corner", {world.viewportWidth - 1, 0}, false},
    };
    const platform::Rect map = viewport();
    for (const Reading& reading : readings) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(reading.name) + " " + place.name);
            world.mouseX = place.pointer.x;
            world.mouseY = place.pointer.y;
            world.orderMode = 0;
            clearMapTextBoxes(world);
            reading.draw();
            EXPECT_EQ(world.mapTextBoxCount, 1);
            if (world.mapTextBoxCount != 1)
                continue;
            const platform::Rect& box = world.mapTextBoxes[0];
            EXPECT_TRUE(map.left <= box.left && box.right <= map.right && map.top <= box.top &&
                        box.bottom <= map.bottom)
                << box.left << ".." << box.right << " x " << box.top << ".." << box.bottom;
            EXPECT_TRUE(place.right ? box.left > place.pointer.x : box.right < place.pointer.x)
                << box.left << ".." << box.right;
        }
    }
    world.orderMode = 0;
}

// ---- Widths -----------------------------------------------------------------------------

// A text as the game draws it, in its font, and the room its layout gives it: up to the
// next column or the box's edge.
struct Measured {
    std::string where;
    std::string text;
    const platform::Font* font;
    int room;
    bool mayBeCut;  // a name from the data, cut short when too long
};

// The room of a specification panel text from the panel's column layout, by its place
// (dx, dy) from the panel's corner; -1 for a place the layout does not have.
int specificationRoom(const World& world, int dx, int dy)
{
    const platform::Point origin = world.specsPanel.topLeft();
    // A list row, up to 2 pixels inside its outline 5 pixels outside the list's box.
    if (dx == world.specsWeaponBox.left + 2 - origin.x)
        return world.specsWeaponBox.width() + 1;
    if (dx == world.specsAmmoBox.left + 2 - origin.x)
        return world.specsAmmoBox.width() + 1;
    if (dy >= 380 && dy <= 430 && dx >= 355 && (dx - 355) % 40 == 0)
        return 40 - 3;  // a range column
    if (dy == 356)
        return 70;  // "Hull" and "Turret" over their tables
    if (dy >= 375 && dy <= 435 && dx < 260) {
        switch (dx % 120) {
            case 30:
                return 40 - 3;  // the row's name, up to its millimetres
            case 70:
                return dy <= 377 ? 35 - 3 : 45 - 3;  // "mm" up to "Shape"; a figure up to its letter
            case 105:
                return 35 - 3;  // "Shape", to the table's edge
            case 115:
                return 25 - 3;
            default:
                return -1;
        }
    }
    switch (dx) {
        case 20:
            return (dy >= 65 && dy <= 185 ? 180 : 270) - 20 - 3;  // beside the crew column, or to the divider
        case 25:
            return world.specsArmourButton.width();
        case 65:
        case 67:
            return 270 - dx - 3;
        case 180:
            return 270 - 180 - 3;
        case 280:
            return 350 - 280 - 3;
        case 290:
            return 455 - 290 - 3;
        case 345:
            return 490 - 345 - 3;
        case 455:
        case 490:
            return 590 - dx;
        default:
            return -1;
    }
}

class HudTextWidths : public HudLegibility {
protected:
    void add(const std::string& where, const std::string& text, const platform::Font& font, int room,
             bool mayBeCut = false)
    {
        texts.push_back({where, text, &font, room, mayBeCut});
    }
    // Every text of a list the game produced, with the room its column gives it.
    void addAll(const std::string& where, const std::vector<PanelText>& list, const platform::Font& font,
                const std::function<int(const PanelText&)>& room, bool mayBeCut = false)
    {
        for (const PanelText& text : list)
            add(where, text.text, text.font ? *text.font : font, room(text), mayBeCut);
    }

    std::vector<Measured> texts;
};

// The longest name of a database's records.
template <class Table>
std::string longestName(const Table& table)
{
    std::string longest;
    for (const auto& record : table) {
        if (record && record->name.size() > longest.size())
            longest = record->name;
    }
    return longest;
}

TEST_F(HudTextWidths, EveryHudAndPanelTextFitsTheRoomItsLayoutGivesIt)
{
    const platform::Font& font = world.font;
    const platform::Font& small = world.fontSmall;

    // Help pages: a key up to its text, a text up to the next half or the plate's rim; a
    // heading has its half to itself.
    for (int page = 1; page <= 2; ++page) {
        const std::vector<PanelText> help = helpPageTexts(world, page);
        addAll("help page " + std::to_string(page), help, font, [&](const PanelText& t) {
            const bool heading = t.text.starts_with("---");
            switch (t.x) {
                case 70:
                    return (heading ? 350 : 170) - 70 - 3;
                case 170:
                    return 350 - 170 - 3;
                case 350:
                    return (heading ? 595 : 450) - 350 - 3;
                default:
                    return 595 - t.x;
            }
        });
    }

    // The specification panel of a tank with details open, of an infantry team, and of a
    // vehicle carrying the data's longest weapon and ammunition names.
    Unit& tank = addUnit(kTank, SIDE_A, 2, 2);
    tank.immobilised = 1;
    tank.kills = 12;
    Unit& squad = addUnit(kRifleSquad, SIDE_A, 3, 2);
    Unit& named = addUnit(kTank, SIDE_A, 4, 2);
    named.weapons[1]->name = longestName(world.weaponTypes);
    named.ammoTypes[0][1]->name = longestName(world.ammunition);
    named.ammoCount[0][1] = 120;
    named.name = longestName(world.unitTypes);
    const platform::Point origin = world.specsPanel.topLeft();
    for (Unit* unit : {&tank, &squad, &named}) {
        world.specsWeaponSlot = 0;
        addAll(
            "specification panel", specificationPanelTexts(world, *unit), font,
            [&](const PanelText& t) { return specificationRoom(world, t.x - origin.x, t.y - origin.y); },
            unit == &named);
    }

    // The order of battle's three columns, for the longest unit name with kills and the
    // longest state.
    named.kills = 12;
    named.suppression = 100.0f;
    named.buttonedUp = 1;
    named.speed = 20.0f;
    named.moving = 1;
    const platform::Rect& list = world.orderOfBattleListBox;
    addAll(
        "order of battle", orderOfBattleRowTexts(world, named, list.top), font,
        [&](const PanelText& t) {
            return (t.x == list.left ? 40 : t.x == list.left + 40 ? 200 : list.right - t.x) - 3;
        },
        true);

    // The state panel's three columns, for a unit with the longest weapon name.
    world.updateUnitStatePanel(named);
    addAll(
        "state panel", statePanelTexts(world), small,
        [&](const PanelText& t) {
            return (t.x == 25 ? 200 : t.x == 200 ? 330 : 420) - t.x - 3;
        },
        true);

    // The map information box, for a high cell with the longest terrain name, a known
    // obstacle, contamination, smoke and fire: every text ends before the next on its
    // line and inside the box.
    MapCell& cell = world.cells[5][5];
    cell.height = 250;
    cell.effectiveHeight = 275;
    cell.steep = 1;
    std::size_t longestTerrain = 0;
    for (std::size_t code = 0; code < world.terrainTypes.name.size(); ++code) {
        if (world.terrainTypes.name[code].size() > world.terrainTypes.name[longestTerrain].size())
            longestTerrain = code;
    }
    cell.terrain = static_cast<std::uint8_t>(longestTerrain);
    const std::vector<PanelText> information = mapInformationTexts(world, cell, 511, 511);
    for (const PanelText& text : information) {
        int end = world.viewportWidth - 20 - 2;
        for (const PanelText& other : information) {
            if (other.y == text.y && other.x > text.x)
                end = std::min(end, other.x - 3);
        }
        add("map information", text.text, small, end - text.x);
    }

    // The side panel's information box: the black fill from V + 8 to W - 8.
    const int sideRoom = world.windowWidth - 8 - (world.viewportWidth + 10);
    add("side panel", "Time: ", font, 70 - 10 - 3);
    add("side panel", "1 : 59 : 59", font, sideRoom - 60);
    for (const std::string& name : world.missionNames)
        add("side panel", "Mission: " + name, font, sideRoom);
    add("side panel", "Visibility: 10000m", font, sideRoom);
    for (const std::string& name : world.temperatureNames)
        add("side panel", name, font, sideRoom);
    for (const std::string& name : world.groundConditionNames)
        add("side panel", "Ground cond: " + name, font, sideRoom);
    for (const std::string& compass : world.compassNames) {
        for (const std::string& strength : world.windStrengthNames)
            add("side panel", "Wind: " + compass + ", " + strength, font, sideRoom);
    }
    for (const char* stock : {"Minefields: 99", "Antitank: 99", "Wire: 99", "TRP: 12", "TRP [Mine]: 12"})
        add("side panel", stock, font, sideRoom);

    // The fire-support panel: the mission list, the chosen mission's settings beside
    // their buttons, the stocks up to the separator and the flight list.
    const int missionRoom = world.fireMissionListBox.width() - 2;
    add("fire support", "FM #99 (999) 300s", font, missionRoom);
    const int detailsX = world.fireMissionListBox.left + 155;
    const int separatorRoom = world.flightListBox.left - 10 - detailsX - 3;
    add("fire support", "Location 511 511", font, separatorRoom);
    for (const std::string& line :
         {std::string("Width 1170m"), std::string("Length 1170m"), std::string("Tubes 24"), std::string("Volleys 99"),
          std::string(FireMission::modeNames[1]), std::string(FireMission::modeNames[2])})
        add("fire support", line, font, 100 - 3);
    add("fire support", "Tubes left: 24", font, separatorRoom);
    for (const std::string& name : world.artilleryAmmoShortNames) {
        add("fire support", name, font, 100 - 3);
        add("fire support", name + ": 9999", font, separatorRoom);
    }
    for (const auto& flight : world.flightTemplates) {
        if (flight)
            add("fire support", "Regrouping, " + flight->name, font, world.flightListBox.width() - 2);
    }

    // The after-action report's columns and army names (the panel is H - 100 wide).
    const int half = world.windowHeight / 2 - 50;
    for (const char* row : {"Troops", "Vehicles", "Guns", "Mortars", "Forts", "Aircraft"})
        add("after-action report", row, font, 70 - 3);
    for (const char* header : {"Deployed", "Lost", "Routed"})
        add("after-action report", header, font, 70 - 3);
    for (const auto& army : world.armies) {
        if (army) {
            add("after-action report", army->name + " (Opponent)", font, half - 4);
            add("after-action report", army->name + " (Player)", font, half - 4);
        }
    }

    // Every button's caption inside its border and padding, in its class's font.
    platform::GuiManager& gui = *world.gui;
    std::vector<const platform::Component*> open{world.rootWindow.get()};
    while (!open.empty()) {
        const platform::Component* component = open.back();
        open.pop_back();
        for (const auto& child : component->getChildren())
            open.push_back(child.get());
        const auto* button = dynamic_cast<const platform::PushButton*>(component);
        if (!button)
            continue;
        const platform::Style style =
            gui.getTheme().style("button", button->getClassName(), platform::WidgetState::Normal);
        const int inside = button->getGeometry().width() - 2 * (style.padding + style.borderWidth);
        add("button", button->getText(), gui.captionFont(style, button->getText(), inside), inside);
    }

    for (const Measured& m : texts) {
        ASSERT_GT(m.room, 0) << m.where << ": \"" << m.text << "\" has no place in the layout";
        EXPECT_LE(m.font->getTextSize(m.text).width, m.room) << m.where << ": \"" << m.text << "\"";
        if (!m.mayBeCut) {
            EXPECT_FALSE(m.text.ends_with("...")) << m.where << ": \"" << m.text << "\" is cut short";
        }
    }
}

}  // namespace
