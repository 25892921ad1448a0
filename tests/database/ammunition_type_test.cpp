// Ammunition types read from ammunition.xml: fields, words, the first bad field, soft damage, value and hit chance.
#include "database/ammunition_type.h"

#include "database/database_fixtures.h"
#include "database/database_words.h"

#include <gtest/gtest.h>

namespace {

// Label that each expected error message cites after "in", as missingData and invalidData compose
// it.
const char* const kLabel = "ammunition.xml";

// Loads the record as ammunition 1.
const AmmunitionType& load(World& world, const Fields& fields)
{
    // Each call replaces the whole ammunition document with a single section named "1", so the
    // record always lands at id 1.
    world.ammunitionResources = document(section("1", fields.xml()), kLabel);
    // Load failures leave through FatalExit, which fatalText turns into the message text.
    loadAmmunitionTypes(world);
    return *world.ammunition[1];
}

// Builds a fresh world for each call, so one bad case cannot leave state for the next; it returns
// an empty string when the record loads without a fatal exit.
std::string loadError(const Fields& fields)
{
    auto world = makeWorld();
    return fatalText([&] { load(*world, fields); });
}

}  // namespace

// Fields not set here keep their fixture values, so the name, maxRange 1000 and accuracyBase 80
// come from ammunitionFields.
TEST(AmmunitionType, ReadsEveryField)
{
    auto world = makeWorld();
    const AmmunitionType& ammo = load(*world, ammunitionFields()
                                                  .set("missSound", "SOUND_IMPACT_MEDIUM")
                                                  .set("softDamageType", "DAM_SOFT_TYPE_VHIGH")
                                                  .set("APEffect", "AT_EFFECT_TANDEM")
                                                  .set("impactSmoke", "IMPACT_SMOKE_MED")
                                                  .set("flame", "TRUE")
                                                  .set("comment", "test round"));
    EXPECT_EQ(ammo.name, "7.62mm Ball");
    EXPECT_EQ(ammo.firingSound, WSOUND_RIFLE);
    EXPECT_EQ(ammo.missSound, SOUND_IMPACT_MEDIUM);
    EXPECT_EQ(ammo.hardHitSound, SOUND_IMPACT_SMALL_AP);
    // The fixture writes "0" for this sound, and a plain zero is read as the number 0 rather than
    // rejected as an unknown word.
    EXPECT_EQ(ammo.softHitSound, 0);
    EXPECT_TRUE(ammo.metalImpact);
    EXPECT_FLOAT_EQ(ammo.maxRange, 1000.0f);
    EXPECT_FLOAT_EQ(ammo.accuracyBase, 80.0f);
    EXPECT_EQ(ammo.softDamageType, DAM_SOFT_TYPE_VHIGH);
    // softDamageFactor is not a field of the record; it follows from softDamageType, and VHIGH
    // gives 5.
    EXPECT_FLOAT_EQ(ammo.softDamageFactor, 5.0f);
    EXPECT_FLOAT_EQ(ammo.softDamageRange, 2.0f);
    EXPECT_EQ(ammo.APEffect, AT_EFFECT_TANDEM);
    EXPECT_EQ(ammo.tracerType, TRACER_RIFLE);
    EXPECT_FLOAT_EQ(ammo.tracerAvgSpeed, 800.0f);
    EXPECT_FLOAT_EQ(ammo.muzzleSignature, 1.5f);
    EXPECT_EQ(ammo.impactSmoke, IMPACT_SMOKE_MED);
    EXPECT_TRUE(ammo.flame);
    EXPECT_TRUE(ammo.vsInfantry);
    EXPECT_FALSE(ammo.vsAir);
    EXPECT_EQ(ammo.comment, "test round");
}

// Each field has its own accepted forms: a name made of digits stays text, and both tracer words
// map to 6, although the digit "6" is rejected in the next test.
TEST(AmmunitionType, AcceptsTheWordsOfEachField)
{
    auto world = makeWorld();
    EXPECT_EQ(load(*world, ammunitionFields().set("name", "120")).name, "120");
    EXPECT_EQ(load(*world, ammunitionFields().set("firingSound", "0")).firingSound, 0);
    EXPECT_EQ(load(*world, ammunitionFields().set("tracerType", "BOMB_NAPALM")).tracerType, 6);
    EXPECT_EQ(load(*world, ammunitionFields().set("tracerType", "TRACER_MISSILE_AIRTARGET")).tracerType, 6);
    // An empty comment is accepted, while an empty name or an empty maxRange is reported as
    // missing.
    EXPECT_EQ(load(*world, ammunitionFields().set("comment", "")).comment, "");
}

TEST(AmmunitionType, ReportsTheFirstBadFieldInKeyOrder)
{
    struct Case {
        Fields fields;
        std::string expected;
    };
    // An empty value counts as missing and a malformed one as invalid. Booleans must be upper
    // case: "true" fails where "TRUE" loads. missSound "3" fails though "0" passes, tracerAvgSpeed
    // must be above zero, and vsAir "databaseerror" is reported as missing, not invalid. The last
    // case breaks minRange, maxRange and guided at once and expects only minRange, which comes
    // first of the three in the fixture's field order.
    const Case cases[] = {
        {ammunitionFields().erase("comment"), missingData("1/comment", kLabel)},
        {ammunitionFields().set("guided", "true"), invalidData("1/guided", kLabel)},
        {ammunitionFields().set("maxRange", ""), missingData("1/maxRange", kLabel)},
        {ammunitionFields().set("maxRange", "far"), invalidData("1/maxRange", kLabel)},
        {ammunitionFields().set("name", ""), missingData("1/name", kLabel)},
        {ammunitionFields().set("firingSound", "wsound_rifle"), invalidData("1/firingSound", kLabel)},
        {ammunitionFields().set("firingSound", "WSOUND_LASER"), invalidData("1/firingSound", kLabel)},
        {ammunitionFields().set("missSound", "3"), invalidData("1/missSound", kLabel)},
        {ammunitionFields().set("tracerType", "6"), invalidData("1/tracerType", kLabel)},
        {ammunitionFields().set("tracerAvgSpeed", "0"), invalidData("1/tracerAvgSpeed", kLabel)},
        {ammunitionFields().set("tracerAvgSpeed", "-300"), invalidData("1/tracerAvgSpeed", kLabel)},
        {ammunitionFields().set("vsAir", "databaseerror"), missingData("1/vsAir", kLabel)},
        {ammunitionFields().erase("maxRange").erase("minRange").set("guided", "yes"), missingData("1/minRange", kLabel)},
    };
    // Each case goes through loadError and so gets its own world.
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.fields), c.expected);
}

TEST(AmmunitionType, SoftDamageFactorFollowsTheType)
{
    auto world = makeWorld();
    // LOW and MED share the factor 1, and DISABLED gives -1.
    const std::pair<const char*, float> cases[] = {
        {"DAM_SOFT_TYPE_DISABLED", -1.0f}, {"DAM_SOFT_TYPE_LOW", 1.0f}, {"DAM_SOFT_TYPE_MED", 1.0f},
        {"DAM_SOFT_TYPE_HIGH", 3.0f},      {"DAM_SOFT_TYPE_VHIGH", 5.0f},
    };
    // The streamed word names the failing case.
    for (const auto& [word, factor] : cases)
        EXPECT_FLOAT_EQ(load(*world, ammunitionFields().set("softDamageType", word)).softDamageFactor, factor) << word;
}

// Without fall-off, the base value is the mean of APDamage at both ends of the range times 0.02:
// (100 + 100) / 2 × 0.02 = 2. Guidance doubles it to 4, as fireAndForget does. vsAir alone changes
// nothing, guided with vsAir gives 32, and topAttack triples that to 96.
TEST(AmmunitionType, ValueWeighsPenetrationRangeAndGuidance)
{
    struct Case {
        Fields fields;
        float expected;
    };
    // The base fixture: APDamage 100 without fall-off, range 0..1000 m.
    const Case cases[] = {
        {ammunitionFields(), 2.0f},
        {ammunitionFields().set("guided", "TRUE"), 4.0f},
        {ammunitionFields().set("guided", "TRUE").set("vsAir", "TRUE"), 32.0f},
        {ammunitionFields().set("guided", "TRUE").set("vsAir", "TRUE").set("topAttack", "TRUE"), 96.0f},
        {ammunitionFields().set("vsAir", "TRUE"), 2.0f},
        {ammunitionFields().set("fireAndForget", "TRUE"), 4.0f},
        {ammunitionFields().set("APDamageRange", "1000"), 1.0f},  // nothing left at the longest range
        {ammunitionFields().set("APDamageRange", "2000"), 1.25f},  // (100 + 25) / 2 × 0.02
        {ammunitionFields().set("bomb", "TRUE").set("tracerType", "BOMB_IRON"), 25.0f},
        {ammunitionFields().set("bomb", "TRUE").set("tracerType", "BOMB_NAPALM").set("guided", "TRUE"), 75.0f},
        {ammunitionFields().set("bomb", "TRUE").set("tracerType", "ROUND_MORTAR_SMOKE"), 1.2f},
    };
    auto world = makeWorld();
    // One world serves every case, and each load replaces record 1.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(load(*world, c.fields).value, c.expected);
}

TEST(AmmunitionType, HitChanceFallsToHalfAtTheAccuracyRange)
{
    auto world = makeWorld();
    const AmmunitionType& ammo = load(*world, ammunitionFields());  // base 80, range 1000 m
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(nullptr, 0, 0.0f), 80.0f);
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(nullptr, 0, 500.0f), 70.0f);
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(nullptr, 0, 1000.0f), 40.0f);
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(nullptr, 0, 2000.0f), 10.0f);

    // A small target shrinks the range; at point blank it scales the base itself.
    const HitTarget small{0.5f, 0.25f};
    // Exactly zero distance scales the base by the size, 80 × 0.5 = 40, yet at 1 m the result is
    // back near 80, so zero is a case of its own.
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(&small, 0, 0.0f), 40.0f);
    EXPECT_NEAR(ammo.hitChanceAt(&small, 0, 1.0f), 80.0f, 0.01f);
    // Size 0.5 halves the range to 500 m, so 500 m acts like 1000 m and gives 40.
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(&small, 0, 500.0f), 40.0f);
    // Dug in (1) or in defilade (2) the covered size counts.
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(&small, 1, 250.0f), 40.0f);
    // With cover 1 or 2 the covered size 0.25 cuts the range to 250 m, so 250 m gives 40. Cover 3
    // keeps size 0.5 and a 500 m range, where 250 m gives 70.
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(&small, 2, 250.0f), 40.0f);
    EXPECT_FLOAT_EQ(ammo.hitChanceAt(&small, 3, 250.0f), 70.0f);

    // A base above 100 is capped at 100.
    const AmmunitionType& sure = load(*world, ammunitionFields().set("accuracyBase", "150"));
    EXPECT_FLOAT_EQ(sure.hitChanceAt(nullptr, 0, 0.0f), 100.0f);
    // With accuracyRange 0, distance no longer lowers the chance: 3000 m against the small target
    // gives the same 40 as point blank.
    const AmmunitionType& noRange = load(*world, ammunitionFields().set("accuracyRange", "0"));
    EXPECT_FLOAT_EQ(noRange.hitChanceAt(&small, 0, 3000.0f), 40.0f);
}
