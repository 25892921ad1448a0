// A falling munition: its construction by kind, its wind drift, its fall and the phases after its strike (submunitions and smoke), and its record check.
#include "firesupport/artillery_shell.h"

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"
#include "terrain/weather.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Starting values for each kind. The constructor copies them into each shell, and shellKindValue
// and shellSubmunitions read them directly.
struct KindValues {
    float blastStrength;
    int submunitionCount;
    int submunitionSpread;
    float submunitionInterval;
    float smokeDuration;
    bool bombFlag;
    float kindValue;
};

// Indexed by kind number. Only DPICM and the cluster bomb have submunitions: 40 at a 12.5 ms
// interval, and 100 at 5 ms, both with spread 2.
constexpr std::array<KindValues, kShellKindCount> kKinds = {{
    {1.0f, 0, 1, 0.0f, 0.0f, false, 10.0f},        // 0 HE
    {0.25f, 40, 2, 0.0125f, 0.0f, false, 75.0f},   // 1 DPICM
    {0.0f, 0, 1, 0.0f, 180.0f, false, 2.0f},       // 2 smoke
    {0.0f, 0, 1, 0.0f, 0.0f, false, 100.0f},       // 3 mines
    {0.0f, 0, 1, 0.0f, 0.0f, false, 2.0f},         // 4 illumination
    {0.25f, 0, 1, 0.0f, 0.0f, false, 75.0f},       // 5 chemical
    {1.0f, 0, 1, 0.0f, 0.0f, true, 75.0f},         // 6 napalm
    {0.25f, 100, 2, 0.005f, 0.0f, true, 100.0f},   // 7 cluster bomb
    {0.22f, 0, 1, 0.0f, 0.0f, false, 4.0f},        // 8 light mortar
    {0.0f, 0, 1, 0.0f, 15.0f, false, 2.0f},        // 9 smoke grenade
    {0.66f, 0, 1, 0.0f, 0.0f, false, 12.0f},       // 10 heavy mortar
    {0.44f, 0, 1, 0.0f, 0.0f, false, 8.0f},        // 11 medium mortar
    {0.0f, 0, 1, 0.0f, 108.0f, false, 1.2f},       // 12 mortar smoke
    {1.0f, 0, 1, 0.0f, 0.0f, true, 25.0f},         // 13 iron bomb
}};

// The values for a kind outside the table: no blast and no submunitions. Spread 1 keeps
// randomOffset from ever taking a remainder by 0.
constexpr KindValues kNoKind{0.0f, 0, 1, 0.0f, 0.0f, false, 0.0f};

const KindValues& kindValues(int kind)
{
    // An out-of-range kind gets kNoKind instead of reading past the table.
    if (kind < 0 || kind >= kShellKindCount)
        return kNoKind;
    return kKinds[static_cast<std::size_t>(kind)];
}

struct Step {
    int x;
    int y;
};

// The smoke trail's steps with the wind (column, row; rows grow downward).
struct TrailSteps {
    Step main;
    Step flank1;
    Step flank2;
    bool diagonal;
};

// The steps point downwind. A wind from the west gives a main step of one column right, with
// flanks one row up and one row down. Diagonal winds put their flanks on the two axis neighbours.
// An unknown direction gives zero steps, so the whole trail piles onto the source cell.
TrailSteps trailSteps(int windDirection)
{
    switch (windDirection) {
    case WIND_FROM_WEST: return {{1, 0}, {1, -1}, {1, 1}, false};
    case WIND_FROM_NORTH: return {{0, 1}, {1, 1}, {-1, 1}, false};
    case WIND_FROM_SOUTH: return {{0, -1}, {-1, -1}, {1, -1}, false};
    case WIND_FROM_EAST: return {{-1, 0}, {-1, 1}, {-1, -1}, false};
    case WIND_FROM_NORTH_WEST: return {{1, 1}, {1, 0}, {0, 1}, true};
    case WIND_FROM_NORTH_EAST: return {{-1, 1}, {0, 1}, {-1, 0}, true};
    case WIND_FROM_SOUTH_EAST: return {{-1, -1}, {-1, 0}, {0, -1}, true};
    case WIND_FROM_SOUTH_WEST: return {{1, -1}, {0, -1}, {1, 0}, true};
    default: return {{0, 0}, {0, 0}, {0, 0}, false};
    }
}

// The trail's reach in metres for artillery smoke (ARTY_AMMO_SMOKE) or mortar smoke, and the
// density factor, by wind strength.
struct TrailReach {
    float artillery;
    float mortar;
    float density;
};

// A stronger wind gives a longer reach and a thinner density. An unknown strength gives 90 m for
// both sources at full density.
TrailReach trailReach(int windStrength)
{
    switch (windStrength) {
    case WINDSTRENGTH_WEAK: return {180.0f, 108.0f, 0.85f};
    case WINDSTRENGTH_MEDIUM: return {270.0f, 162.0f, 0.7f};
    case WINDSTRENGTH_STRONG: return {360.0f, 216.0f, 0.55f};
    default: return {90.0f, 90.0f, 1.0f};
    }
}

constexpr float kBurnTimeArtillery = 180.0f;
constexpr float kBurnTimeMortar = 108.0f;
// A submunition gap under 1 ms only comes from a damaged file.
constexpr float kMinSubmunitionInterval = 0.001f;

bool isSmokeSource(int kind)
{
    // The kinds that keep burning after their strike.
    return kind == ARTY_AMMO_SMOKE || kind == SHELL_SMOKE_GRENADE || kind == ROUND_MORTAR_SMOKE;
}

bool hasSubmunitions(int kind)
{
    return kind == ARTY_AMMO_DPICM || kind == BOMB_CLUSTER;
}

// Gives a value from -(n-1) to n-1. n must be at least 1.
int randomOffset(int n)
{
    int offset = platform::rand() % n;
    if (platform::rand() % 2 == 1)
        offset = -offset;
    return offset;
}

}  // namespace

int shellDustFactor(const World& world)
{
    // Only a dust factor of exactly 2.0 gives 2. Every other value gives 1.
    return world.dustFactor == 2.0f ? 2 : 1;
}

bool isWaterCell(const World& world, int column, int row)
{
    // There is no bounds check. releaseSubmunitions calls this only after isOnMap has passed.
    return world.cells[row][column].terrain == TERRAIN_WATER;
}

float shellKindValue(int kind)
{
    return kindValues(kind).kindValue;
}

int shellSubmunitions(int kind)
{
    return kindValues(kind).submunitionCount;
}

// An artillery shell waits 2 s between landing and its strike, while other shells strike on the
// next update.
ArtilleryShell::ArtilleryShell(bool fromArtillery, bool playSounds, int kind, int cellX, int cellY, float x, float y,
                               float flightTime, int side, const World* world)
    : fromArtillery(fromArtillery),
      playSounds(playSounds),
      cellX(cellX),
      cellY(cellY),
      kind(kind),
      flightTime(flightTime),
      impactDelay(fromArtillery ? 2.0f : 0.0f),
      side(side)
{
    const KindValues& values = kindValues(kind);
    blastStrength = values.blastStrength;
    submunitionCount = values.submunitionCount;
    submunitionSpread = values.submunitionSpread;
    submunitionInterval = values.submunitionInterval;
    smokeDuration = values.smokeDuration;
    bombFlag = values.bombFlag;
    kindValue = values.kindValue;
    // Only artillery and mortar smoke drift, and only when a world is given. Prototypes pass none,
    // and smoke grenades never drift.
    if ((kind == ARTY_AMMO_SMOKE || kind == ROUND_MORTAR_SMOKE) && world)
        takeWindDrift(*world);
    // A negative x or y picks a random point inside the cell, from cellX * kCellSize up to one
    // pixel short of the next cell.
    if (x >= 0.0f && y >= 0.0f) {
        this->x = x;
        this->y = y;
    } else {
        this->x = static_cast<float>(platform::rand() % kCellSize + cellX * kCellSize);
        this->y = static_cast<float>(platform::rand() % kCellSize + cellY * kCellSize);
    }
}

// A smoke round's trail grows downwind over its burn time; a diagonal wind makes it
// shorter with stronger flanks.
void ArtilleryShell::takeWindDrift(const World& world)
{
    const TrailSteps steps = trailSteps(world.windDirection);
    driftMainX = steps.main.x;
    driftMainY = steps.main.y;
    driftFlank1X = steps.flank1.x;
    driftFlank1Y = steps.flank1.y;
    driftFlank2X = steps.flank2.x;
    driftFlank2Y = steps.flank2.y;
    const TrailReach reach = trailReach(world.windStrength);
    // Any kind other than artillery smoke takes the mortar reach. Only ROUND_MORTAR_SMOKE gets
    // here.
    float metres = kind == ARTY_AMMO_SMOKE ? reach.artillery : reach.mortar;
    // The density factor is a single-precision value widened before scaling: 0.7 gives 69.
    smokeDensity = static_cast<int>(static_cast<double>(reach.density) * 100.0);
    smokeDecay = 0.9f;
    smokeFlankFactor = 0.25f;
    // A diagonal wind doubles the flank share and shortens the reach. A strong wind gives 360 /
    // 1.5 = 240 m for artillery smoke.
    if (steps.diagonal) {
        smokeFlankFactor = 0.5f;
        metres /= 1.5f;
    }
    // Truncated to whole cells.
    smokeMaxLength = static_cast<int>(metres / kMetresPerCell);
    smokeLength = 0.0f;
    const float burnTime = kind == ARTY_AMMO_SMOKE ? kBurnTimeArtillery : kBurnTimeMortar;
    // In cells per second, so the trail reaches its full length just as the burn time ends. The
    // burn times match the smoke durations in the kind table: 180 s and 108 s.
    smokeGrowth = static_cast<float>(smokeMaxLength) / burnTime;
}

// Returns whether the shell still needs frames. The phases run in turn: flight, the impact delay,
// the strike, then either submunition release or smoke burning.
bool ArtilleryShell::update(float dt, World& world)
{
    if (inFlight) {
        // Clamping at zero keeps the exact equality test below reliable.
        flightTime = std::max(flightTime - dt, 0.0f);
        if (flightTime == 0.0f) {
            inFlight = false;
            impactPending = true;
            if (fromArtillery)
                world.playSound(x, y, -80.0f, SOUND_EVENT_INCOMING);
            // Idle vehicles drive away from the coming burst.
            if (kind == ARTY_AMMO_DPICM) {
                world.spawnSpriteEffect(SPRITE_EFFECT_BURST_FLASH, x, y, 1.0f, 1.0f);
                world.spawnSpriteEffect(SPRITE_EFFECT_BLAST_DUST, x, y, 1.0f, 1.0f);
                world.relocateUnitsAwayFrom(x, y, cellX, cellY, false);
            }
        }
        return true;
    }
    if (impactPending) {
        // With a zero delay the subtraction goes below zero at once, so the shell strikes on the
        // frame after it lands.
        impactDelay -= dt;
        if (impactDelay > 0.0f)
            return true;
        impactPending = false;
        return strike(world);
    }
    // Only reached after the strike has kept the shell alive.
    if (hasSubmunitions(kind))
        return releaseSubmunitions(dt, world);
    if (isSmokeSource(kind))
        return burnSmoke(dt, world);
    // Every other kind is finished at its strike.
    return false;
}

// Each gap is the interval plus a random extra below one interval. A frame releases no
// more submunitions than the round has left.
bool ArtilleryShell::releaseSubmunitions(float dt, World& world)
{
    submunitionClock += dt;
    // The random extra is counted in whole milliseconds, with at least 1. For DPICM, 0.0125 s
    // gives 12 steps, so each gap runs from 12.5 ms to 23.5 ms.
    const int extraSteps = std::max(static_cast<int>(static_cast<double>(submunitionInterval) * 1000.0), 1);
    const int dust = shellDustFactor(world);
    // A long frame can release several submunitions, because the clock is paid down once per
    // release.
    while (submunitionCount > 0 && submunitionInterval <= submunitionClock) {
        const int draw = platform::rand();
        // The count drops before the on-map test, so a submunition that falls off the map is still
        // spent.
        --submunitionCount;
        submunitionClock -= submunitionInterval + static_cast<float>(draw % extraSteps) / 1000.0f;
        const int dx = randomOffset(submunitionSpread);
        const int dy = randomOffset(submunitionSpread);
        const int column = cellX + dx;
        const int row = cellY + dy;
        if (!isOnMap(world, column, row))
            continue;
        const float px = static_cast<float>(platform::rand() % kCellSize + column * kCellSize);
        const float py = static_cast<float>(platform::rand() % kCellSize + row * kCellSize);
        if (isWaterCell(world, column, row)) {
            // Over water, a submunition does half its blast and makes a splash, but no crater,
            // smoke or dust.
            applyBlast(world, px, py, column, row, blastStrength * 0.5f, 50.0f, bombFlag, false);
            world.spawnSpriteEffect(SPRITE_EFFECT_SPLASH, px, py, 1.0f, 1.0f);
            continue;
        }
        applyBlast(world, px, py, column, row, blastStrength, 50.0f, bombFlag, false);
        // One draw in 50 leaves a small crater.
        if (platform::rand() % 50 == 0)
            world.spawnCrater(column, row, px, py, 0.5f);
        // The smoke strength is 3, or 6 when the dust factor is 2.
        world.setCellEffect(CELLEFFECT_SMOKE, true, column, row, 3 * dust, 0, 0.0f);
        world.spawnSpriteEffect(SPRITE_EFFECT_BLAST_DUST, px, py, 1.0f, 1.0f);
        world.spawnSpriteEffect(SPRITE_EFFECT_BURST_FLASH, px, py, 1.0f, 1.0f);
    }
    // The shell is kept while any submunitions remain.
    return submunitionCount > 0;
}

// The source pulses every 5 s; its last frame makes a final pulse at full length.
bool ArtilleryShell::burnSmoke(float dt, World& world)
{
    bool keep = true;
    smokeDuration -= dt;
    // When the duration runs out, the pulse clock is zeroed, so this frame always pulses at full
    // length and then returns false.
    if (smokeDuration <= 0.0f) {
        smokePulseClock = 0.0f;
        keep = false;
        smokeLength = static_cast<float>(smokeMaxLength);
    } else if (smokeLength < static_cast<float>(smokeMaxLength)) {
        smokeLength = std::min(smokeLength + smokeGrowth * dt, static_cast<float>(smokeMaxLength));
    }
    // Between pulses the clock only counts down, and no smoke is laid.
    if (smokePulseClock > 0.0f) {
        smokePulseClock -= dt;
        return keep;
    }
    smokePulseClock = kSmokePulseSeconds;
    if (kind == SHELL_SMOKE_GRENADE)
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY, 100, 0, 0.0f);
    else
        raiseSmokeTrail(world);
    return keep;
}

void ArtilleryShell::raiseSmokeTrail(World& world)
{
    // Each step multiplies the strength by the decay. Density 69 gives 62.1 on the first step,
    // laid as 62, with flanks of 15 at a factor of 0.25. The second step gives 55.89, laid as 55.
    float strength = static_cast<float>(smokeDensity);
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY, static_cast<int>(strength), 0, 0.0f);
    int column = cellX;
    int row = cellY;
    // The trail covers only whole cells of the current length. A length below 1 smokes just the
    // source cell.
    const int steps = static_cast<int>(smokeLength);
    for (int i = 1; i <= steps; ++i) {
        strength *= smokeDecay;
        const int flank = static_cast<int>(strength * smokeFlankFactor);
        world.setCellEffect(CELLEFFECT_SMOKE, false, column + driftMainX, row + driftMainY,
                            static_cast<int>(strength), 0, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, column + driftFlank1X, row + driftFlank1Y, flank, 0, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, column + driftFlank2X, row + driftFlank2Y, flank, 0, 0.0f);
        // The walk moves along the main step, and the flanks sit beside each main cell.
        column += driftMainX;
        row += driftMainY;
    }
}

void ArtilleryShell::sound(World& world, int soundEventType, float z) const
{
    // Prototypes are built without sounds, so they never play anything.
    if (playSounds)
        world.playSound(x, y, z, soundEventType);
}

void ArtilleryShell::checkSavedRecord(SavedFieldCheck& check) const
{
    // The update sequence never has both flags set at the same time.
    check.require(!(inFlight && impactPending), "is both flying and about to strike");
    check.require(!hasSubmunitions(kind) || submunitionCount == 0 || submunitionInterval >= kMinSubmunitionInterval,
                  "releases its submunitions too fast");
}

void createShellPrototypes(World& world)
{
    // One prototype per kind, with sounds off and no world, so none of them drifts. The given
    // point (0, 0) is used as it stands, because it is not negative.
    for (int kind = 0; kind < kShellKindCount; ++kind) {
        world.shellPrototypes[static_cast<std::size_t>(kind)] =
            std::make_unique<ArtilleryShell>(false, false, kind, 0, 0, 0.0f, 0.0f, 0.0f, 0, nullptr);
    }
}
