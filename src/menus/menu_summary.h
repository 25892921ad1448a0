// MenuSummary: the after-action report with its casualty table and the replay viewer of the battle.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class World;

namespace platform {
class GraphicContext;
class PushButton;
class Sprite;
}  // namespace platform

// The report's rows, in the order they are drawn: troops in men, the others in units or
// aircraft.
enum SummaryRow : int {
    SUMMARY_TROOPS = 0,
    SUMMARY_VEHICLES = 1,
    SUMMARY_GUNS = 2,
    SUMMARY_MORTARS = 3,
    SUMMARY_FORTS = 4,
    SUMMARY_AIRCRAFT = 5,
};
inline constexpr int SUMMARY_ROWS = 6;

using SummaryColumn = std::array<int, SUMMARY_ROWS>;

// The figures of a finished battle as the battle's end counts them: deployed, remaining
// and routed, each for side A and side B.
struct BattleFigures {
    SummaryColumn deployedA{};
    SummaryColumn deployedB{};
    SummaryColumn survivorsA{};
    SummaryColumn survivorsB{};
    SummaryColumn routedA{};
    SummaryColumn routedB{};
};

// The after-action report shown once a battle is decided: a panel over the map with the
// result, both armies and the casualty table, and under it "View Replay", which turns the
// panel into a small map that plays the battle back from its 10-second snapshots with
// tape-recorder buttons. One object, made with the resources, lives as long as the World.
class MenuSummary {
public:
    // Builds the seven buttons, all hidden.
    explicit MenuSummary(World& world);

    // The report of the battle just decided: its result text and figures, and the flags
    // of both armies at the scenario date.
    void setup(const std::string& result, const BattleFigures& figures);
    // The table, with "View Replay" released and the playback buttons hidden.
    void show();
    void hide();
    // The panel centred on (cx, cy): the table, or the replay while "View Replay" is
    // pushed.
    void draw(platform::GraphicContext& gc, int cx, int cy);

    // Real time: while the replay is viewed and playing, one snapshot on (or back) every
    // stepInterval seconds. Forward it stops on the last snapshot with "||" pushed; back
    // it stops on the first with every button released.
    void updateReplay(float dt);
    // The replay's number of snapshots: unit 1's track, else aircraft 1's; 0 when the
    // battle has neither.
    int replayLength() const;

    // The playback buttons: one snapshot every 0.25 s (40 times real speed), 0.0625 s or
    // 0.015625 s, forward, or back at the fastest rate; pause; back to the first snapshot.
    void onPlay();
    void onFast();
    void onFastest();
    void onRewind();
    void onPause();
    void onRestart();
    // Pushed: the replay from its first snapshot at ">"; released: the table returns.
    void onViewReplay();
    bool viewingReplay() const;

    platform::PushButton* playButton = nullptr;
    platform::PushButton* fastButton = nullptr;
    platform::PushButton* fastestButton = nullptr;
    platform::PushButton* rewindButton = nullptr;
    platform::PushButton* restartButton = nullptr;
    platform::PushButton* pauseButton = nullptr;
    platform::PushButton* viewReplayButton = nullptr;

    std::uint8_t shown = 0;
    BattleFigures figures;
    std::string resultText;
    float stepInterval = 0.0f;  // seconds per snapshot; 0: not playing
    float stepTimer = 0.0f;
    std::uint8_t forward = 1;
    int replayStep = 0;  // the snapshot shown
    const platform::Sprite* flagA = nullptr;  // the army's flag at the scenario date; none
    const platform::Sprite* flagB = nullptr;

private:
    void play(platform::PushButton* button, float interval, bool forwards);
    void releasePlayback();
    void showPlayback(bool shown);
    void drawTable(int cx, int cy);
    void drawSide(int cx, int cy, bool sideA);
    void drawReplay(int cx, int cy);

    World& world_;
};
