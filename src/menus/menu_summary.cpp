// The after-action report: its buttons, its casualty table and the replay viewer's playback.
#include "menus/menu_summary.h"

#include "database/army.h"
#include "firesupport/aircraft.h"
#include "menus/lighting_history.h"
#include "platform/graphic_context.h"
#include "platform/push_button.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "screen/clock_text.h"
#include "screen/gui_helpers.h"
#include "screen/hud_colours.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Seconds of real time per 10-second snapshot: 40, 160 and 640 times real speed.
constexpr float kPlayInterval = 0.25f;
constexpr float kFastInterval = 0.0625f;
// Rewind also steps at this fastest interval, only backwards.
constexpr float kFastestInterval = 0.015625f;

constexpr platform::Colorf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Red marks the progress bar's whole length and blue the part already played. Lost and routed
// figures use kHudRed instead.
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Colorf kOutlineGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
// Frame colours around side A's and side B's flags.
constexpr platform::Colorf kFlagFrameA{0.0f, 142.0f / 255.0f, 224.0f / 255.0f, 1.0f};
constexpr platform::Colorf kFlagFrameB{219.0f / 255.0f, 43.0f / 255.0f, 25.0f / 255.0f, 1.0f};

// Row labels in summary-row order; the same index picks the row's y from rowY and its figures from
// each SummaryColumn.
constexpr std::array<const char*, SUMMARY_ROWS> kRowNames{"Troops", "Vehicles", "Guns", "Mortars", "Forts", "Aircraft"};

// Builds a hidden button spanning x1..x2 on a strip 86 to 56 pixels above the window bottom.
// Toggle buttons keep a pushed state, which the playback methods set and viewingReplay reads.
platform::PushButton* reportButton(World& world, int x1, int x2, int h, const char* caption, const char* cssClass,
                                   bool toggle)
{
    platform::PushButton* made = createPushButton(world, {x1, h - 86, x2, h - 56}, caption);
    setCssClass(*made, cssClass);
    made->setToggle(toggle);
    made->setVisible(false);
    return made;
}

// Rows are 30 pixels apart with row 0 five pixels above cy; for example cy 300 and row 2 give 355.
int rowY(int cy, int row) { return cy - 5 + 30 * row; }

}  // namespace

// Positions come from the window size read here: six 40-pixel playback buttons from c-240 to c,
// then View Replay, 100 wide, from c to c+100.
MenuSummary::MenuSummary(World& world) : world_(world)
{
    const int w = world.windowWidth;
    const int h = world.windowHeight;
    const int c = w / 2;
    restartButton = reportButton(world, c - 240, c - 200, h, "|<", "button1", false);
    rewindButton = reportButton(world, c - 200, c - 160, h, "<<<", "button1", true);
    pauseButton = reportButton(world, c - 160, c - 120, h, "||", "button1", true);
    playButton = reportButton(world, c - 120, c - 80, h, ">", "button1", true);
    fastButton = reportButton(world, c - 80, c - 40, h, ">>", "button1", true);
    fastestButton = reportButton(world, c - 40, c, h, ">>>", "button1", true);
    viewReplayButton = reportButton(world, c, c + 100, h, "View Replay", "button2", true);
    // Each handler captures this and forwards to the matching member.
    restartButton->setClickHandler([this] { onRestart(); });
    rewindButton->setClickHandler([this] { onRewind(); });
    pauseButton->setClickHandler([this] { onPause(); });
    playButton->setClickHandler([this] { onPlay(); });
    fastButton->setClickHandler([this] { onFast(); });
    fastestButton->setClickHandler([this] { onFastest(); });
    viewReplayButton->setClickHandler([this] { onViewReplay(); });
}

// The flags are those of each side's army for the world's current year and month. A side without
// an army gets a null flag, and drawSide then skips its frame.
void MenuSummary::setup(const std::string& result, const BattleFigures& battleFigures)
{
    resultText = result;
    figures = battleFigures;
    const Army* armyA = armyOfSide(world_, SIDE_A);
    const Army* armyB = armyOfSide(world_, SIDE_B);
    flagA = armyA ? armyA->flagSpriteAt(world_.year, world_.month) : nullptr;
    flagB = armyB ? armyB->flagSpriteAt(world_.year, world_.month) : nullptr;
}

// A battle that recorded nothing has no replay to offer.
void MenuSummary::show()
{
    shown = 1;
    replayStep = 0;
    showPlayback(false);
    setPushed(viewReplayButton, false);
    // Snapshot 0 with playback hidden and View Replay released; playback appears only when
    // onViewReplay sees the toggle pushed.
    setShown(viewReplayButton, replayLength() > 0);
}

void MenuSummary::hide()
{
    shown = 0;
    showPlayback(false);
    setShown(viewReplayButton, false);
}

// Replay mode is simply the View Replay toggle's pushed state; it is false while that button is
// null.
bool MenuSummary::viewingReplay() const { return viewReplayButton && viewReplayButton->isPushed(); }

// The number of snapshots is the size of unit 1's replayTrack, else aircraft 1's, else 0.
int MenuSummary::replayLength() const
{
    if (const Unit* unit = world_.unitAt(1))
        return static_cast<int>(unit->replayTrack.size());
    if (const Aircraft* plane = world_.aircraftAt(1))
        return static_cast<int>(plane->replayTrack.size());
    return 0;
}

// ---- Playback -----------------------------------------------------------------------

void MenuSummary::releasePlayback()
{
    // Restart is left out because it is built as a plain button and is never pushed.
    for (platform::PushButton* button : {playButton, fastButton, fastestButton, rewindButton, pauseButton})
        setPushed(button, false);
}

void MenuSummary::showPlayback(bool visible)
{
    // Restart is included here, since it is shown and hidden together with the mode buttons.
    for (platform::PushButton* button : {playButton, fastButton, fastestButton, rewindButton, restartButton, pauseButton})
        setShown(button, visible);
}

// Makes `button` the only pushed mode; `interval` is real seconds per snapshot step and `forwards`
// picks the direction.
void MenuSummary::play(platform::PushButton* button, float interval, bool forwards)
{
    releasePlayback();
    setPushed(button, true);
    stepInterval = interval;
    forward = forwards ? 1 : 0;
}

void MenuSummary::onPlay() { play(playButton, kPlayInterval, true); }
void MenuSummary::onFast() { play(fastButton, kFastInterval, true); }
void MenuSummary::onFastest() { play(fastestButton, kFastestInterval, true); }
void MenuSummary::onRewind() { play(rewindButton, kFastestInterval, false); }

// An interval of 0 makes updateReplay return at once, so the replay holds its current step.
void MenuSummary::onPause()
{
    releasePlayback();
    setPushed(pauseButton, true);
    stepInterval = 0.0f;
}

// Goes back to snapshot 0 stopped, with no mode pushed, until the player picks one.
void MenuSummary::onRestart()
{
    releasePlayback();
    stepInterval = 0.0f;
    replayStep = 0;
}

// Runs after the toggle has flipped. When released, it hides playback; when pushed, it starts
// normal play from snapshot 0.
void MenuSummary::onViewReplay()
{
    if (!viewingReplay()) {
        showPlayback(false);
        return;
    }
    releasePlayback();
    showPlayback(true);
    replayStep = 0;
    onPlay();
    // The timer starts full, so the first step comes one interval after the click rather than at
    // once.
    stepTimer = stepInterval;
}

// The timer counts down by dt, and each expiry moves at most one snapshot. With the fastest
// 0.015625 s and a 0.05 s frame there is still just one step per frame.
void MenuSummary::updateReplay(float dt)
{
    if (!shown || stepInterval == 0.0f || !viewingReplay())
        return;
    stepTimer -= dt;
    if (stepTimer > 0.0f)
        return;
    stepTimer = stepInterval;
    if (!forward) {
        // Rewinding past snapshot 0 clamps there and stops through onRestart.
        if (--replayStep < 0) {
            replayStep = 0;
            onRestart();
        }
        return;
    }
    ++replayStep;
    const int length = replayLength();
    // Without a recording, playback returns to the start and stops.
    if (length <= 0) {
        replayStep = 0;
        onRestart();
    } else if (replayStep >= length) {
        replayStep = length - 1;
        onPause();
    }
}

// ---- Drawing ------------------------------------------------------------------------

void MenuSummary::draw(platform::GraphicContext& gc, int cx, int cy)
{
    // The panel is a square of side windowHeight-100 centred on (cx, cy), with 50 pixels spare at
    // top and bottom.
    const int half = world_.windowHeight / 2;
    gc.fillRect({static_cast<float>(cx - half + 50), static_cast<float>(cy - half + 50),
                 static_cast<float>(cx + half - 50), static_cast<float>(cy + half - 50)},
                {0.0f, 0.0f, 0.0f, 1.0f});
    world_.drawRectOutlineInt(cx - half + 50, cy - half + 50, cx + half - 50, cy + half - 50, kOutlineGrey);
    if (viewingReplay())
        drawReplay(cx, cy);
    else
        drawTable(cx, cy);
}

void MenuSummary::drawTable(int cx, int cy)
{
    world_.drawTextCentered(world_.fontLarge, "After Action Report", cx, cy - 210);
    world_.drawTextCentered(world_.fontLarge, resultText, cx, cy - 175);
    for (int row = 0; row < SUMMARY_ROWS; ++row)
        world_.drawText(world_.font, kRowNames[static_cast<std::size_t>(row)], cx - 235, rowY(cy, row));
    drawSide(cx, cy, true);
    drawSide(cx, cy, false);
}

// A side's flag and army, and its columns Deployed, Lost and Routed; a figure that is
// not 0 is green when deployed and red when lost or routed (the light red of the HUD:
// pure red is too dark for small figures on black).
void MenuSummary::drawSide(int cx, int cy, bool sideA)
{
    // The flag frame is 49 by 31 pixels, and the flag is drawn 1 pixel in from its left and 2
    // below its top.
    const platform::Sprite* flag = sideA ? flagA : flagB;
    const int flagLeft = sideA ? cx - 149 : cx + 101;
    if (flag) {
        world_.drawRectOutlineInt(flagLeft, cy - 126, flagLeft + 49, cy - 95, sideA ? kFlagFrameA : kFlagFrameB);
        flag->draw(static_cast<float>(flagLeft + 1), static_cast<float>(cy - 124));
    }
    const Army* army = armyOfSide(world_, sideA ? SIDE_A : SIDE_B);
    // A side without an army shows an empty name before its label.
    const std::string name = army ? army->name : std::string();
    world_.drawTextCentered(world_.font, platform::format(sideA ? "%1 (Player)" : "%1 (Opponent)", name),
                            sideA ? cx - 125 : cx + 125, cy - 85);

    const SummaryColumn& deployed = sideA ? figures.deployedA : figures.deployedB;
    const SummaryColumn& survivors = sideA ? figures.survivorsA : figures.survivorsB;
    const SummaryColumn& routed = sideA ? figures.routedA : figures.routedB;
    const int left = sideA ? cx - 165 : cx + 45;
    const std::array<const char*, 3> headers{"Deployed", "Lost", "Routed"};
    for (std::size_t column = 0; column < headers.size(); ++column)
        world_.drawText(world_.font, headers[column], left + 70 * static_cast<int>(column), cy - 35);
    for (std::size_t row = 0; row < SUMMARY_ROWS; ++row) {
        // Lost is deployed minus survivors: 12 deployed and 9 survivors show 3.
        const std::array<int, 3> values{deployed[row], deployed[row] - survivors[row], routed[row]};
        for (std::size_t column = 0; column < values.size(); ++column) {
            const int value = values[column];
            const platform::Colorf colour = value == 0 ? kWhite : (column == 0 ? kGreen : kHudRed);
            world_.drawTextColored(world_.font, platform::format("%1", value), left + 70 * static_cast<int>(column),
                                   rowY(cy, static_cast<int>(row)), colour);
        }
    }
}

// The battlefield of the snapshot shown, in its light, with the progress bar and clock.
void MenuSummary::drawReplay(int cx, int cy)
{
    const int w = world_.windowWidth;
    const int h = world_.windowHeight;
    const int panelLeft = cx - h / 2 + 50;
    const int panelTop = cy - h / 2 + 50;
    // The map gets a square of side h-150 inside the panel.
    const int mapSide = h - 100 - 50;
    const float barY = static_cast<float>(h - 92);
    const float barLeft = static_cast<float>(w / 2 - 240);
    // The red bar spans 340 pixels, from w/2-240 to w/2+100, the same span as the buttons. Blue
    // covers replayStep/(length-1) of it, so step 49 of 50 fills it. The length ≥ 2 test avoids
    // dividing by zero.
    world_.drawLine(barLeft, barY, static_cast<float>(w / 2 + 100), barY, kRed);
    const int length = replayLength();
    if (length >= 2)
        world_.drawLine(barLeft, barY, barLeft + 340.0f * static_cast<float>(replayStep) / static_cast<float>(length - 1),
                        barY, kBlue);

    // Clamping to at least 1 avoids dividing by zero on an empty map. The cell size fits the
    // longer side to mapSide: with mapSide 570 and a 200x100 map, cell is 2.85, spareY is 285 and
    // y0 moves down 142.
    const int longest = std::max({world_.mapWidth, world_.mapHeight, 1});
    const float cell = static_cast<float>(mapSide) / static_cast<float>(longest);
    float x0 = static_cast<float>(panelLeft + 25);
    float y0 = static_cast<float>(panelTop + 5);
    const float spareX = static_cast<float>(mapSide) - cell * static_cast<float>(world_.mapWidth);
    const float spareY = static_cast<float>(mapSide) - cell * static_cast<float>(world_.mapHeight);
    if (spareX > 0.0f)
        x0 += static_cast<float>(static_cast<int>(0.5f * spareX));
    if (spareY > 0.0f)
        y0 += static_cast<float>(static_cast<int>(0.5f * spareY));

    const LightingSnapshot light = lightingSnapshotAt(world_, replayStep);
    platform::Sprite& map = world_.terrainMapSprite;
    // terrainMapSprite is shared, so its colour and scale are saved here and restored after
    // drawing with the snapshot's light tint.
    const platform::Colorf oldColour = map.getColor();
    const float oldScaleX = map.getScaleX();
    const float oldScaleY = map.getScaleY();
    map.setColor({light.red, light.green, light.blue, 1.0f});
    map.setScale(cell * 0.5f, cell * 0.5f);
    map.draw(x0, y0);
    map.setColor(oldColour);
    map.setScale(oldScaleX, oldScaleY);

    // The snapshot's units are drawn over the map with the same origin and cell size.
    world_.drawReplayFrame(replayStep, x0, y0, cell);

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // The snapshot's battle time becomes the clock text shown 18 pixels above the progress bar.
    splitClock(light.battleTime, hours, minutes, seconds);
    world_.drawText(world_.font, platform::format("%1", formatClock(hours, minutes, seconds, true)), w / 2 - 100,
                    h - 110);
}
