#include "database/unit_type.h"
#include "screen/battle_sprites.h"
#include "screen/hud_colours.h"
#include "screen/map_symbols.h"
#include "shell/world.h"
#include "simulation/unit.h"

namespace {

const UnitType* typeOf(const World& world, int unitTypeId)
{
    if (unitTypeId <= 0 || unitTypeId >= static_cast<int>(world.unitTypes.size()))
        return nullptr;
    return world.unitTypes[static_cast<std::size_t>(unitTypeId)].get();
}

// The unit's NATO icon for its side, or the battle sprite set's class symbol when its
// type names none.
platform::Sprite& iconOf(World& world, const Unit& unit, const UnitType* type)
{
    const bool friendly = unit.isSideA != 0;
    if (type) {
        const std::string& id = friendly ? (unit.plow && !type->spriteIconNatoFriendPlow.empty()
                                                ? type->spriteIconNatoFriendPlow
                                                : type->spriteIconNatoFriend)
                                         : (unit.plow && !type->spriteIconNatoHostilePlow.empty()
                                                ? type->spriteIconNatoHostilePlow
                                                : type->spriteIconNatoHostile);
        platform::Sprite& icon = mapSymbolSprite(world, id);
        if (!icon.isNull())
            return icon;
    }
    auto& classSymbols = friendly ? world.unitClassSpritesA : world.unitClassSpritesB;
    return classSymbols[unit.isVehicle ? UNIT_CLASS_SPRITE_VEHICLE : UNIT_CLASS_SPRITE_INFANTRY];
}

void offerHoverLabel(World& world, const Unit& unit, const UnitType* type, const platform::Sprite& icon,
                     platform::Pointf p)
{
    if (world.orderMode != 0 || world.mouseX >= world.viewportWidth)
        return;
    const int halfWidth = icon.getWidth() / 2;
    const int halfHeight = icon.getHeight() / 2;
    if (world.mouseX < static_cast<int>(p.x - halfWidth) || world.mouseX > static_cast<int>(p.x + halfWidth) ||
        world.mouseY < static_cast<int>(p.y - halfHeight) || world.mouseY > static_cast<int>(p.y + halfHeight))
        return;
    std::string text = unit.side == SIDE_A && !unit.callsign.empty() ? unit.callsign + ": " : "";
    text += type ? type->name : "unit";
    world.setUnitHoverText(text, static_cast<int>(p.x + 16.0f), static_cast<int>(p.y - 18.0f));
}

}  // namespace

// Until the unit carries its own pictures and identification, side A sees its own units
// and those it has spotted as their NATO icons in the side's colour, at every zoom.
void Unit::draw(platform::GraphicContext&, platform::Colorf, float, float, bool, World& world)
{
    if (!isSideA && !visibleToSideA)
        return;
    world.addScreenMarker(side, cellX, cellY);
    const platform::Pointf p = screenPosition(world);
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (x < 0 || x > world.viewportWidth || y < 0 || y > world.windowHeight)
        return;
    const UnitType* type = typeOf(world, unitTypeId);
    platform::Sprite& icon = iconOf(world, *this, type);
    icon.setColor(world.colourTable[isSideA ? COLOUR_SIDE_A : COLOUR_SIDE_B]);
    icon.draw(p.x, p.y);
    offerHoverLabel(world, *this, type, icon, p);
}
