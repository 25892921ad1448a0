// The hover box over the map: the label under the pointer, a clicked object's details, or the sight distance.

#include "database/aircraft_type.h"
#include "database/database_reader.h"
#include "database/unit_type.h"
#include "database/weapon_loadout.h"
#include "firesupport/aircraft.h"
#include "firesupport/fire_support_panel.h"
#include "platform/text.h"
#include "screen/hover_box.h"
#include "screen/hud_panels.h"
#include "screen/map_text.h"
#include "screen/text_box.h"
#include "shell/world.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kLime{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kMetresPerSecondToKph = 3.601f;

using BoxLines = std::array<std::string, 6>;

bool hoverBoxHidden(const World& world)
{
    return world.commandMenuOpen || world.fireSupportPanelOpen != FIRE_SUPPORT_CLOSED || world.specsShown != 0 ||
           world.helpPage != 0 || world.orderOfBattleOpen || world.unsavedExitOffered;
}

HoverBox labelOnly(const HoverLabel& label)
{
    HoverBox box;
    box.shown = true;
    box.x = label.x;
    box.y = label.y;
    box.first = label.text;
    return box;
}

// One line per weapon slot, up to the first slot without a weapon.
BoxLines weaponLines(const World& world, const WeaponLoadout& type)
{
    BoxLines lines{};
    const std::vector<std::string> texts = type.weaponTexts(world);
    std::copy_n(texts.begin(), std::min(texts.size(), lines.size()), lines.begin());
    return lines;
}

// What side A knows of the unit: nothing more than its label until it is identified.
HoverBox unitDetails(const World& world, const Unit& unit)
{
    HoverBox box = labelOnly(world.unitHoverText);
    const UnitType* type = recordAt(world.unitTypes, unit.unitTypeId);
    if (unit.identifiedBySideA != IDENTIFICATION_FULL || !type) {
        box.second = "no further data";
        return box;
    }
    box.second = type->maxSpeed == 0.0f
                     ? std::string("Max Speed: -")
                     : platform::format("Max Speed: %1 Kph", static_cast<int>(type->maxSpeed * kMetresPerSecondToKph));
    if (type->menMax == 0)
        box.third = type->armourText();
    box.lines = weaponLines(world, *type);
    return box;
}

HoverBox unitBox(const World& world)
{
    if (!world.unitDetailsShown)
        return labelOnly(world.unitHoverText);
    if (world.hoveredUnit && world.hoveredUnit == world.pressedUnit)
        return unitDetails(world, *world.hoveredUnit);
    return {};
}

HoverBox aircraftBox(const World& world)
{
    if (!world.aircraftDetailsShown)
        return labelOnly(world.aircraftHoverText);
    if (!world.hoveredAircraft || world.hoveredAircraft != world.pressedAircraft)
        return {};
    HoverBox box = labelOnly(world.aircraftHoverText);
    if (const AircraftType* type = recordAt(world.aircraftTypes, world.hoveredAircraft->typeId)) {
        box.second = type->armourText();
        box.lines = weaponLines(world, *type);
    }
    return box;
}

// Drawn at once, not in the map's label pass, which has run: the reading lies over the
// head-up display's boxes drawn before it.
void drawLosDistance(World& world)
{
    drawPointerReadout(world, platform::format("%1m", static_cast<int>(world.losReadoutDistance)),
                       world.losReadoutVisible ? kLime : kRed);
    drawMapLabels(world);
}

}  // namespace

HoverBox hoverBoxOf(const World& world)
{
    if (hoverBoxHidden(world))
        return {};
    if (!world.formationHoverText.text.empty())
        return labelOnly(world.formationHoverText);
    if (!world.unitHoverText.text.empty())
        return unitBox(world);
    if (!world.aircraftHoverText.text.empty())
        return aircraftBox(world);
    return {};
}

platform::Rect hoverBoxArea(const World& world)
{
    const HoverBox box = hoverBoxOf(world);
    if (!box.shown)
        return {};
    const TextBoxRows rows = collectTextBoxRows(box.first, box.second, box.third, box.lines);
    return placeTextBox(world.font, rows, box.x, box.y, world.viewportWidth, world.windowHeight).background;
}

// A hovered object takes the place of the line-of-sight distance even while its details
// are closed for another one.
void drawHoverBox(World& world)
{
    if (hoverBoxHidden(world))
        return;
    const HoverBox box = hoverBoxOf(world);
    if (box.shown)
        world.drawTextBox(box.x, box.y, box.first, box.second, box.third, box.lines);
    else if (world.formationHoverText.text.empty() && world.unitHoverText.text.empty() &&
             world.aircraftHoverText.text.empty() && world.losReadoutDistance != 0.0f)
        drawLosDistance(world);
}

void closeStaleHoverDetails(World& world)
{
    if (!world.hoveredUnit || world.hoveredUnit != world.pressedUnit)
        world.unitDetailsShown = 0;
    if (!world.hoveredAircraft || world.hoveredAircraft != world.pressedAircraft)
        world.aircraftDetailsShown = 0;
}
