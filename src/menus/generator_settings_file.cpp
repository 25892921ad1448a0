// The generator settings file: the record's fields with their start values and ranges, read, repaired and written.
#include "menus/generator_settings_file.h"

#include "database/army.h"
#include "menus/battle_generator.h"
#include "menus/setting_field.h"
#include "platform/binary_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "terrain/daylight.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/season.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

// kAnyInt and kAnyByte accept every value of their type.
constexpr Range<int> kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range<std::uint8_t> kAnyByte{0, std::numeric_limits<std::uint8_t>::max()};
constexpr Range<float> kDayClock{0.0f, SECONDS_PER_DAY};

// Every field of the record once, in file order: the member, its start value and the
// values it may take. Start values, reading, checking and writing all walk these lists:
// the two armies, then the generator's settings.
template <class Visit>
void visitArmies(BattleGenerator& g, Visit&& visit)
{
    World& world = *g.world;
    // An army number ranges from 1 to kArmySlots - 1, and its start value comes from the era
    // defaults.
    visit(world.armyA, g.startDefaults.armyA, Range<int>{1, kArmySlots - 1});
    visit(world.armyB, g.startDefaults.armyB, Range<int>{1, kArmySlots - 1});
}

template <class Visit>
void visitSettings(BattleGenerator& g, Visit&& visit)
{
    // Armies are left out of this list, so setDefaultSettings does not touch them.
    visit(g.combatPowerA, 3000, Range<int>{1000, 50000});
    // Each file-only setting starts at 1 and may hold any int.
    for (std::int32_t& value : g.fileOnlySettings)
        visit(value, 1, kAnyInt);
    visit(g.objectiveDensity, int{OBJECTIVES_VERY_HIGH}, Range<int>{OBJECTIVES_LOW, OBJECTIVES_VERY_HIGH});
    visit(g.terrain, int{SEASON_SUMMER}, Range<int>{SEASON_SUMMER, SEASON_BARREN});
    visit(g.mission, int{MISSION_MEETING}, Range<int>{MISSION_ADVANCE, MISSION_DEFEND});
    visit(g.defence, int{DEFENCE_NONE}, Range<int>{DEFENCE_NONE, DEFENCE_FORTIFIED});
    visit(g.playerStartEdge, int{EDGE_WEST}, Range<int>{EDGE_WEST, EDGE_EAST});
    visit(g.mapWidth, 192, Range<int>{kSmallestMapSide, kLargestMapSide});
    visit(g.mapHeight, 96, Range<int>{kSmallestMapSide, kLargestMapSide});
    visit(g.year, g.startDefaults.year, kAnyInt);
    visit(g.month, g.startDefaults.month, Range<int>{1, 12});
    visit(g.forceTypeA, int{FORCETYPE_MECHANIZED}, Range<int>{FORCETYPE_ARMOR, FORCETYPE_DYNAMIC});
    visit(g.forceTypeB, int{FORCETYPE_MECHANIZED}, Range<int>{FORCETYPE_ARMOR, FORCETYPE_INFANTRY});
    // Victory points range from 0 to 86400.
    visit(g.victoryPoints, 0.0f, Range<float>{0.0f, 86400.0f});
    visit(g.groundCondition, int{GROUNDCOND_GOOD}, Range<int>{GROUNDCOND_GOOD, GROUNDCOND_BAD});
    visit(g.visibility, int{VISIBILITY_MAX}, Range<int>{VISIBILITY_MAX, VISIBILITY_LOW});
    visit(g.temperature, int{TEMPERATURE_TEMPERATE}, Range<int>{TEMPERATURE_COLD, TEMPERATURE_HOT});
    // The day clocks are in seconds: 18000 is 05:00, 7200 is 02:00, 50400 is 14:00 and 57600 is
    // 16:00.
    visit(g.timeOfDay, 18000.0f, kDayClock);
    visit(g.dawnTime, 0.0f, kDayClock);
    visit(g.sunriseTime, 7200.0f, kDayClock);
    visit(g.sunsetTime, 50400.0f, kDayClock);
    visit(g.nightTime, 57600.0f, kDayClock);
    visit(g.selectionA, int{SELECTION_MANUAL}, Range<int>{SELECTION_MANUAL, SELECTION_AUTO});
    visit(g.selectionB, int{SELECTION_AUTO}, Range<int>{SELECTION_MANUAL, SELECTION_AUTO});
    visit(g.airSuperiority, int{AIRSUP_BALANCED}, Range<int>{AIRSUP_SIDE_A, AIRSUP_NONE});
    for (std::uint8_t& flag : g.highlight)
        visit(flag, std::uint8_t{0}, kAnyByte);
}

template <class Visit>
void visitRecord(BattleGenerator& g, Visit&& visit)
{
    visitArmies(g, visit);
    visitSettings(g, visit);
}

// The range argument is ignored; only the start value is assigned.
const auto assignStart = [](auto& member, auto start, auto) { member = start; };

// False when the number names no army, or when the army is not available at the date.
bool isFieldedArmy(const World& world, int army, int year, int month)
{
    const Army* record = armyNumbered(world, army);
    return record != nullptr && record->isAvailableAt(year, month);
}

// What the field ranges alone cannot tell: the date must lie in an era, each army must be
// in the field at it, the victory points are computed (0) or at least the arrows' 900,
// and the day's phases follow each other.
void repairCombinations(BattleGenerator& g)
{
    World& world = *g.world;
    const EraDefaults& start = g.startDefaults;
    // The date is repaired first, so the army checks below use a date that lies in an era.
    if (eraContaining(world, g.year, g.month) == -1) {
        g.year = start.year;
        g.month = start.month;
    }
    if (!isFieldedArmy(world, world.armyA, g.year, g.month))
        world.armyA = start.armyA;
    if (!isFieldedArmy(world, world.armyB, g.year, g.month))
        world.armyB = start.armyB;
    // 500 becomes 0, while 0 and 900 are kept.
    if (g.victoryPoints > 0.0f && g.victoryPoints < 900.0f)
        g.victoryPoints = 0.0f;
    // If any step is out of order, all four phases are set back together to the start values.
    if (!(g.dawnTime <= g.sunriseTime && g.sunriseTime <= g.sunsetTime && g.sunsetTime <= g.nightTime)) {
        g.dawnTime = 0.0f;
        g.sunriseTime = 7200.0f;
        g.sunsetTime = 50400.0f;
        g.nightTime = 57600.0f;
    }
}

}  // namespace

// Resets only the generator's settings; the two armies keep their values.
void setDefaultSettings(BattleGenerator& generator) { visitSettings(generator, assignStart); }

void writeGeneratorSettings(BattleGenerator& generator, platform::BinaryWriter& out)
{
    // Writes the members in file order: the two armies, then the settings.
    visitRecord(generator, [&](auto& member, auto, auto) { out.field(member); });
}

void readGeneratorSettings(BattleGenerator& generator, platform::BinaryReader& in)
{
    // A record of the wrong size reads nothing: every field, armies included, takes its start
    // value, and no repair is done.
    if (in.size() != static_cast<std::size_t>(kGeneratorSettingsFileSize)) {
        visitRecord(generator, assignStart);
        return;
    }
    // Each field is passed to readSetting with its start value and range; the combined checks run
    // afterwards.
    visitRecord(generator, [&](auto& member, auto start, auto range) { readSetting(in, member, start, range); });
    repairCombinations(generator);
}

void onSaveGeneratorSettings(World& world)
{
    BattleGenerator& generator = *world.battleGenerator;
    platform::BinaryWriter out;
    writeGeneratorSettings(generator, out);
    const bool saved = out.saveFileOrReport(kGeneratorSettingsFile, "The generator settings are not saved");
    generator.notice = saved ? "Settings saved." : "Saving the settings failed.";
}

void onLoadGeneratorSettings(World& world)
{
    BattleGenerator& generator = *world.battleGenerator;
    std::optional<platform::BinaryReader> in = platform::BinaryReader::fromFile(kGeneratorSettingsFile);
    std::string notice = "There are no saved settings.";
    if (in) {
        // The size is checked here because readGeneratorSettings falls back to the start values
        // without saying so; the notice tells the user which case happened.
        const bool whole = in->size() == static_cast<std::size_t>(kGeneratorSettingsFileSize);
        readGeneratorSettings(generator, *in);
        notice = whole ? "Settings loaded." : "The saved settings were damaged: the start values are set.";
    }
    // applySettings runs even when there is no file, so the fields already held are applied.
    generator.applySettings();
    generator.notice = notice;
}
