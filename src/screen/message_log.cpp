#include "screen/message_log.h"

#include "screen/clock_text.h"
#include "shell/world.h"

#include <algorithm>

namespace {
constexpr float kNoticeSeconds = 5.0f;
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

// The first empty line takes the entry; a full log moves every line up by one first.
template <std::size_t N>
void appendLogLine(std::array<LogLine, N>& log, const LogLine& line)
{
    auto free = std::find_if(log.begin(), log.end(), [](const LogLine& entry) { return entry.kind == 0; });
    if (free == log.end()) {
        std::move(log.begin() + 1, log.end(), log.begin());
        free = log.end() - 1;
    }
    *free = line;
}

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

void World::postMessage(const std::string& text, int kind, int x, int y)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    splitClock(timeOfDay, hours, minutes, seconds);
    const LogLine line{formatClock(hours, minutes, seconds, false) + " " + text, kind, x, y};
    appendLogLine(shortLog, line);
    appendLogLine(longLog, line);
}
