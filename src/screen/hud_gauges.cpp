// The daylight gauge and the victory bars at the top right of the map.

#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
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
constexpr platform::Colorf kSideAPool{0.0f, 0.588f, 0.0f, 1.0f};
constexpr platform::Colorf kSideBStart{0.392f, 0.0f, 0.0f, 1.0f};
constexpr platform::Colorf kSideBPool{0.784f, 0.0f, 0.0f, 1.0f};

// A colour from channel values 0..255, each held within that range.
platform::Colorf colour255(float r, float g, float b)
{
    const auto channel = [](float value) { return static_cast<float>(std::clamp(static_cast<int>(value), 0, 255)) / 255.0f; };
    return {channel(r), channel(g), channel(b), 1.0f};
}

void drawLabel(World& world, const std::string& text, int x, int y)
{
    world.drawTextBox(x, y, text, "", "", std::array<std::string, 6>{});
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
        world.gc.fillRect(platform::Rectf(left, std::max(top, kGaugeTop), left + 20.0f, kGaugeBottom), colour);
}

}  // namespace

void drawDaylightGauge(World& world)
{
    const float v0 = static_cast<float>(world.viewportWidth);
    const float t = (world.lightLevel - kNightLight) / (1.0f - kNightLight);
    float glow = 2.0f * t;
    // The moment before a distant battle sound the horizon flashes with it.
    if (world.mode == GAMEMODE_BATTLE && world.ambientTimer < kDistantSoundLead)
        glow = std::max(glow, world.ambientFlash);

    const platform::Colorf zenith = colour255(0.0f, 127.0f * t, 255.0f * t);
    const platform::Colorf horizon = colour255(255.0f * glow, 170.0f * glow, 85.0f * glow);
    world.gc.fillGradient(platform::Rectf(v0 - 105.0f, kGaugeTop, v0 - 65.0f, kGaugeTop + 30.0f),
                          {zenith, zenith, horizon, horizon});
    if (t > 0.333f) {
        world.sunSprite.setColor({1.0f, t, 0.0f, 1.0f});
        world.sunSprite.draw(v0 - 85.0f, kGaugeBottom - (t - 0.333f) * 38.0f);
    }
    world.gc.fillRect(platform::Rectf(v0 - 105.0f, kHorizon, v0 - 65.0f, kGaugeBottom),
                      colour255(190.0f * t, 180.0f * t, 150.0f * t));
    world.drawRectOutline(v0 - 105.0f, kGaugeTop, v0 - 65.0f, kGaugeBottom, kHudGrey);

    const int indent = phaseLabelIndent(world.dayPhase);
    if (indent >= 0)
        drawLabel(world, world.dayPhaseNames[static_cast<std::size_t>(world.dayPhase)],
                  world.viewportWidth - 105 + indent, 60);
}

void drawVictoryBars(World& world)
{
    const float largestStart = std::max(world.victoryStartA, world.victoryStartB);
    if (largestStart == 0.0f)
        return;
    const float v0 = static_cast<float>(world.viewportWidth);
    const float columnA = v0 - 55.0f;
    const float columnB = v0 - 35.0f;

    world.gc.fillRect(platform::Rectf(columnA, kGaugeTop, columnA + 20.0f, kGaugeBottom), kHudBlack);
    drawPoolColumn(world, columnA, world.victoryPoolA, largestStart, kSideAPool);
    world.drawRectOutline(columnA, kGaugeTop, columnA + 20.0f, kGaugeBottom, kHudGrey);

    world.gc.fillRect(platform::Rectf(columnB, kGaugeTop, columnB + 20.0f, kGaugeBottom), kHudBlack);
    if (world.battleResult == 0) {
        // Side A does not learn what the opponent has lost until the battle is decided.
        drawPoolColumn(world, columnB, world.victoryStartB, largestStart, kSideBStart);
        world.drawTextCentered(world.fontLarge, "?", world.viewportWidth - 25, 27);
    } else {
        drawPoolColumn(world, columnB, world.victoryPoolB, largestStart, kSideBPool);
    }
    world.drawRectOutline(columnB, kGaugeTop, columnB + 20.0f, kGaugeBottom, kHudGrey);
    drawLabel(world, "Victory", world.viewportWidth - 55, 60);
}
