// The selected unit's state panel: its texts and warning colours, filled anew every frame, and its drawing.

#include "database/weapon_type.h"
#include "formations/formation_codes.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/screen_rects.h"
#include "screen/text_fitting.h"
#include "screen/unit_kind.h"
#include "shell/world.h"
#include "simulation/command_links.h"
#include "simulation/unit.h"

#include <numeric>

namespace {

constexpr platform::Colorf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kOrange{1.0f, 127.0f / 255.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed = kHudRed;  // the panel's box is dark, not black
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kLightGrey{191.0f / 255.0f, 191.0f / 255.0f, 191.0f / 255.0f, 1.0f};

// The link to an HQ is searched for; the panel asks again only every few game seconds.
constexpr float kHqLineSeconds = 3.0f;

// Fractions shown as percent are scaled a little over 100 so that truncation does not
// lose a point to rounding.
int percentOf(float value) { return static_cast<int>(value * 1.001f); }

// The panel's three columns in the small font, from its left edge; each text has the room
// up to the next column.
constexpr int kWeaponColumn = 25;
constexpr int kStateColumn = 200;
constexpr int kOrderColumn = 330;
constexpr int kPanelLeft = 20;
constexpr int kPanelRight = 420;
// The first row's top below the panel's.
constexpr int kPanelPadding = 5;
constexpr int kColumnGap = 5;
constexpr int kRow = 12;

// A weapon name too long for its column is cut short; its rounds always show.
std::string weaponLine(const World& world, const Unit& unit, std::size_t slot)
{
    if (!unit.weapons[slot] || unit.weaponCount[slot] == 0)
        return {};
    const auto& counts = unit.ammoCount[slot];
    const int rounds = std::accumulate(counts.begin(), counts.end(), 0);
    std::string rest = platform::format(" (%1)", rounds);
    if (unit.emplaceTimer[slot] != 0.0f)
        rest += " E";  // still being emplaced
    return fitNameBeforeSuffix(world.fontSmall, "- " + unit.weapons[slot]->name, rest,
                               kStateColumn - kWeaponColumn - kColumnGap);
}

std::string passengersLine(const Unit& unit)
{
    if (unit.carriedUnitId() != 0)
        return platform::format("Passengers: %1", unit.carriedPassenger->getName());
    if (unit.isTransport && unit.mountTarget)
        return "Passengers: Dismounted";
    return "Passengers: -";
}

std::string pathWord(int pathType)
{
    switch (pathType) {
    case PATH_SHORTEST: return "Shortest";
    case PATH_QUICKEST: return "Quickest";
    case PATH_COVERED: return "Covered";
    default: return {};
    }
}

std::string rateOfFireWord(int rateOfFire)
{
    switch (rateOfFire) {
    case ROF_FAST: return "Fast";
    case ROF_SLOW: return "Slow";
    default: return {};
    }
}

// 0: no limit; -2: the weapon's effective range.
std::string rangePart(float range)
{
    if (range == 0.0f)
        return "MAX";
    if (range == -2.0f)
        return "EFF";
    return platform::format("%1m", static_cast<int>(range));
}

// Red from 50, orange from 25, yellow above 0; at 0 the given calm colour.
platform::Colorf warningColour(float value, platform::Colorf calm)
{
    if (value >= 50.0f)
        return kRed;
    if (value >= 25.0f)
        return kOrange;
    if (value > 0.0f)
        return kYellow;
    return calm;
}

void fillDamageLine(World& world, const Unit& unit)
{
    if (!unit.isVehicle) {
        const int casualties = unit.menStart - unit.men;
        world.panelDamageLine = platform::format("Casualties: %1", casualties);
        world.panelDamageColor = casualties == 0 ? kWhite : kOrange;
        return;
    }
    switch (unit.damageState) {
    case DAMAGE_LIGHT:
        world.panelDamageLine = "Damage: Light";
        world.panelDamageColor = kYellow;
        break;
    case DAMAGE_HEAVY:
        world.panelDamageLine = "Damage: Heavy";
        world.panelDamageColor = kRed;
        break;
    default:
        world.panelDamageLine = "Damage: -";
        world.panelDamageColor = kWhite;
        break;
    }
}

// Levels 1 (best) to 6 read 100 % down to 0 % in steps of 20.
void fillHqLine(World& world, const Unit& unit)
{
    const float level = commandLinkLevel(world, &unit, nullptr, 0);
    const int percent = static_cast<int>((1.0f - (level - 1.0f) / 5.0f) * 100.1f);
    world.panelHqLine = platform::format("HQ: %1%", percent);
    if (percent < 25)
        world.panelHqColor = kRed;
    else if (percent < 50)
        world.panelHqColor = kOrange;
    else if (percent < 75)
        world.panelHqColor = kYellow;
    else
        world.panelHqColor = kGreen;
    world.hqLineTimer = kHqLineSeconds;
}

}  // namespace

void World::updateUnitStatePanel(Unit& unit)
{
    setShown(specsButton, true);
    statePanelShown = 1;
    panelUnitName = unit.getName();
    panelStateLine = "State: " + unitStateText(*this, unit);
    for (std::size_t slot = 0; slot < panelWeaponLines.size(); ++slot)
        panelWeaponLines[slot] = weaponLine(*this, unit, slot);
    if (unit.nbcState == 2) {
        panelNbcLine = "NBC: Contaminated";
        panelNbcColor = kRed;
    } else if (unit.nbcState == 1) {
        panelNbcLine = "NBC: Uncontaminated";
        panelNbcColor = kWhite;
    }
    panelSmokeLine = unit.smokeGeneratorOn ? "Smoke: On" : "Smoke: Off";
    if (hqLineTimer == 0.0f)
        fillHqLine(*this, unit);
    panelPassengersLine = passengersLine(unit);
    panelPathLine = "Path: " + pathWord(unit.pathType);
    panelRofLine = "ROF: " + rateOfFireWord(unit.rateOfFire);
    panelSuppressionLine = platform::format("Suppression: %1%", percentOf(unit.suppression));
    if (unit.buttonedUp)
        panelSuppressionLine += " (B.Up)";
    panelFatigueLine = platform::format("Fatigue: %1%", percentOf(unit.fatigue));
    fillDamageLine(*this, unit);
    panelSuppressionColor = warningColour(unit.suppression, unit.buttonedUp ? kLightGrey : kWhite);
    panelFatigueColor = warningColour(unit.fatigue, kWhite);
    panelRangeLine =
        "R: " + rangePart(unit.engagementRangeSoft) + "/" + rangePart(unit.engagementRangeHard);
}

platform::Rect selectionBoxFrame(const World& world)
{
    return {kPanelLeft, world.windowHeight - kBottomBoxTopRise, kPanelRight, world.windowHeight - kBottomBoxBottomRise};
}

platform::Rect selectionBoxArea(const World& world)
{
    return world.statePanelShown || selectionSymbolsShown(world) ? withOutline(selectionBoxFrame(world))
                                                               : platform::Rect{};
}

std::vector<PanelText> statePanelTexts(const World& world)
{
    const platform::Font& font = world.fontSmall;
    const int top = selectionBoxFrame(world).top + kPanelPadding;
    std::vector<PanelText> texts;
    const auto add = [&](const std::string& text, int x, int row, platform::Colorf colour, int nextColumn) {
        texts.push_back({fitTextToWidth(font, text, nextColumn - x - kColumnGap), x, top + kRow * row, colour});
    };
    for (std::size_t slot = 0; slot < world.panelWeaponLines.size(); ++slot)
        add(world.panelWeaponLines[slot], kWeaponColumn, static_cast<int>(slot), kWhite, kStateColumn);
    add(world.panelStateLine, kStateColumn, 0, kWhite, kOrderColumn);
    add(world.panelSuppressionLine, kStateColumn, 1, world.panelSuppressionColor, kOrderColumn);
    add(world.panelFatigueLine, kStateColumn, 2, world.panelFatigueColor, kOrderColumn);
    add(world.panelDamageLine, kStateColumn, 3, world.panelDamageColor, kOrderColumn);
    add(world.panelNbcLine, kStateColumn, 4, world.panelNbcColor, kOrderColumn);
    add(world.panelPassengersLine, kStateColumn, 5, kWhite, kOrderColumn);
    add(world.panelPathLine, kOrderColumn, 0, kWhite, kPanelRight);
    add(world.panelRofLine, kOrderColumn, 1, kWhite, kPanelRight);
    add(world.panelRangeLine, kOrderColumn, 2, kWhite, kPanelRight);
    add(world.panelSmokeLine, kOrderColumn, 3, kWhite, kPanelRight);
    add(world.panelHqLine, kOrderColumn, 4, world.panelHqColor, kPanelRight);
    return texts;
}

// Three columns in the small font: the weapons; the state and the warnings; the orders,
// smoke and the HQ link.
void drawStatePanel(World& world)
{
    if (!world.statePanelShown) {
        setShown(world.specsButton, false);
        return;
    }
    if (selectionSymbolsShown(world))
        return;
    world.drawFrame();
    for (const PanelText& text : statePanelTexts(world))
        world.drawTextColored(world.fontSmall, text.text, text.x, text.y, text.colour);
}
