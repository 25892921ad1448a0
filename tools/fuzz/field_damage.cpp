// The field lists of the World's saved records walked with an archive that counts the fields and damages one of them.
#include "field_damage.h"

#include "firesupport/aircraft_fields.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "platform/binary_io.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/battle_state_fields.h"
#include "shell/scenario_fields.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fuzz {

namespace {

// What the load takes in a field, as its field list describes it: a range of its own,
// kLargestPlainValue either way for a field without one, or none known (a rule, codes).
struct FieldRange {
    bool known = false;
    double low = 0.0;
    double high = 0.0;
};

template <class... Limits>
FieldRange rangeOf(const Limits&... limits)
{
    if constexpr (sizeof...(Limits) == 0) {
        return {true, -kLargestPlainValue, kLargestPlainValue};
    } else if constexpr (sizeof...(Limits) == 3) {
        const auto ends = std::tuple<const Limits&...>(limits...);
        using Low = std::decay_t<std::tuple_element_t<1, std::tuple<Limits...>>>;
        using High = std::decay_t<std::tuple_element_t<2, std::tuple<Limits...>>>;
        if constexpr (std::is_arithmetic_v<Low> && std::is_arithmetic_v<High>)
            return {true, static_cast<double>(std::get<1>(ends)), static_cast<double>(std::get<2>(ends))};
        else
            return {};
    } else {
        return {};
    }
}

template <class First, class... Rest>
const char* nameOf(const First& first, const Rest&...)
{
    if constexpr (std::is_convertible_v<const First&, const char*>)
        return first;
    else
        return nullptr;
}
inline const char* nameOf() { return nullptr; }

// The damages a sweep tries at every field: 0, -1, the least and the greatest value of its
// type, NaN and the infinities (a whole number its value plus and minus one and the
// double), 1e30 (2^30); then, at a field whose range is known, the range's ends and three
// values between them.
struct SweptDamage {
    std::uint8_t kind;
    std::uint32_t raw;
};
constexpr SweptDamage kSweptDamages[] = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0},
                                         {kDamageRangeLow, 0}, {kDamageRangeHigh, 0}, {kDamageRangeBetween, 1},
                                         {kDamageRangeBetween, 500}, {kDamageRangeBetween, 999}};
// A field held by a rule or codes has no ends of its own to try.
constexpr bool needsKnownRange(const SweptDamage& damage) { return damage.kind >= kDamageRangeLow; }

// A field as the survey of a group sees it: its record's kind, its place in the record,
// its name, whether its range is known, and which of kSweptDamages (a bit each, in their
// order) make its value another.
struct SurveyedField {
    const char* record;
    std::uint32_t placeInRecord;
    const char* name;
    bool ranged;
    std::uint16_t changedBy;
};
static_assert(std::size(kSweptDamages) <= 16);

// Walks field lists like the battle file's reader and writer: it counts the fields and
// damages the one at its place, keeping the value to put back and what it was; or it
// surveys every field, trying each damage of a sweep there without keeping it (record(),
// called before each record, names the records).
class DamagingWalk {
public:
    static constexpr const char* kText = "text";

    DamagingWalk(std::uint32_t place, const FieldDamage& damage, std::vector<SurveyedField>* survey = nullptr)
        : place_(place), damage_(damage), survey_(survey)
    {
    }

    void record(const char* kind)
    {
        record_ = kind;
        recordStart_ = count_;
        namesInRecord_.clear();
        inDamagedRecord_ = false;
        ++recordsOf(kind);
    }

    template <platform::BinaryValue T, class... Limits>
    void field(T& value, const Limits&... limits)
    {
        visit(value, rangeOf(limits...), nameOf(limits...));
    }
    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(T (&values)[N], const Limits&... limits)
    {
        for (T& value : values)
            field(value, limits...);
    }
    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(std::array<T, N>& values, const Limits&... limits)
    {
        for (T& value : values)
            field(value, limits...);
    }
    // Text is named but never damaged.
    void field(std::string&)
    {
        if (survey_)
            survey_->push_back({record_, count_ - recordStart_, kText, false, 0});
        reachesDamage(count_++, kText);
    }

    std::uint32_t count() const { return count_; }
    // The damage, named now that the walk has seen the whole group: the field's name, and
    // which of the fields so named in its record it is when there are more; its place in
    // the record, and which of the records of its kind that is when there are more; its
    // place among the group's fields (the input's place); its value before and after.
    DamagedField takeDamage()
    {
        if (hit_.reached) {
            const char* name = hit_.name ? hit_.name : "unnamed";
            const std::string field = hit_.sameNamed > 1 ? platform::format("%1 (%2 of %3 so named)", name,
                                                                            hit_.nameOccurrence, hit_.sameNamed)
                                                         : std::string(name);
            const std::uint32_t records = recordsOf(hit_.record);
            const std::string record = records > 1 ? platform::format("%1 (record %2 of %3)", hit_.record,
                                                                      hit_.recordNumber, records)
                                                   : std::string(hit_.record);
            const std::string how = damaged_.restore ? platform::format("%1 made %2", hit_.before, hit_.after)
                                                     : std::string("left as it is");
            damaged_.description = platform::format("%1, field %2 of %3, place %4 of the group, %5", field,
                                                    hit_.placeInRecord, record, place_, how);
        }
        return std::move(damaged_);
    }

private:
    template <class T>
    void note(const T& value, const FieldRange& range, const char* name)
    {
        std::uint16_t changedBy = 0;
        for (std::size_t i = 0; i < std::size(kSweptDamages); ++i) {
            const T after = damaged(value, range, FieldDamage{0, 0, kSweptDamages[i].kind, kSweptDamages[i].raw});
            if (std::memcmp(&after, &value, sizeof value) != 0)
                changedBy = static_cast<std::uint16_t>(changedBy | 1u << i);
        }
        survey_->push_back({record_, count_ - recordStart_, name, range.known, changedBy});
    }

    static bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

    // The records of a kind walked so far.
    std::uint32_t& recordsOf(const char* kind)
    {
        for (auto& [seen, records] : recordKinds_) {
            if (std::strcmp(seen, kind) == 0)
                return records;
        }
        return recordKinds_.emplace_back(kind, 0).second;
    }

    // Keeps the names of the fields before the damaged one in its record and counts those
    // after it that share its name; true at the damaged field, which it notes.
    bool reachesDamage(std::uint32_t place, const char* name)
    {
        if (place < place_) {
            namesInRecord_.push_back(name);
            return false;
        }
        if (place > place_) {
            if (inDamagedRecord_ && sameName(name, hit_.name))
                ++hit_.sameNamed;
            return false;
        }
        const auto earlier = static_cast<std::uint32_t>(std::count_if(
            namesInRecord_.begin(), namesInRecord_.end(), [name](const char* other) { return sameName(other, name); }));
        hit_ = {true, name, earlier + 1, earlier + 1, record_, recordsOf(record_), place - recordStart_};
        inDamagedRecord_ = true;
        return true;
    }

    template <class T>
    void visit(T& value, const FieldRange& range, const char* name)
    {
        if (survey_)
            note(value, range, name);
        if (!reachesDamage(count_++, name))
            return;
        const T original = value;
        value = damaged(value, range, damage_);
        damaged_.changed = std::memcmp(&original, &value, sizeof value) != 0;
        damaged_.restore = [&value, original] { value = original; };
        hit_.before = static_cast<double>(original);
        hit_.after = static_cast<double>(value);
    }

    template <class T>
    static T damaged(T value, const FieldRange& range, const FieldDamage& damage)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return !value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return damagedFloat(value, range, damage);
        } else {
            return damagedWhole(value, range, damage);
        }
    }

    // The low end, the high end, or the share of the way between them the raw bits give.
    static double inRange(double value, const FieldRange& range, const FieldDamage& damage)
    {
        const int kind = damage.kind % kDamageKinds;
        if (!range.known)
            return kind == kDamageRangeLow ? value - 1 : kind == kDamageRangeHigh ? value + 1 : value;
        if (kind == kDamageRangeLow)
            return range.low;
        if (kind == kDamageRangeHigh)
            return range.high;
        return range.low + (range.high - range.low) * static_cast<double>(damage.raw % 1001) / 1000.0;
    }

    template <class T>
    static T damagedFloat(T value, const FieldRange& range, const FieldDamage& damage)
    {
        using Limits = std::numeric_limits<T>;
        T bits{};
        static_assert(sizeof(T) == sizeof(damage.raw));
        std::memcpy(&bits, &damage.raw, sizeof bits);
        switch (damage.kind % kDamageKinds) {
        case 1: return bits;
        case 2: return 0;
        case 3: return -1;
        case 4: return Limits::lowest();
        case 5: return Limits::max();
        case 6: return Limits::quiet_NaN();
        case 7: return Limits::infinity();
        case 8: return -Limits::infinity();
        case 9: return static_cast<T>(1e30);
        case 10: return static_cast<T>(-1e30);
        case 11: return value + static_cast<T>(static_cast<int>(damage.raw % 2001) - 1000) / 10;
        case 12: return value * 1000;
        case 13:
        case 14:
        case 15: return static_cast<T>(inRange(value, range, damage));
        default: return value;
        }
    }

    template <class T>
    static T damagedWhole(T value, const FieldRange& range, const FieldDamage& damage)
    {
        using Limits = std::numeric_limits<T>;
        const long long wide = static_cast<long long>(value);
        auto fit = [](long long v) {
            return static_cast<T>(std::clamp<long long>(v, Limits::lowest(), Limits::max()));
        };
        switch (damage.kind % kDamageKinds) {
        case 1: return static_cast<T>(damage.raw);
        case 2: return 0;
        case 3: return fit(-1);
        case 4: return Limits::lowest();
        case 5: return Limits::max();
        case 6: return fit(wide + 1);
        case 7: return fit(wide - 1);
        case 8: return fit(wide * 2);
        case 9: return fit(1LL << 30);
        case 10: return fit(-(1LL << 30));
        case 11: return fit(wide + static_cast<long long>(damage.raw % 2001) - 1000);
        case 12: return fit(wide * 1000);
        case 13:
        case 14:
        case 15:
            return fit(std::llround(std::clamp(inRange(static_cast<double>(value), range, damage), -9.0e18, 9.0e18)));
        default: return value;
        }
    }

    std::uint32_t place_;
    FieldDamage damage_;
    std::vector<SurveyedField>* survey_;
    const char* record_ = "the group";
    std::uint32_t recordStart_ = 0;
    std::uint32_t count_ = 0;
    std::vector<const char*> namesInRecord_;  // of the fields before the damaged one, in its record
    std::vector<std::pair<const char*, std::uint32_t>> recordKinds_;
    // The damaged field: its name, which of the fields so named in its record it is and how
    // many there are, its record's kind and number, its place there, its value before and after.
    struct Hit {
        bool reached = false;
        const char* name = nullptr;
        std::uint32_t nameOccurrence = 0;
        std::uint32_t sameNamed = 0;
        const char* record = "";
        std::uint32_t recordNumber = 0;
        std::uint32_t placeInRecord = 0;
        double before = 0.0;
        double after = 0.0;
    } hit_;
    bool inDamagedRecord_ = false;  // the walk is still in the damaged field's record
    DamagedField damaged_;
};

template <class Objects, class A>
void walkEach(Objects& objects, A& a, const char* kind)
{
    for (auto& object : objects) {
        a.record(kind);
        object->fields(a);
    }
}

constexpr const char* kGroupNames[kFieldGroups] = {
    "the scenario",     "objectives",    "the battle's blocks", "cell layers",  "battle-group plans",
    "units",            "aircraft",      "flights",             "formations",   "fire missions",
    "shells",           "map markers",   "cell effects",        "effects",      "projectiles",
    "rosters and logs"};

template <class A>
void walkGroup(World& world, int group, A& a)
{
    switch (group) {
    case 0:
        a.record("the scenario");
        weatherFields(a, world);
        scenarioFields(a, world);
        break;
    case 1:
        for (auto& objective : world.objectives) {
            a.record("an objective");
            objective->fields(a);
            for (ObjectiveSample& sample : objective->ownerHistory) {
                a.record("an objective's history");
                objectiveSampleFields(a, sample);
            }
        }
        break;
    case 2:
        a.record("the battle");
        nameCounterFields(a, world);
        clockAndStockFields(a, world);
        counterFields(a, world);
        computerOpponentFields(a, world);
        break;
    case 3:
        a.record("the cells");
        cellLayerFields(a, world);
        break;
    case 4:
        for (BattleGroupPlan& plan : world.aiPlans) {
            a.record("a battle-group plan");
            plan.fields(a);
        }
        break;
    case 5:
        for (auto& unit : world.units) {
            a.record("a unit");
            unit->leadingFields(a);
            unit->mainFields(a);
        }
        break;
    case 6:
        for (auto& plane : world.aircraft) {
            a.record("an aircraft");
            plane->leadingFields(a);
            plane->mainFields(a);
        }
        break;
    case 7: walkEach(world.flights, a, "a flight"); break;
    case 8: walkEach(world.formations, a, "a formation"); break;
    case 9:
        walkEach(world.fireMissions, a, "a fire mission");
        walkEach(world.aiFireMissions, a, "a computer's fire mission");
        break;
    case 10: walkEach(world.artilleryShells, a, "a shell"); break;
    case 11:
        walkEach(world.artilleryWarnings, a, "a warning");
        walkEach(world.mapPings, a, "a map ping");
        walkEach(world.obstacles, a, "an obstacle");
        walkEach(world.craters, a, "a crater");
        for (auto* points : {&world.trpsA, &world.trpsB, &world.trpsAltA, &world.trpsAltB}) {
            for (TargetReferencePoint& point : *points) {
                a.record("a reference point");
                point.fields(a);
            }
        }
        break;
    case 12:
        walkEach(world.contaminationCells, a, "a contamination cell");
        walkEach(world.fireCells, a, "a fire cell");
        walkEach(world.smokeCells, a, "a smoke cell");
        break;
    case 13:
        walkEach(world.flares, a, "a flare");
        walkEach(world.spriteEffects, a, "a sprite effect");
        walkEach(world.particles, a, "a particle");
        walkEach(world.smokePlumes, a, "a smoke plume");
        break;
    case 14: walkEach(world.projectiles, a, "a projectile"); break;
    default:
        for (auto* roster : {&world.rosterA, &world.rosterB}) {
            for (auto& formation : *roster) {
                if (!formation)
                    continue;
                a.record("a roster formation");
                formation->fields(a);
                for (auto& unit : formation->units) {
                    if (unit) {
                        a.record("a roster unit");
                        unit->fields(a);
                    }
                }
            }
        }
        for (LogLine& line : world.shortLog) {
            a.record("a message line");
            line.fields(a);
        }
        for (LogLine& line : world.longLog) {
            a.record("a message line");
            line.fields(a);
        }
        for (LightingSnapshot& snapshot : world.lightingHistory) {
            a.record("a lighting snapshot");
            snapshot.fields(a);
        }
        break;
    }
}

struct SweptField {
    std::uint32_t place;
    SurveyedField field;
};

// The fields of a group a sweep damages: every field of the first record of each kind, by
// its place in the record, so that fields of one name (a unit's four headings) are each
// taken. The cells' layers are one record: each cell's fields are taken at the first and
// the last cell.
std::vector<SweptField> sweptFields(World& world, int group)
{
    std::vector<SurveyedField> survey;
    DamagingWalk walk(std::numeric_limits<std::uint32_t>::max(), FieldDamage{}, &survey);
    walkGroup(world, group, walk);
    const auto cellFields = static_cast<std::uint32_t>(
        group == 3 && !survey.empty() ? survey.size() / (static_cast<std::size_t>(world.mapWidth) * world.mapHeight) : 0);
    std::map<std::pair<std::string, std::uint32_t>, std::pair<std::uint32_t, std::uint32_t>> firstAndLast;
    for (std::uint32_t place = 0; place < survey.size(); ++place) {
        const SurveyedField& field = survey[place];
        const std::uint32_t inRecord = cellFields ? place % cellFields : field.placeInRecord;
        const auto [entry, added] = firstAndLast.try_emplace({field.record, inRecord}, place, place);
        if (!added)
            entry->second.second = place;
    }
    std::vector<SweptField> fields;
    for (const auto& [key, ends] : firstAndLast) {
        fields.push_back({ends.first, survey[ends.first]});
        if (cellFields != 0 && ends.second != ends.first)
            fields.push_back({ends.second, survey[ends.second]});
    }
    std::sort(fields.begin(), fields.end(), [](const SweptField& a, const SweptField& b) { return a.place < b.place; });
    return fields;
}

std::uint32_t littleEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

FieldDamage fieldDamageFrom(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[10] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    return {bytes[0], littleEndian(bytes + 1), bytes[5], littleEndian(bytes + 6)};
}

void writeFieldDamage(const FieldDamage& damage, std::uint8_t (&bytes)[10])
{
    bytes[0] = damage.group;
    bytes[5] = damage.kind;
    for (int i = 0; i < 4; ++i) {
        bytes[1 + i] = static_cast<std::uint8_t>(damage.place >> (8 * i));
        bytes[6 + i] = static_cast<std::uint8_t>(damage.raw >> (8 * i));
    }
}

DamagedField damageField(World& world, const FieldDamage& damage)
{
    const int group = damage.group % kFieldGroups;
    DamagingWalk counting(std::numeric_limits<std::uint32_t>::max(), damage);
    walkGroup(world, group, counting);
    if (counting.count() == 0)
        return {};
    DamagingWalk damaging(damage.place % counting.count(), damage);
    walkGroup(world, group, damaging);
    DamagedField damaged = damaging.takeDamage();
    damaged.description = std::string(kGroupNames[group]) + ": " + damaged.description;
    return damaged;
}

std::vector<FieldDamage> sweepDamages(World& world)
{
    std::vector<FieldDamage> damages;
    for (int group = 0; group < kFieldGroups; ++group) {
        for (const auto& [place, field] : sweptFields(world, group)) {
            for (std::size_t i = 0; i < std::size(kSweptDamages); ++i) {
                const SweptDamage& damage = kSweptDamages[i];
                // A damage that leaves the value as it was tries nothing.
                if ((field.ranged || !needsKnownRange(damage)) && (field.changedBy & 1u << i) != 0)
                    damages.push_back({static_cast<std::uint8_t>(group), place, damage.kind, damage.raw});
            }
        }
    }
    return damages;
}

}  // namespace fuzz
