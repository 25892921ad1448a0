// Weapon types read from weapons.xml: fields, each owner's muzzle flash and its errors, the night-sight value and the description.
#include "database/weapon_type.h"

#include "database/database_fixtures.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

// Document name of weapons.xml, matched by the expected error texts.
const char* const kLabel = "weapons.xml";

Fields flashingWeapon()
{
    // The sprite named here must be declared in resources.xml; worldWithWeapon declares it.
    return weaponFields().set("muzzleFlashSprite", "flash_rifle").set("muzzleFlashX", "3").set("muzzleFlashY", "-12");
}

std::unique_ptr<World> worldWithWeapon(const Fields& fields)
{
    auto world = makeWorld();
    // The only sprite declared, the one flashingWeapon names.
    world->resources = document(R"(<sprite name="flash_rifle" file="fx/flash.png"/>)", "resources.xml");
    world->weaponsResources = document(section("1", fields.xml()), kLabel);
    return world;
}

}  // namespace

TEST(WeaponType, ReadsEveryField)
{
    auto world = worldWithWeapon(weaponFields().set("nightVision", "1000").set("indirectFireOnly", "TRUE"));
    loadWeaponTypes(*world);
    const WeaponType& weapon = *world->weaponTypes[1];
    EXPECT_EQ(weapon.name, "Rifle");
    EXPECT_EQ(weapon.tracers, 1);
    EXPECT_EQ(weapon.ammoPerBurst, 3);
    EXPECT_FLOAT_EQ(weapon.aimDelay, 1.5f);
    EXPECT_FLOAT_EQ(weapon.fireDelay, 2.0f);
    EXPECT_FLOAT_EQ(weapon.tracerDelay, 0.1f);
    EXPECT_FLOAT_EQ(weapon.maxHullAngle, 180.0f);
    EXPECT_FLOAT_EQ(weapon.nightVision, 1000.0f);
    EXPECT_TRUE(weapon.indirectFireOnly);
    // Derived from nightVision 1000; the rule is shown in NightVisionValueIsTruncated.
    EXPECT_EQ(weapon.nightVisionValue, 38);
}

TEST(WeaponType, WithoutMuzzleFlashNeedsNoOffsets)
{
    auto world = worldWithWeapon(weaponFields().set("ammoPerBurst", "0"));
    auto flash = std::make_unique<platform::Sprite>();
    // With ammoPerBurst 0 the constructor resets the owner's pointer to null, even though it held
    // a sprite, and asks for no offsets.
    const WeaponType weapon(*world, "1", &flash);
    EXPECT_EQ(flash, nullptr);
    EXPECT_EQ(weapon.ammoPerBurst, 0);
}

TEST(WeaponType, EachOwnerGetsItsOwnMuzzleFlash)
{
    auto world = worldWithWeapon(flashingWeapon());
    std::unique_ptr<platform::Sprite> first;
    std::unique_ptr<platform::Sprite> second;
    // Two owners of the same record get two distinct sprite objects.
    const WeaponType a(*world, "1", &first);
    const WeaponType b(*world, "1", &second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
}

TEST(WeaponType, MuzzleFlashErrors)
{
    EXPECT_EQ(fatalText([] { loadWeaponTypes(*worldWithWeapon(flashingWeapon().erase("muzzleFlashY"))); }),
              missingData("1/muzzleFlashY", kLabel));
    // The sprite key is required even of a weapon with default fields.
    EXPECT_EQ(fatalText([] { loadWeaponTypes(*worldWithWeapon(weaponFields().erase("muzzleFlashSprite"))); }),
              missingData("1/muzzleFlashSprite", kLabel));
    EXPECT_EQ(fatalText([] { loadWeaponTypes(*worldWithWeapon(weaponFields().set("indirectFireOnly", "NO"))); }),
              invalidData("1/indirectFireOnly", kLabel));
    // An undeclared sprite name raises platform::Exception rather than a data error naming a key.
    EXPECT_THROW(loadWeaponTypes(*worldWithWeapon(flashingWeapon().set("muzzleFlashSprite", "flash_none"))),
                 platform::Exception);
}

TEST(WeaponType, NightVisionValueIsTruncated)
{
    EXPECT_EQ(nightVisionValueOf(0.0f), 0);
    EXPECT_EQ(nightVisionValueOf(1000.0f), 38);  // 6.2² = 38.44
    // The same truncation applies for 3000.
    EXPECT_EQ(nightVisionValueOf(3000.0f), 345);
}

TEST(WeaponType, DescriptionShowsTheNightSight)
{
    auto world = worldWithWeapon(weaponFields());
    WeaponType weapon(*world, "1");
    EXPECT_EQ(weaponDescription(weapon), "- Rifle ");
    // The description truncates the sight, so 2500.7 shows as 2500.
    weapon.nightVision = 2500.7f;
    EXPECT_EQ(weaponDescription(weapon), "- Rifle [NV: 2500m]");
}
