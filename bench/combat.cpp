// One slow tick of spotting and target choice (refreshSpottingInputs and chooseTargets)
// for every unit of a battle of 100 against 100 on a generated 512 x 512 map: half of each
// side tanks, half infantry teams, the sides 1.2 to 3.6 km apart among hills, woods and
// towns, so that most pairs lie within sight range and have their line of sight traced.
// The "allocations" counter is the heap allocations made per slow tick; it must be 0.

#include "support/generated_map.h"
#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "database/weapon_type.h"
#include "firesupport/artillery_shell.h"
#include "platform/resource_document.h"
#include "shell/world.h"
#include "simulation/target_choice.h"
#include "simulation/unit.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <regex>
#include <sstream>

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Replaces the global operator new so that every call adds one to the counter the benchmark reads
// around each slow tick. A zero-size request asks malloc for 1 byte so that it still gets a
// distinct block, and a failed malloc throws std::bad_alloc as plain new does.
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// The counting operator new takes its blocks from malloc, so free gives them back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
// The sized form must also go to free, since the compiler may call it for blocks the counting new
// made.
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

using generated_map::MAP_SIDE;

// With 100 units a side there are 200 units. The "pairs" counter is 2 × 100 × 199 = 39,800 ordered
// viewer–target pairs.
constexpr int kUnitsPerSide = 100;

// Sample database records: the tank's 90 mm gun and its three rounds, the coaxial MG, and
// the riflemen's M16.
constexpr int kTankGun = 42;
constexpr int kCoaxialGun = 70;
constexpr int kRifle = 2;
// The ids index world.ammunition and world.weaponTypes directly in arm, so they must lie within
// the tables that loadAmmunitionTypes and loadWeaponTypes fill.
constexpr int kTankRounds[] = {61, 62, 63};
constexpr int kMachineGunBelt = 6;
constexpr int kRifleBall = 2;

// The weapon database without its muzzle-flash pictures, which a World without a window
// cannot make.
std::string weaponsWithoutFlashes()
{
    std::ifstream file(KORVANTH_SOURCE_DIR "/data/xml/weapons.xml", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Empties every muzzleFlashSprite value and leaves the rest of the document untouched, so that
    // loadWeaponTypes has no picture to make.
    return std::regex_replace(text.str(), std::regex(R"(name="muzzleFlashSprite" value="[^"]*")"),
                              R"(name="muzzleFlashSprite" value="")");
}

class Battlefield {
public:
    // Order matters here: the occupancy layers must exist before addUnit marks cells, and the
    // resource documents must be set before the type tables are loaded. Both tables must be filled
    // before arm copies from them. If the map fails to load, no units are added and the benchmark
    // skips.
    Battlefield()
    {
        error = generated_map::loadInto(world);
        if (!error.empty())
            return;
        initOccupancyLayers(world);
        createShellPrototypes(world);
        world.ammunitionResources = platform::ResourceDocument(KORVANTH_SOURCE_DIR "/data/xml/ammunition.xml");
        world.weaponsResources = platform::ResourceDocument::fromText(weaponsWithoutFlashes(), "weapons.xml");
        loadAmmunitionTypes(world);
        loadWeaponTypes(world);
        world.thermalImagingMinRange = 2000.0f;
        // The fixed seed places every unit on the same cell in every run.
        std::mt19937 random(4242);
        for (int n = 0; n < 2 * kUnitsPerSide; ++n)
            addUnit(n, random);
    }

    World world;
    std::string error;

private:
    // Gives the unit its own copy of each database record. The ammunition kinds fill the slot in
    // list order, each with the same number of rounds.
    void arm(Unit& unit, std::size_t slot, int weaponId, std::initializer_list<int> ammunitionIds, int rounds)
    {
        unit.weapons[slot] = std::make_unique<WeaponType>(*world.weaponTypes[static_cast<std::size_t>(weaponId)]);
        unit.weaponCount[slot] = 1;
        unit.maxElevation[slot] = 22.5f;
        unit.fireWhileButtoned[slot] = 1;
        std::size_t kind = 0;
        for (const int id : ammunitionIds) {
            unit.ammoTypes[slot][kind] = std::make_unique<AmmunitionType>(*world.ammunition[static_cast<std::size_t>(id)]);
            unit.ammoCount[slot][kind] = rounds;
            ++kind;
        }
    }

    void addUnit(int n, std::mt19937& random)
    {
        // The first 100 units are side A, and even n are tanks, so each side has 50 of each kind.
        // For example, n = 101 is a side B infantry team.
        const bool sideA = n < kUnitsPerSide;
        const bool tank = n % 2 == 0;
        // Side A stands in columns 100–140 and side B in 180–220, so the sides are 40 to 120 cells
        // apart. At 30 m a cell that is 1.2 to 3.6 km.
        std::uniform_int_distribution<int> column(sideA ? 100 : 180, sideA ? 140 : 220);
        std::uniform_int_distribution<int> row(100, 220);
        auto unit = std::make_unique<Unit>();
        Unit& u = *unit;
        u.id = ++world.lastId;
        u.side = sideA ? SIDE_A : SIDE_B;
        u.ownerIsSideA = sideA ? 1 : 0;
        (sideA ? u.identifiedBySideA : u.identifiedBySideB) = 2;
        (sideA ? u.visibleToSideA : u.visibleToSideB) = 1;
        u.placeOnCell(world, column(random), row(random));
        u.snapToCellCentre();
        u.training = 70.0f;
        u.effectiveness = 70.0f;
        u.hullHeading = sideA ? 90.0f : 270.0f;
        u.turretHeading = u.hullHeading;
        u.pointValue = tank ? 900 : 150;
        u.apparentValue = 500;
        if (tank) {
            u.isVehicle = 1;
            u.isTracked = 1;
            u.hasTurret = 1;
            u.turnRate = 30.0f;
            u.maxSpeed = 13.0f;
            u.visibilityClass = VISIB_FAIR;
            u.viewArc = 45.0f;
            u.scanArc = 45.0f;
            u.hullWidth = 3.6f;
            u.hullLength = 6.9f;
            u.hullHeight = 2.0f;
            u.turretWidth = 2.2f;
            u.turretLength = 2.6f;
            u.turretHeight = 0.9f;
            // The front hull face gets 110 and every other face up to the top gets 50.
            for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_TOP; ++face)
                u.setArmourFace(face, ARMOR_FACETYPE_SIMPLE, face == HIT_FACE_FRONT_HULL ? 110.0f : 50.0f, 200.0f, 200.0f);
            u.unknownArmourKE = 300.0f;
            u.unknownArmourCE = 400.0f;
            arm(u, 0, kTankGun, {kTankRounds[0], kTankRounds[1], kTankRounds[2]}, 20);
            arm(u, 1, kCoaxialGun, {kMachineGunBelt}, 5000);
        } else {
            u.men = 9;
            u.menStart = 9;
            u.turnRate = 90.0f;
            u.maxSpeed = 2.0f;
            u.viewArc = 88.0f;
            u.scanArc = 45.0f;
            arm(u, 0, kRifle, {kRifleBall}, 1400);
        }
        // Exposure and sight ranges are worked out only after the unit's size, arcs and weapons
        // are set.
        updateExposure(u);
        u.updateSightRanges(world);
        // The unit's cell is marked as occupied for its side before the unit joins world.units.
        updateCellOccupancy(world, u.cellX, u.cellY, 1, u.side, false, u.isVehicle != 0);
        world.units.push_back(std::move(unit));
    }
};

Battlefield& battlefield()
{
    // Built once, on first use, and shared by every run of the benchmark.
    static Battlefield field;
    return field;
}

void BM_SpottingAndTargetChoiceSlowTick(benchmark::State& state)
{
    Battlefield& field = battlefield();
    if (!field.error.empty()) {
        state.SkipWithError(field.error.c_str());
        return;
    }
    World& world = field.world;
    long allocated = 0;
    for (auto _ : state) {
        // Only allocations made inside the tick are counted. The counter reports their average per
        // iteration.
        const long before = allocations.load(std::memory_order_relaxed);
        for (const auto& unit : world.units) {
            refreshSpottingInputs(world, *unit);
            chooseTargets(world, *unit);
        }
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    int engaging = 0;
    // Units still engaging are counted after the last tick.
    for (const auto& unit : world.units)
        engaging += unit->isEngaging() ? 1 : 0;
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["engaging"] = engaging;
    state.counters["pairs"] = 2.0 * kUnitsPerSide * (2 * kUnitsPerSide - 1);
}
BENCHMARK(BM_SpottingAndTargetChoiceSlowTick)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmark registered above.
BENCHMARK_MAIN();
