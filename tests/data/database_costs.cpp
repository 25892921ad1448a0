// The data tests' own reckoning of costs: ammunition values and the costs of unit and aircraft types, formations and flights.
#include "data/database_costs.h"

#include <algorithm>
#include <map>

namespace {

// The value of one munition of each shell kind, which bombs take as their value.
float shellKindValue(const std::string& kind)
{
    // Kinds missing from the table are worth nothing, so a bomb whose tracer kind is not listed
    // here is priced at 0.
    static const std::map<std::string, float> values = {
        {"ROUND_ILLUMINATION", 2.0f}, {"BOMB_NAPALM", 75.0f},           {"BOMB_CLUSTER", 100.0f},
        {"ROUND_MORTAR_LIGHT_HE", 4.0f}, {"ROUND_MORTAR_HEAVY_HE", 12.0f}, {"ROUND_MORTAR_MEDIUM_HE", 8.0f},
        {"ROUND_MORTAR_SMOKE", 1.2f},  {"BOMB_IRON", 25.0f}};
    const auto it = values.find(kind);
    return it == values.end() ? 0.0f : it->second;
}

// Scales strength by the square of the share of range left: strength 100, range 1000 and distance
// 500 give a share of 0.5 and a result of 25. At or past the range the result is 0, and a range of
// 0 means no falloff at any distance.
float falloff(float strength, float range, float distance)
{
    if (range == 0.0f)
        return strength;
    if (distance >= range)
        return 0.0f;
    const float share = 1.0f - distance / range;
    return strength * share * share;
}

// Squares the scaled night vision and truncates the result, so 1000 becomes 6.2, then 38.44, then
// 38; any value below about 162 adds nothing.
int nightVisionValue(double nightVision)
{
    const float scaled = static_cast<float>(nightVision) * 0.0062f;
    return static_cast<int>(scaled * scaled);
}

}  // namespace

// Only a reference is kept, so the data set must outlive this object.
DatabaseCosts::DatabaseCosts(const DataSet& data) : data_(data) {}

float DatabaseCosts::ammunitionValue(long id) const
{
    // Ids are 1-based, and at() throws std::out_of_range for 0 or for an id past the end of the
    // table.
    const AmmunitionData& a = data_.ammunition.at(id - 1);
    // Bombs ignore every damage field and take the value of their shell kind.
    if (a.bomb)
        return shellKindValue(a.tracerType);
    const float ap = static_cast<float>(a.apDamage), range = static_cast<float>(a.apDamageRange);
    const float minRange = static_cast<float>(a.minRange), maxRange = static_cast<float>(a.maxRange);
    // Averages the damage at the minimum and maximum range, then scales by 0.01 and by the maximum
    // range in kilometres. Damage 100 with a falloff range of 1000, minimum range 0 and maximum
    // range 2000 gives (100 + 0) * 0.5 * 0.02 * 2 = 2.
    float value = (falloff(ap, range, minRange) + falloff(ap, range, maxRange)) * 0.5f * 0.02f *
                  (maxRange * 0.001f);
    // The multipliers stack: a guided anti-air round is worth 16 times its base, and fire and
    // forget or top attack doubles or triples that again.
    if (a.guided) {
        value *= 2.0f;
        if (a.vsAir)
            value *= 8.0f;
    }
    if (a.fireAndForget)
        value *= 2.0f;
    if (a.topAttack)
        value *= 3.0f;
    return value;
}

int DatabaseCosts::unitTypeCost(long id) const
{
    const UnitTypeData& u = data_.unitTypes.at(id - 1);
    // A nonzero value in the record overrides the whole formula.
    if (u.value != 0)
        return static_cast<int>(u.value);
    float body = 0.0f;
    if (u.menMax != 0) {
        // Teams are priced by their size alone, so 9 men give (9 + 1) * 15 + 100 = 250.
        body = static_cast<float>((u.menMax + 1) * 15 + 100);
    } else {
        // Faces 1..9: the seven keys plus the copies of the two side faces (4 and 8).
        auto mean = [&](size_t key) {
            const auto& a = u.armour[key];
            return static_cast<float>((a[0] + a[1] + a[2]) / 3.0);
        };
        const float sum = mean(0) + mean(1) + mean(2) + mean(1) + mean(3) + mean(4) + mean(5) +
                          mean(4) + mean(6);
        // For example, nine faces that each average 40 give 360 * 0.625 = 225.
        body = 0.625f * sum;
    }
    // Speed adds to the price only for vehicles.
    const float speed = u.vehicle ? static_cast<float>(u.maxSpeed) * 5.0f : 0.0f;
    const float a = speed + body;

    // The loader may count a sight as thermal at any range threshold (the era's rule is not
    // known while types load), so the dearest case is priced: every armed vehicle counts.
    float weapons = 0.0f;
    bool thermal = false;
    for (const WeaponSlotData& slot : u.weapons) {
        if (u.vehicle)
            thermal = true;
        weapons += static_cast<float>(nightVisionValue(data_.weapons.at(slot.weapon - 1).nightVision));
        int count = 0;
        float total = 0.0f;
        for (const auto& [ammunition, perWeapon] : slot.ammunition) {
            // Rounds per weapon are multiplied by the slot's weapon count and truncated to whole
            // rounds.
            const int rounds = static_cast<int>(perWeapon * slot.count);
            total += static_cast<float>(rounds) * ammunitionValue(ammunition);
            count += rounds;
        }
        if (count != 0) {
            const float mean = total / static_cast<float>(count);
            // Here weapons is the running total. Each slot that has ammunition adds three times
            // its mean round value plus a fifth of the slot's total round value.
            weapons = (mean * 3.0f + weapons) + mean * static_cast<float>(count) / 5.0f;
        }
    }
    if (u.twoPlaneStabilization)
        weapons *= 1.2f;
    float b = weapons + a;
    // A team of 250 points with no weapons rises to 375 here and ends up costing 37.
    if (!u.vehicle)
        b *= 1.5f;
    if (thermal)
        b *= 1.1f;
    return static_cast<int>(b / 10.0f);
}

int DatabaseCosts::aircraftTypeCost(long id) const
{
    // Ids are 1-based, and at() throws for an id outside the table.
    const AircraftTypeData& a = data_.aircraftTypes.at(id - 1);
    if (a.value != 0)
        return static_cast<int>(a.value);
    // The three armour values are averaged and the mean is weighted by ten.
    const float armour = static_cast<float>((a.armour[0] + a.armour[1] + a.armour[2]) / 3.0) * 10.0f;
    float weapons = 0.0f;
    for (const WeaponSlotData& slot : a.weapons) {
        weapons += static_cast<float>(nightVisionValue(data_.weapons.at(slot.weapon - 1).nightVision));
        int count = 0;
        float total = 0.0f;
        for (const auto& [ammunition, perWeapon] : slot.ammunition) {
            float value = ammunitionValue(ammunition);
            const AmmunitionData& kind = data_.ammunition.at(ammunition - 1);
            // Guided anti-air rounds count for a quarter of their value on aircraft, unlike on
            // ground units.
            if (kind.guided && kind.vsAir)
                value *= 0.25f;
            // Unlike unit types, rounds here are not multiplied by the slot's weapon count.
            count += static_cast<int>(perWeapon);
            total += static_cast<float>(perWeapon) * value;
        }
        if (count != 0) {
            const float mean = total / static_cast<float>(count);
            weapons += 3.0f * mean + mean * static_cast<float>(count) / 5.0f;
        }
    }
    // Helicopters divide by 3.5 and other aircraft by 4.25, so the same armour and weapons cost
    // more on a helicopter.
    return static_cast<int>((armour + weapons) / (a.isHelicopter ? 3.5f : 4.25f));
}

int DatabaseCosts::formationCost(long id) const
{
    const FormationTemplateData& f = data_.formations.at(id - 1);
    int cost = 0;
    for (size_t i = 0; i < f.members.size(); ++i) {
        cost += unitTypeCost(f.members[i]);
        // The multiplier is applied just after the first member is added, while cost holds that
        // member alone, so only the headquarters member is scaled. When both flags are set, the
        // vehicle headquarters flag wins.
        if (i == 0 && f.isVehicleHQ)
            cost = static_cast<int>(static_cast<float>(cost) * 2.5f);
        else if (i == 0 && f.isInfantryHQ)
            cost *= 4;
    }
    // Companies get 20% off, truncated: a cost of 1003 loses 200 and becomes 803.
    if (f.isCompany)
        cost -= static_cast<int>(static_cast<float>(cost) * 0.2f);
    // An empty or zero-priced template still costs 1.
    return std::max(cost, 1);
}

int DatabaseCosts::flightCost(long id) const
{
    int cost = 0;
    // An aircraft type appears once in the sum for each time it is listed, and an empty flight
    // falls to the floor of 1.
    for (long aircraft : data_.flights.at(id - 1).aircraft)
        cost += aircraftTypeCost(aircraft);
    return std::max(cost, 1);
}

int DatabaseCosts::templateValue(int cost, double moraleMod, double trainingMod, double morale,
                                 double training)
{
    // Morale and training are each clamped to 0..100, so the price runs from 0 to 4/3 of the cost,
    // with 1 as the floor. A cost of 300 at morale 60 and training 40 sells for 100 / 150 * 300 =
    // 200.
    const float m = std::clamp(static_cast<float>(moraleMod + morale), 0.0f, 100.0f);
    const float t = std::clamp(static_cast<float>(trainingMod + training), 0.0f, 100.0f);
    return std::max(static_cast<int>((t + m) / 150.0f * static_cast<float>(cost)), 1);
}
