// The message box at the top left of the map and the notice bar along its bottom.

#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/message_log.h"
#include "screen/screen_rects.h"
#include "screen/text_fitting.h"
#include "shell/world.h"

namespace {

constexpr int kShortRows = 5;
constexpr int kLongRows = 25;
// Dark and nearly opaque: on a translucent grey the map showed through, and the log's
// white, yellow, green and red did not read over light ground.
constexpr platform::Colorf kBoxShade{0.0f, 0.0f, 0.0f, 210.0f / 255.0f};
constexpr platform::Colorf kRowLight{0.490f, 0.490f, 0.490f, 0.392f};
// The notice bar stands this far in from the map's sides and bottom, and its top this far
// above the bottom.
constexpr int kNoticeBarInset = 20;
constexpr int kNoticeBarRise = 40;

platform::Rect noticeBarFrame(const World& world)
{
    return {kNoticeBarInset, world.windowHeight - kNoticeBarRise, world.viewportWidth - kNoticeBarInset,
            world.windowHeight - kNoticeBarInset};
}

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

platform::Rect messageBoxArea(const World& world)
{
    const int count = world.messagesMaximized ? kLongRows : kShortRows;
    return {kLogBoxLeft, kLogBoxTop, kLogBoxRight, kLogBoxTop + kLogRowHeight * count};
}

platform::Rect noticeBarArea(const World& world) { return withOutline(noticeBarFrame(world)); }

void drawMessageBox(World& world)
{
    const int count = world.messagesMaximized ? kLongRows : kShortRows;
    world.gc.fillRect(platform::Rectf(messageBoxArea(world)), kBoxShade);
    if (world.messagesMaximized)
        drawLogLines(world, world.longLog, count);
    else
        drawLogLines(world, world.shortLog, count);
}

void drawNoticeBar(World& world)
{
    const platform::Rect area = noticeBarFrame(world);
    const platform::Rectf bar(area);
    world.gc.fillGradient(bar, kPanelGradient);
    world.drawRectOutline(bar.left, bar.top, bar.right, bar.bottom, kHudWhite);
    const int room = area.width() - 8;
    world.drawTextCentered(world.font, fitTextToWidth(world.font, world.notice, room), world.viewportWidth / 2,
                           (area.top + area.bottom) / 2);
}
