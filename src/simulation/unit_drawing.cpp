// A unit on the battle map as side A sees it: symbol, sprites, markers, rings, route and labels.
#include "database/ammunition_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "menus/preferences.h"
#include "screen/battle_sprites.h"
#include "screen/edge_arrow.h"
#include "screen/hud_colours.h"
#include "screen/map_text.h"
#include "screen/order_colours.h"
#include "screen/unit_kind.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/identification_level.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using platform::Colorf;
using platform::Pointf;

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kTransportLinkMetres = 150.0f;

// RGBA colours with each channel from 0 to 1, shared by the helpers below. kOwnWreck and
// kEnemyWreck recolour the symbol of an identified unit that is out of action, chosen by whether
// side A owns it.
constexpr Colorf kSelectionGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colorf kOrange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Colorf kAmber{1.0f, 0.75f, 0.0f, 1.0f};
constexpr Colorf kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Colorf kSightGround{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Colorf kSightAir{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Colorf kAreaFire{1.0f, 0.75f, 0.5f, 1.0f};
constexpr Colorf kFiringLine{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Colorf kTargetLine{0.0f, 0.5f, 1.0f, 1.0f};
constexpr Colorf kOwnWreck{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Colorf kEnemyWreck{0.4f, 0.4f, 0.4f, 1.0f};

// Indexes of the cover table (World::defiladeMarkers).
constexpr int kHostileDugIn = 2;
constexpr int kUnknownDugIn = 3;
// drawCoverMarkers adds this to the unit's own defilade sprite index, so a rectangle or circle
// shape picks the entry four places further on in the same table.
constexpr int kHidingMarkers = 4;  // + DEFILADE_SPRITE_REC or _CIR

// Identification is graded. Only FULL counts as identified and only UNKNOWN as unknown. For any
// level between, shownSymbol uses the detailed class symbol.
bool isIdentified(const Unit& unit) { return unit.identifiedBySideA == IDENTIFICATION_FULL; }
bool isUnknown(const Unit& unit) { return unit.identifiedBySideA == IDENTIFICATION_UNKNOWN; }
bool isDugIn(const Unit& unit) { return unit.coverState == COVER_DUG_IN; }
// Every icon mode except off counts as on.
bool iconMode(const World& world) { return world.unitIconMode != UNIT_ICONS_OFF; }

// Pointer over the map, no order waiting for its click.
bool mayHover(const World& world) { return world.pointerOverMap && world.orderMode == ORDER_NONE; }

// Subtracts the world position of the view's top-left cell (cell index times kCellSize), scales by
// zoom, then adds the viewport offset. For example, x = viewCol*kCellSize + 10 with zoom 2 and
// viewOffsetX 5 gives screen x 25.
Pointf worldToScreen(const World& world, float x, float y)
{
    return {(x - static_cast<float>(world.viewCol * kCellSize)) * world.zoom + world.viewOffsetX,
            (y - static_cast<float>(world.viewRow * kCellSize)) * world.zoom + world.viewOffsetY};
}

// Picks the sprite table of the unit's owner. An index outside it returns null, which drawSymbolAt
// then skips.
platform::Sprite* classSymbolSprite(World& world, const Unit& unit, int symbol)
{
    auto& symbols = unit.ownerIsSideA ? world.unitClassSpritesA : world.unitClassSpritesB;
    if (symbol < 0 || symbol >= static_cast<int>(symbols.size()))
        return nullptr;
    return &symbols[static_cast<std::size_t>(symbol)];
}

// What side A makes of the unit: its own symbol once identified, else its class symbol.
platform::Sprite* shownSymbol(World& world, const Unit& unit)
{
    if (isIdentified(unit))
        return unit.symbolSprite;
    return classSymbolSprite(world, unit, isUnknown(unit) ? unit.classSymbol : unit.classSymbolDetailed);
}

// Callers pass the spotted timer as alpha, so the symbol fades as the timer runs down. A null
// symbol draws nothing.
void drawSymbolAt(platform::Sprite* symbol, float alpha, Pointf p)
{
    if (!symbol)
        return;
    symbol->setAlpha(alpha);
    symbol->draw(p.x, p.y);
}

// A unit out of action shows the class symbols of a wreck.
void takeKnockedOutSymbols(Unit& unit)
{
    // Tested in the order vehicle, gun, mortar, and anything else falls to infantry. A vehicle
    // that is both tracked and wheeled gets the halftrack symbol. The class fields are overwritten
    // on the unit itself, so shownSymbol picks wreck symbols from here on.
    if (unit.isVehicle) {
        unit.classSymbol = UNIT_CLASS_SPRITE_VEHICLE;
        if (unit.isTracked && unit.isWheeled)
            unit.classSymbolDetailed = UNIT_CLASS_SPRITE_HALFTRACKED;
        else if (unit.isTracked)
            unit.classSymbolDetailed = UNIT_CLASS_SPRITE_TRACKED;
        else if (unit.isWheeled)
            unit.classSymbolDetailed = UNIT_CLASS_SPRITE_WHEELED;
        else
            unit.classSymbolDetailed = UNIT_CLASS_SPRITE_VEHICLE;
    } else if (unit.isGun) {
        unit.classSymbol = unit.classSymbolDetailed = UNIT_CLASS_SPRITE_GUN;
    } else if (unit.isMortar) {
        unit.classSymbol = unit.classSymbolDetailed = UNIT_CLASS_SPRITE_MORTAR;
    } else {
        unit.classSymbol = unit.classSymbolDetailed = UNIT_CLASS_SPRITE_INFANTRY;
    }
}

// The direction of the pointer to a unit beyond the viewport, from its position held to
// the viewport's edges.
float offScreenArrowAngle(const World& world, Pointf clamped)
{
    // edgeArrowAngle takes four flags, left, right, top and bottom. A unit beyond a corner sets
    // two of them at once.
    return edgeArrowAngle(clamped.x <= 0.0f, clamped.x >= static_cast<float>(world.viewportWidth), clamped.y <= 0.0f,
                          clamped.y >= static_cast<float>(world.windowHeight));
}

// Clamping pins the triangle to the viewport edge nearest the unit. It takes the symbol's colour;
// with no symbol it keeps whatever colour it last had.
void drawOffScreenArrow(World& world, const platform::Sprite* symbol, Pointf p)
{
    const Pointf clamped{std::clamp(p.x, 0.0f, static_cast<float>(world.viewportWidth)),
                         std::clamp(p.y, 0.0f, static_cast<float>(world.windowHeight))};
    if (symbol)
        world.triangleSprite.setColor(symbol->getColor());
    world.triangleSprite.setAngle(offScreenArrowAngle(world, clamped));
    world.triangleSprite.draw(clamped.x, clamped.y);
}

// A green outline 16 pixels out from the centre, with black outlines one pixel outside and one
// pixel inside it, so the green frame is edged in black on both sides.
void drawSelectionBox(World& world, Pointf p)
{
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    world.drawRectOutlineInt(x - 16, y - 16, x + 16, y + 16, kSelectionGreen);
    world.drawRectOutlineInt(x - 17, y - 17, x + 17, y + 17, kHudBlack);
    world.drawRectOutlineInt(x - 15, y - 15, x + 15, y + 15, kHudBlack);
}

// The transport's line to the team it is to take aboard: yellow within 150 m, red beyond.
void drawTransportLink(World& world, const Unit& transport, Pointf p)
{
    // mountTarget must be non-null; both callers in Unit::draw check it first. The distance is
    // taken in world units and converted to metres before it is compared with
    // kTransportLinkMetres.
    const Unit& team = *transport.mountTarget;
    const Pointf q = team.screenPosition(world);
    const float metres = distance(transport.posX, transport.posY, team.posX, team.posY) * kMetresPerWorldUnit;
    world.drawLine(p.x, p.y, q.x, q.y, metres <= kTransportLinkMetres ? kYellow : kRed);
}

void drawRangeCircle(World& world, Pointf p, float metres, Colorf colour)
{
    // The radius goes from metres to world units, then to pixels by the zoom. The line is one
    // pixel wide.
    world.drawCircle(p.x, p.y, metres * kWorldUnitsPerMetre * world.zoom, colour, 1.0f);
}

void drawEngagementRings(World& world, const Unit& unit, Pointf p)
{
    // A range of zero or less draws no ring.
    if (unit.engagementRangeSoft > 0.0f)
        drawRangeCircle(world, p, unit.engagementRangeSoft, kYellow);
    if (unit.engagementRangeHard > 0.0f)
        drawRangeCircle(world, p, unit.engagementRangeHard, kAmber);
}

void drawSelectedRings(World& world, const Unit& unit, Pointf p)
{
    // The display setting selects ground rings, air rings or both. Each radius is the larger of
    // the world's visible range and the unit's own sight range.
    const int sight = world.spottingRangeDisplay;
    if (sight == SPOTTING_RANGES_GROUND || sight == SPOTTING_RANGES_GROUND_AND_AIR)
        drawRangeCircle(world, p, std::max(world.groundVisibleRange, unit.sightRange), kSightGround);
    if (sight == SPOTTING_RANGES_AIR || sight == SPOTTING_RANGES_GROUND_AND_AIR)
        drawRangeCircle(world, p, std::max(world.airVisibleRange, unit.sightRange), kSightAir);
    // A command radius of zero means no ring.
    if (unit.commandRadius != 0.0f)
        drawRangeCircle(world, p, unit.commandRadius, kBlue);
    drawEngagementRings(world, unit, p);
}

// Dug in, in defilade, or a team hiding where it stands.
void drawCoverMarkers(World& world, const Unit& unit, Pointf p)
{
    // A dug-in unit shows its own hole sprite. A unit in defilade shows a symbol turned to
    // defiladeHeading.
    if (isDugIn(unit))
        world.drawIndexedSprite(unit.defiladeSprite, p.x, p.y);
    else if (unit.coverState == COVER_DEFILADE)
        world.drawDefiladeSymbol(p.x, p.y, unit.defiladeHeading);
    const bool hidingShape = unit.defiladeSprite == DEFILADE_SPRITE_REC || unit.defiladeSprite == DEFILADE_SPRITE_CIR;
    // The hiding marker appears only for the rectangle or circle shapes, and only when the unit is
    // neither dug in nor retreating and isHiding agrees.
    if (!isDugIn(unit) && unit.moraleState != MORALE_RETREATING && hidingShape && isHiding(world, unit, true))
        world.drawIndexedSprite(unit.defiladeSprite + kHidingMarkers, p.x, p.y);
}

void drawFacingMarker(World& world, const Unit& unit, Pointf p)
{
    // A facingOrder of -1 means no facing has been ordered.
    if (unit.facingOrder != -1.0f)
        world.drawDefendingSymbol(p.x, p.y, unit.facingOrder);
}

// What side A knows of an enemy's cover: dug in (the kind of hole once it is known) or
// in defilade.
void drawEnemyCover(World& world, const Unit& unit, Pointf p)
{
    // While side A rates the enemy unknown, the generic hole at index 3 replaces the hostile one
    // at index 2, so the kind of position stays hidden.
    if (isDugIn(unit))
        world.drawIndexedSprite(isUnknown(unit) ? kUnknownDugIn : kHostileDugIn, p.x, p.y);
    else if (unit.coverState == COVER_DEFILADE)
        world.drawDefiladeSymbol(p.x, p.y, unit.defiladeHeading);
}

void drawIcon(platform::Sprite& sprite, Colorf colour, Pointf p)
{
    sprite.setColor(colour);
    sprite.draw(p.x, p.y);
}

// Side A's own unit: state, transport, immobility, ranges, rate of fire, suppression and
// damage, each beside the symbol at its anchor.
void drawStatusIcons(World& world, const Unit& unit, Pointf p)
{
    // A retreating unit that is not dug in draws its defilade shape from the red table. The index
    // is bounds-checked against that table first.
    if (unit.moraleState == MORALE_RETREATING && !isDugIn(unit) && unit.defiladeSprite >= 0 &&
        unit.defiladeSprite < static_cast<int>(world.defiladeMarkersRed.size()))
        world.defiladeMarkersRed[static_cast<std::size_t>(unit.defiladeSprite)].draw(p.x, p.y);
    // Carrying passengers while neither boarding nor dismounting gives a pink icon when
    // dismountOnContact is set and a pale blue one otherwise. Boarding or dismounting gives
    // orange-red.
    if (unit.carriedPassenger && !unit.boarding && !unit.dismounting)
        drawIcon(world.passengerSprite, unit.dismountOnContact ? Colorf{1.0f, 0.5f, 0.5f, 1.0f}
                                                                      : Colorf{0.75f, 0.75f, 1.0f, 1.0f},
                 p);
    else if (unit.dismounting || unit.boarding)
        drawIcon(world.passengerSprite, {1.0f, 0.25f, 0.0f, 1.0f}, p);
    // Immobilised wins over bogged, so only one of the two icons appears.
    if (unit.immobilised)
        world.immobilizedSprite.draw(p.x, p.y);
    else if (unit.bogged)
        world.boggingSprite.draw(p.x, p.y);
    // Soft ranges use marker 0 and hard ranges use marker 1. Each moves to 2 or 3 when the range
    // equals ENGAGEMENT_RANGE_WEAPON.
    if (unit.engagementRangeSoft != 0.0f)
        world.rangeMarkers[unit.engagementRangeSoft == ENGAGEMENT_RANGE_WEAPON ? 2 : 0].draw(p.x, p.y);
    if (unit.engagementRangeHard != 0.0f)
        world.rangeMarkers[unit.engagementRangeHard == ENGAGEMENT_RANGE_WEAPON ? 3 : 1].draw(p.x, p.y);
    if (unit.rateOfFire == ROF_SLOW)
        world.rateOfFireSprite.draw(p.x, p.y);
    // The suppression colour comes from thresholds: 50 and above is red, 25 to under 50 is orange,
    // and under 25 is yellow. For example, 30 gives orange. The grey buttoned-up icon shows only
    // when there is no suppression.
    if (unit.suppression != 0.0f) {
        const Colorf colour = unit.suppression >= 50.0f ? kRed : unit.suppression >= 25.0f ? kOrange : kYellow;
        drawIcon(world.suppressionSprite, colour, p);
    } else if (unit.buttonedUp) {
        drawIcon(world.suppressionSprite, {0.75f, 0.75f, 0.75f, 1.0f}, p);
    }
    // Light damage is yellow and heavy damage is red. An undamaged non-vehicle that has lost men
    // is orange; for example, menStart 10 and men 8 gives orange.
    if (unit.damageState == DAMAGE_LIGHT)
        drawIcon(world.damagedSprite, kYellow, p);
    else if (unit.damageState == DAMAGE_HEAVY)
        drawIcon(world.damagedSprite, kRed, p);
    else if (unit.damageState == DAMAGE_NONE && !unit.isVehicle && unit.menStart - unit.men > 0)
        drawIcon(world.damagedSprite, kOrange, p);
}

// The shadow is a half-alpha copy offset down and right by shadow pixels and drawn in the darken
// blend mode; the plain mode is restored before the real sprite. A shadow under one pixel is
// skipped. Alpha is set back to 1 because the sprite keeps it between draws.
void drawShadowed(platform::GraphicContext& gc, const Unit& unit, platform::Sprite& sprite, Pointf p, float shadow,
                  bool withShadow)
{
    if (withShadow && shadow >= 1.0f) {
        gc.setBlendMode(unit.darkenBlend);
        sprite.setAlpha(0.5f);
        sprite.draw(p.x + shadow, p.y + shadow);
        gc.setBlendMode(unit.plainBlend);
    }
    sprite.setAlpha(1.0f);
    sprite.draw(p.x, p.y);
}

// Where the turret's pivot lies off the hull's centre, in pixels.
Pointf turretPivotOffset(const Unit& unit, float markerScale)
{
    // The pivot's bearing is relative to the hull, so the hull heading is added. Whole turns are
    // removed until the angle is under 360.
    float angle = unit.turretPivotBearing + unit.hullHeading;
    while (angle >= 360.0f)
        angle -= 360.0f;
    const float reach = unit.turretPivotDistance * markerScale;
    // Bearing 0 points up the screen (negative y) and 90 points right. For example, angle 90 with
    // reach 10 gives (10, 0).
    return {std::sin(angle * kDegreesToRadians) * reach, -std::cos(angle * kDegreesToRadians) * reach};
}

void drawTurret(World& world, platform::GraphicContext& gc, const Unit& unit, Colorf tint, float spriteScale,
                float markerScale, Pointf p)
{
    // topSprite must be non-null; drawSprites checks it before calling.
    platform::Sprite& turret = *unit.topSprite;
    turret.setScale(spriteScale, spriteScale);
    turret.setColor(tint);
    Pointf point = p;
    // A blown-off turret is placed at the toss offset from the unit's world position instead of on
    // the hull. The pivot offset is then added to that point as well.
    if (unit.turretBlownOff)
        point = worldToScreen(world, unit.posX + unit.tossOffsetX, unit.posY + unit.tossOffsetY);
    if (unit.turretPivotDistance != 0.0f) {
        const Pointf offset = turretPivotOffset(unit, markerScale);
        point = {point.x + offset.x, point.y + offset.y};
    }
    // shadowOffset only decides whether any shadow is drawn. The turret's shadow is displaced by
    // tossHeight scaled by zoom, and for a blown-off turret its position is truncated to whole
    // pixels.
    if (unit.shadowOffset * world.zoom >= 1.0f) {
        const float lift = unit.tossHeight * world.zoom;
        Pointf shadow = point;
        if (unit.turretBlownOff)
            shadow = {std::trunc(shadow.x), std::trunc(shadow.y)};
        gc.setBlendMode(unit.darkenBlend);
        turret.setAlpha(0.5f);
        turret.draw(shadow.x + lift, shadow.y + lift);
        gc.setBlendMode(unit.plainBlend);
    }
    turret.setAlpha(1.0f);
    turret.draw(point.x, point.y);
}

void drawMuzzleFlashes(const Unit& unit, float markerScale, Pointf p)
{
    // Only slots with a sprite and a running timer draw. Slots marked inTurret move by the turret
    // pivot offset; the rest stay at the hull centre.
    for (std::size_t slot = 0; slot < unit.muzzleFlashSprites.size(); ++slot) {
        platform::Sprite* flash = unit.muzzleFlashSprites[slot].get();
        if (!flash || unit.muzzleFlashTimer[slot] == 0.0f)
            continue;
        Pointf at = p;
        if (unit.inTurret[slot] && unit.turretPivotDistance != 0.0f) {
            const Pointf offset = turretPivotOffset(unit, markerScale);
            at = {p.x + offset.x, p.y + offset.y};
        }
        flash->setScale(markerScale, markerScale);
        flash->draw(at.x, at.y);
    }
}

// The team or vehicle pictures with their shadows, the dug-in hole, the turret (blown off
// or not) and the muzzle flashes.
void drawSprites(World& world, platform::GraphicContext& gc, Unit& unit, Colorf tint, float spriteScale,
                 float markerScale, Pointf p)
{
    // A team out of action draws no hole and no body, but its muzzle flashes still draw.
    const float shadow = unit.shadowOffset * world.zoom;
    if (!unit.isVehicle) {
        if (unit.operational) {
            if (isDugIn(unit)) {
                world.dugInInfantrySprite.setScale(world.zoom, world.zoom);
                drawIcon(world.dugInInfantrySprite, tint, p);
            }
            if (unit.bodySprite) {
                unit.bodySprite->setScale(spriteScale, spriteScale);
                unit.bodySprite->setColor(tint);
                drawShadowed(gc, unit, *unit.bodySprite, p, shadow, true);
            }
        }
        drawMuzzleFlashes(unit, markerScale, p);
        return;
    }
    // The hole is drawn first so the hull lies over it. A wreck's tint has its RGB multiplied by
    // wreckShade and its alpha forced to 1.
    if (isDugIn(unit)) {
        world.dugInVehicleSprite.setScale(world.zoom, world.zoom);
        drawIcon(world.dugInVehicleSprite, tint, p);
    }
    if (!unit.operational)
        tint = {tint.r * unit.wreckShade, tint.g * unit.wreckShade, tint.b * unit.wreckShade, 1.0f};
    // The plough shows only once the unit is identified. All shadows are drawn in one pass before
    // any body, so no shadow falls over the plough or hull. The plough's shadow is skipped while
    // obstacleCrossing is nonzero.
    platform::Sprite* plough = isIdentified(unit) ? unit.plowSprite.get() : nullptr;
    for (platform::Sprite* sprite : {plough, unit.bodySprite}) {
        if (!sprite)
            continue;
        sprite->setScale(spriteScale, spriteScale);
        sprite->setColor(tint);
    }
    if (shadow >= 1.0f) {
        gc.setBlendMode(unit.darkenBlend);
        if (plough && unit.obstacleCrossing == 0) {
            plough->setAlpha(0.5f);
            plough->draw(p.x + shadow, p.y + shadow);
        }
        if (unit.bodySprite) {
            unit.bodySprite->setAlpha(0.5f);
            unit.bodySprite->draw(p.x + shadow, p.y + shadow);
        }
        gc.setBlendMode(unit.plainBlend);
    }
    for (platform::Sprite* sprite : {plough, unit.bodySprite}) {
        if (!sprite)
            continue;
        sprite->setAlpha(1.0f);
        sprite->draw(p.x, p.y);
    }
    // The turret is drawn only for an identified unit that has both a turret and its sprite.
    if (unit.hasTurret && unit.topSprite && isIdentified(unit))
        drawTurret(world, gc, unit, tint, spriteScale, markerScale, p);
    drawMuzzleFlashes(unit, markerScale, p);
}

// An unidentified unit shows only its kind name followed by "?". An identified one shows its name,
// with the callsign in front only for side A units that have one, and " [plow]" when it carries a
// plough.
std::string hoverText(const Unit& unit)
{
    if (!isIdentified(unit))
        return unitKindName(unit) + "?";
    std::string text;
    if (unit.side == SIDE_A && !unit.callsign.empty())
        text = unit.callsign + ": ";
    text += unit.name;
    if (unit.plowSprite)
        text += " [plow]";
    return text;
}

// The hover box is the symbol's size centred on the unit, with edges inclusive. The unit must be
// operational, the pointer over the map and no order waiting. The label sits 16 pixels right of
// the centre and 18 pixels above it.
void offerHoverLabel(World& world, const Unit& unit, Pointf p)
{
    if (!unit.operational || !mayHover(world) || !unit.symbolSprite)
        return;
    const int halfWidth = unit.symbolSprite->getWidth() / 2;
    const int halfHeight = unit.symbolSprite->getHeight() / 2;
    if (world.mouseX < static_cast<int>(p.x - static_cast<float>(halfWidth)) ||
        world.mouseX > static_cast<int>(p.x + static_cast<float>(halfWidth)) ||
        world.mouseY < static_cast<int>(p.y - static_cast<float>(halfHeight)) ||
        world.mouseY > static_cast<int>(p.y + static_cast<float>(halfHeight)))
        return;
    world.setUnitHoverText(hoverText(unit), static_cast<int>(p.x + 16.0f), static_cast<int>(p.y - 18.0f), &unit);
}

// An enemy out of sight leaves its last symbol (or the flash it was located by) and a
// question mark where side A saw it last, fading as its spotted timer runs down.
void drawLastSeenMarker(World& world, Unit& unit, bool closeZoom)
{
    // Nothing is drawn when the spotted timer is zero, icons are off, no last-seen position is
    // recorded (negative x) or side A owns the unit.
    if (unit.spottedTimerA == 0.0f || !iconMode(world) || unit.lastSeenByAPosX < 0.0f || unit.ownerIsSideA)
        return;
    const Pointf q = worldToScreen(world, unit.lastSeenByAPosX, unit.lastSeenByAPosY);
    if (!world.isInViewport(static_cast<int>(q.x), static_cast<int>(q.y)))
        return;
    // At close zoom only the label remains. Otherwise a flash-located unit shows the muzzle flash
    // instead of its symbol, and the question mark is drawn on top; all of them fade with the
    // timer.
    if (unit.flashLocated && !closeZoom)
        drawSymbolAt(&world.muzzleFlashSprite, unit.spottedTimerA, q);
    unit.drawLabel(q.x, q.y, world);
    if (closeZoom)
        return;
    if (!unit.flashLocated)
        drawSymbolAt(shownSymbol(world, unit), unit.spottedTimerA, q);
    drawSymbolAt(&world.unidentifiedSprite, unit.spottedTimerA, q);
}

}  // namespace

// Sprite angles are set first, even for a hidden unit. A unit side A cannot see leaves only its
// last-seen marker. Otherwise the overlays are drawn (the selected branch adds the route, box and
// rings and records the id), then the sprites, status icons and hover label, those three only on
// screen.
void Unit::draw(platform::GraphicContext& gc, Colorf tint, float spriteScale, float markerScale, bool closeZoom,
                World& world)
{
    if (bodySprite)
        bodySprite->setAngle(hullHeading);
    if (plowSprite)
        plowSprite->setAngle(hullHeading);
    if (topSprite)
        topSprite->setAngle(turretHeading);
    if (!visibleToSideA) {
        drawLastSeenMarker(world, *this, closeZoom);
        return;
    }

    const Pointf p = screenPosition(world);
    const int px = static_cast<int>(p.x);
    const int py = static_cast<int>(p.y);
    // The viewport's right and bottom edges count as on screen.
    const bool onScreen = px >= 0 && px <= world.viewportWidth && py >= 0 && py <= world.windowHeight;
    // symbolSprite is reset to the unit's icon every frame. For a wreck, takeKnockedOutSymbols
    // then replaces the class symbols that shownSymbol reads.
    symbolSprite = iconSprite.get();
    if (!operational)
        takeKnockedOutSymbols(*this);
    if (operational) {
        // Only operational units add a screen marker or get an off-screen arrow.
        world.addScreenMarker(side, cellX, cellY);
        if (!onScreen && iconMode(world))
            drawOffScreenArrow(world, symbolSprite, p);
    }

    const bool ownUnit = side == SIDE_A;
    if (selected) {
        // A selected transport always links to its side A team. An unselected side A transport
        // links only while that team is selected.
        if (mountTarget && mountTarget->side == SIDE_A)
            drawTransportLink(world, *this, p);
        if (world.showTargetLines)
            drawFireStatus(p.x, p.y, world);
        if (onScreen) {
            if (!closeZoom) {
                if (iconMode(world))
                    drawCoverMarkers(world, *this, p);
                drawFacingMarker(world, *this, p);
            }
            drawLabel(p.x, p.y, world);
            if (!closeZoom && (iconMode(world) || inBuilding)) {
                // A selected unit shows its own icon rather than shownSymbol, whatever side A has
                // identified.
                drawSymbolAt(symbolSprite, spottedTimerA, p);
                if (iconMode(world))
                    drawHeadingMarkers(p.x, p.y, gc, world);
            }
        }
        // The route is drawn whether or not the unit is on screen.
        drawRoute(gc, p.x, p.y, static_cast<float>(cellCentreOffset) * world.zoom, world);
        if (onScreen)
            drawSelectionBox(world, p);
        drawSelectedRings(world, *this, p);
        // Adds the id to the world's list of selected units and updates the count.
        World::appendSelectedId(world.selectedUnitIds, world.selectedUnitCount, id);
    } else {
        if (ownUnit) {
            if (world.engagementRangeDisplay == ENGAGEMENT_RANGES_SHOWN)
                drawEngagementRings(world, *this, p);
            if (showsUnitWaypoints(world.waypointDisplay))
                drawRoute(gc, p.x, p.y, static_cast<float>(cellCentreOffset) * world.zoom, world);
            if (mountTarget && mountTarget->selected && mountTarget->side == SIDE_A)
                drawTransportLink(world, *this, p);
            if (world.showTargetLines)
                drawFireStatus(p.x, p.y, world);
        }
        // An unselected unit off screen stops here. An own unit's rings, route and lines have
        // already been drawn above.
        if (!onScreen)
            return;
        const bool markers = iconMode(world);
        if (markers || inBuilding) {
            if (isIdentified(*this)) {
                // Only an identified wreck has its symbol recoloured to the wreck grey.
                if (!operational && symbolSprite)
                    symbolSprite->setColor(ownerIsSideA ? kOwnWreck : kEnemyWreck);
                if (markers && !closeZoom) {
                    if (ownUnit) {
                        drawCoverMarkers(world, *this, p);
                        drawFacingMarker(world, *this, p);
                    } else if (side == SIDE_B) {
                        drawEnemyCover(world, *this, p);
                    }
                }
            } else if (markers && !closeZoom && side == SIDE_B) {
                drawEnemyCover(world, *this, p);
            }
            drawLabel(p.x, p.y, world);
            if (!closeZoom) {
                drawSymbolAt(shownSymbol(world, *this), spottedTimerA, p);
                if (markers && ownUnit && isIdentified(*this))
                    drawHeadingMarkers(p.x, p.y, gc, world);
            }
        } else {
            // With icons off and the unit outside a building, only the hit labels show.
            drawLabel(p.x, p.y, world);
        }
    }
    if (!onScreen)
        return;
    // A unit inside a building draws no sprites.
    if (!inBuilding)
        drawSprites(world, gc, *this, tint, spriteScale, markerScale, p);
    // Status icons show only for side A's own units, and only when the unit is selected or icons
    // are on, and never at close zoom.
    if (ownUnit && (selected || iconMode(world)) && !closeZoom)
        drawStatusIcons(world, *this, p);
    offerHoverLabel(world, *this, p);
}

// The target is taken first from targetUnit, then from targetAircraft, then from the area cell. An
// area coordinate of -2 means no target, and nothing is drawn. An area target is aimed at its
// cell's centre.
void Unit::drawFireStatus(float x, float y, World& world)
{
    Pointf target;
    const bool areaTarget = !targetUnit && !targetAircraft;
    if (targetUnit) {
        target = targetUnit->screenPosition(world);
    } else if (targetAircraft) {
        target = worldToScreen(world, targetAircraft->posX, targetAircraft->posY);
    } else {
        if (areaTargetX == -2 || areaTargetY == -2)
            return;
        target = {static_cast<float>((areaTargetX - world.viewCol) * kCellSize + cellCentreOffset) * world.zoom +
                      world.viewOffsetX,
                  static_cast<float>((areaTargetY - world.viewRow) * kCellSize + cellCentreOffset) * world.zoom +
                      world.viewOffsetY};
    }
    // A box reaching 72 world units each way, scaled by zoom, marks the area aim. It shows when
    // this unit is selected, or when it follows a formation that is selected.
    if (areaTarget && (selected || (followsFormation && formation && formation->selected))) {
        const float reach = 72.0f * world.zoom;
        world.drawRectOutline(target.x - reach, target.y - reach, target.x + reach, target.y + reach, kAreaFire);
    }
    // Any running muzzle-flash timer turns the line to the firing colour. Otherwise area fire and
    // unit targets get different colours.
    const bool firing = std::any_of(muzzleFlashTimer.begin(), muzzleFlashTimer.end(), [](float t) { return t != 0.0f; });
    world.drawLineAlpha(x, y, target.x, target.y, firing ? kFiringLine : areaTarget ? kAreaFire : kTargetLine, 1.0f);
    if (!areaTarget)
        return;

    // The round count sits 6 pixels above the line's midpoint. An areaRounds of 10000 shows the
    // text "FFE", any other nonzero value shows the number, and zero shows nothing.
    const int midX = static_cast<int>((target.x + x) / 2.0f);
    const int midY = static_cast<int>((target.y + y) / 2.0f) - 6;
    if (areaRounds == 10000)
        drawMapText(world, world.font, "FFE", midX, midY, kHudWhite);
    else if (areaRounds != 0)
        drawMapText(world, world.font, std::to_string(areaRounds), midX, midY, kHudWhite);

    // The ammunition labels need weapon slot 0 and an ammunition index that is valid and non-null
    // in its table.
    if (!weapons[0] || areaAmmoIndex < 0 || areaAmmoIndex >= static_cast<int>(ammoTypes[0].size()) ||
        !ammoTypes[0][static_cast<std::size_t>(areaAmmoIndex)])
        return;
    // The ammunition above the aiming point, the state and the spotter stacked below it.
    // Every unit firing at the point adds its lines to the one stack of the point.
    const platform::Point aim{static_cast<int>(target.x), static_cast<int>(target.y)};
    // The ammunition name ends one gap above the aim point, and the state starts one gap below it.
    const int line = world.font.getHeight();
    drawMapTextBelow(world, world.font, ammoTypes[0][static_cast<std::size_t>(areaAmmoIndex)]->name, aim,
                     aim.y - kMapLabelGap - line, kAreaFire);
    const AreaFireState state = areaFireState(*this);
    // While adjusting, only the state word is shown, without a spotter line.
    if (state == AreaFireState::Adjusting) {
        drawMapTextBelow(world, world.font, areaFireWord(state), aim, aim.y + kMapLabelGap, kAreaFire);
        return;
    }
    // During firing both the state and the spotter are red; otherwise they use the area-fire
    // colour.
    const Colorf colour = state == AreaFireState::Firing ? kRed : kAreaFire;
    drawMapTextBelow(world, world.font, areaFireWord(state), aim, aim.y + kMapLabelGap, colour);
    drawMapTextBelow(world, world.font, spotterText(areaSpotter), aim, aim.y + kMapLabelGap + line, colour);
}

// A stationary unit gets an arrow along its hull in its side's colour at normal length. A moving
// unit's arrow is turned 180 degrees when reversing and stretched by speed/100 + 1; for example,
// speed 50 gives 1.5. A turret adds a second arrow along turretHeading.
void Unit::drawHeadingMarkers(float x, float y, platform::GraphicContext&, World& world)
{
    platform::Sprite& arrow = world.movementSprite;
    if (speed == 0.0f) {
        arrow.setAngle(hullHeading);
        arrow.setColor(sideColour(world, true));
        arrow.setScale(1.0f, 1.0f);
    } else {
        const bool reverse = moveOrder == ORDER_REVERSE;
        float angle = reverse ? hullHeading + 180.0f : hullHeading;
        if (angle > 360.0f)
            angle -= 360.0f;
        arrow.setAngle(angle);
        arrow.setColor(reverse ? world.reverseColour : world.advanceColour);
        arrow.setAlpha(1.0f);
        arrow.setScale(1.0f, speed / 100.0f + 1.0f);
    }
    arrow.draw(x, y);
    if (!hasTurret)
        return;
    arrow.setAngle(turretHeading);
    arrow.setColor(world.rotateColour);
    arrow.setAlpha(1.0f);
    arrow.setScale(1.0f, 1.0f);
    arrow.draw(x, y);
}

// A line first runs to the destination cell, when it differs from the unit's cell and the unit is
// not immobilised. The waypoints are then chained from the previous point, stopping at the first
// slot of type ORDER_NONE.
void Unit::drawRoute(platform::GraphicContext&, float x, float y, float cellOffsetPx, World& world)
{
    // This matches worldToScreen applied to the cell's corner, plus cellOffsetPx, which the
    // callers have already scaled by zoom.
    const auto cellOnScreen = [&](int column, int row) {
        return Pointf{static_cast<float>(column * kCellSize) * world.zoom + cellOffsetPx -
                          static_cast<float>(world.viewCol * kCellSize) * world.zoom + world.viewOffsetX,
                      static_cast<float>(row * kCellSize) * world.zoom + cellOffsetPx -
                          static_cast<float>(world.viewRow * kCellSize) * world.zoom + world.viewOffsetY};
    };
    Pointf previous{x, y};
    bool fromOwnCell = true;
    if ((destX != cellX || destY != cellY) && !immobilised) {
        Colorf colour = world.advanceColour;
        // The colour is chosen in priority order: contact first, then reverse (by order or while
        // reversing), then scout, fast or unload. Every other order keeps the advance colour.
        if (moveOrder == ORDER_CONTACT)
            colour = world.contactColour;
        else if (moveOrder == ORDER_REVERSE || reversing)
            colour = world.reverseColour;
        else if (moveOrder == ORDER_SCOUT || moveOrder == ORDER_FAST || moveOrder == ORDER_UNLOAD)
            colour = moveLineColour(world, moveOrder);
        const Pointf destination = cellOnScreen(destX, destY);
        world.drawLineAlpha(x, y, destination.x, destination.y, colour, 1.0f);
        world.waypointSprite.setColor(world.destinationColour);
        world.waypointSprite.setAlpha(1.0f);
        world.waypointSprite.draw(destination.x, destination.y);
        previous = destination;
        fromOwnCell = false;
    }
    for (std::size_t i = 0; i < waypoints.size() && waypoints[i].type != ORDER_NONE; ++i) {
        const WaypointSlot& waypoint = waypoints[i];
        const Pointf point = cellOnScreen(waypoint.x, waypoint.y);
        // A first waypoint on the unit's own cell needs no segment from the unit.
        const bool noSegment = i == 0 && fromOwnCell && waypoint.x == cellX && waypoint.y == cellY;
        // A waypoint type with no colour draws no marker, but it still becomes the start of the
        // next segment.
        if (const std::optional<Colorf> colour = waypointColour(world, waypoint.type)) {
            const Pointf from = noSegment ? point : previous;
            world.drawWaypointMarker(from.x, from.y, point.x, point.y, point.x, point.y, waypointDelays[i],
                                     waypointEnabled[i] != 0, *colour, 1.0f);
        }
        previous = point;
    }
}

// Nothing shows once the label timer reaches zero. For example, with 2 labels and a 10-pixel font,
// first = y - 30 - 5, so the lines start at y-35 and y-25, and the last one ends 15 pixels above
// the centre.
void Unit::drawLabel(float x, float y, World& world)
{
    if (hitLabelTimer == 0.0f)
        return;
    const int lines = static_cast<int>(
        std::count_if(hitLabels.begin(), hitLabels.end(), [](const std::string& text) { return !text.empty(); }));
    // One stack over the unit, its last line ending a line and a half above the unit's centre.
    const platform::Point centre{static_cast<int>(x), static_cast<int>(y)};
    const int line = world.font.getHeight();
    const int first = centre.y - (lines + 1) * line - line / 2;
    for (int i = 0; i < lines; ++i)
        drawMapTextBelow(world, world.font, hitLabels[static_cast<std::size_t>(i)], centre, first + i * line, kHudWhite);
}
