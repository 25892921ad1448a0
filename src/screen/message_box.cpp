// The message box at the top left of the map and the notice bar along its bottom.

#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/message_log.h"
#include "screen/text_fitting.h"
#include "shell/world.h"

namespace {

constexpr int kShortRows = 5;
constexpr int kLongRows = 25;
// Dark and nearly opaque: on a translucent grey the map showed through, and the log's
// white, yellow, green and red did not read over light ground.
constexpr platform::Colorf kBoxShade{0.0f, 0.0f, 0.0f, 210.0f / 255.0f};
constexpr platform::Colorf kRowLight{0.490f, 0.490f, 0.490f, 0.392f};

platform::Rectf rows(int top, int bottom)
{
    return {static_cast<float>(kLogBoxLeft), static_cast<float>(top), static_cast<float>(kLogBoxRight),
            static_cast<float>(bottom)};
}

template <std::size_t N>
void drawLogLines(World& world, const std::array<LogLine, N>& log, int count)
{
    for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
        const LogLine& line = log[static_cast<std::size_t>(i)];
        if (line.kind == 0)
            break;
        const int y = kLogBoxTop + 1 + kLogRowHeight * i;
        if (world.mouseX >= kLogBoxLeft && world.mouseX < kLogBoxRight && world.mouseY >= y - 1 &&
            world.mouseY < y + kLogRowHeight - 1)
            world.gc.fillRect(rows(y - 1, y + kLogRowHeight - 1), kRowLight);
        world.drawTextColored(world.font, fitTextToWidth(world.font, line.text, kLogBoxRight - kLogBoxLeft - 4),
                              kLogBoxLeft + 2, y, messageTextColour(line.kind));
    }
}

}  // namespace

void drawMessageBox(World& world)
{
    const int count = world.messagesMaximized ? kLongRows : kShortRows;
    world.gc.fillRect(rows(kLogBoxTop, kLogRowHeight * count + kLogBoxTop), kBoxShade);
    if (world.messagesMaximized)
        drawLogLines(world, world.longLog, count);
    else
        drawLogLines(world, world.shortLog, count);
}

void drawNoticeBar(World& world)
{
    const float left = 20.0f;
    const float right = static_cast<float>(world.viewportWidth - 20);
    const float top = static_cast<float>(world.windowHeight - 40);
    const float bottom = static_cast<float>(world.windowHeight - 20);
    world.gc.fillGradient(platform::Rectf(left, top, right, bottom), kPanelGradient);
    world.drawRectOutline(left, top, right, bottom, kHudWhite);
    const int room = static_cast<int>(right - left) - 8;
    world.drawTextCentered(world.font, fitTextToWidth(world.font, world.notice, room), world.viewportWidth / 2,
                           world.windowHeight - 30);
}
