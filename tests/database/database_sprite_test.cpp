// Sprites that database records name: a muzzle flash placed and turned at its muzzle point, and the id checked without a window.
#include "database/database_sprite.h"

#include "database/database_fixtures.h"
#include "database/weapon_type.h"
#include "platform/exception.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

bool lit(const World& world, int x, int y) { return world.gc.readPixel(x, y).r > 128; }

}  // namespace

// A weapon's muzzle flash is a sprite of the window, aligned on and turned about the
// muzzle point: its centre moved by the record's offsets.
TEST(DatabaseSprite, AMuzzleFlashSitsAndTurnsAtTheMuzzlePoint)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.weaponsResources = document(section("1", weaponFields()
                                                       .set("muzzleFlashSprite", "muzzle_small")
                                                       .set("muzzleFlashX", "3")
                                                       .set("muzzleFlashY", "-12")
                                                       .xml()),
                                      "weapons.xml");
    std::unique_ptr<platform::Sprite> flash;
    const WeaponType weapon(world, "1", &flash);
    ASSERT_NE(flash, nullptr);
    ASSERT_FALSE(flash->isNull());

    // The 8 x 8 picture's centre (4, 4) moved by (3, -12) is placed at (50, 50).
    world.gc.clear(platform::Colorf::black());
    flash->draw(50.0f, 50.0f);
    EXPECT_TRUE(lit(world, 43, 58));
    EXPECT_TRUE(lit(world, 50, 65));
    EXPECT_FALSE(lit(world, 42, 58));
    EXPECT_FALSE(lit(world, 51, 66));

    // Half a turn about that same point.
    world.gc.clear(platform::Colorf::black());
    flash->setAngle(180.0f);
    flash->draw(50.0f, 50.0f);
    EXPECT_TRUE(lit(world, 50, 35));
    EXPECT_TRUE(lit(world, 56, 41));
    EXPECT_FALSE(lit(world, 43, 58));
}

TEST(DatabaseSprite, AWorldWithoutAWindowChecksTheIdAlone)
{
    World world;
    const platform::ResourceDocument flags = document(R"(<sprite name="flag_blue" file="none.png"/>)", "custom");
    const std::unique_ptr<platform::Sprite> flag = createDatabaseSprite(world, flags, "flag_blue");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->isNull());
    EXPECT_THROW(createDatabaseSprite(world, flags, "flag_red"), platform::Exception);
}
