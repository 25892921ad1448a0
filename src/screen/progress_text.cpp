// The progress text and progress box shown while the game loads, each presented at once with the window kept alive.
#include "platform/display_window.h"
#include "screen/hud_colours.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shows the frame at once and lets the window's events in, so a long loading step keeps
// the window alive and can be closed.
void presentNow(World& world)
{
    world.window->flip(1);
    platform::keepAlive(0);
}

}  // namespace

void World::showProgressText(const std::string& text)
{
    if (!window) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        return;
    }
    gc.clear(kHudBlack);
    const platform::Size size = font.getTextSize(text);
    drawTextBox(windowWidth / 2 - size.width / 2, windowHeight / 2 - size.height / 2, text, "", "", {});
    presentNow(*this);
}

void World::drawProgressBox(float fraction)
{
    if (!window)
        return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const int cx = windowWidth / 2;
    const int cy = windowHeight / 2;
    gc.fillRect(platform::Rectf(float(cx - 55), float(cy - 15), float(cx + 55), float(cy + 15)), kHudBlack);
    drawRectOutlineInt(cx - 55, cy - 15, cx + 55, cy + 15, kHudGrey);

    const int shade = static_cast<int>(85.0f * fraction);
    const platform::Colorf bar(float(shade) / 255.0f, float(shade) / 255.0f, float(170 + shade) / 255.0f, 1.0f);
    const float barRight = float(cx - 50 + static_cast<int>(100.0f * fraction));
    gc.fillGradient(platform::Rectf(float(cx - 50), float(cy - 10), barRight, float(cy + 10)),
                    {kHudBlack, bar, kHudBlack, bar});
    presentNow(*this);
}
