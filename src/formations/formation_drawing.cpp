// A formation on the battle map: its symbol on a pole, selection frame, member boxes and route.
#include "formations/formation.h"

#include "menus/preferences.h"
#include "screen/battle_frame_layers.h"
#include "screen/map_text.h"
#include "screen/order_colours.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kFadedBlack{0.0f, 0.0f, 0.0f, 0.39f};
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kCyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPoleHeight = 24.0f;
// The selection frame round the symbol, from the top of its pole.
constexpr float kFrameLeft = 8.0f;
constexpr float kFrameTop = 22.0f;
constexpr float kFrameRight = 26.0f;
constexpr float kFrameBottom = 10.0f;
// How far the symbols reach from the top of the pole: the shape mark to the left, the
// selection frame's outer outline to the right and above, a pixel outside the frame and
// drawn with a line that may round a pixel further.
constexpr float kOutlineReach = 2.0f;
constexpr float kSymbolReachLeft = 20.0f;
constexpr float kSymbolReachRight = kFrameRight + kOutlineReach;
constexpr float kSymbolReachUp = kFrameTop + kOutlineReach;
// The path letter's place from the top of the pole.
constexpr float kLetterRight = 5.0f;
constexpr float kLetterRise = 36.0f;
constexpr float kFadedRouteAlpha = 0.39f;
constexpr float kFadedSymbolAlpha = 100.0f / 255.0f;
// Pixels from the top of the pole to the hover text: right, and up.
constexpr float kHoverTextRight = 24.0f;
constexpr float kHoverTextRise = 24.0f;
// The symbol's pick box: its centre from the top of the pole, right and up.
constexpr float kPickRight = 8.0f;
constexpr float kPickRise = 6.0f;

// The platoon's symbol is a paler green than the company's.
platform::Colorf symbolTint(const Formation& formation, float alpha)
{
    return {171.0f / 255.0f, formation.isCompany ? 1.0f : 215.0f / 255.0f, 162.0f / 255.0f, alpha};
}

platform::Colorf badgeTint(float alpha)
{
    return {171.0f / 255.0f, 1.0f, 162.0f / 255.0f, alpha};
}

bool stopsInPlace(int type)
{
    return type == ORDER_ROTATE || type == ORDER_DEFEND;
}

// A box outlined in black on both sides.
void drawFramedBox(World& world, int left, int top, int right, int bottom, platform::Colorf colour)
{
    world.drawRectOutlineInt(left, top, right, bottom, colour);
    world.drawRectOutlineInt(left - 1, top - 1, right + 1, bottom + 1, kBlack);
    world.drawRectOutlineInt(left + 1, top + 1, right - 1, bottom - 1, kBlack);
}

const char* pathTypeLetter(const Formation& formation)
{
    if (formation.shape == FORMATION_MARCH)
        return "M";
    switch (formation.pathType) {
    case PATH_SHORTEST: return "S";
    case PATH_QUICKEST: return "Q";
    case PATH_COVERED: return "C";
    default: return nullptr;
    }
}

// Under the pointer, while no order waits for a map click.
bool isHovered(const World& world, const platform::Rect& pick)
{
    return world.pointerOverMap && world.orderMode == ORDER_NONE && pick.left <= world.mouseX &&
           world.mouseX <= pick.right && pick.top <= world.mouseY && world.mouseY <= pick.bottom;
}

// The top of the pole, where the symbol stands: kPoleHeight above the formation, or hung
// just below it where the symbol would reach past the map's top edge (formations set up
// down that edge keep their symbols as far apart as they stand); moved in by the least
// where it would reach past the map's left or right edge. So the symbols lie on the map.
platform::Pointf symbolStand(const World& world, platform::Pointf at)
{
    const platform::Pointf map = mapOrigin(world);
    const float mapRight = map.x + world.zoom * static_cast<float>(world.mapWidth) * kCellSizeF;
    const float x = std::max(map.x + kSymbolReachLeft, std::min(at.x, mapRight - kSymbolReachRight));
    const bool roomAbove = at.y - kPoleHeight - kSymbolReachUp >= map.y;
    return {x, roomAbove ? at.y - kPoleHeight : at.y + kSymbolReachUp};
}

}  // namespace

platform::Pointf Formation::screenPosition(const World& world) const
{
    return {(posX - static_cast<float>(world.viewCol * kCellSize)) * world.zoom + world.viewOffsetX,
            (posY - static_cast<float>(world.viewRow * kCellSize)) * world.zoom + world.viewOffsetY};
}

platform::Rect Formation::screenRect(const World& world) const
{
    const platform::Pointf top = symbolStand(world, screenPosition(world));
    const int halfWidth = sprite ? sprite->getWidth() / 2 : 0;
    const int halfHeight = sprite ? sprite->getHeight() / 2 : 0;
    return {static_cast<int>(top.x - static_cast<float>(halfWidth) + kPickRight),
            static_cast<int>(top.y - static_cast<float>(halfHeight) - kPickRise),
            static_cast<int>(top.x + static_cast<float>(halfWidth) + kPickRight),
            static_cast<int>(top.y + static_cast<float>(halfHeight) - kPickRise)};
}

void Formation::draw(platform::GraphicContext& gc, World& world)
{
    if (memberCount < 1)
        return;
    const platform::Pointf p = screenPosition(world);
    const platform::Pointf top = symbolStand(world, p);
    const float halfCell = static_cast<float>(slotOffset) * world.zoom;
    const bool hovered = isHovered(world, screenRect(world));
    const Unit* leader = members[static_cast<std::size_t>(std::clamp(leaderIndex, 0, FORMATION_MEMBERS - 1))];
    const bool faded = !leader || !leader->followsFormation;

    if (selected) {
        drawRoute(world, gc, p.x, p.y, halfCell, faded);
        drawMemberBoxes(world);
        drawFramedBox(world, static_cast<int>(top.x - kFrameLeft), static_cast<int>(top.y - kFrameTop),
                      static_cast<int>(top.x + kFrameRight), static_cast<int>(top.y + kFrameBottom), kGreen);
        if (const char* letter = pathTypeLetter(*this))
            drawMapText(world, world.font, letter, static_cast<int>(top.x + kLetterRight),
                        static_cast<int>(top.y - kLetterRise), labelColour);
        World::appendSelectedId(world.selectedFormationIds, world.selectedFormationCount, id);
    } else {
        if (showsFormationWaypoints(world.waypointDisplay))
            drawRoute(world, gc, p.x, p.y, halfCell, faded);
        if (hovered)
            drawMemberBoxes(world);
    }
    if (hovered)
        world.setFormationHoverText(title(), static_cast<int>(top.x + kHoverTextRight),
                                    static_cast<int>(top.y - kHoverTextRise));

    world.drawLine(p.x, p.y, p.x, top.y, faded ? kFadedBlack : kBlack);
    const float alpha = faded ? kFadedSymbolAlpha : 1.0f;
    if (!sprite)
        return;
    sprite->setColor(symbolTint(*this, alpha));
    sprite->draw(top.x, top.y);
    if (companySprite) {
        companySprite->setColor(badgeTint(alpha));
        companySprite->draw(p.x, p.y);
    }
    if (shape >= 1 && shape <= static_cast<int>(shapeSprites.size()) && spacing >= 0 && spacing <= 2) {
        const SpritePtr& shapeSprite = shapeSprites[static_cast<std::size_t>(shape - 1)][static_cast<std::size_t>(spacing)];
        if (shapeSprite) {
            shapeSprite->setColor(sprite->getColor());
            shapeSprite->draw(top.x, top.y);
        }
    }
}

// A cyan box round each following member on the map, red round one that has left the
// formation; carried teams and units out of play get none.
void Formation::drawMemberBoxes(World& world)
{
    for (const Unit* member : members) {
        if (!member)
            break;
        if (member->side != SIDE_A)
            continue;
        const platform::Pointf p = member->screenPosition(world);
        drawFramedBox(world, static_cast<int>(p.x - 12.0f), static_cast<int>(p.y - 12.0f), static_cast<int>(p.x + 12.0f),
                      static_cast<int>(p.y + 12.0f), member->followsFormation ? kCyan : kRed);
    }
}

void Formation::drawWaypoint(World& world, const Waypoint& waypoint, platform::Pointf from, float halfCell,
                             float alpha)
{
    const std::optional<platform::Colorf> colour = waypointColour(world, waypoint.type);
    if (!colour)
        return;
    const float x = static_cast<float>(waypoint.x * kCellSize) * world.zoom + halfCell -
                    static_cast<float>(world.viewCol * kCellSize) * world.zoom + world.viewOffsetX;
    const float y = static_cast<float>(waypoint.y * kCellSize) * world.zoom + halfCell -
                    static_cast<float>(world.viewRow * kCellSize) * world.zoom + world.viewOffsetY;
    world.drawWaypointMarker(from.x, from.y, x, y, x, y, waypoint.delay, waypoint.enabled != 0, *colour, alpha);
}

// Every line of a moving waypoint starts where the formation last moved to; a rotate or
// defend waypoint hangs off that point as a side spur.
void Formation::drawRoute(World& world, platform::GraphicContext&, float sx, float sy, float halfCell, bool faded)
{
    const float alpha = faded ? kFadedRouteAlpha : 1.0f;
    const auto cellOnScreen = [&](int column, int row) {
        return platform::Pointf{static_cast<float>(column * kCellSize) * world.zoom + halfCell -
                                    static_cast<float>(world.viewCol * kCellSize) * world.zoom + world.viewOffsetX,
                                static_cast<float>(row * kCellSize) * world.zoom + halfCell -
                                    static_cast<float>(world.viewRow * kCellSize) * world.zoom + world.viewOffsetY};
    };
    platform::Pointf start{sx, sy};
    if (moving || startPending || assembling) {
        const platform::Pointf destination = cellOnScreen(destX, destY);
        world.drawLineAlpha(sx, sy, destination.x, destination.y, moveLineColour(world, order), alpha);
        world.waypointSprite.setColor(world.destinationColour);
        world.waypointSprite.setAlpha(alpha);
        world.waypointSprite.draw(destination.x, destination.y);
        start = destination;
    }
    if (waypoints[0].type == ORDER_NONE)
        return;
    drawWaypoint(world, waypoints[0], start, halfCell, alpha);
    if (stopsInPlace(waypoints[0].type) && waypoints[1].type != ORDER_NONE)
        drawWaypoint(world, waypoints[1], start, halfCell, alpha);
    for (std::size_t k = 1; k < waypoints.size() && waypoints[k].type != ORDER_NONE; ++k) {
        if (stopsInPlace(waypoints[k - 1].type))
            continue;
        const platform::Pointf previous = cellOnScreen(waypoints[k - 1].x, waypoints[k - 1].y);
        drawWaypoint(world, waypoints[k], previous, halfCell, alpha);
        if (stopsInPlace(waypoints[k].type) && k + 1 < waypoints.size() && waypoints[k + 1].type != ORDER_NONE)
            drawWaypoint(world, waypoints[k + 1], previous, halfCell, alpha);
    }
}
