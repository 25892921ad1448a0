#include "screen/hud_colours.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kSelectionGreen{0.0f, 1.0f, 0.0f, 1.0f};

bool isIdentified(const Unit& unit) { return unit.identifiedBySideA == 2; }

// Identified: its own icon; otherwise the class symbol of what side A makes of it.
platform::Sprite* shownSymbol(World& world, const Unit& unit)
{
    if (isIdentified(unit))
        return unit.symbolSprite;
    const int symbol = unit.identifiedBySideA == 0 ? unit.classSymbol : unit.classSymbolDetailed;
    auto& symbols = unit.ownerIsSideA ? world.unitClassSpritesA : world.unitClassSpritesB;
    if (symbol < 0 || symbol >= static_cast<int>(symbols.size()))
        return nullptr;
    return &symbols[static_cast<std::size_t>(symbol)];
}

void drawBodySprites(Unit& unit, platform::Colorf tint, float spriteScale, platform::Pointf p)
{
    if (!unit.isVehicle && !unit.operational)
        return;
    if (!unit.operational)
        tint = {tint.r * unit.wreckShade, tint.g * unit.wreckShade, tint.b * unit.wreckShade, 1.0f};
    if (unit.bodySprite) {
        unit.bodySprite->setAngle(unit.hullHeading);
        unit.bodySprite->setScale(spriteScale, spriteScale);
        unit.bodySprite->setColor(tint);
        unit.bodySprite->draw(p.x, p.y);
    }
    if (unit.topSprite && unit.isVehicle && isIdentified(unit)) {
        unit.topSprite->setAngle(unit.turretHeading);
        unit.topSprite->setScale(spriteScale, spriteScale);
        unit.topSprite->setColor(tint);
        unit.topSprite->draw(p.x, p.y);
    }
}

void drawSelectionBox(World& world, platform::Pointf p)
{
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    world.drawRectOutlineInt(x - 16, y - 16, x + 16, y + 16, kSelectionGreen);
    world.drawRectOutlineInt(x - 17, y - 17, x + 17, y + 17, kHudBlack);
    world.drawRectOutlineInt(x - 15, y - 15, x + 15, y + 15, kHudBlack);
}

void listSelected(World& world, const Unit& unit)
{
    auto& ids = world.iconUnitIds;
    const auto end = std::find(ids.begin(), ids.end() - 1, -1);
    if (end == ids.end() - 1)
        return;
    *end = unit.id;
    *(end + 1) = -1;
}

void offerHoverLabel(World& world, const Unit& unit, const platform::Sprite* symbol, platform::Pointf p)
{
    if (!unit.operational || !symbol || world.orderMode != 0 || world.mouseX >= world.viewportWidth)
        return;
    const int halfWidth = symbol->getWidth() / 2;
    const int halfHeight = symbol->getHeight() / 2;
    if (world.mouseX < static_cast<int>(p.x - halfWidth) || world.mouseX > static_cast<int>(p.x + halfWidth) ||
        world.mouseY < static_cast<int>(p.y - halfHeight) || world.mouseY > static_cast<int>(p.y + halfHeight))
        return;
    std::string text;
    if (isIdentified(unit)) {
        if (unit.side == SIDE_A && !unit.callsign.empty())
            text = unit.callsign + ": ";
        text += unit.name;
        if (unit.plowSprite)
            text += " [plow]";
    } else {
        text = unit.isVehicle ? "vehicle?" : "troops?";
    }
    world.setUnitHoverText(text, static_cast<int>(p.x + 16.0f), static_cast<int>(p.y - 18.0f), &unit);
}

}  // namespace

// What side A sees of the unit: its map symbol (unless zoomed close, or with the symbols
// off), its vehicle or team picture, the selection box and the hover label. Markers,
// routes, rings and last-seen places are not drawn yet.
void Unit::draw(platform::GraphicContext&, platform::Colorf tint, float smallScale, float, bool closeZoom,
                World& world)
{
    if (!visibleToSideA)
        return;
    symbolSprite = iconSprite.get();
    if (operational)
        world.addScreenMarker(side, cellX, cellY);
    const platform::Pointf p = screenPosition(world);
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (x < 0 || x > world.viewportWidth || y < 0 || y > world.windowHeight)
        return;
    platform::Sprite* symbol = shownSymbol(world, *this);
    if (symbol && !closeZoom && (world.unitIconMode != 0 || inBuilding)) {
        if (!operational && isIdentified(*this))
            symbol->setColor(ownerIsSideA ? platform::Colorf{0.6f, 0.6f, 0.6f, 1.0f}
                                          : platform::Colorf{0.4f, 0.4f, 0.4f, 1.0f});
        symbol->setAlpha(spottedTimerA);
        symbol->draw(p.x, p.y);
    }
    if (!inBuilding)
        drawBodySprites(*this, tint, smallScale, p);
    if (selected) {
        drawSelectionBox(world, p);
        listSelected(world, *this);
    }
    offerHoverLabel(world, *this, symbol, p);
}
