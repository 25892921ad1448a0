#include "screen/message_log.h"

#include "platform/text.h"
#include "screen/clock_text.h"
#include "shell/world.h"

#include <algorithm>
#include <array>

namespace {
constexpr float kNoticeSeconds = 5.0f;
constexpr float kMessageDisplaySeconds = 20.0f;
}  // namespace

void World::setStatusLine(const std::string& text)
{
    statusLine = text;
    notice = statusLine;
}

void World::setNotice(const std::string& text)
{
    notice = text;
    noticeTimer = kNoticeSeconds;
}

namespace {

// A label keeps its text while something else is hovered in the same frame; an empty
// text clears it.
void setHoverLabel(HoverLabel& label, const std::string& text, int x, int y)
{
    if (!label.text.empty() && !text.empty())
        return;
    label = HoverLabel{text, x, y};
}

}  // namespace

void World::setFormationHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(formationHoverLabel, text, x, y);
}

void World::setUnitHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(unitHoverLabel, text, x, y);
}

void World::setAircraftHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(aircraftHoverLabel, text, x, y);
}

namespace {

// The new line goes into the first empty slot; when there is none, every line moves up
// one, the oldest drops out and the line takes the last slot.
template <std::size_t N>
void appendLine(std::array<LogLine, N>& buffer, const LogLine& line)
{
    for (LogLine& slot : buffer) {
        if (slot.kind == 0) {
            slot = line;
            return;
        }
    }
    std::move(buffer.begin() + 1, buffer.end(), buffer.begin());
    buffer.back() = line;
}

}  // namespace

void World::postMessage(const std::string& text, int kind, int x, int y)
{
    messageDisplayTimer = kMessageDisplaySeconds;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    splitClock(battleTime, hours, minutes, seconds);
    const LogLine line{platform::format("[%1] " + text, formatClock(hours, minutes, seconds, false)), kind, x, y};
    appendLine(shortLog, line);
    appendLine(longLog, line);
}
