// The replay recorder: a snapshot of the battle every 10 s of game time, kept by the objects themselves.
#pragma once

class World;

// Counts World::replayTimer down by the frame's game time; when it runs out (and on the
// first running frame of a battle) it takes a snapshot: the light's colour into the
// lighting history, each objective's owner, and each unit's and aircraft's cell,
// visibility to side A and fitness into their own histories.
void recordReplaySnapshot(World& world, float dt);

// Room in every history for an hour of snapshots beyond those it holds, so that the
// histories, all as long as each other, do not grow together in one frame of a battle.
void reserveReplayHistories(World& world);
