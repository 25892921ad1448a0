// The weapon slots of a unit or aircraft type: weapon and ammunition ids, their reading and checks.
#include "database/weapon_loadout.h"

#include "database/ammunition_type.h"
#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "database/weapon_type.h"
#include "shell/world.h"

// Once the slots are full the call does nothing. Resetting ammoKindCount makes the next
// addAmmunition start this slot at kind 0. Per-slot data must be written before this call, because
// it moves weaponCount on.
void WeaponLoadout::startWeaponSlot(int weaponId)
{
    if (weaponCount >= kWeaponSlots)
        return;
    weaponIds[static_cast<std::size_t>(weaponCount)] = weaponId;
    ++weaponCount;
    ammoKindCount = 0;
}

// Writes into the last opened slot; it is ignored before any slot exists and after
// kAmmoKindsPerWeapon kinds.
void WeaponLoadout::addAmmunition(int ammunitionId, int roundsPerWeapon)
{
    if (weaponCount == 0 || ammoKindCount >= kAmmoKindsPerWeapon)
        return;
    const auto slot = static_cast<std::size_t>(weaponCount - 1);
    const auto kind = static_cast<std::size_t>(ammoKindCount);
    ammoIds[slot][kind] = ammunitionId;
    ammoNumPerWeapon[slot][kind] = roundsPerWeapon;
    ++ammoKindCount;
}

std::vector<std::string> WeaponLoadout::weaponTexts(const World& world) const
{
    std::vector<std::string> texts;
    // Stops at the first empty id, since slots fill from index 0 with no gaps.
    for (int slot = 0; slot < kWeaponSlots && weaponIds[static_cast<std::size_t>(slot)] != 0; ++slot)
        texts.push_back(weaponText(slot, world));
    return texts;
}

std::string WeaponLoadout::weaponText(int slot, const World& world) const
{
    if (slot < 0 || slot >= kWeaponSlots)
        return {};
    // An id with no record gives an empty text.
    const WeaponType* weapon = recordAt(world.weaponTypes, weaponIds[static_cast<std::size_t>(slot)]);
    return weapon ? weaponDescription(*weapon) : std::string();
}

void WeaponLoadout::readAmmunition(const DatabaseReader& field, const std::string& weapon)
{
    // Reads keys such as "/weapon2Ammo1Type" and "/weapon2Ammo1NumPerWeapon" and stops at the
    // first missing type.
    for (int a = 1; a <= kAmmoKindsPerWeapon; ++a) {
        const std::string ammo = weapon + "Ammo" + std::to_string(a);
        const std::optional<std::string> ammoId = field.optionalText(ammo + "Type");
        if (!ammoId)
            break;
        const int rounds = field.integer(ammo + "NumPerWeapon", {0, kMostRoundsPerWeapon});
        addAmmunition(field.idOf(ammo + "Type", *ammoId), rounds);
    }
}

void WeaponLoadout::requireWeaponRecords(const DatabaseReader& field, const World& world) const
{
    // Rebuilds the keys from the slot index (slot k is "/weapon" k+1), so a fault names the same
    // key that was read.
    for (int k = 0; k < weaponCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const std::string weapon = "/weapon" + std::to_string(k + 1);
        if (weaponIds[slot] != 0)
            field.requireRecord(world.weaponTypes, weaponIds[slot], weapon + "Type");
        for (std::size_t j = 0; j < kAmmoKindsPerWeapon; ++j) {
            if (ammoIds[slot][j] != 0)
                field.requireRecord(world.ammunition, ammoIds[slot][j], weapon + "Ammo" + std::to_string(j + 1) + "Type");
        }
    }
}
