// The progress text and progress box shown while the game loads, each presented at once with the window kept alive.
#include "platform/display_window.h"
#include "screen/hud_colours.h"
#include "screen/text_box.h"
#include "screen/text_fitting.h"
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
    // A text wider than the window (a fatal error naming a long path twice) goes on in rows
    // broken between its words, so that its end, the reason, shows whole. The box stands
    // alone on the cleared window: it is centred in all of it.
    TextBoxRows box;
    const std::vector<std::string> rows =
        wrapTextToWidth(font, text, windowWidth - 2 * kWindowTextMargin, static_cast<int>(box.rows.size()));
    int width = 0;
    for (const std::string& row : rows) {
        box.rows[static_cast<std::size_t>(box.count++)] = &row;
        width = std::max(width, font.getTextSize(row).width);
    }
    const int height = box.count * font.getTextSize(rows.front()).height;
    drawTextBoxRows(box, windowWidth / 2 - width / 2, windowHeight / 2 - height / 2, windowWidth);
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
