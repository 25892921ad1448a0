// Tests of the unit's battle-file record: read back unchanged, muzzle flashes, carried teams, empty links, truncation and damaged values.
#include "simulation/unit_battle.h"

#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "screen/battle_sprites.h"
#include "shell/saved_battle_io.h"
#include "terrainsets/season.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> recordOf(Unit& unit)
{
    platform::BinaryWriter out;
    unit.save(out);
    return out.bytes();
}

// Read as the load reads a file's units: into a World that holds none yet, where no
// earlier unit holds the record's id (the units the test made are put back after).
std::unique_ptr<Unit> loadRecord(World& world, const std::vector<std::uint8_t>& bytes)
{
    BattleVector<Unit> made = std::move(world.units);
    world.units.clear();
    platform::BinaryReader in(bytes);
    IdPlaces unitPlaces(world.lastId);
    std::unique_ptr<Unit> unit;
    try {
        unit = Unit::load(world, in, unitPlaces);
    } catch (...) {
        world.units = std::move(made);
        throw;
    }
    world.units = std::move(made);
    EXPECT_TRUE(in.atEnd());
    return unit;
}

std::size_t blankRecordSize()
{
    Unit blank;
    platform::BinaryWriter out;
    blank.save(out);
    return out.size();
}

class UnitRecord : public UnitBattle {
protected:
    // A tank in the middle of a battle: every part of its record holds something.
    Unit& busyTank()
    {
        Unit& tank = addUnit(kTank, SIDE_A, 6, 7);
        tank.hullHeading = 10.5f;
        tank.turretHeading = 80.25f;
        tank.desiredHullHeading = 12.0f;
        tank.setCallsign("B/2");
        tank.hitLabels = {"Front hull", "KE 120", ""};
        tank.addWaypoint(ORDER_FAST, true, 9, 9, 12.5f);
        tank.addWaypoint(ORDER_ROTATE, false, 10, 9, 0.0f);
        tank.lastSeenByBX = 6;
        tank.lastSeenByBY = 8;
        tank.suppression = 33.0f;
        tank.damagePoints = 1.5f;
        tank.damageState = DAMAGE_LIGHT;
        tank.setAmmoCountAt(0, AmmoKind{1}, 17);
        tank.burstActive[1] = 1;
        tank.burstAmmoIndex[1] = 0;
        tank.burstRounds[1] = 7;
        tank.showMuzzleFlash(135.0f, 0);
        tank.showMuzzleFlash(40.0f, 2);
        tank.iconSprite->setColor({0.1f, 0.2f, 0.3f, 0.4f});
        tank.reservedA = 0xDEADBEEF;
        tank.reservedC = 7.5f;
        tank.turretBlownOff = 1;
        tank.tossSpeed = 2.5f;
        tank.kills = 3;
        tank.commandRadius = 500.0f;
        tank.areaTargetX = 12;
        tank.areaTargetY = 13;
        tank.areaRounds = 10000;
        tank.nbcState = 2;
        tank.addReplaySample(6, 7, 1, 1);
        tank.addReplaySample(7, 7, 0, 1);
        return tank;
    }
};

TEST_F(UnitRecord, AUnitReadBackWritesTheSameRecord)
{
    Unit& tank = busyTank();
    const auto written = recordOf(tank);
    std::unique_ptr<Unit> loaded = loadRecord(world, written);
    EXPECT_EQ(recordOf(*loaded), written);

    EXPECT_EQ(loaded->name, "M48A3 Patton");
    EXPECT_EQ(loaded->callsign, "B/2");
    EXPECT_EQ(loaded->hitLabels[1], "KE 120");
    EXPECT_FLOAT_EQ(loaded->turretHeading, 80.25f);
    EXPECT_EQ(loaded->waypoints[1].type, ORDER_ROTATE);
    EXPECT_EQ(loaded->waypointEnabled[1], 0);
    EXPECT_FLOAT_EQ(loaded->waypointDelays[0], 12.5f);
    EXPECT_EQ(loaded->ammoCountAt(0, 1), 17);
    EXPECT_EQ(loaded->reservedA, 0xDEADBEEFu);
    EXPECT_EQ(loaded->replayTrack.size(), 2u);
    EXPECT_EQ(loaded->replaySample(1).column, 7);
    EXPECT_EQ(loaded->damageState, DAMAGE_LIGHT);
    // What the databases give is made again: weapons, ammunition, pictures.
    ASSERT_NE(loaded->weapons[0], nullptr);
    EXPECT_EQ(loaded->weaponNameAt(0), tank.weaponNameAt(0));
    ASSERT_NE(loaded->ammoRecord(0, 1), nullptr);
    EXPECT_EQ(loaded->ammoNameAt(0, 1), tank.ammoNameAt(0, 1));
    EXPECT_NE(loaded->hullSprite, nullptr);
    EXPECT_EQ(loaded->bodySprite, loaded->hullSprite.get());
    EXPECT_EQ(loaded->topSprite, loaded->turretSprite.get());
    EXPECT_EQ(loaded->classSymbolDetailed, UNIT_CLASS_SPRITE_TRACKED);
    EXPECT_EQ(loaded->defiladeSprite, tank.defiladeSprite);
    EXPECT_FLOAT_EQ(loaded->muzzleFlashSprites[2]->getAngle(), 40.0f);
    EXPECT_EQ(loaded->iconSprite->getColor(), (platform::Colorf{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(loaded->symbolSprite, loaded->iconSprite.get());
    EXPECT_EQ(loaded->selected, 0);
    EXPECT_EQ(loaded->formation, nullptr);
}

TEST_F(UnitRecord, MuzzleFlashAnglesOnlyForSlotsWithAFlash)
{
    const std::size_t blank = blankRecordSize();
    Unit& tank = addUnit(kTank, SIDE_A, 1, 1);  // flashes in slots 0, 1 and 2
    EXPECT_EQ(recordOf(tank).size(), blank + tank.name.size() + 3 * 4);
    Unit& pillbox = addUnit(kPillbox, SIDE_B, 2, 1);
    int flashes = 0;
    for (const auto& flash : pillbox.muzzleFlashSprites)
        flashes += flash ? 1 : 0;
    EXPECT_EQ(recordOf(pillbox).size(), blank + pillbox.name.size() + 4 * static_cast<std::size_t>(flashes));

    // Its record's first angle is slot 0's: the bytes after the icon colour.
    tank.showMuzzleFlash(77.0f, 0);
    const auto bytes = recordOf(tank);
    float first = 0.0f;
    std::memcpy(&first, bytes.data() + 16 + 4 + 7 + 4 + 8 + 1 + 4 + 1 + 1 + 16, 4);
    EXPECT_FLOAT_EQ(first, 77.0f);
}

TEST_F(UnitRecord, ACarriedTeamOfSideBComesBackAboardAsSideBs)
{
    world.computerOpponent = 1;
    world.mission = MISSION_DEFEND;
    world.forceTypeB = 1;
    world.formations.push_back(std::make_unique<Formation>(world, 1, SIDE_A, 0));
    world.formations.push_back(std::make_unique<Formation>(world, 1, SIDE_B, 0));
    world.nextFormationIdA = 1;

    Unit& carrier = addUnit(kCarrier, SIDE_B, 3, 3);
    Unit& team = addUnit(kRifleSquad, SIDE_B, 4, 3);
    Unit& tank = addUnit(kTank, SIDE_A, 8, 8);
    carrier.orderMount(&team, true, world);
    ASSERT_EQ(team.side, SIDE_B_PASSENGER);
    team.formation = world.formations[1].get();
    carrier.targetUnit = &tank;
    carrier.contactUnit = &tank;

    platform::BinaryWriter links;
    for (const Unit* unit : {&carrier, &team, &tank})
        unit->saveLinks(links);
    EXPECT_EQ(links.size(), 3u * 7 * 4);
    std::vector<std::unique_ptr<Unit>> loaded;
    for (Unit* unit : {&carrier, &team, &tank})
        loaded.push_back(loadRecord(world, recordOf(*unit)));
    // Links name the World's objects: here the originals, which hold the same ids.
    platform::BinaryReader in(links.bytes());
    for (auto& unit : loaded)
        unit->loadLinks(world, in, "unit " + std::to_string(unit->id));
    EXPECT_TRUE(in.atEnd());

    const Unit& carrierBack = *loaded[0];
    const Unit& teamBack = *loaded[1];
    EXPECT_EQ(carrierBack.carriedPassenger, &team);
    EXPECT_EQ(carrierBack.mountTarget, &team);
    EXPECT_EQ(carrierBack.targetUnit, &tank);
    EXPECT_EQ(carrierBack.contactUnit, &tank);
    EXPECT_EQ(carrierBack.targetAircraft, nullptr);
    EXPECT_EQ(carrierBack.formation, nullptr);
    EXPECT_EQ(carrierBack.aiRemount, 1);
    EXPECT_EQ(teamBack.side, SIDE_B_PASSENGER);
    EXPECT_EQ(teamBack.ownerIsSideA, 0);
    EXPECT_EQ(teamBack.formation, world.formations[1].get());  // side B's formation 0, not side A's
    EXPECT_EQ(loaded[2]->aiRemount, 0);
}

TEST_F(UnitRecord, LinksToNothingComeBackEmpty)
{
    Unit& tank = addUnit(kTank, SIDE_A, 1, 1);
    platform::BinaryWriter out;
    for (const std::int32_t id : {7, 99, 98, 97, 96, 95, 94})
        out.write(id);
    platform::BinaryReader in(out.bytes());
    tank.targetUnit = &tank;
    tank.loadLinks(world, in, "unit 1");
    EXPECT_EQ(tank.formation, nullptr);
    EXPECT_EQ(tank.carriedPassenger, nullptr);
    EXPECT_EQ(tank.targetUnit, nullptr);
    EXPECT_EQ(tank.contactAircraft, nullptr);

    platform::BinaryReader shortLinks(std::vector<std::uint8_t>(10, 0));
    try {
        tank.loadLinks(world, shortLinks, "unit 1");
        ADD_FAILURE() << "short links were taken";
    } catch (const SavedBattleError& error) {
        EXPECT_EQ(error.what, "unit 1's links end early");
    }
}

// The sample a cut in a unit's replay track (its count, then two samples of six bytes)
// lands in, as its refusal names it: the track within its count.
std::string cutInReplayTrack(std::size_t into)
{
    constexpr std::size_t kCountBytes = 4;
    constexpr std::size_t kSampleBytes = 6;
    if (into < kCountBytes)
        return "unit 1's replay samples run past the file's end";
    return (into - kCountBytes) / kSampleBytes == 0 ? "unit 1's 1st replay sample ends early"
                                                    : "unit 1's 2nd replay sample ends early";
}

// Cut short before its id is read and known to stand, the unit is named by its place in
// the file; its replay track, which its two samples' count begins, by its id, and each
// sample by its place there.
TEST_F(UnitRecord, EveryTruncationIsRefused)
{
    const auto whole = recordOf(busyTank());
    const std::size_t replayTrack = whole.size() - 4 - 2 * 6;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        try {
            loadRecord(world, cut);
            ADD_FAILURE() << "cut at " << length << " was taken";
        } catch (const SavedBattleError& error) {
            EXPECT_EQ(error.what, length < replayTrack ? "the file's 1st unit ends early"
                                                       : cutInReplayTrack(length - replayTrack))
                << "cut at " << length;
        }
    }
}

TEST_F(UnitRecord, DamagedValuesAreRefusedWithTheirReason)
{
    Unit& tank = busyTank();
    struct Case {
        const char* name;
        std::function<void(Unit&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        // Before its id is read, and where its id may not stand, a unit is named by its place.
        {"type", [](Unit& u) { u.unitTypeId = 4999; }, "the file's 1st unit has unit type 4999."},
        {"id", [](Unit& u) { u.id = 500; }, "the file's 1st unit has id 500."},
        {"side", [](Unit& u) { u.side = 3; }, "unit 1 has side 3."},
        {"men", [](Unit& u) { u.men = 26; }, "unit 1 has men 26."},
        {"cell", [](Unit& u) { u.cellX = 20; }, "unit 1 lies off the map (20, 7)"},
        {"waypoint", [](Unit& u) { u.waypoints[4].type = 13; }, "unit 1 has waypoint 13."},
        {"burst", [](Unit& u) { u.burstAmmoIndex[3] = 5; }, "unit 1 has ammunition 5."},
        {"area fire", [](Unit& u) { u.areaAmmoIndex = -1; }, "unit 1 has ammunition -1."},
    };
    for (const Case& c : cases) {
        auto damaged = loadRecord(world, recordOf(tank));
        c.damage(*damaged);
        try {
            loadRecord(world, recordOf(*damaged));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const SavedBattleError& error) {
            EXPECT_NE(error.message.find(c.reason), std::string::npos) << c.name << ": " << error.message;
        }
    }
    // A carried team holds no cell: where it stood before does not matter.
    auto carried = loadRecord(world, recordOf(tank));
    carried->side = SIDE_A_PASSENGER;
    carried->cellX = -1;
    EXPECT_NO_THROW(loadRecord(world, recordOf(*carried)));

    // A count of samples beyond the record's end, and one below none: past the end, the
    // two samples the record holds are whole and the file ends before a 3rd.
    for (const std::int32_t count : {1 << 20, -1}) {
        auto bytes = recordOf(tank);
        std::memcpy(bytes.data() + bytes.size() - 2 * 6 - 4, &count, 4);
        try {
            loadRecord(world, bytes);
            ADD_FAILURE() << count << " samples were taken";
        } catch (const SavedBattleError& error) {
            EXPECT_EQ(error.what, count < 0 ? "unit 1's replay samples number -1, which cannot be"
                                            : "unit 1's 3rd replay sample ends early");
        }
    }
}

}  // namespace
