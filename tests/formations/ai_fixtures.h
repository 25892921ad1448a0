// An open battle map for the computer opponent's tests, formations spawned on it, and the sample templates they use.
#pragma once

#include "shell/world.h"

class Formation;

// An open battle map of width x height cells of level ground on a headless World with the
// sample databases: June 1985, the US Army (army 1, side A) against the Soviet Army (army
// 2, side B, played by the computer), side A at the given edge, the zones of the mission
// and the placement cursors inside them, in deployment.
void layOpenField(World& world, int width, int height, int mission, int edge = 1);

// A formation of the template spawned for the side as the battle set-up makes it, its
// members then put on their slots around the cell.
Formation& spawnAt(World& world, int templateId, int side, int column, int row);

// Sample templates: four M60A1 tanks; T-72A tanks; BRDM-2 patrols; motor rifle platoon
// (BMP-1) with its teams; an M113 platoon with its squads; a rifle company HQ.
inline constexpr int kUsTankPlatoon = 2;
inline constexpr int kSovietTankPlatoon = 60;
inline constexpr int kSovietReconPatrol = 84;
inline constexpr int kSovietRiflePlatoon = 72;
inline constexpr int kSovietFootPlatoon = 78;
inline constexpr int kSovietTankCompany = 65;
inline constexpr int kSovietRifleCompany = 75;
