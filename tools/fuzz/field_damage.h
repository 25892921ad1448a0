// One field of a whole battle damaged at a time: the field lists of the World's saved records walked to find it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class World;

namespace fuzz {

// Which field and how: the group of records (the scenario, the World's own blocks, units,
// aircraft, shells...), the field's place among the group's fields (taken modulo their
// number), and the damage with its raw bits.
struct FieldDamage {
    std::uint8_t group = 0;
    std::uint32_t place = 0;
    std::uint8_t kind = 0;
    std::uint32_t raw = 0;
};

// The damage an input of the battle_field fuzzer stands for: 10 bytes, group, place
// (little-endian), kind, raw bits; missing bytes are 0.
FieldDamage fieldDamageFrom(const std::uint8_t* data, std::size_t size);
// The input of a damage, for the seeds.
void writeFieldDamage(const FieldDamage& damage, std::uint8_t (&bytes)[10]);

// Damage kinds: the value kept as it is, the raw bits, 0, -1, the least and the greatest
// value of the field's type, NaN and the infinities (a whole number takes its value plus
// and minus one and the double), 1e30 and -1e30 (2^30), a small step and a thousandfold.
inline constexpr int kDamageKinds = 13;
inline constexpr std::uint8_t kDamageNone = 0;
inline constexpr int kFieldGroups = 16;

// Damages the field of the World's saved records that the damage names; the returned
// function puts the value back. Empty when the group has no field.
std::function<void()> damageField(World& world, const FieldDamage& damage);

}  // namespace fuzz
