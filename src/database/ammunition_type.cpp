// Ammunition types of ammunition.xml: their reading, their worth in costs and their hit chance.
#include "database/ammunition_type.h"

#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "firesupport/artillery_shell.h"
#include "platform/exception.h"
#include "shell/geometry.h"
#include "shell/world.h"

#include <algorithm>

namespace {

constexpr const char* kLabel = "ammunition.xml";

constexpr float kNoPenetration = -1.0f;      // an APDamage that skips the armour test
// Metres per second: a round that does not move never arrives, and one slower than a
// thrown grenade would lead a fast target by more than a battle holds.
constexpr double kSlowestRound = 10.0;
constexpr double kLargestSignature = 100.0;  // the factor a firer's visibility is raised to
// Percent at point blank; above 100 a small target is still certain to be hit there.
constexpr double kSurestAccuracy = 1000.0;

// Turns a DAM_SOFT_TYPE_* class into the multiplier on soft damage: low and medium both give 1,
// and disabled gives the marker -1. Any class not listed falls to 0.
float softDamageFactorOf(int softDamageType)
{
    switch (softDamageType) {
    case DAM_SOFT_TYPE_LOW:
    case DAM_SOFT_TYPE_MED:
        return 1.0f;
    case DAM_SOFT_TYPE_HIGH:
        return 3.0f;
    case DAM_SOFT_TYPE_VHIGH:
        return 5.0f;
    case DAM_SOFT_TYPE_DISABLED:
        return -1.0f;
    default:
        return 0.0f;
    }
}

}  // namespace

AmmunitionType::AmmunitionType(World& world, const std::string& idText)
{
    const DatabaseReader field(world, world.ammunitionResources, kLabel, idText);
    name = field.text("/name");
    firingSound = field.word("/firingSound", kFiringSoundWords);
    missSound = field.word("/missSound", kImpactSoundWords);
    hardHitSound = field.word("/hardHitSound", kImpactSoundWords);
    softHitSound = field.word("/softHitSound", kImpactSoundWords);
    metalImpact = field.boolean("/metalImpact");
    minRange = field.real("/minRange", {0, kFarthestMetres});
    // minRange is read first because it is the lower bound of maxRange here, so a record whose
    // maximum lies below its minimum fails the start-up.
    maxRange = field.real("/maxRange", {minRange, kFarthestMetres});
    accuracyBase = field.real("/accuracyBase", {0, kSurestAccuracy});
    accuracyRange = field.real("/accuracyRange", {0, kFarthestMetres});
    softDamageType = field.word("/softDamageType", kSoftDamageTypeWords);
    softDamageRange = field.real("/softDamageRange", {0, kFarthestMetres});
    APDamage = field.realOrMarker("/APDamage", kNoPenetration, {0, kThickestArmour});
    APDamageRange = field.real("/APDamageRange", {0, kFarthestMetres});
    APEffect = field.word("/APEffect", kAntiTankEffectWords);
    maxTargetSpeed = field.real("/maxTargetSpeed", {0, kFastestAircraft});
    tracerType = field.word("/tracerType", kTracerTypeWords);
    tracerAvgSpeed = field.real("/tracerAvgSpeed", {kSlowestRound, kFastestRound});
    muzzleSignature = field.real("/muzzleSignature", {0, kLargestSignature});
    impactSmoke = field.word("/impactSmoke", kImpactSmokeWords);
    guided = field.boolean("/guided");
    fireAndForget = field.boolean("/fireAndForget");
    bomb = field.boolean("/bomb");
    topAttack = field.boolean("/topAttack");
    flame = field.boolean("/flame");
    vsInfantry = field.boolean("/vsInfantry");
    vsVehicle = field.boolean("/vsVehicle");
    vsAir = field.boolean("/vsAir");
    comment = field.textMayBeEmpty("/comment");

    // Both derived values come after every field is read, since computeValue uses the penetration,
    // the ranges and the guidance flags read above.
    softDamageFactor = softDamageFactorOf(softDamageType);
    computeValue(world);
}

void AmmunitionType::computeValue(const World& world)
{
    if (bomb) {
        // A bomb's tracerType indexes the shell prototypes, so these must be loaded before
        // ammunition.xml. An index past the table throws from at(), and an empty slot throws the
        // exception below.
        const ArtilleryShell* prototype = world.shellPrototypes.at(static_cast<std::size_t>(tracerType)).get();
        if (!prototype)
            throw platform::Exception("The shell prototypes must exist before the ammunition is read");
        value = prototype->kindValue;
        return;
    }
    // Penetration is taken from falloff at both ends of the firing range and averaged, then scaled
    // by the maximum range in kilometres. For example, a mean of 500 and a maxRange of 2000 give
    // 500 * 0.02 * 2 = 20.
    const float meanPenetration =
        (falloff(APDamage, APDamageRange, minRange) + falloff(APDamage, APDamageRange, maxRange)) * 0.5f;
    float worth = meanPenetration * 0.02f * (maxRange * 0.001f);
    // The anti-air factor applies only to guided rounds. The 20 above becomes 40 when guided and
    // 320 when also vsAir; fire-and-forget then doubles it and top attack triples it.
    if (guided) {
        worth *= 2.0f;
        if (vsAir)
            worth *= 8.0f;
    }
    if (fireAndForget)
        worth *= 2.0f;
    if (topAttack)
        worth *= 3.0f;
    value = worth;
}

float AmmunitionType::hitChanceAt(const HitTarget* target, int coverKind, float distance) const
{
    float sizeFactor = 1.0f;
    // Cover kinds other than 1 and 2 use the exposed size.
    if (target)
        sizeFactor = coverKind == 1 || coverKind == 2 ? target->coveredTargetSizeFactor : target->targetSizeFactor;

    float chance = 0.0f;
    // A zero accuracyRange means no fall-off with distance, and point blank skips the curve so the
    // division by distance below never sees zero.
    if (accuracyRange == 0.0f || distance == 0.0f) {
        chance = accuracyBase * sizeFactor;
    } else {
        // Here the target's size stretches the range; it leaves the base alone.
        const float range = accuracyRange * sizeFactor;
        // Both curves meet at half the base when the distance equals the range. With base 80,
        // range 1000 and size 1, a distance of 500 gives 80 - 80 * 0.25 * 0.5 = 70, and 2000 gives
        // 80 * 0.5 * 0.25 = 10.
        if (distance < range) {
            const float ratio = distance / range;
            chance = accuracyBase - accuracyBase * (ratio * ratio) * 0.5f;
        } else if (distance > range) {
            const float ratio = range / distance;
            chance = accuracyBase * 0.5f * (ratio * ratio);
        } else {
            chance = accuracyBase * 0.5f;
        }
    }
    // accuracyBase may reach 1000, so the point-blank chance of a sure round is capped here; base
    // 300 at distance 0 returns 100.
    return std::clamp(chance, 0.0f, 100.0f);
}

void loadAmmunitionType(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.ammunition, idText, id, kLabel);
}

void loadAmmunitionTypes(World& world)
{
    // Every slot is emptied first so that an id missing from this load keeps no record from an
    // earlier one.
    for (auto& slot : world.ammunition)
        slot.reset();
    loadDatabaseRecords(world, world.ammunitionResources, loadAmmunitionType);
}
