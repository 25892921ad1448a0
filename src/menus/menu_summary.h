#pragma once

#include <cstdint>

class World;

// The after-action report shown once a battle is decided. So far it holds the playback of
// the battle's replay: which 10-second snapshot is shown and how fast the replay steps
// through the snapshots, forward or back.
class MenuSummary {
public:
    explicit MenuSummary(World& world) : world_(world) {}

    // Real time: while the report is shown and its replay viewed, one snapshot further
    // (or back) every stepInterval seconds. The replay stops on its last snapshot going
    // forward and starts over from the first going back past it; a battle without a
    // history has nothing to replay.
    void updateReplay(float dt);
    // Playback at one snapshot per interval (0.25 s plays, 0.0625 and 0.015625 s run
    // fast), forward or back.
    void play(float interval, bool forwards);
    void pause();
    // Paused on the first snapshot.
    void restart();
    // The number of snapshots: the length of unit 1's history (none without unit 1).
    int replayLength() const;
    // On screen from its first snapshot, and off.
    void show();
    void hide();
    // The report's panel centred on (centreX, centreY).
    void draw(int centreX, int centreY);

    std::uint8_t shown = 0;
    std::uint8_t viewingReplay = 0;  // "View Replay" is pushed
    float stepInterval = 0.0f;       // 0: not playing
    float stepTimer = 0.0f;
    std::uint8_t forward = 1;
    int replayStep = 0;  // the snapshot shown

private:
    World& world_;
};
