// Tests of the roster formations: units and loads from templates, their records saved, loaded or refused, and a full roster.
#include "formations/roster_formation.h"

#include "database/database_words.h"
#include "database/formation_template.h"
#include "formations/formation.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Sample templates: 2 is a tank platoon of four M60A1 (type 2: a 105 mm gun with three
// loads, a coaxial and a roof machine gun, no crew counted as men); 24 a rifle platoon
// whose squads (type 26, 9 men) carry 7 rifles and 2 grenade launchers.
constexpr int kTankPlatoon = 2;
constexpr int kRiflePlatoon = 24;
constexpr int kRifleSquad = 26;

constexpr std::size_t kRosterUnitBytes = 331;
constexpr std::size_t kRosterHeaderBytes = 16;  // three numbers and the unit count

class RosterRecords : public testing::Test {
protected:
    HeadlessWorld headless;
    World& world = *headless.world;

    // Each call writes the formation afresh, so two calls on an unchanged formation give the same
    // bytes, which lets the round-trip test compare saved copies byte for byte.
    std::vector<std::uint8_t> saved(RosterFormation& formation)
    {
        platform::BinaryWriter out;
        formation.save(out);
        return out.bytes();
    }

    std::unique_ptr<RosterFormation> loaded(const std::vector<std::uint8_t>& bytes)
    {
        platform::BinaryReader in(bytes);
        // The name given here is the one the reader puts into its refusal messages, which is why
        // every expected reason below speaks of side A's 1st roster formation.
        return RosterFormation::load(in, world, "side A's 1st roster formation");
    }

    // The reason the damaged record is refused, or "" when it is accepted.
    std::string refusal(const std::vector<std::uint8_t>& bytes)
    {
        // Only SavedBattleError is caught, so any other exception escapes and fails the test
        // instead of counting as a refusal.
        try {
            loaded(bytes);
        } catch (const SavedBattleError& error) {
            return error.message;
        }
        return "";
    }
};

// memcpy copies the four bytes in the machine's own representation and needs no alignment at the
// offset.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The size is not checked, so offset plus 4 must lie inside the record; every case below keeps to
// that.
void putInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

}  // namespace

TEST_F(RosterRecords, ATemplateOfFourGivesFourUnitsInTheLeadingSlots)
{
    RosterFormation platoon(world, kTankPlatoon, SIDE_B);
    EXPECT_EQ(platoon.templateId, kTankPlatoon);
    EXPECT_EQ(platoon.groupType, GROUPTYPE_TANK);
    EXPECT_EQ(platoon.side, SIDE_B);
    for (std::size_t slot = 0; slot < platoon.units.size(); ++slot)
        EXPECT_EQ(platoon.units[slot] != nullptr, slot < 4) << slot;
    EXPECT_EQ(platoon.unitSlotCount(), 4);
    EXPECT_EQ(platoon.presentUnitCount(), 4);
    ASSERT_EQ(saved(platoon).size(), kRosterHeaderBytes + 4 * kRosterUnitBytes);
    // The header's fourth number, at byte 12, is the unit count the writer stored.
    EXPECT_EQ(int32At(saved(platoon), 12), 4);

    const FormationTemplate& formationTemplate = *world.formationTemplates[kTankPlatoon];
    const RosterUnit& tank = *platoon.units[0];
    EXPECT_EQ(tank.unitTypeId, formationTemplate.unitTypes[0]);
    EXPECT_EQ(tank.side, SIDE_B);
    EXPECT_EQ(tank.hasRadio, formationTemplate.hasRadio[0] ? 1 : 0);
    EXPECT_EQ(tank.present, 1);
    EXPECT_EQ(tank.typeConstant, 5);
    EXPECT_EQ(tank.men, 0);
    EXPECT_EQ(tank.damagePoints, 0.0f);
    EXPECT_EQ(tank.fatigue, 0.0f);
    EXPECT_EQ(tank.kills, 0);
    EXPECT_EQ(tank.reservedFlag, 0);
    EXPECT_EQ(tank.reservedInt3, 0);
}

// Each slot carries its weapons' rounds; a slot without a weapon carries none.
TEST_F(RosterRecords, LoadsAreTheRoundsPerWeaponTimesTheWeapons)
{
    RosterFormation platoon(world, kRiflePlatoon, SIDE_A);
    const auto squad = std::find_if(platoon.units.begin(), platoon.units.end(), [](const auto& unit) {
        return unit && unit->unitTypeId == kRifleSquad;
    });
    ASSERT_NE(squad, platoon.units.end());
    const RosterUnit& unit = **squad;
    EXPECT_EQ(unit.men, 9);
    EXPECT_EQ(unit.weaponCounts[0], 7);
    // Seven rifles at 210 rounds each give 1470; two grenade launchers at 24 each give 48 on the
    // next line.
    EXPECT_EQ(unit.baseLoads[0][0], 210);
    EXPECT_EQ(unit.loads[0][0], 1470);
    EXPECT_EQ(unit.weaponCounts[1], 2);
    EXPECT_EQ(unit.baseLoads[1][0], 24);
    EXPECT_EQ(unit.loads[1][0], 48);
    EXPECT_EQ(unit.weaponIds[5], 0);
    EXPECT_EQ(unit.loads[5], (std::array<std::int32_t, 5>{}));

    // The copy loses its first weapon id and all loads, so scaleAmmunition has to rebuild the
    // loads from base loads and weapon counts; slot 0 stays empty while slot 1 comes back to 48.
    RosterUnit unarmed = unit;
    unarmed.weaponIds[0] = 0;
    unarmed.loads = {};
    unarmed.scaleAmmunition();
    EXPECT_EQ(unarmed.loads[0], (std::array<std::int32_t, 5>{}));  // its base loads stay unused
    EXPECT_EQ(unarmed.loads[1][0], 48);
}

TEST_F(RosterRecords, SavingAndLoadingKeepsEveryField)
{
    RosterFormation platoon(world, kRiflePlatoon, SIDE_A);
    RosterUnit& unit = *platoon.units[1];
    unit.reservedFlag = 7;
    unit.reservedInt1 = -3;
    unit.reservedInt2 = 11;
    unit.reservedInt3 = 13;
    // An absent unit keeps its slot, so unitSlotCount and presentUnitCount can differ and both are
    // compared after loading.
    unit.present = 0;
    unit.damagePoints = 1.5f;
    unit.men = 4;
    unit.fatigue = 0.25f;
    unit.kills = 2;
    unit.loads[0][0] = 17;
    const std::vector<std::uint8_t> bytes = saved(platoon);

    const std::unique_ptr<RosterFormation> copy = loaded(bytes);
    // Saving the loaded copy must give the very same bytes, which covers every field, reserved
    // ones included, and not just the few checked below.
    EXPECT_EQ(saved(*copy), bytes);
    EXPECT_EQ(copy->unitSlotCount(), platoon.unitSlotCount());
    EXPECT_EQ(copy->presentUnitCount(), platoon.presentUnitCount());
    EXPECT_EQ(copy->units[1]->fatigue, 0.25f);
    EXPECT_EQ(copy->units[1]->loads[0][0], 17);
}

// The writer stops at the first empty slot; the reader fills slots 0.. and leaves the rest
// empty.
TEST_F(RosterRecords, AGapEndsTheSavedUnits)
{
    RosterFormation platoon(world, kTankPlatoon, SIDE_A);
    platoon.units[2].reset();
    // Slots 0, 1 and 3 still hold units, so three are counted; saving stops at empty slot 2, so
    // the unit in slot 3 is lost and the copy has two.
    EXPECT_EQ(platoon.unitSlotCount(), 3);
    EXPECT_EQ(platoon.presentUnitCount(), 3);
    const std::unique_ptr<RosterFormation> copy = loaded(saved(platoon));
    EXPECT_EQ(copy->unitSlotCount(), 2);
    EXPECT_NE(copy->units[1], nullptr);
    EXPECT_EQ(copy->units[2], nullptr);
}

TEST_F(RosterRecords, EveryTruncationIsRefused)
{
    RosterFormation platoon(world, kTankPlatoon, SIDE_A);
    const std::vector<std::uint8_t> bytes = saved(platoon);
    // Every prefix from zero bytes up to one byte short must be refused, so no field can be read
    // past the end unnoticed.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(refusal({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)}).empty())
            << "cut at " << length;
    EXPECT_EQ(refusal(bytes), "");
}

TEST_F(RosterRecords, DamagedValuesAreRefusedWithTheirReason)
{
    RosterFormation platoon(world, kRiflePlatoon, SIDE_A);
    const std::vector<std::uint8_t> bytes = saved(platoon);
    const std::size_t unit = kRosterHeaderBytes;  // the first unit's record
    // With the header at 16, this is 16 + 5 + 12 + 288 + 1 + 4 + 4 = 330; the unit side sits 12
    // bytes further on, at 342.
    const std::size_t men = unit + 5 + 4 * 3 + 288 + 1 + 4 + 4;
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value;
        std::string reason;
    };
    // Past the end, the count names the unit the record ends before: the one after its last.
    const std::string unitPastTheEnd = platform::format("the %1 unit of side A's 1st roster formation ends early.",
                                                        ordinal(platoon.unitSlotCount() + 1));
    const Case cases[] = {
        {"template", 0, 4999, "has formation template 4999"},
        {"group type", 4, 19, "group type 19"},
        {"formation side", 8, 2, "side A's 1st roster formation has side 2."},
        {"unit count", 12, 25, "side A's 1st roster formation's units number 25, which cannot be."},
        {"unit count past the end", 12, 24, unitPastTheEnd},
        {"unit type", unit, 0, "has unit type 0"},
        {"weapon", unit + 17, 2999, "has weapon 2999"},
        {"men", men, 5, "has 5 men"},
        {"unit side", men + 12, 6, "the 1st unit of side A's 1st roster formation has side 6."},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        putInt32(damaged, c.offset, c.value);
        // The reason is looked for as a substring, so the message may carry more text around it.
        EXPECT_NE(refusal(damaged).find(c.reason), std::string::npos) << c.name << ": " << refusal(damaged);
    }
}

// Once all ROSTER_SIZE entries are taken, addToRoster reports failure and the moved-in formation
// is dropped, leaving the last entry as it was.
TEST_F(RosterRecords, AFullRosterDiscardsTheNext)
{
    Roster roster;
    for (int i = 0; i < ROSTER_SIZE; ++i)
        EXPECT_TRUE(addToRoster(roster, std::make_unique<RosterFormation>(world, kTankPlatoon, SIDE_A)));
    auto extra = std::make_unique<RosterFormation>(world, kRiflePlatoon, SIDE_A);
    EXPECT_FALSE(addToRoster(roster, std::move(extra)));
    EXPECT_EQ(roster.back()->templateId, kTankPlatoon);

    roster[3].reset();  // a freed entry is taken first
    // After entry 3 is freed, the next formation goes into that entry, as the following check
    // shows.
    EXPECT_TRUE(addToRoster(roster, std::make_unique<RosterFormation>(world, kRiflePlatoon, SIDE_A)));
    EXPECT_EQ(roster[3]->templateId, kRiflePlatoon);
}

TEST_F(RosterRecords, AFormationWithoutPresentUnitsIsNotFielded)
{
    allocateMapGrid(world, 40, 40);
    world.setupDeploymentZones();
    world.entryPoints = {{{5, 2}, {35, 2}, {6, 2}, {34, 2}}};
    world.rosterA[0] = std::make_unique<RosterFormation>(world, kTankPlatoon, SIDE_A);
    world.rosterA[1] = std::make_unique<RosterFormation>(world, kTankPlatoon, SIDE_A);
    // Every unit of the first formation is marked absent, so setupBattleForces must skip that
    // formation and field only the second, giving one formation of four units.
    for (auto& unit : world.rosterA[0]->units) {
        if (unit)
            unit->present = 0;
    }
    world.setupBattleForces();
    ASSERT_EQ(world.formations.size(), 1u);
    EXPECT_EQ(world.units.size(), 4u);
}
