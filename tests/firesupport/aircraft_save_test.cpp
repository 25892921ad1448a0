// Tests of the battle-file records of flights and aircraft.
#include "firesupport/air_battle.h"

#include "platform/binary_io.h"
#include "shell/saved_battle_io.h"

#include <cstring>

namespace {

// Adds to the battle fixture a way to take one aircraft's record as bytes, so a save can be
// compared with a save of what was loaded from it.
class AirRecords : public AirBattle {
protected:
    // Writes the aircraft's record into a fresh writer and returns its bytes. Links to targets and
    // flight members are not compared through this; they go through the separate id records below.
    static std::vector<std::uint8_t> bytesOf(Aircraft& aircraft)
    {
        platform::BinaryWriter out;
        aircraft.save(out);
        return out.bytes();
    }
};

// A flight in the air with a damaged aircraft comes back as it was: the record read and
// written again gives the same bytes, and the links find their objects.
TEST_F(AirRecords, AFlightInTheAirWithADamagedAircraftComesBackWhole)
{
    Unit& target = addCombatUnit(kTank, SIDE_B, 15, 10);
    Flight& flight = addFlight(kA10PairFlight, SIDE_A);
    flight.position1X = 12;
    flight.position1Y = 10;
    flight.state = FLIGHT_STATE_INBOUND;
    flight.launch(world);
    Aircraft& leader = *flight.aircraft[0];
    leader.arrive(world);
    leader.updateAltitude(world, true, 0.0f);
    // With no armour, a hit below 1 does (10 - 0) / 10 = 1 point. This gives the light damage
    // asserted next and the damagePoints of 1.0 checked after loading.
    leader.armourKE = 0.0f;
    leader.takeHit(AT_EFFECT_KE, 0.0f, nullptr, world);
    ASSERT_EQ(leader.damageState, AIRCRAFT_DAMAGE_LIGHT);
    leader.ammoCount[0][0] = 77;
    leader.targetUnit = &target;
    leader.addReplaySample(3, 4, 1, 1);
    leader.addReplaySample(5, 6, 0, 1);
    leader.addReplaySample(7, 8, 1, 0);

    // Loading must use up exactly these bytes, and saving the loaded aircraft must give them back.
    // A field that is written but not read, or read but not written, fails one of the two checks.
    const auto saved = bytesOf(leader);
    platform::BinaryReader in(saved);
    std::unique_ptr<Aircraft> loaded = Aircraft::load(in, world);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytesOf(*loaded), saved);
    EXPECT_EQ(loaded->damageState, AIRCRAFT_DAMAGE_LIGHT);
    EXPECT_FLOAT_EQ(loaded->damagePoints, 1.0f);
    EXPECT_EQ(loaded->ammoCount[0][0], 77);
    EXPECT_TRUE(loaded->onMission);
    EXPECT_NE(loaded->weapons[0], nullptr) << "its weapons are rebuilt from its type";
    EXPECT_EQ(loaded->replaySample(2).column, 7);
    EXPECT_EQ(loaded->replaySample(2).operational, 0);
    EXPECT_EQ(loaded->replaySample(3).column, 0) << "beyond the track";

    // Target ids and the flight's aircraft ids share one stream and are read back in the order
    // they were written.
    platform::BinaryWriter links;
    leader.saveTargetIds(links);
    flight.saveAircraftIds(links);
    platform::BinaryReader linkIn(links.bytes());
    Aircraft copy;
    copy.loadTargetIds(linkIn, world, "aircraft 1");
    Flight flightCopy;
    flightCopy.loadAircraftIds(linkIn, world, "the file's 1st flight");
    EXPECT_EQ(copy.targetUnit, &target);
    EXPECT_EQ(copy.targetAircraft, nullptr);
    EXPECT_EQ(flightCopy.aircraft, flight.aircraft);

    // One fields method serves both directions, taking a writer or a reader, so the write and read
    // orders match.
    platform::BinaryWriter flightOut;
    flight.fields(flightOut);
    platform::BinaryReader flightIn(flightOut.bytes());
    Flight readBack;
    readBack.fields(flightIn);
    EXPECT_TRUE(flightIn.atEnd());
    EXPECT_EQ(readBack.name, "A-10 pair");
    EXPECT_EQ(readBack.state, FLIGHT_STATE_INBOUND);
    EXPECT_EQ(readBack.position1X, 12);
    EXPECT_EQ(readBack.templateIndex, kA10PairFlight);
}

// An empty name is its length 0 alone; three track points are a count and 18 bytes.
TEST_F(AirRecords, NameAndTrackTakeTheirLengths)
{
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 5, 5, 90.0f);
    const std::size_t named = bytesOf(plane).size();
    plane.name.clear();
    const std::size_t unnamed = bytesOf(plane).size();
    // The name is its length followed by its characters, so clearing it shortens the record by
    // exactly the character count.
    EXPECT_EQ(named - unnamed, std::string("A-10A Thunderbolt II").size());
    for (int k = 0; k < 3; ++k)
        plane.addReplaySample(k, k, 1, 1);
    // The track's count is written even when the track is empty, so each sample adds 6 bytes: 3 ×
    // 6 = 18.
    EXPECT_EQ(bytesOf(plane).size(), unnamed + 18);
}

// Values the battle would index with are refused with the reason.
TEST_F(AirRecords, ADamagedRecordIsRefused)
{
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 5, 5, 90.0f);
    const auto saved = bytesOf(plane);
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value;
    };
    // The record opens with 14 bytes: three 4-byte values, then 2 more. The later offsets count
    // from there, e.g. the sprite at 14 + 20 = 34.
    const std::size_t afterLead = 4 * 3 + 2;
    const Case cases[] = {
        {"type", 0, 4999},
        {"side", 4, 3},
        {"sprite", afterLead + 20, 9},
        {"id", afterLead + 24 + 12, 500},
        {"cell", afterLead + 24 + 16, 40},
    };
    // Each case overwrites one 4-byte value in a fresh copy of the record, so that single
    // out-of-range field alone must make the load throw.
    for (const Case& c : cases) {
        auto damaged = saved;
        std::memcpy(damaged.data() + c.offset, &c.value, 4);
        platform::BinaryReader in(damaged);
        EXPECT_THROW(Aircraft::load(in, world), SavedBattleError) << c.name;
    }
    // Cuts the record every 5 bytes, starting at 0 and never at its full length. A short read must
    // throw rather than give back a partial aircraft.
    for (std::size_t length = 0; length < saved.size(); length += 5) {
        platform::BinaryReader in(std::vector<std::uint8_t>(saved.begin(), saved.begin() + length));
        EXPECT_THROW(Aircraft::load(in, world), SavedBattleError) << "cut at " << length;
    }
}

}  // namespace
