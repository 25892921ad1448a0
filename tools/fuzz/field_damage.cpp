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

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace fuzz {

namespace {

// Walks field lists like the battle file's reader and writer: it counts the fields and
// damages the one at its place, keeping the value to put back.
class DamagingWalk {
public:
    DamagingWalk(std::uint32_t place, const FieldDamage& damage) : place_(place), damage_(damage) {}

    template <platform::BinaryValue T, class... Limits>
    void field(T& value, const Limits&...)
    {
        visit(value);
    }
    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(T (&values)[N], const Limits&...)
    {
        for (T& value : values)
            visit(value);
    }
    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(std::array<T, N>& values, const Limits&...)
    {
        for (T& value : values)
            visit(value);
    }
    void field(std::string&) { ++count_; }

    std::uint32_t count() const { return count_; }
    std::function<void()> takeRestore() { return std::move(restore_); }

private:
    template <class T>
    void visit(T& value)
    {
        if (count_++ != place_)
            return;
        const T original = value;
        restore_ = [&value, original] { value = original; };
        value = damaged(value);
    }

    template <class T>
    T damaged(T value) const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return !value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return damagedFloat(value);
        } else {
            return damagedWhole(value);
        }
    }

    template <class T>
    T damagedFloat(T value) const
    {
        using Limits = std::numeric_limits<T>;
        T bits{};
        static_assert(sizeof(T) == sizeof(damage_.raw));
        std::memcpy(&bits, &damage_.raw, sizeof bits);
        switch (damage_.kind % kDamageKinds) {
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
        case 11: return value + static_cast<T>(static_cast<int>(damage_.raw % 2001) - 1000) / 10;
        case 12: return value * 1000;
        default: return value;
        }
    }

    template <class T>
    T damagedWhole(T value) const
    {
        using Limits = std::numeric_limits<T>;
        const long long wide = static_cast<long long>(value);
        auto fit = [](long long v) {
            return static_cast<T>(std::clamp<long long>(v, Limits::lowest(), Limits::max()));
        };
        switch (damage_.kind % kDamageKinds) {
        case 1: return static_cast<T>(damage_.raw);
        case 2: return 0;
        case 3: return fit(-1);
        case 4: return Limits::lowest();
        case 5: return Limits::max();
        case 6: return fit(wide + 1);
        case 7: return fit(wide - 1);
        case 8: return fit(wide * 2);
        case 9: return fit(1LL << 30);
        case 10: return fit(-(1LL << 30));
        case 11: return fit(wide + static_cast<long long>(damage_.raw % 2001) - 1000);
        case 12: return fit(wide * 1000);
        default: return value;
        }
    }

    std::uint32_t place_;
    FieldDamage damage_;
    std::uint32_t count_ = 0;
    std::function<void()> restore_;
};

template <class Objects, class A>
void walkEach(Objects& objects, A& a)
{
    for (auto& object : objects)
        object->fields(a);
}

template <class A>
void walkGroup(World& world, int group, A& a)
{
    switch (group) {
    case 0:
        weatherFields(a, world);
        scenarioFields(a, world);
        break;
    case 1:
        for (auto& objective : world.objectives) {
            objective->fields(a);
            for (ObjectiveSample& sample : objective->ownerHistory)
                objectiveSampleFields(a, sample);
        }
        break;
    case 2:
        nameCounterFields(a, world);
        clockAndStockFields(a, world);
        counterFields(a, world);
        computerOpponentFields(a, world);
        break;
    case 3: cellLayerFields(a, world); break;
    case 4:
        for (BattleGroupPlan& plan : world.aiPlans)
            plan.fields(a);
        break;
    case 5:
        for (auto& unit : world.units) {
            unit->leadingFields(a);
            unit->mainFields(a);
        }
        break;
    case 6:
        for (auto& plane : world.aircraft) {
            plane->leadingFields(a);
            plane->mainFields(a);
        }
        break;
    case 7: walkEach(world.flights, a); break;
    case 8: walkEach(world.formations, a); break;
    case 9:
        walkEach(world.fireMissions, a);
        walkEach(world.aiFireMissions, a);
        break;
    case 10: walkEach(world.artilleryShells, a); break;
    case 11:
        walkEach(world.artilleryWarnings, a);
        walkEach(world.mapPings, a);
        walkEach(world.obstacles, a);
        walkEach(world.craters, a);
        for (auto* points : {&world.trpsA, &world.trpsB, &world.trpsAltA, &world.trpsAltB}) {
            for (TargetReferencePoint& point : *points)
                point.fields(a);
        }
        break;
    case 12:
        walkEach(world.contaminationCells, a);
        walkEach(world.fireCells, a);
        walkEach(world.smokeCells, a);
        break;
    case 13:
        walkEach(world.flares, a);
        walkEach(world.spriteEffects, a);
        walkEach(world.particles, a);
        walkEach(world.smokePlumes, a);
        break;
    case 14: walkEach(world.projectiles, a); break;
    default:
        for (auto* roster : {&world.rosterA, &world.rosterB}) {
            for (auto& formation : *roster) {
                if (!formation)
                    continue;
                formation->fields(a);
                for (auto& unit : formation->units) {
                    if (unit)
                        unit->fields(a);
                }
            }
        }
        for (LogLine& line : world.shortLog)
            line.fields(a);
        for (LogLine& line : world.longLog)
            line.fields(a);
        for (LightingSnapshot& snapshot : world.lightingHistory)
            snapshot.fields(a);
        break;
    }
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

std::function<void()> damageField(World& world, const FieldDamage& damage)
{
    const int group = damage.group % kFieldGroups;
    DamagingWalk counting(std::numeric_limits<std::uint32_t>::max(), damage);
    walkGroup(world, group, counting);
    if (counting.count() == 0)
        return {};
    DamagingWalk damaging(damage.place % counting.count(), damage);
    walkGroup(world, group, damaging);
    return damaging.takeRestore();
}

}  // namespace fuzz
