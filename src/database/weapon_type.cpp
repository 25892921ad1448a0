#include "database/weapon_type.h"

#include "database/database_reader.h"
#include "platform/text.h"
#include "shell/world.h"

namespace {

constexpr const char* kLabel = "weapons.xml";

}  // namespace

int nightVisionValueOf(float nightVision)
{
    const float scaled = nightVision * 0.0062f;
    return static_cast<int>(scaled * scaled);
}

WeaponType::WeaponType(World& world, const std::string& idText, std::unique_ptr<platform::Sprite>* muzzleFlashSlot)
{
    const DatabaseReader field(world, world.weaponsResources, kLabel, idText);
    name = field.text("/name");
    tracers = field.integer("/tracers");
    ammoPerBurst = field.integer("/ammoPerBurst");
    aimDelay = field.real("/aimDelay");
    fireDelay = field.real("/fireDelay");
    tracerDelay = field.real("/tracerDelay");
    emplaceDelay = field.real("/emplaceDelay");
    maxHullAngle = field.real("/maxHullAngle");
    maxTurretAngle = field.real("/maxTurretAngle");
    nightVision = field.real("/nightVision");
    indirectFireOnly = field.boolean("/indirectFireOnly");

    // An empty sprite id means no muzzle flash, and then its offsets are not needed.
    const std::string flashId = field.textMayBeEmpty("/muzzleFlashSprite");
    std::unique_ptr<platform::Sprite> flash;
    if (!flashId.empty()) {
        flash = createDatabaseSprite(world, world.resources, flashId);
        const int muzzleX = field.integer("/muzzleFlashX");
        const int muzzleY = field.integer("/muzzleFlashY");
        alignOnCentreOffset(*flash, muzzleX, muzzleY);
    }
    comment = field.textMayBeEmpty("/comment");

    if (muzzleFlashSlot)
        *muzzleFlashSlot = std::move(flash);
    nightVisionValue = nightVisionValueOf(nightVision);
}

std::string weaponDescription(const WeaponType& weapon)
{
    const std::string nightSight =
        weapon.nightVision == 0.0f ? std::string() : platform::format("[NV: %1m]", static_cast<int>(weapon.nightVision));
    return platform::format("- %1 %2", weapon.name, nightSight);
}

void loadWeaponType(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.weaponTypes, idText, id, kLabel);
}

void loadWeaponTypes(World& world)
{
    for (auto& slot : world.weaponTypes)
        slot.reset();
    loadDatabaseRecords(world, world.weaponsResources, loadWeaponType);
}
