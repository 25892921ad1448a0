// Tests of rounds in flight: range, lead, tracers, guidance, the hit roll, misses, the target's answer, debris and the battle-file record.
#include "simulation/combat_battle.h"

#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "firesupport/aircraft.h"
#include "platform/binary_io.h"
#include "platform/random.h"
#include "screen/particle.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/saved_battle_io.h"
#include "shell/world_geometry.h"
#include "simulation/projectile.h"
#include "terrain/terrain_type_table.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Headings are kept in degrees with 0 to the north, and the standard trig functions take radians,
// so multiplying by this converts: 90 * kDegrees is pi / 2.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A firer of side A on cell (10, 15) and an enemy team due north of it.
class ProjectileFlight : public CombatBattle {
protected:
    ProjectileFlight()
        : firer(addCombatUnit(kTank, SIDE_A, 10, 15)), target(addCombatUnit(kRifleSquad, SIDE_B, 10, 12))
    {
        // A copy of ammunition entry 2, so each test can change its tracer, guidance or speed
        // without touching the entry that other units of the battle still fire.
        rifle = std::make_unique<AmmunitionType>(*world.ammunition[2]);
        rifle->tracerAvgSpeed = 100.0f;  // 160 world units per second
    }

    // Fires from the firer at the target unit with no aircraft as target. The muzzle offset is 0,
    // so the distance flown starts at 0 from the firer's own position.
    std::unique_ptr<Projectile> fire(const AmmunitionType& ammunition, float hitChance, int round = 1)
    {
        return std::make_unique<Projectile>(world, ammunition, &firer, nullptr, &target, nullptr, hitChance, true,
                                            0.0f, 0, round);
    }

    // Frames of 0.05 s until the flight ends (at most limit).
    int framesOfFlight(Projectile& round, int limit = 200)
    {
        // Returns the number of the frame whose update ended the flight. limit + 1 means the round
        // was still flying after limit frames, so a test that expects a count fails plainly.
        for (int frame = 1; frame <= limit; ++frame) {
            if (!round.update(0.05f, world))
                return frame;
        }
        return limit + 1;
    }

    // The round ends in its next frame, one world unit further on.
    void endNextFrame(Projectile& round) { round.distanceFlown = round.flightRange; }

    // References into the battle's units, set once by the constructor and valid for the whole
    // test.
    Unit& firer;
    Unit& target;
    // Owned copy of the rifle ammunition that the tests change freely.
    std::unique_ptr<AmmunitionType> rifle;
};

TEST_F(ProjectileFlight, ARifleRoundFliesItsRangeToTheEnd)
{
    // A still target 100 units due north gives heading 0, because north is decreasing y. The
    // flight range is then just the distance, with no lead added.
    target.posY = firer.posY - 100.0f;
    auto round = fire(*rifle, 50.0f);
    EXPECT_FLOAT_EQ(round->heading, 0.0f);
    EXPECT_FLOAT_EQ(round->flightRange, 100.0f);
    EXPECT_EQ(framesOfFlight(*round), 13);  // 0.65 s: 12 whole steps of 8 units, then single units
    // The round stops on the target's own point: x is unchanged and y lands exactly on the
    // target's row position.
    EXPECT_NEAR(round->x, firer.posX, 1e-3f);
    EXPECT_NEAR(round->y, target.posY, 1e-3f);
    EXPECT_FLOAT_EQ(round->distanceFlown, 100.0f);
}

TEST_F(ProjectileFlight, AMovingTargetIsLed)
{
    // At 160 units a second the flight takes exactly 1 s, so a target crossing at 50 units a
    // second is led by 50 units. The aim is atan2(50, 160), about 17.35 degrees east of north,
    // over hypot(50, 160), about 167.6 units.
    target.posY = firer.posY - 160.0f;  // one second of flight
    target.speed = 50.0f;
    target.hullHeading = 90.0f;  // crossing eastward
    const auto round = fire(*rifle, 50.0f);
    EXPECT_NEAR(round->heading, std::atan2(50.0f, 160.0f) / kDegrees, 1e-3f);
    EXPECT_NEAR(round->flightRange, std::hypot(50.0f, 160.0f), 1e-3f);

    target.moveOrder = ORDER_REVERSE;  // backing up: it moves against its hull's heading
    const auto reversing = fire(*rifle, 50.0f);
    // Reversing mirrors the lead to the west, so the heading is 360 - 17.35, about 342.65 degrees.
    EXPECT_NEAR(reversing->heading, 360.0f - std::atan2(50.0f, 160.0f) / kDegrees, 1e-3f);
}

TEST_F(ProjectileFlight, WhatEachTracerLooksLike)
{
    struct Case {
        int tracer;
        int impact, muzzle, unitImpact, sprite;
        float scale;
        bool trail;
    };
    // Each case is a tracer type and the effect numbers, sprite index, scale and smoke trail it
    // must give. The last case has no named type and must give no sprite and a zero scale. Only
    // the three cases with a nonzero muzzle effect match the three flashes counted after the loop.
    for (const Case c : {Case{TRACER_RIFLE, 0, 0, 0, 0, 0.5f, false}, Case{TRACER_TANK_MAINGUN, 11, 5, 5, 0, 1.0f, false},
                         Case{TRACER_MISSILE_GROUNDTARGET, 11, 5, 5, 1, 0.6f, true},
                         Case{TRACER_GRENADE, 13, 0, 0, 4, 1.0f, false}, Case{TRACER_MEDIUM, 23, 5, 5, 0, 0.75f, false},
                         Case{8, 0, 0, 0, -1, 0.0f, false}}) {
        rifle->tracerType = c.tracer;
        const auto round = fire(*rifle, 50.0f);
        EXPECT_EQ(round->impactEffect, c.impact) << c.tracer;
        EXPECT_EQ(round->muzzleEffect, c.muzzle) << c.tracer;
        EXPECT_EQ(round->impactUnitEffect, c.unitImpact) << c.tracer;
        EXPECT_EQ(round->spriteIndex, c.sprite) << c.tracer;
        EXPECT_FLOAT_EQ(round->scale, c.scale) << c.tracer;
        EXPECT_EQ(round->smokeTrail, c.trail ? 1 : 0) << c.tracer;
        // The sprite pointer must be the tracerSprites entry at spriteIndex, and null when that
        // index is negative.
        EXPECT_EQ(round->sprite, c.sprite >= 0 ? &world.tracerSprites[static_cast<std::size_t>(c.sprite)] : nullptr);
    }
    // A muzzle flash shows where the round leaves a seen firer.
    EXPECT_EQ(world.spriteEffects.size(), 3u);
}

TEST_F(ProjectileFlight, AGuidedRoundLosesItsGuidanceWithItsFirer)
{
    rifle->guided = true;
    // Marks the firer as busy guiding, so the test can see that ending the guidance clears this
    // flag.
    firer.guidingMissile = 1;
    auto round = fire(*rifle, 60.0f);
    EXPECT_TRUE(round->update(0.05f, world));
    // The firer stops guiding once it is no longer on SIDE_A. The next update then ends the flight
    // with the hit chance at 0 and the firer's guiding flag cleared.
    firer.side = SIDE_A_PASSENGER;  // it boarded a transport
    EXPECT_FALSE(round->update(0.05f, world));
    EXPECT_FLOAT_EQ(round->hitChance, 0.0f);
    EXPECT_EQ(firer.guidingMissile, 0);

    // A fire-and-forget round keeps flying with its full 60 % chance, even though its firer is
    // still a passenger at this point.
    rifle->fireAndForget = true;
    auto homing = fire(*rifle, 60.0f);
    EXPECT_TRUE(homing->update(0.05f, world));  // it finds its own way
    EXPECT_FLOAT_EQ(homing->hitChance, 60.0f);
}

TEST_F(ProjectileFlight, AGuidedRoundSteersUntilItIsClose)
{
    rifle->guided = true;
    // At 16 units a second, five frames of 0.05 s cover about 4 units.
    rifle->tracerAvgSpeed = 10.0f;  // 16 units a second
    target.posY = firer.posY - 100.0f;
    auto far = fire(*rifle, 60.0f);
    Unit& close = addCombatUnit(kRifleSquad, SIDE_B, 11, 15);
    // Put 52 units due north of the firer, so that by the first steering at 0.2 s (about 3.2 units
    // flown) under 50 units are left. The far round still has about 97 units to go and keeps
    // steering.
    close.posX = firer.posX;
    close.posY = firer.posY - 52.0f;
    auto near = std::make_unique<Projectile>(world, *rifle, &firer, nullptr, &close, nullptr, 60.0f, true, 0.0f, 0, 1);
    for (int frame = 0; frame < 5; ++frame) {  // the first steering after 0.2 s
        far->update(0.05f, world);
        near->update(0.05f, world);
    }
    EXPECT_EQ(far->guidanceActive, 1);
    EXPECT_EQ(near->guidanceActive, 0);  // under 50 units to go: straight on from here
    EXPECT_LT(near->distanceFlown, 4.0f);  // counted again from the steering
}

TEST_F(ProjectileFlight, AGuidedRoundThatPassesItsTargetIsLost)
{
    rifle->guided = true;
    auto round = fire(*rifle, 60.0f);
    EXPECT_TRUE(round->update(0.05f, world));
    // Moving the target 200 units south puts it behind a round that is flying north. The next
    // update must end the flight and zero its chance.
    target.posY = firer.posY + 200.0f;  // the target is suddenly behind it
    EXPECT_FALSE(round->update(0.05f, world));
    EXPECT_FLOAT_EQ(round->hitChance, 0.0f);
}

TEST_F(ProjectileFlight, TheHitRollHeldBetween1And95AndHalvedByFullCover)
{
    struct Case {
        const char* what;
        float hitChance;
        int terrain;
        int draw;
        ProjectileResult result;
    };
    const Case cases[] = {
        {"no chance at all", 0.0f, TERRAIN_PLAIN, 0, PROJECTILE_NO_EFFECT},
        {"50 %, roll 50", 50.0f, TERRAIN_PLAIN, 49, PROJECTILE_HIT},
        {"50 %, roll 51", 50.0f, TERRAIN_PLAIN, 50, PROJECTILE_MISS},
        {"held at 95, roll 95", 300.0f, TERRAIN_PLAIN, 94, PROJECTILE_HIT},
        {"held at 95, roll 96", 300.0f, TERRAIN_PLAIN, 95, PROJECTILE_MISS},
        {"held at 1, roll 1", 0.2f, TERRAIN_PLAIN, 0, PROJECTILE_HIT},
        {"held at 1, roll 2", 0.2f, TERRAIN_PLAIN, 1, PROJECTILE_MISS},
        {"forest cover 60: 35 %, roll 35", 50.0f, 45, 34, PROJECTILE_HIT},
        {"forest cover 60: 35 %, roll 36", 50.0f, 45, 35, PROJECTILE_MISS},
    };
    for (const Case& c : cases) {
        // The terrain under the target sets its cover. Each case overwrites the cell, so no
        // earlier case's terrain carries over.
        world.cells[target.cellY][target.cellX].terrain = static_cast<std::uint8_t>(c.terrain);
        const auto round = fire(*rifle, c.hitChance);
        // Makes the next draw modulo 100 equal c.draw, so the roll is draw + 1. Draw 49 is a roll
        // of 50, which hits a 50 % chance, and draw 50 is a roll of 51, which misses. With cover
        // 60 the chance loses 60 % of a half: 50 * (1 - 0.3) = 35.
        seedWithFirstDraw(100, c.draw);
        EXPECT_EQ(round->rollHit(world), c.result) << c.what;
    }
}

TEST_F(ProjectileFlight, AWireGuidedRoundNeedsItsFirerWatching)
{
    rifle->guided = true;
    const auto round = fire(*rifle, 50.0f);
    // A retreating firer leaves the wire-guided chance at the floor of 1 %, so only draw 0 (roll
    // 1) hits.
    firer.moraleState = MORALE_RETREATING;  // the gunner has stopped guiding
    seedWithFirstDraw(100, 0);
    EXPECT_EQ(round->rollHit(world), PROJECTILE_HIT);
    seedWithFirstDraw(100, 1);
    EXPECT_EQ(round->rollHit(world), PROJECTILE_MISS);
    firer.moraleState = MORALE_STEADY;
    firer.suppression = 100.0f;  // half the chance
    // Suppression 100 halves 50 % to 25 %. Draw 24 (roll 25) hits and draw 25 (roll 26) misses.
    seedWithFirstDraw(100, 24);
    EXPECT_EQ(round->rollHit(world), PROJECTILE_HIT);
    seedWithFirstDraw(100, 25);
    EXPECT_EQ(round->rollHit(world), PROJECTILE_MISS);
    // A firer out of play gives no effect at all, whatever the draw.
    firer.side = SIDE_NONE;
    EXPECT_EQ(round->rollHit(world), PROJECTILE_NO_EFFECT);
}

TEST_F(ProjectileFlight, AMissLands12To23UnitsAwayAHitOnThePoint)
{
    AmmunitionType gun = *world.ammunition[61];  // a tank round: impact effects at the point
    for (const bool hit : {false, true}) {
        // 300 is held at 95 and hits on draw 0. 0.2 is held at 1 and misses on draw 50.
        auto round = fire(gun, hit ? 300.0f : 0.2f);
        world.spriteEffects.clear();  // the muzzle flash
        endNextFrame(*round);
        // The point where the round ends, one unit further along its heading. Sine gives x, and
        // minus cosine gives y because heading 0 points toward decreasing y.
        const float endX = round->x + std::sin(round->heading * kDegrees);
        const float endY = round->y - std::cos(round->heading * kDegrees);
        world.addProjectile(std::move(round));
        seedWithFirstDraw(100, hit ? 0 : 50);
        world.dtGame = 0.05f;
        // Moves every listed round by dtGame and resolves those that end, removing them from the
        // list.
        world.updateProjectiles();
        EXPECT_TRUE(world.projectiles.empty());
        ASSERT_EQ(world.spriteEffects.size(), 2u);  // the impact and the hit on a unit
        for (const auto& effect : world.spriteEffects) {
            const float spread = distance(effect->x, effect->y, endX, endY);
            if (hit) {
                EXPECT_NEAR(spread, 0.0f, 1e-3f);
            } else {
                // A miss lands between 12 and 24 units from the end point. The lower bound is
                // 11.99 to allow float rounding at exactly 12.
                EXPECT_GE(spread, 11.99f);
                EXPECT_LT(spread, 24.0f);
            }
        }
    }
}

TEST_F(ProjectileFlight, TheTargetTakesFireAndAnswers)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 4, 4);
    Unit& shooter = addCombatUnit(kTank, SIDE_B, 4, 10);
    // A wide soft damage range, so the impact reaches the team it was fired at.
    rifle->softDamageRange = 1000.0f;
    team.dismountOnContact = 1;
    // The team would dismount on contact and its unload timer starts at 0. Taking fire must set
    // the contact to the shooter and the timer to 300.
    team.unloadTimer = 0.0f;
    // Restricts the shooter to 400, so seeing the value drop to 0 afterwards shows the limit was
    // lifted.
    shooter.setEngagementRangeHard(400.0f);
    auto round = std::make_unique<Projectile>(world, *rifle, &shooter, nullptr, &team, nullptr, 0.2f, false, 0.0f,
                                              0, 1);
    endNextFrame(*round);
    world.addProjectile(std::move(round));
    // A 0.2 chance is held at 1 %, and draw 50 (roll 51) misses. The test expects a miss to
    // suppress and alert the target just as a hit does.
    seedWithFirstDraw(100, 50);  // a miss
    world.updateProjectiles();
    EXPECT_EQ(team.contactUnit, &shooter);
    EXPECT_FLOAT_EQ(team.unloadTimer, 300.0f);
    EXPECT_GT(team.suppression, 0.0f);  // every impact suppresses
    EXPECT_EQ(messages(), (std::vector<std::string>{"Rifle squad (M16) taking fire!"}));

    // A computer unit under fire answers at any range.
    world.computerOpponent = 1;
    auto back = std::make_unique<Projectile>(world, *rifle, &team, nullptr, &shooter, nullptr, 0.2f, false, 0.0f, 0, 1);
    endNextFrame(*back);
    world.addProjectile(std::move(back));
    world.updateProjectiles();
    EXPECT_FLOAT_EQ(shooter.engagementRangeHard, 0.0f);
}

TEST_F(ProjectileFlight, AHelicopterUnderFireMayTurnForHome)
{
    world.spawnAircraft(0, SIDE_B, nullptr);
    Aircraft& helicopter = *world.aircraft.back();
    helicopter.isHelicopter = true;
    helicopter.onMission = true;
    helicopter.morale = 0.0f;  // it always turns
    helicopter.cellX = 10;
    helicopter.cellY = 5;
    // The entry point is five cells due north of the helicopter, so the way home is heading 0.
    helicopter.entryX = 10;
    helicopter.entryY = 0;
    const Projectile round(world, *rifle, &firer, nullptr, nullptr, &helicopter, 50.0f, false, 0.0f, 0, 1);
    // Called directly on a round that never flew, so only the target's answer to fire is tested.
    round.alertTarget(world);
    EXPECT_TRUE(helicopter.returning);
    EXPECT_EQ(helicopter.phase, AIRCRAFT_PHASE_RETURNING);
    EXPECT_FLOAT_EQ(helicopter.returnHeading, 0.0f);
}

TEST_F(ProjectileFlight, AGuidedRoundEndingWithoutATargetThrowsDebris)
{
    rifle->guided = true;
    auto round = fire(*rifle, 50.0f);
    round->targetUnit = nullptr;  // its target was lost with a saved battle
    endNextFrame(*round);
    world.addProjectile(std::move(round));
    // Ending with no target unit, the guided round must leave exactly ten particles, all of one
    // type.
    world.updateProjectiles();
    EXPECT_EQ(world.particles.size(), 10u);
    for (const auto& particle : world.particles)
        EXPECT_EQ(particle->type, 2);
}

// A round kept from an ended flight carries the next round's own ammunition name, however
// long the old one was.
TEST_F(ProjectileFlight, ARoundTakingASpentOnesPlaceIsNamedAfresh)
{
    AmmunitionType longNamed = *rifle;
    longNamed.name = "a round with a name far longer than any short text";
    // The world keeps the projectile and returns a reference to it. Ending the flight moves it to
    // spareProjectiles rather than destroying it, so the next launch reuses the same object at the
    // same address.
    Projectile& first = world.launchProjectile(longNamed, &firer, nullptr, &target, nullptr, 50.0f, true, 0.0f, 0, 1);
    endNextFrame(first);
    world.updateProjectiles();
    ASSERT_TRUE(world.projectiles.empty());
    ASSERT_EQ(world.spareProjectiles.size(), 1u);

    Projectile& second = world.launchProjectile(*rifle, &firer, nullptr, &target, nullptr, 50.0f, true, 0.0f, 0, 1);
    EXPECT_EQ(&second, &first) << "the spent round was taken";
    EXPECT_EQ(second.ammunitionName, rifle->name);
    EXPECT_TRUE(world.spareProjectiles.empty());
}

TEST_F(ProjectileFlight, TheBattleFileRecord)
{
    rifle->tracerType = TRACER_MISSILE_GROUNDTARGET;
    rifle->guided = true;
    // Round number 3 and a 42.5 % chance, so both are nonzero values the record must carry. One
    // update puts some flight into the saved state.
    auto round = fire(*rifle, 42.5f, 3);
    round->update(0.05f, world);
    platform::BinaryWriter writer;
    // The same fields function writes through a writer and reads through a reader, so one list of
    // fields sets the record's order in both directions.
    round->fields(writer);
    // Fields of the record: ints, bytes and the name in their order.
    EXPECT_EQ(writer.size(), 4u * 3 + 4 + 4 * 2 + 1 + 4 * 2 + 4 + round->ammunitionName.size() + 4 * 14 + 4 + 4 * 3 +
                                 4 * 3 + 4 * 3 + 1 + 4 * 3);

    platform::BinaryReader reader(writer.bytes());
    Projectile loaded;
    loaded.fields(reader);
    ASSERT_TRUE(reader.ok());
    // Checks the loaded values against the battle and throws SavedBattleError on any value out of
    // its range.
    EXPECT_NO_THROW(checkSavedFields(world, "battle.sav", "a projectile", loaded));
    // The sprite pointer is not stored, so it is rebuilt from spriteIndex. The ground-target
    // missile tracer uses sprite 1.
    loaded.restoreSprite(world);
    EXPECT_EQ(loaded.sprite, &world.tracerSprites[1]);
    platform::BinaryWriter again;
    loaded.fields(again);
    // Writing the loaded round again must give the same bytes, so no field is lost or changed on
    // the way.
    EXPECT_EQ(again.bytes(), writer.bytes());

    // Every prefix shorter than the record, from empty up to one byte short, must leave the reader
    // failed.
    for (std::size_t cut = 0; cut < writer.size(); ++cut) {
        std::vector<std::uint8_t> bytes(writer.bytes().begin(), writer.bytes().begin() + static_cast<long>(cut));
        platform::BinaryReader shortReader(bytes);
        Projectile partial;
        partial.fields(shortReader);
        EXPECT_FALSE(shortReader.ok()) << cut;
    }

    struct Damage {
        const char* what;
        void (*spoil)(Projectile&);
    };
    // A default Projectile passes the check, as the distance-flown case 0.0 below shows. Each case
    // spoils one field of it, so that field alone must trigger the throw.
    for (const Damage d : {Damage{"tracer sprite", [](Projectile& p) { p.spriteIndex = 5; }},
                           Damage{"armour effect", [](Projectile& p) { p.APEffect = 3; }},
                           Damage{"weapon slot", [](Projectile& p) { p.weaponSlot = -1; }}}) {
        Projectile spoilt;
        d.spoil(spoilt);
        EXPECT_THROW(checkSavedFields(world, "battle.sav", "a projectile", spoilt), SavedBattleError) << d.what;
    }
}

// A round leaves its firer at the muzzle, which a flash aligned behind the sprite's centre
// puts behind the firer's position: its distance flown starts below 0 and stays so until
// it has flown past that position, over several frames of Slow time or a high frame rate.
// The load takes exactly what the launch gives, down to minus the farthest muzzle behind
// a firer of the battle, and refuses anything beyond.
TEST_F(ProjectileFlight, ARoundJustFiredFromAMuzzleBehindItsFirerIsHeldByTheLoad)
{
    // The main gun's muzzle offset is negative when its flash lies behind the tank's centre.
    // behind is its size as a positive number.
    const float behind = -firer.muzzleOffset(0);
    ASSERT_GT(behind, 0.0f) << "the main gun's flash lies behind the tank's centre";
    // The battle's farthest muzzle behind must cover this tank and every weapon slot of the
    // target, so no round launched in this battle starts below the load's lower limit.
    EXPECT_GE(farthestMuzzleBehind(world), behind);
    for (int slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot)
        EXPECT_GE(farthestMuzzleBehind(world), -target.muzzleOffset(slot)) << slot;

    // A quarter of a 16 ms frame: 0.004 s. At 160 units a second that is about 0.64 units, which
    // the test expects to be less than behind.
    const float slowFrameOf16Ms = 0.25f * 0.016f;
    Projectile& round = world.launchProjectile(*rifle, &firer, nullptr, &target, nullptr, 50.0f, true,
                                               firer.muzzleOffset(0), 0, 1);
    // Launching with the muzzle offset starts the distance flown at that offset, which is -behind.
    EXPECT_FLOAT_EQ(round.distanceFlown, -behind);
    ASSERT_TRUE(round.update(slowFrameOf16Ms, world));
    EXPECT_LT(round.distanceFlown, 0.0f) << "one short frame does not take it past its firer";
    EXPECT_NO_THROW(checkSavedFields(world, "battle.sav", "a projectile", round));

    const double farthest = farthestMuzzleBehind(world);
    // The map's diagonal in world units, widened by the margin on both sides. It is the farthest
    // distance flown that a record may hold.
    const double reach =
        std::hypot(world.mapWidth * kCellSize, world.mapHeight * kCellSize) * (1 + 2 * kMarginInMapBreadths);
    struct Case {
        double distance;
        bool taken;
    };
    // Both ends, -farthest and reach, are taken. The next float below -farthest, 1 below it and
    // 0.1 % beyond reach are refused. The values are compared after the cast to float, which is
    // why the step below is taken in float.
    for (const Case c : {Case{-farthest, true}, Case{0.0, true}, Case{reach, true},
                         Case{std::nextafter(static_cast<float>(-farthest), -1000.0f), false},
                         Case{-farthest - 1.0, false}, Case{reach * 1.001, false}}) {
        Projectile record;
        record.distanceFlown = static_cast<float>(c.distance);
        if (c.taken)
            EXPECT_NO_THROW(checkSavedFields(world, "battle.sav", "a projectile", record)) << c.distance;
        else
            EXPECT_THROW(checkSavedFields(world, "battle.sav", "a projectile", record), SavedBattleError) << c.distance;
    }
}

}  // namespace
