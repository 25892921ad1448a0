// One field of a whole battle damaged at a time: the field lists of the World's saved records walked to find it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
// and minus one and the double), 1e30 and -1e30 (2^30), a small step and a thousandfold,
// then the low and the high end of what the load takes there and a value between them
// (the raw bits' share of the way up, in thousandths). A field without a range of its own
// takes kLargestPlainValue either way; one held by a rule or codes takes its value minus
// and plus one and the value itself for these three.
inline constexpr int kDamageKinds = 16;
inline constexpr std::uint8_t kDamageNone = 0;
inline constexpr std::uint8_t kDamageRangeLow = 13;
inline constexpr std::uint8_t kDamageRangeHigh = 14;
inline constexpr std::uint8_t kDamageRangeBetween = 15;
inline constexpr int kFieldGroups = 16;

// The field a damage hit and how: its group; its name, and which of the fields so named in
// its record it is; its place in the record, and which record of its kind; its place in
// the group; its value before and after.
struct DamagedField {
    std::function<void()> restore;  // puts the value back
    std::string description;
    bool changed = false;  // the value is another than before
};

// Damages the field of the World's saved records that the damage names. Empty restore
// when the group has no field, or when the field is text, which is named and left as it is.
DamagedField damageField(World& world, const FieldDamage& damage);

// Every field of the World's saved records, by its place in the first record of its kind
// (the cells' layers at the first and the last cell), each with 0, -1, the least and the
// greatest value of its type, NaN and the infinities (a whole number its value plus and
// minus one and the double), 1e30 (2^30), and where its range is known with its ends and
// three values between them; a damage that leaves the value as it was is left out: what a
// sweep over every field tries.
std::vector<FieldDamage> sweepDamages(World& world);

}  // namespace fuzz
