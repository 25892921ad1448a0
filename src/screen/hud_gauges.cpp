// The daylight gauge and the victory bars at the top right of the map.

#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/screen_rects.h"
#include "screen/text_box.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "terrain/daylight.h"

#include <algorithm>
#include <array>

namespace {

constexpr float kNightLight = 0.7f;  // World::lightLevel at night; 1.0 in full day
constexpr float kDistantSoundLead = 0.05f;
constexpr float kGaugeTop = 5.0f;
constexpr float kHorizon = 30.0f;
constexpr float kGaugeBottom = 50.0f;
constexpr int kBarHeight = 45;
// The gauge's and the bars' left edges this far left of the map's right edge, their widths,
// and their labels' row.
constexpr int kDaylightGaugeReach = 105;
constexpr int kDaylightGaugeWidth = 40;
constexpr int kVictoryBarsReach = 55;
constexpr int kPoolColumnWidth = 20;
constexpr int kGaugeLabelRow = 60;
constexpr const char* kVictoryLabel = "Victory";
constexpr platform::Colorf kSideAPool{0.0f, 0.588f, 0.0f, 1.0f};
constexpr platform::Colorf kSideBStart{0.392f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kSideBPool{0.784f, 0.0f, 0.0f, 1.0f};

// A colour from channel values 0..255, each held within that range.
platform::Colorf colour255(float r, float g, float b)
{
    const auto channel = [](float value) { return static_cast<float>(std::clamp(static_cast<int>(value), 0, 255)) / 255.0f; };
    return {channel(r), channel(g), channel(b), 1.0f};
}

void drawLabel(World& world, const std::string& text, int x)
{
    world.drawTextBox(x, kGaugeLabelRow, text, "", "", std::array<std::string, 6>{});
}

// The box a label under a gauge takes, border included.
platform::Rect labelArea(const World& world, const std::string& text, int x)
{
    const std::string none;
    const TextBoxRows rows = collectTextBoxRows(text, none, none, std::array<std::string, 6>{});
    return placeTextBox(world.font, rows, x, kGaugeLabelRow, world.viewportWidth, world.windowHeight).background;
}

// The gauges' own rectangles, from the top of the sky to the bottom of the ground.
platform::Rect daylightGauge(const World& world)
{
    const int left = world.viewportWidth - kDaylightGaugeReach;
    return {left, static_cast<int>(kGaugeTop), left + kDaylightGaugeWidth, static_cast<int>(kGaugeBottom)};
}

platform::Rect victoryBars(const World& world)
{
    const int left = world.viewportWidth - kVictoryBarsReach;
    return {left, static_cast<int>(kGaugeTop), left + 2 * kPoolColumnWidth, static_cast<int>(kGaugeBottom)};
}

// The day phase's name sits roughly centred under the gauge.
int phaseLabelIndent(int phase)
{
    switch (phase) {
    case DAYPHASE_DAY: return 8;
    case DAYPHASE_DUSK: return 5;
    case DAYPHASE_DAWN:
    case DAYPHASE_NIGHT: return 4;
    default: return -1;
    }
}

// A pool's column from the bottom of the gauge up to its share of the larger start.
void drawPoolColumn(World& world, float left, float pool, float largestStart, platform::Colorf colour)
{
    const float top = kGaugeBottom - static_cast<float>(static_cast<int>(kBarHeight * pool / largestStart));
    if (top < kGaugeBottom)
        world.gc.fillRect(
            platform::Rectf(left, std::max(top, kGaugeTop), left + static_cast<float>(kPoolColumnWidth), kGaugeBottom),
            colour);
}

}  // namespace

platform::Rect daylightGaugeArea(const World& world)
{
    const platform::Rect gauge = daylightGauge(world);
    const int indent = phaseLabelIndent(world.dayPhase);
    if (indent < 0)
        return withOutline(gauge);
    return united(withOutline(gauge), labelArea(world, world.dayPhaseNames[static_cast<std::size_t>(world.dayPhase)],
                                   gauge.left + indent));
}

platform::Rect victoryBarsArea(const World& world)
{
    if (std::max(world.victoryStartA, world.victoryStartB) == 0.0f)
        return {};
    const platform::Rect bars = victoryBars(world);
    return united(withOutline(bars), labelArea(world, kVictoryLabel, bars.left));
}

void drawDaylightGauge(World& world)
{
    const platform::Rect gauge = daylightGauge(world);
    const float left = static_cast<float>(gauge.left);
    const float right = static_cast<float>(gauge.right);
    const float t = (world.lightLevel - kNightLight) / (1.0f - kNightLight);
    float glow = 2.0f * t;
    // The moment before a distant battle sound the horizon flashes with it.
    if (world.mode == GAMEMODE_BATTLE && world.ambientTimer < kDistantSoundLead)
        glow = std::max(glow, world.ambientFlash);

    const platform::Colorf zenith = colour255(0.0f, 127.0f * t, 255.0f * t);
    const platform::Colorf horizon = colour255(255.0f * glow, 170.0f * glow, 85.0f * glow);
    // The sky's gradient runs on under the ground drawn over its foot.
    world.gc.fillGradient(platform::Rectf(left, kGaugeTop, right, kGaugeTop + 30.0f), {zenith, zenith, horizon, horizon});
    if (t > 0.333f) {
        world.sunSprite.setColor({1.0f, t, 0.0f, 1.0f});
        world.sunSprite.draw((left + right) / 2.0f, kGaugeBottom - (t - 0.333f) * 38.0f);
    }
    world.gc.fillRect(platform::Rectf(left, kHorizon, right, kGaugeBottom), colour255(190.0f * t, 180.0f * t, 150.0f * t));
    world.drawRectOutline(left, kGaugeTop, right, kGaugeBottom, kHudGrey);

    const int indent = phaseLabelIndent(world.dayPhase);
    if (indent >= 0)
        drawLabel(world, world.dayPhaseNames[static_cast<std::size_t>(world.dayPhase)], gauge.left + indent);
}

void drawVictoryBars(World& world)
{
    const float largestStart = std::max(world.victoryStartA, world.victoryStartB);
    if (largestStart == 0.0f)
        return;
    const platform::Rect bars = victoryBars(world);
    const float width = static_cast<float>(kPoolColumnWidth);
    const float columnA = static_cast<float>(bars.left);
    const float columnB = columnA + width;

    world.gc.fillRect(platform::Rectf(columnA, kGaugeTop, columnA + width, kGaugeBottom), kHudBlack);
    drawPoolColumn(world, columnA, world.victoryPoolA, largestStart, kSideAPool);
    world.drawRectOutline(columnA, kGaugeTop, columnA + width, kGaugeBottom, kHudGrey);

    world.gc.fillRect(platform::Rectf(columnB, kGaugeTop, columnB + width, kGaugeBottom), kHudBlack);
    if (world.battleResult == 0) {
        // Side A does not learn what the opponent has lost until the battle is decided.
        drawPoolColumn(world, columnB, world.victoryStartB, largestStart, kSideBStart);
        world.drawTextCentered(world.fontLarge, "?", bars.left + kPoolColumnWidth * 3 / 2, 27);
    } else {
        drawPoolColumn(world, columnB, world.victoryPoolB, largestStart, kSideBPool);
    }
    world.drawRectOutline(columnB, kGaugeTop, columnB + width, kGaugeBottom, kHudGrey);
    drawLabel(world, kVictoryLabel, bars.left);
}
