// Weapon types of weapons.xml: bursts, delays, traverse limits, night sight and muzzle flash.
#include "database/weapon_type.h"

#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "platform/text.h"
#include "shell/world.h"

namespace {

// The file name that both the reader and storeRecord are given, so every record of this table is
// read from and reported against weapons.xml.
constexpr const char* kLabel = "weapons.xml";

// Upper bounds of the burst fields; the reader is given each as the top of a {0, bound} range.
constexpr int kMostRoundsPerBurst = 1000;
constexpr int kMostTracersPerBurst = 100;
constexpr double kWidestTraverse = 180.0;  // degrees either way; 0 turns freely

}  // namespace

// Worked example: a 500 m sight gives 500 × 0.0062 = 3.1, squared 9.61, truncated to 9; no sight
// (0) gives 0.
int nightVisionValueOf(float nightVision)
{
    const float scaled = nightVision * 0.0062f;
    return static_cast<int>(scaled * scaled);
}

WeaponType::WeaponType(World& world, const std::string& idText, std::unique_ptr<platform::Sprite>* muzzleFlashSlot)
{
    // A reader bound to this id's record in weaponsResources; each field below is read through it
    // with its allowed range.
    const DatabaseReader field(world, world.weaponsResources, kLabel, idText);
    name = field.text("/name");
    tracers = field.integer("/tracers", {0, kMostTracersPerBurst});
    ammoPerBurst = field.integer("/ammoPerBurst", {0, kMostRoundsPerBurst});
    aimDelay = field.real("/aimDelay", {0, kLongestDelay});
    fireDelay = field.real("/fireDelay", {0, kLongestDelay});
    tracerDelay = field.real("/tracerDelay", {0, kLongestDelay});
    emplaceDelay = field.real("/emplaceDelay", {0, kLongestDelay});
    maxHullAngle = field.real("/maxHullAngle", {0, kWidestTraverse});
    maxTurretAngle = field.real("/maxTurretAngle", {0, kWidestTraverse});
    nightVision = field.real("/nightVision", {0, kFarthestMetres});
    indirectFireOnly = field.boolean("/indirectFireOnly");

    // An empty sprite id means no muzzle flash, and then its offsets are not needed.
    const std::string flashId = field.textMayBeEmpty("/muzzleFlashSprite");
    // Stays null when the sprite id is empty, so a slot that is passed in is then emptied, not
    // left with an earlier sprite.
    std::unique_ptr<platform::Sprite> flash;
    if (!flashId.empty()) {
        flash = createDatabaseSprite(world, world.resources, flashId);
        // The offsets are read only when there is a sprite, each bounded the same distance either
        // side of zero.
        const int muzzleX = field.integer("/muzzleFlashX", {-kWidestSpriteOffset, kWidestSpriteOffset});
        const int muzzleY = field.integer("/muzzleFlashY", {-kWidestSpriteOffset, kWidestSpriteOffset});
        alignOnCentreOffset(*flash, muzzleX, muzzleY);
    }
    comment = field.textMayBeEmpty("/comment");

    // Without a slot, the sprite made above is destroyed when the constructor returns, so the
    // database's own records keep none.
    if (muzzleFlashSlot)
        *muzzleFlashSlot = std::move(flash);
    // Derived last, from the range read above.
    nightVisionValue = nightVisionValueOf(nightVision);
}

// A range of 0 leaves "- <name> " with its trailing space; otherwise the range is truncated, so
// 800.7 m shows as "[NV: 800m]".
std::string weaponDescription(const WeaponType& weapon)
{
    const std::string nightSight =
        weapon.nightVision == 0.0f ? std::string() : platform::format("[NV: %1m]", static_cast<int>(weapon.nightVision));
    return platform::format("- %1 %2", weapon.name, nightSight);
}

void loadWeaponType(World& world, const std::string& idText, int id)
{
    // Handed to loadDatabaseRecords as its per-record callback.
    storeRecord(world, world.weaponTypes, idText, id, kLabel);
}

void loadWeaponTypes(World& world)
{
    // Every slot is emptied first, so an id that is no longer in the file keeps no record from an
    // earlier load.
    for (auto& slot : world.weaponTypes)
        slot.reset();
    loadDatabaseRecords(world, world.weaponsResources, loadWeaponType);
}
