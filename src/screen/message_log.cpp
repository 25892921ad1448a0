// The message log and its click, the notice and status lines, the hover labels and the map pings.

#include "screen/message_log.h"

#include "screen/clock_text.h"
#include "screen/fmod_check.h"
#include "screen/hud_colours.h"
#include "screen/map_ping.h"
#include "screen/sound_table.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <algorithm>

namespace {
constexpr float kNoticeSeconds = 5.0f;
constexpr float kClickVolume = 0.1f;
}  // namespace

platform::Colorf messageTextColour(int kind)
{
    switch (kind) {
    case MESSAGE_COLOR_YELLOW: return {1.0f, 1.0f, 0.0f, 1.0f};
    case MESSAGE_COLOR_GREEN: return {0.0f, 1.0f, 0.0f, 1.0f};
    case MESSAGE_COLOR_RED: return kHudRed;  // the box is dark, not black
    default: return platform::Colorf::white();
    }
}

// Shown at once, without restarting the notice's time: when that runs out the status
// line is shown again anyway.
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

// An air tasking has nothing else on the map that says it waits for a click (not even
// after a zoom has taken its points out of view): its prompt stays.
// Assigned in place: a frame allocates nothing.
void showNoticeFallback(World& world)
{
    if (const char* prompt = world.airTaskingPrompt())
        world.notice = prompt;
    else
        world.notice = world.statusLine;
}

}  // namespace

void World::endNotice()
{
    noticeTimer = 0.0f;
    showNoticeFallback(*this);
}

namespace {

// The first empty line takes the entry; a full log moves every line up by one first.
// Lines keep the room of their texts, so a log in use takes new lines in place.
template <std::size_t N>
LogLine& freeLogLine(std::array<LogLine, N>& log)
{
    auto free = std::find_if(log.begin(), log.end(), [](const LogLine& entry) { return entry.kind == 0; });
    if (free != log.end())
        return *free;
    std::rotate(log.begin(), log.begin() + 1, log.end());
    return log.back();
}

// "[05:09] " and the text.
void writeStampedText(std::string& line, float battleTime, const std::string& text)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    splitClock(battleTime, hours, minutes, seconds);
    const std::string clock = formatClock(hours, minutes, seconds, false);
    line.clear();
    line.push_back('[');
    line.append(clock);
    line.append("] ");
    line.append(text);
}

// Every post clicks; a failed sound call is printed and the line stays posted. A World
// that never started its sound system (the data-only World of tests) stays silent.
void playMessageClick(World& world)
{
    if (!world.fmodSystem)
        return;
    const FMOD::Sound& click = world.soundTable[SOUND_ID_MESSAGE_CLICK];
    checkFmodResult(world, world.fmodSystem.playSound(click, true, &world.clickChannel));
    checkFmodResult(world, world.clickChannel.setVolume(kClickVolume));
    checkFmodResult(world, world.clickChannel.setPaused(false));
}

// A label keeps its text while something else is hovered in the same frame; an empty
// text clears it. True when the label was taken.
bool setHoverLabel(HoverLabel& label, const std::string& text, int x, int y)
{
    if (!label.text.empty() && !text.empty())
        return false;
    label = HoverLabel{text, x, y};
    return true;
}

}  // namespace

void World::setFormationHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(formationHoverText, text, x, y);
}

void World::setUnitHoverText(const std::string& text, int x, int y, const Unit* unit)
{
    if (setHoverLabel(unitHoverText, text, x, y))
        hoveredUnit = unit;
}

void World::setAircraftHoverText(const std::string& text, int x, int y, const Aircraft* aircraft)
{
    if (setHoverLabel(aircraftHoverText, text, x, y))
        hoveredAircraft = aircraft;
}

void World::postMessage(const std::string& text, int kind, int x, int y)
{
    messageDisplayTimer = kMessageDisplaySeconds;
    // The stamp is put in front of the text, never formatted into it: a "%1" in a unit's
    // name stays as it is.
    LogLine& line = freeLogLine(shortLog);
    writeStampedText(line.text, battleTime, text);
    line.kind = kind;
    line.x = x;
    line.y = y;
    LogLine& copy = freeLogLine(longLog);
    copy.text.assign(line.text);
    copy.kind = kind;
    copy.x = x;
    copy.y = y;
    playMessageClick(*this);
}

void World::addMapPing(int kind, float x, float y)
{
    switch (kind) {
    case MESSAGE_COLOR_YELLOW: pushMapPing(255, 255, 0, x, y); break;
    case MESSAGE_COLOR_GREEN: pushMapPing(0, 255, 0, x, y); break;
    case MESSAGE_COLOR_RED: pushMapPing(255, 0, 0, x, y); break;
    default: break;
    }
}

void World::pushMapPing(int red, int green, int blue, float x, float y)
{
    addRecycledObject(mapPings, spareMapPings, red, green, blue, x, y);
}

void World::updateNotice(int commandUnderPointer)
{
    noticeTimer -= dtReal;
    if (mode == GAMEMODE_SUMMARY) {
        // The report shows the status line, refreshed every 5 s.
        if (noticeTimer <= 0.0f) {
            noticeTimer = kNoticeSeconds;
            notice = statusLine;
        }
        return;
    }
    if (noticeTimer > 0.0f)
        return;
    noticeTimer = 0.0f;
    const bool overCommand =
        commandUnderPointer >= 0 && commandUnderPointer < static_cast<int>(orderCommands.size());
    if (overCommand) {
        notice = orderCommands[static_cast<std::size_t>(commandUnderPointer)].notice;
        return;
    }
    showNoticeFallback(*this);
}
