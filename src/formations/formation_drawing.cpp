#include "formations/formation.h"

#include "shell/world.h"
#include "simulation/unit.h"

namespace {

constexpr platform::Colorf kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPoleHeight = 24.0f;

// The platoon's symbol is a paler green than the company's.
platform::Colorf symbolTint(const Formation& formation)
{
    return {171.0f / 255.0f, formation.isCompany ? 1.0f : 215.0f / 255.0f, 162.0f / 255.0f, 1.0f};
}

const Unit* leaderOf(const Formation& formation)
{
    for (const Unit* member : formation.members) {
        if (member)
            return member;
    }
    return nullptr;
}

// The pick rectangle: the symbol's size, 8 pixels right of and 30 above the leader.
bool pointerOnSymbol(const World& world, const platform::Sprite& symbol, platform::Pointf p)
{
    if (world.orderMode != 0 || world.mouseX >= world.viewportWidth)
        return false;
    const int halfWidth = symbol.getWidth() / 2;
    const int halfHeight = symbol.getHeight() / 2;
    return world.mouseX >= static_cast<int>(p.x - halfWidth + 8) && world.mouseX <= static_cast<int>(p.x + halfWidth + 8) &&
           world.mouseY >= static_cast<int>(p.y - halfHeight - 30) &&
           world.mouseY <= static_cast<int>(p.y + halfHeight - 30);
}

}  // namespace

platform::Pointf Formation::screenPosition(const World& world) const
{
    return {(posX - static_cast<float>(world.viewCol * 48)) * world.zoom + world.viewOffsetX,
            (posY - static_cast<float>(world.viewRow * 48)) * world.zoom + world.viewOffsetY};
}

// The symbol's size, 8 pixels right of and 30 above the formation's place.
platform::Rect Formation::screenRect(const World& world) const
{
    const platform::Pointf p = screenPosition(world);
    const int halfWidth = sprite ? sprite->getWidth() / 2 : 0;
    const int halfHeight = sprite ? sprite->getHeight() / 2 : 0;
    return {static_cast<int>(p.x - static_cast<float>(halfWidth) + 8.0f),
            static_cast<int>(p.y - static_cast<float>(halfHeight) - 30.0f),
            static_cast<int>(p.x + static_cast<float>(halfWidth) + 8.0f),
            static_cast<int>(p.y + static_cast<float>(halfHeight) - 30.0f)};
}

// Until formations keep their own position and selection, a formation is its symbol on a
// pole above its leader (its first member), named under the pointer.
void Formation::draw(platform::GraphicContext&, World& world)
{
    const Unit* leader = leaderOf(*this);
    if (!leader)
        return;
    const platform::Pointf p = leader->screenPosition(world);
    if (!sprite)
        return;
    platform::Sprite& symbol = *sprite;
    if (pointerOnSymbol(world, symbol, p))
        world.setFormationHoverText(name, static_cast<int>(p.x + 24.0f), static_cast<int>(p.y - 48.0f));
    world.drawLine(p.x, p.y, p.x, p.y - kPoleHeight, kBlack);
    symbol.setColor(symbolTint(*this));
    symbol.draw(p.x, p.y - kPoleHeight);
}
