// The strike of a falling munition by its kind: explosions, submunition bursts, smoke sources, scatterable mines, illumination and chemical rounds.
#include "firesupport/artillery_shell.h"

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/particle.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "simulation/obstacle.h"
#include "terrain/map_cell.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
#include <array>

namespace {

// What an explosive kind leaves: penetration of its blast, crater size, dust on the
// centre, edge and corner cells, the divisor of its chance to start a fire, and the
// screen shake it makes.
struct Explosion {
    float penetration;
    float craterSize;
    int dustCentre;
    int dustEdge;
    int dustCorner;
    int fireDivisor;
    float shake;
};

Explosion explosionOf(int kind)
{
    switch (kind) {
    case BOMB_NAPALM: return {100.0f, 0.0f, 0, 0, 0, 0, 0.0f};
    case ROUND_MORTAR_HEAVY_HE: return {75.0f, 0.66f, 25, 10, 6, 300, 2.0f};
    case ROUND_MORTAR_MEDIUM_HE: return {50.0f, 0.44f, 16, 7, 4, 450, 1.2f};
    case ROUND_MORTAR_LIGHT_HE: return {25.0f, 0.22f, 8, 3, 2, 700, 0.0f};
    default: return {100.0f, 1.0f, 40, 15, 10, 150, 5.0f};  // HE shells and iron bombs
    }
}

bool isMortarRound(int kind)
{
    return kind == ROUND_MORTAR_LIGHT_HE || kind == ROUND_MORTAR_MEDIUM_HE || kind == ROUND_MORTAR_HEAVY_HE;
}

enum class Dust { Centre, Edge, Corner };

struct Neighbour {
    int dx;
    int dy;
    Dust dust;
};

// The nine cells round an impact in the order their dust (or a napalm fire) is laid.
constexpr std::array<Neighbour, 9> kImpactCells = {{
    {-1, 0, Dust::Edge},
    {-1, -1, Dust::Corner},
    {-1, 1, Dust::Corner},
    {0, 0, Dust::Centre},
    {0, -1, Dust::Edge},
    {0, 1, Dust::Edge},
    {1, 0, Dust::Edge},
    {1, -1, Dust::Corner},
    {1, 1, Dust::Corner},
}};

// Ten emitters thrown from the point: speed first, then heading.
void throwParticles(World& world, float x, float y, int particleKind)
{
    for (int i = 0; i < 10; ++i) {
        const float speed = static_cast<float>(platform::rand() % 10 + 5);
        const float heading = static_cast<float>(platform::rand() % 360);
        world.spawnParticle(x, y, heading, speed, particleKind);
    }
}

// The shake an impact gives the view falls with its distance from the camera, whose
// height follows the zoom.
float shakeAt(const World& world, float x, float y, float strength)
{
    const float cameraX = static_cast<float>(world.viewCentreCol() * kCellSize);
    const float cameraY = static_cast<float>(world.viewCentreRow() * kCellSize);
    const float height = static_cast<float>(world.listenerHeight());
    const float d = distance3D(x, y, 0.0f, cameraX, cameraY, height);
    return std::max(0.0f, strength * 100.0f - d);
}

}  // namespace

bool ArtilleryShell::strike(World& world)
{
    switch (kind) {
    case ARTY_AMMO_HE:
    case BOMB_NAPALM:
    case ROUND_MORTAR_LIGHT_HE:
    case ROUND_MORTAR_HEAVY_HE:
    case ROUND_MORTAR_MEDIUM_HE:
    case BOMB_IRON: return strikeExplosive(world);
    case ARTY_AMMO_DPICM:
    case BOMB_CLUSTER:
        // The submunitions follow from the next frame on.
        sound(world, SOUND_EVENT_ICM2);
        return true;
    case ARTY_AMMO_SMOKE:
    case SHELL_SMOKE_GRENADE:
    case ROUND_MORTAR_SMOKE: return strikeSmoke(world);
    case ARTY_AMMO_MINES: return strikeMines(world);
    case ARTY_AMMO_ILLUMINATION: return strikeIllumination(world);
    case ARTY_AMMO_CHEMICAL: return strikeChemical(world);
    default: return false;
    }
}

bool ArtilleryShell::strikeExplosive(World& world)
{
    const bool mortar = isMortarRound(kind);
    world.spawnSpriteEffect(mortar ? SPRITE_EFFECT_MORTAR_BURST : SPRITE_EFFECT_SHELL_BURST, x, y, 1.0f, 1.0f);
    sound(world, mortar ? SOUND_EVENT_EXPLOSION_10 : SOUND_EVENT_EXPLOSION_15);
    const Explosion explosion = explosionOf(kind);
    if (isWaterCell(world, cellX, cellY)) {
        applyBlast(world, x, y, cellX, cellY, blastStrength * 0.5f, explosion.penetration, bombFlag, false);
        throwParticles(world, x, y, PARTICLE_SPLASH);
        return false;
    }
    applyBlast(world, x, y, cellX, cellY, blastStrength, explosion.penetration, bombFlag, false);
    if (platform::rand() % 5 == 0 && explosion.craterSize != 0.0f)
        world.spawnCrater(cellX, cellY, x, y, explosion.craterSize);
    if (explosion.dustCentre != 0) {
        const int dust = shellDustFactor(world);
        for (const Neighbour& cell : kImpactCells) {
            const int amount = cell.dust == Dust::Centre ? explosion.dustCentre
                               : cell.dust == Dust::Edge ? explosion.dustEdge
                                                         : explosion.dustCorner;
            world.setCellEffect(CELLEFFECT_SMOKE, true, cellX + cell.dx, cellY + cell.dy,
                                platform::rand() % (dust * amount) + 1, 0, 0.0f);
        }
    }
    if (mortar)
        world.spawnSpriteEffect(SPRITE_EFFECT_SMOKE_PUFF, x, y, 1.0f, 1.0f);
    else
        throwParticles(world, x, y, PARTICLE_DEBRIS);
    if (explosion.shake != 0.0f)
        world.addScreenShake(shakeAt(world, x, y, explosion.shake));
    if (kind == BOMB_NAPALM) {
        // The impact cell always burns; neighbours off the map or on water do not.
        for (const Neighbour& cell : kImpactCells) {
            const int column = cellX + cell.dx;
            const int row = cellY + cell.dy;
            if ((cell.dx != 0 || cell.dy != 0) && (!isOnMap(world, column, row) || isWaterCell(world, column, row)))
                continue;
            world.setCellEffect(CELLEFFECT_FIRE, true, column, row, platform::rand() % 100 + 1, 0, 0.0f);
        }
        return false;
    }
    const int terrain = world.cells[cellY][cellX].terrain;
    if (explosion.fireDivisor != 0 &&
        platform::rand() % explosion.fireDivisor < world.terrainTypes.flammability[static_cast<std::size_t>(terrain)]) {
        const int strength = static_cast<int>(blastStrength * 100.0f);
        if (strength > 0)
            world.setCellEffect(CELLEFFECT_FIRE, true, cellX, cellY, platform::rand() % strength + 1, 0, 0.0f);
    }
    return false;
}

// Artillery and mortar smoke splash harmlessly on water; a grenade's smoke rises anyway.
bool ArtilleryShell::strikeSmoke(World& world)
{
    const bool grenade = kind == SHELL_SMOKE_GRENADE;
    if (!grenade && isWaterCell(world, cellX, cellY)) {
        world.spawnSpriteEffect(SPRITE_EFFECT_SPLASH, x, y, 1.0f, 1.0f);
        return false;
    }
    world.spawnSmokePlume(x, y, grenade ? 1.0f : 0.0f, smokeDuration);
    sound(world, SOUND_EVENT_ILLUMINATION);
    return true;
}

// A new scatterable minefield where the ground takes one. Landing on a minefield the
// enemy knows makes it known to both sides.
bool ArtilleryShell::strikeMines(World& world)
{
    if (!isOnMap(world, cellX, cellY))
        return false;
    MapCell& cell = world.cells[cellY][cellX];
    if (world.terrainTypes.isBuilding[cell.terrain] || world.terrainTypes.isWater[cell.terrain])
        return false;
    Obstacle* obstacle = cell.obstacle;
    if (!obstacle) {
        world.placeObstacle(OBSTACLE_MINES, side, cellX, cellY, true);
        return false;
    }
    if (obstacle->type == OBSTACLE_MINES &&
        ((side == SIDE_A && obstacle->knownToB) || (side == SIDE_B && obstacle->knownToA))) {
        obstacle->knownToA = 1;
        obstacle->knownToB = 1;
    }
    return false;
}

bool ArtilleryShell::strikeIllumination(World& world)
{
    sound(world, SOUND_EVENT_ILLUMINATION, -80.0f);
    world.spawnFlare(x, y, true, 0.0f);
    return false;
}

bool ArtilleryShell::strikeChemical(World& world)
{
    sound(world, SOUND_EVENT_EXPLOSION_15C);
    constexpr float kPenetration = 75.0f;
    if (isWaterCell(world, cellX, cellY)) {
        applyBlast(world, x, y, cellX, cellY, blastStrength * 0.5f, kPenetration, bombFlag, false);
        world.spawnSpriteEffect(SPRITE_EFFECT_SPLASH, x, y, 1.0f, 1.0f);
        return false;
    }
    applyBlast(world, x, y, cellX, cellY, blastStrength, kPenetration, bombFlag, false);
    world.spawnSpriteEffect(SPRITE_EFFECT_BLAST_DUST, x, y, 1.0f, 1.0f);
    world.spawnSpriteEffect(SPRITE_EFFECT_BURST_FLASH, x, y, 1.0f, 1.0f);
    if (platform::rand() % 50 == 0)
        world.spawnCrater(cellX, cellY, x, y, 0.5f);
    world.setCellEffect(CELLEFFECT_SMOKE, true, cellX, cellY, 5 * shellDustFactor(world), 0, 0.0f);
    world.setCellEffect(CELLEFFECT_CONTAMINATION, true, cellX, cellY, 100, side, 120.0f);
    return false;
}
