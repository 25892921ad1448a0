// The weapon slots of a unit or aircraft type: weapon and ammunition ids, their reading and checks.
#pragma once

#include <array>
#include <string>
#include <vector>

class World;
class DatabaseReader;

inline constexpr int kWeaponSlots = 6;
inline constexpr int kAmmoKindsPerWeapon = 5;

// Up to six weapons, each with up to five ammunition kinds, by database id (0 empty).
// Slots fill from the first on; each slot's kinds follow the weapon.
class WeaponLoadout {
public:
    using WeaponInts = std::array<int, kWeaponSlots>;
    using AmmoInts = std::array<std::array<int, kAmmoKindsPerWeapon>, kWeaponSlots>;

    // Fills the next slot with the weapon; dropped when every slot is in use.
    void startWeaponSlot(int weaponId);
    // Adds an ammunition kind to the weapon slot filled last; dropped before any weapon
    // and beyond the slot's last kind.
    void addAmmunition(int ammunitionId, int roundsPerWeapon);
    // The description line of a weapon slot that holds a weapon.
    std::string weaponText(int slot, const World& world) const;
    // The description lines of the slots, up to the first slot without a weapon.
    std::vector<std::string> weaponTexts(const World& world) const;

    WeaponInts weaponIds{};        // weapon type id per slot; 0 empty
    AmmoInts ammoIds{};            // ammunition id per slot and kind; 0 empty
    AmmoInts ammoNumPerWeapon{};
    int weaponCount = 0;           // slots 0..weaponCount-1 are in use
    int ammoKindCount = 0;         // kinds added to the last slot so far

protected:
    // The weapon's ammunition kinds below its key ("/weaponN"), up to the first kind
    // without a type.
    void readAmmunition(const DatabaseReader& field, const std::string& weapon);
    // Ends the start-up on a weapon or ammunition id that names no record.
    void requireWeaponRecords(const DatabaseReader& field, const World& world) const;
};
