// The preferences file: each preference with its start value and range, read, checked and written.
#include "menus/preferences.h"

#include "menus/setting_field.h"
#include "platform/binary_io.h"
#include "shell/world.h"
#include "terrain/map_images.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Map-mode distances step by 0.1; sums like 0.3 + 0.5 land a hair off the bound.
constexpr float kDistanceSlack = 0.001f;

constexpr Range<std::uint8_t> kAnyFlag{0, std::numeric_limits<std::uint8_t>::max()};

// Every preference once, in file order: the member, its start value and the values it
// may take. Start-up, reading, checking and writing all walk this list.
template <class Visit>
void visitPreferences(World& w, Visit&& visit)
{
    visit(w.showMapInfo, std::uint8_t{1}, kAnyFlag);
    visit(w.waypointDisplay, int{WAYPOINTS_SELECTED}, Range<int>{WAYPOINTS_SELECTED, WAYPOINTS_ALL});
    visit(w.spottingRangeDisplay, int{SPOTTING_RANGES_HIDDEN},
          Range<int>{SPOTTING_RANGES_HIDDEN, SPOTTING_RANGES_GROUND_AND_AIR});
    visit(w.engagementRangeDisplay, int{ENGAGEMENT_RANGES_SHOWN},
          Range<int>{ENGAGEMENT_RANGES_HIDDEN, ENGAGEMENT_RANGES_SHOWN});
    visit(w.showFps, std::uint8_t{0}, kAnyFlag);
    visit(w.showGrid, std::uint8_t{1}, kAnyFlag);
    visit(w.unitIconMode, int{UNIT_ICONS_NATO}, Range<int>{UNIT_ICONS_OFF, UNIT_ICONS_NATO});
    visit(w.unitScale, 0.0f, Range<float>{0.0f, 0.75f + kDistanceSlack});
    visit(w.showTargetLines, std::uint8_t{1}, kAnyFlag);
    visit(w.mapModeDistance, 0.3f, Range<float>{0.0f, 0.8f + kDistanceSlack});
    visit(w.mapModeDistance2, 0.4f, Range<float>{0.1f - kDistanceSlack, 0.9f + kDistanceSlack});
    visit(w.mapModeDistance3, 0.5f, Range<float>{0.2f - kDistanceSlack, 1.0f + kDistanceSlack});
    visit(w.soundOn, std::uint8_t{1}, kAnyFlag);
    visit(w.elevationColorMode, int{ELEVATION_COLOURS_SPECTRUM},
          Range<int>{ELEVATION_COLOURS_EARTH, ELEVATION_COLOURS_SPECTRUM});
    visit(w.fastLevel, 2, Range<int>{1, 3});
    for (std::uint8_t& seen : w.missionHintSeen)
        visit(seen, std::uint8_t{0}, kAnyFlag);
}

}  // namespace

void setPreferenceDefaults(World& world)
{
    visitPreferences(world, [](auto& member, auto start, auto) { member = start; });
}

void readPreferences(World& world)
{
    std::optional<platform::BinaryReader> reader = platform::BinaryReader::fromFile(kPreferencesFile);
    if (!reader)
        return;
    if (reader->size() < static_cast<std::size_t>(kPreferencesFileSize)) {
        setPreferenceDefaults(world);
        return;
    }
    visitPreferences(world, [&](auto& member, auto start, auto range) { readSetting(*reader, member, start, range); });
}

bool writePreferences(World& world)
{
    platform::BinaryWriter writer;
    visitPreferences(world, [&](auto& member, auto, auto) { writer.field(member); });
    return writer.saveFileOrReport(kPreferencesFile, "The preferences are not saved");
}
