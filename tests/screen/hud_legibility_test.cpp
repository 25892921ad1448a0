// What the player reads at 800 x 600: the contrast of the panels' texts as the frame draws
// them, and every HUD and panel text measured against the room its layout gives it.
#include "database/army.h"
#include "database/flight_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "menus/menu_summary.h"
#include "platform/gui_manager.h"
#include "platform/push_button.h"
#include "platform/resource_document.h"
#include "screen/gui_helpers.h"
#include "screen/help_pages.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/message_log.h"
#include "screen/specification_panel.h"
#include "screen/status_overlays.h"
#include "screen/support_panels.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit_battle.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// ---- Contrast ---------------------------------------------------------------------------

double channel(int value)
{
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const DecodedPng::Rgba& p)
{
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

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
            Word word{region.left + x, region.top + y, 0, 0.0};
            const int id = static_cast<int>(words.size());
            std::vector<platform::Point> open{{x, y}};
            label[static_cast<std::size_t>(y * w + x)] = id;
            while (!open.empty()) {
                const platform::Point p = open.back();
                open.pop_back();
                ++word.pixels;
                const int px = region.left + p.x;
                const int py = region.top + p.y;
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
// the GUI frames no longer veil the panels, and the panels' inks suit their plate.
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
