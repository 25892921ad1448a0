// Aircraft on the battle map: symbol or edge arrow, last-seen marker, body, shadow, rotor, fire line and hover label.
#include "firesupport/aircraft.h"

#include "menus/preferences.h"
#include "platform/graphic_context.h"
#include "platform/text.h"
#include "screen/edge_arrow.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr std::size_t kMovingColour = 13;  // World::colourTable: the heading marker of a mover
constexpr platform::Colorf kFireLineColour{1.0f, 0.5f, 0.0f, 1.0f};
constexpr platform::Colorf kWreckSymbolA{0.6f, 0.6f, 0.6f, 1.0f};
constexpr platform::Colorf kWreckSymbolB{0.4f, 0.4f, 0.4f, 1.0f};
constexpr platform::Colorf kLightDamage{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kHeavyDamage{1.0f, 0.0f, 0.0f, 1.0f};

platform::Pointf toScreen(const World& world, float x, float y)
{
    // The view's corner in world units is subtracted, then the result is scaled by zoom and
    // offset. For example, x 1000 with a corner at 800, zoom 0.5 and offset 20 lands at 120.
    return {(x - static_cast<float>(world.viewCol * kCellSize)) * world.zoom + world.viewOffsetX,
            (y - static_cast<float>(world.viewRow * kCellSize)) * world.zoom + world.viewOffsetY};
}

// Colour, scale and angle are set on every call, because the same sprite is drawn twice with
// different settings: the shadow, then the body.
void drawSprite(platform::Sprite* sprite, float x, float y, platform::Colorf colour, float scale, float angle)
{
    if (!sprite)
        return;
    sprite->setColor(colour);
    sprite->setScale(scale, scale);
    sprite->setAngle(angle);
    sprite->draw(x, y);
}

}  // namespace

platform::Pointf Aircraft::screenPosition(const World& world) const { return toScreen(world, posX, posY); }

// The last-seen marker of an unseen side-B aircraft is drawn first. Symbols, edge arrows and fire
// lines come next, with the wreck icon if out of play. Shadow, muzzle flashes, body and rotor are
// drawn only on screen.
void Aircraft::draw(int, int, platform::GraphicContext& gc, float, float, float zoom, platform::Colorf tint,
                    float smallScale, float symbolScale, bool closeZoom, World& world)
{
    const bool symbols = world.unitIconMode != UNIT_ICONS_OFF;
    const bool showsSymbol = symbols && !closeZoom;
    // The marker's alpha is sideAKnowledge, which fades in update, so the marker fades out over
    // time.
    if (side == SIDE_B && !seenBySideA && sideAKnowledge > 0.0f && showsSymbol) {
        const platform::Pointf seen = toScreen(world, lastSeenX, lastSeenY);
        if (world.isInViewport(static_cast<int>(seen.x), static_cast<int>(seen.y)) && symbolSprite) {
            symbolSprite->setAlpha(sideAKnowledge);
            symbolSprite->draw(seen.x, seen.y);
            world.unidentifiedSprite.setAlpha(sideAKnowledge);
            world.unidentifiedSprite.draw(seen.x, seen.y);
        }
    }
    // Waiting with its flight it is not over the battlefield; an enemy's fading last-seen
    // marker above still shows where it left.
    if (inPlay && !onMission)
        return;
    const platform::Pointf p = screenPosition(world);
    const float right = static_cast<float>(world.viewportWidth);
    const float bottom = static_cast<float>(world.windowHeight);
    // This uses the viewport width but the full window height.
    const bool onScreen = p.x >= 0.0f && p.x <= right && p.y >= 0.0f && p.y <= bottom;
    const bool targetLines = isSideA && world.showTargetLines;

    if (inPlay) {
        // The screen marker is added while the aircraft is in play, even off screen.
        world.addScreenMarker(side, cellX, cellY);
        // With symbols off, a fire line is still drawn whether or not the aircraft is on screen.
        if (!symbols) {
            if (targetLines)
                drawFireLine(world, p);
        } else if (onScreen) {
            if (targetLines)
                drawFireLine(world, p);
            if (!closeZoom && symbolSprite) {
                symbolSprite->setAlpha(sideAKnowledge);
                symbolSprite->draw(p.x, p.y);
            }
            if (isSideA)
                drawHeadingMarker(world, p);
        } else {
            drawEdgeArrow(world, p);
            if (targetLines)
                drawFireLine(world, p);
        }
    } else if (symbols && iconSprite) {
        iconSprite->setColor(isSideA ? kWreckSymbolA : kWreckSymbolB);
        if (onScreen && !closeZoom)
            iconSprite->draw(p.x, p.y);
    }
    if (!onScreen)
        return;

    platform::Colorf body = tint;
    // After wreck, drawScale 0.7 darkens the body to 70% of the tint.
    if (!inPlay)
        body = {tint.r * drawScale, tint.g * drawScale, tint.b * drawScale, 1.0f};
    if (!crashed) {
        // The shadow falls below and to the right, farther the higher it flies.
        const float k = static_cast<float>(static_cast<int>(altitude)) * zoom;
        const platform::BlendMode before = gc.getBlendMode();
        gc.setBlendMode(platform::BlendMode::Darken);
        const platform::Colorf shade{body.r, body.g, body.b, 0.5f};
        drawSprite(currentSprite, p.x + k, p.y + k, shade, smallScale, heading);
        drawSprite(rotorSprite.get(), p.x + k, p.y + k, shade, smallScale,
                   rotorSprite ? rotorSprite->getAngle() : 0.0f);
        // The caller's blend mode is restored so that later drawing is not darkened.
        gc.setBlendMode(before);
    }
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        if (muzzleFlashTimer[slot] != 0.0f && weaponSprites[slot]) {
            weaponSprites[slot]->setScale(symbolScale, symbolScale);
            weaponSprites[slot]->draw(p.x, p.y);
        }
    }
    // The body uses the sprite's own angle, which update and wreck set to the heading.
    drawSprite(currentSprite, p.x, p.y, body, smallScale, currentSprite ? currentSprite->getAngle() : heading);
    drawSprite(rotorSprite.get(), p.x, p.y, body, smallScale, rotorSprite ? rotorSprite->getAngle() : 0.0f);

    // The damage badge is shown only on side A's own aircraft.
    if (isSideA && inPlay && symbols && !closeZoom && damageState != AIRCRAFT_DAMAGE_NONE) {
        world.damagedSprite.setColor(damageState == AIRCRAFT_DAMAGE_LIGHT ? kLightDamage : kHeavyDamage);
        world.damagedSprite.draw(p.x, p.y);
    }
    offerHoverLabel(world, p);
}

void Aircraft::drawHeadingMarker(World& world, platform::Pointf p)
{
    platform::Sprite& marker = world.movementSprite;
    marker.setAngle(heading);
    if (speed == 0.0f) {
        marker.setColor(sideColour(world, true));
        marker.setScale(1.0f, 1.0f);
    } else {
        marker.setColor(world.colourTable[kMovingColour]);
        // A mover's marker stretches with speed: speed 50 gives a vertical scale of 1.5.
        marker.setScale(1.0f, 1.0f + speed / 100.0f);
    }
    marker.draw(p.x, p.y);
}

// Off screen: an arrow at the viewport's edge toward it, in its symbol's colour.
void Aircraft::drawEdgeArrow(World& world, platform::Pointf p)
{
    const float right = static_cast<float>(world.viewportWidth);
    const float bottom = static_cast<float>(world.windowHeight);
    const bool left = p.x < 0.0f;
    const bool beyondRight = p.x > right;
    const bool top = p.y < 0.0f;
    const bool beyondBottom = p.y > bottom;
    platform::Colorf colour = symbolSprite ? symbolSprite->getColor() : sideColour(world, isSideA != 0);
    colour.a = sideAKnowledge;
    platform::Sprite& arrow = world.directionSprite;
    arrow.setColor(colour);
    arrow.setScale(1.0f, 1.0f);
    // At a corner two flags are set at once. The arrow is pinned inside the viewport by the
    // clamps.
    arrow.setAngle(edgeArrowAngle(left, beyondRight, top, beyondBottom));
    arrow.draw(std::clamp(p.x, 0.0f, right), std::clamp(p.y, 0.0f, bottom));
}

// While a slot shows its muzzle flash: a line to what it fires at.
void Aircraft::drawFireLine(World& world, platform::Pointf p)
{
    if (std::none_of(muzzleFlashTimer.begin(), muzzleFlashTimer.end(), [](float t) { return t != 0.0f; }))
        return;
    platform::Pointf to;
    // A target unit wins over a target aircraft; with neither, no line is drawn.
    if (targetUnit)
        to = toScreen(world, targetUnit->posX, targetUnit->posY);
    else if (targetAircraft)
        to = toScreen(world, targetAircraft->posX, targetAircraft->posY);
    else
        return;
    world.drawLineAlpha(p.x, p.y, to.x, to.y, kFireLineColour, 1.0f);
}

void Aircraft::offerHoverLabel(World& world, platform::Pointf p)
{
    // The label is offered only while the mouse is in the viewport, no order is being given and a
    // symbol exists to size the hit box.
    if (!inPlay || !world.isInViewport(world.mouseX, world.mouseY) || world.orderMode != ORDER_NONE || !symbolSprite)
        return;
    const int halfWidth = symbolSprite->getWidth() / 2;
    const int halfHeight = symbolSprite->getHeight() / 2;
    // The hit box is the symbol's size, centred on the aircraft.
    if (world.mouseX < static_cast<int>(p.x) - halfWidth || world.mouseX > static_cast<int>(p.x) + halfWidth ||
        world.mouseY < static_cast<int>(p.y) - halfHeight || world.mouseY > static_cast<int>(p.y) + halfHeight)
        return;
    // The label sits 16 px right of the aircraft and 18 px above it.
    world.setAircraftHoverText(platform::format("%1 [%2m]", name, heightAboveGround), static_cast<int>(p.x + 16.0f),
                               static_cast<int>(p.y - 18.0f), this);
}
