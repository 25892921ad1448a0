// The battle sprite set: every named sprite and image of the battle screen made from the resource document, and the effects' prototypes.
#include "screen/battle_sprites.h"

#include "shell/world.h"

#include <array>

namespace {

using platform::Colorf;

// How an entry leaves its sprite: a colour (white leaves the image as it is) and,
// for the badges drawn beside a unit, the centre moved by an offset in pixels.
struct Look {
    Colorf colour = Colorf::white();
    // The offsets are read only when centred is true, because makeSprite passes them to
    // setAlignment together with the centre origin; an uncentred entry keeps the sprite's default
    // alignment.
    bool centred = false;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

using SpriteSlot = platform::Sprite& (*)(World&);

// One row of kSprites: the id looked up in World::resources, the World member or array element the
// new sprite is assigned to, and its colour and alignment. Rows may share an id, and each row
// makes its own sprite.
struct SpriteEntry {
    const char* id;
    // A plain function pointer, so the captureless lambdas that SLOT writes convert to it. It is
    // called with the World being loaded and returns the reference the sprite is assigned through.
    SpriteSlot slot;
    Look look;
};

// One row of kImages: the image id, a pointer to the World member it fills, and whether it gets
// the centre origin.
struct ImageEntry {
    const char* id;
    platform::Image World::*member;
    bool centred;
};

constexpr Colorf kWhite = Colorf::white();
constexpr Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colorf kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Colorf kAmber{1.0f, 0.75f, 0.0f, 1.0f};
constexpr Colorf kOrange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Colorf kFlashYellow{1.0f, 0.97f, 0.0f, 1.0f};
// The unit-class symbols: side A's bright, side B's grey.
constexpr Colorf kClassA{1.0f, 0.97f, 0.0f, 1.0f};
constexpr Colorf kClassB{0.4f, 0.4f, 0.4f, 1.0f};

// The Look of a badge drawn beside a unit: a colour plus the centre origin moved by (offsetX,
// offsetY) pixels. For example, centred(kYellow, 0, -10) tints the sprite yellow, centres it, and
// shifts it 10 pixels along negative y.
constexpr Look centred(Colorf colour, float offsetX, float offsetY) { return {colour, true, offsetX, offsetY}; }

// The member or array slot an entry fills.
#define SLOT(member) [](World& world) -> platform::Sprite& { return world.member; }

// Creation order is part of the set: an id missing from the document stops the start-up
// at its entry.
const std::array<SpriteEntry, 90> kSprites = {{
    {"todsun", SLOT(sunSprite), {kYellow}},
    {"dugin_inf", SLOT(dugInInfantrySprite), {}},
    {"dugin_veh", SLOT(dugInVehicleSprite), {}},
    {"unknown1", SLOT(unidentifiedSprite), centred(kYellow, 0.0f, -10.0f)},
    {"passenger", SLOT(passengerSprite), centred(kWhite, 10.0f, -10.0f)},
    {"immobilized", SLOT(immobilizedSprite), centred({1.0f, 0.5f, 0.5f, 1.0f}, -10.0f, -10.0f)},
    {"bogging", SLOT(boggingSprite), centred(kOrange, -10.0f, -10.0f)},
    {"suppression", SLOT(suppressionSprite), centred(kWhite, 0.0f, -10.0f)},
    {"damaged", SLOT(damagedSprite), centred(kWhite, 0.0f, 10.0f)},
    {"rateoffire", SLOT(rateOfFireSprite), centred(kAmber, -10.0f, 10.0f)},
    {"defending", SLOT(defendingSprite), {kBlue}},
    {"defilade1", SLOT(defiladeSprite), {kGreen}},
    {"missileSymbol", SLOT(missileSymbolSprite), {}},
    {"defilade2_rec", SLOT(defiladeMarkers[0]), {kGreen}},
    {"defilade2_cir", SLOT(defiladeMarkers[1]), {kGreen}},
    {"defilade2_hos", SLOT(defiladeMarkers[2]), {kGreen}},
    {"defilade2_unk", SLOT(defiladeMarkers[3]), {kGreen}},
    {"defilade2_rec", SLOT(defiladeMarkers[4]), {kYellow}},
    {"defilade2_cir", SLOT(defiladeMarkers[5]), {kYellow}},
    {"defilade2_rec", SLOT(defiladeMarkersRed[0]), {kRed}},
    {"defilade2_cir", SLOT(defiladeMarkersRed[1]), {kRed}},
    {"defilade2_hos", SLOT(defiladeMarkersRed[2]), {kRed}},
    {"defilade2_unk", SLOT(defiladeMarkersRed[3]), {kRed}},
    {"range2", SLOT(rangeMarkers[0]), centred(kYellow, 10.0f, 10.0f)},
    {"range1", SLOT(rangeMarkers[1]), centred(kAmber, 10.0f, 10.0f)},
    {"range2", SLOT(rangeMarkers[2]), centred(kAmber, 10.0f, 10.0f)},
    {"range1", SLOT(rangeMarkers[3]), centred(kOrange, 10.0f, 10.0f)},
    {"utroops", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_INFANTRY]), {kClassA}},
    {"uvehicle", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_VEHICLE]), {kClassA}},
    {"uvehicletracked", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_TRACKED]), {kClassA}},
    {"uvehiclewheeled", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_WHEELED]), {kClassA}},
    {"uvehiclehalftracked", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_HALFTRACKED]), {kClassA}},
    {"uarty", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_GUN]), {kClassA}},
    {"umortar", SLOT(unitClassSpritesA[UNIT_CLASS_SPRITE_MORTAR]), {kClassA}},
    {"utroops", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_INFANTRY]), {kClassB}},
    {"uvehicle", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_VEHICLE]), {kClassB}},
    {"uvehicletracked", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_TRACKED]), {kClassB}},
    {"uvehiclewheeled", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_WHEELED]), {kClassB}},
    {"uvehiclehalftracked", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_HALFTRACKED]), {kClassB}},
    {"uarty", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_GUN]), {kClassB}},
    {"umortar", SLOT(unitClassSpritesB[UNIT_CLASS_SPRITE_MORTAR]), {kClassB}},
    {"triangle", SLOT(triangleSprite), {}},
    {"line1", SLOT(circleLineSprite), {}},
    {"circle2", SLOT(circleSprite), {}},
    {"loscircle", SLOT(losCircleSprite), {}},
    {"direction1", SLOT(directionSprite), {}},
    {"muzzleflash1", SLOT(muzzleFlashSprite), {kFlashYellow}},
    {"muzzleflash1", SLOT(warningFlashSprite), {kRed}},
    {"movement", SLOT(movementSprite), {}},
    {"waypoint", SLOT(waypointSprite), {}},
    {"waypointline", SLOT(lineSpriteAlpha), {}},
    {"waypointline3", SLOT(lineSprite), {}},
    {"rect1", SLOT(rectSprite), {}},
    {"oval1", SLOT(ovalSprite), {}},
    {"waypointselected", SLOT(waypointSelectedSprite), {}},
    {"minimapmarker", SLOT(minimapMarkerSprite), {}},
    {"sprite_rep_inf", SLOT(replaySprites[0]), {}},
    {"sprite_rep_veh", SLOT(replaySprites[1]), {}},
    {"sprite_rep_gun", SLOT(replaySprites[2]), {}},
    {"sprite_rep_air", SLOT(replaySprites[3]), {}},
    // The obstacle sprites follow the view's zoom (the view code scales them).
    {"minefield1", SLOT(minefieldSprite), {}},
    {"minefield1", SLOT(scatterableMinefieldSprite), {}},
    {"antitank1", SLOT(antitankSprite), {}},
    {"wire1", SLOT(wireSprite), {}},
    {"minegrid", SLOT(minefieldGridSprite), {}},
    {"minegrid", SLOT(scatterableMinefieldGridSprite), {}},
    {"atgrid1", SLOT(antitankGridSprite), {}},
    {"wiregrid1", SLOT(wireGridSprite), {}},
    {"target", SLOT(targetSprite), {}},
    {"crater1", SLOT(craterSprite), {}},
    {"chemical", SLOT(chemicalSprite), {{1.0f, 1.0f, 1.0f, 0.5f}}},
    {"dust2", SLOT(effectSprites[0]), {}},
    {"dirt1", SLOT(effectSprites[1]), {}},
    {"watersplash1", SLOT(effectSprites[2]), {}},
    {"planeSmoke", SLOT(effectSprites[3]), {}},
    {"damagesmoke2", SLOT(effectSprites[4]), {}},
    {"dust2d", SLOT(effectSprites[5]), {}},
    {"explosion4", SLOT(effectSprites[6]), {}},
    {"missileSmoke", SLOT(effectSprites[7]), {}},
    {"flash_large", SLOT(effectSprites[8]), {}},
    {"flash_small", SLOT(effectSprites[9]), {}},
    {"explosion4d", SLOT(effectSprites[10]), {}},
    {"dust1", SLOT(effectSprites[11]), {}},
    {"flare1", SLOT(effectSprites[FLARE_SPRITE_INDEX]), {}},
    {"flash_medium", SLOT(effectSprites[13]), {}},
    {"rifleTracer", SLOT(tracerSprites[0]), {}},
    {"missileTracer", SLOT(tracerSprites[1]), {}},
    {"satchelCharge", SLOT(tracerSprites[2]), {}},
    {"rocketsTracer", SLOT(tracerSprites[3]), {}},
    {"grenadeTracer", SLOT(tracerSprites[4]), {}},
}};

#undef SLOT

// The images are made after every sprite and effect prototype, in this table order.
const std::array<ImageEntry, 3> kImages = {{
    {"sidepanel", &World::sidePanelImage, false},
    {"logo", &World::logoImage, true},
    {"framesupport", &World::supportFrameImage, false},
}};

// Builds the sprite from the entry's id with world.gc and world.resources and applies the tint.
// For centred looks it also sets the centre origin with the entry's offset. The sprite is returned
// by value, and loadBattleSprites assigns it into the slot.
platform::Sprite makeSprite(World& world, const SpriteEntry& entry)
{
    platform::Sprite sprite(world.gc, entry.id, world.resources);
    sprite.setColor(entry.look.colour);
    if (entry.look.centred)
        sprite.setAlignment(platform::Origin::Center, entry.look.offsetX, entry.look.offsetY);
    return sprite;
}

}  // namespace

// Built on the first call from kSprites in table order, with duplicates kept, so it holds exactly
// 90 ids and element i is the resource of the i-th sprite loadBattleSprites makes. A
// function-local static is initialised only once.
const std::vector<std::string>& battleSpriteIds()
{
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (const SpriteEntry& entry : kSprites)
            list.emplace_back(entry.id);
        return list;
    }();
    return ids;
}

// Follows the same pattern for kImages: sidepanel, logo and framesupport, in load order.
const std::vector<std::string>& battleImageIds()
{
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (const ImageEntry& entry : kImages)
            list.emplace_back(entry.id);
        return list;
    }();
    return ids;
}

// Creates prototype number prototype from the ids table on its first use and returns the stored
// slot after that. The ids table must follow the EffectPrototype order, from 0 (smoke plume) to 3
// (fire cell). effectPrototypes.at throws std::out_of_range for an index outside the array, and
// ids holds four entries, so prototype must be 0..3.
const platform::Sprite& World::effectPrototype(int prototype)
{
    static constexpr std::array<const char*, 4> ids{SMOKE_PLUME_SPRITE_ID, SMOKE_CELL_SPRITE_ID, SMOKE_GRID_SPRITE_ID,
                                                    FIRE_CELL_SPRITE_ID};
    // A reference into effectPrototypes. Callers such as CellEffect::restoreSprites assign from
    // it, and later calls return the same slot.
    platform::Sprite& sprite = effectPrototypes.at(static_cast<std::size_t>(prototype));
    // A World without a window draws nothing and makes none.
    if (sprite.isNull() && !gc.isNull())
        sprite = platform::Sprite(gc, ids[static_cast<std::size_t>(prototype)], resources);
    return sprite;
}

// Built once, before the first front-end frame; the slots without an entry (defilade
// markers 6..9, effect sprites 14..19) stay empty and draw nothing.
void World::loadBattleSprites()
{
    // Resetting these three arrays first leaves every element that no kSprites row names as an
    // empty sprite.
    defiladeMarkers.fill(platform::Sprite{});
    effectSprites.fill(platform::Sprite{});
    tracerSprites.fill(platform::Sprite{});
    // Table order is creation order. Each SLOT target appears in exactly one row, so no row
    // overwrites another's sprite.
    for (const SpriteEntry& entry : kSprites)
        entry.slot(*this) = makeSprite(*this, entry);
    // Calling effectPrototype for all four prototypes makes their resource lookups happen here at
    // load time rather than on first use. The returned references are not needed.
    for (const int prototype : {EFFECT_PROTOTYPE_SMOKE_PLUME, EFFECT_PROTOTYPE_SMOKE_CELL, EFFECT_PROTOTYPE_SMOKE_GRID,
                                EFFECT_PROTOTYPE_FIRE_CELL})
        effectPrototype(prototype);
    for (const ImageEntry& entry : kImages) {
        // Each image is built from its id, given the centre origin if its row asks for it, and
        // then assigned through the member pointer.
        platform::Image image(gc, entry.id, resources);
        if (entry.centred)
            image.setAlignment(platform::Origin::Center);
        this->*entry.member = image;
    }
}
