// Armies of armies.xml: their periods of army-wide values and the formations and flights they field.
#include "database/army.h"

#include "database/database_bounds.h"
#include "database/database_limits.h"
#include "database/database_reader.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "firesupport/fire_mission.h"
#include "shell/battle_state_fields.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// Labels name the document in a database error message; the dates, formations and flights variants
// also tell which list of an army held the failing field.
constexpr const char* kArmiesLabel = "armies.xml";
constexpr const char* kDatesLabel = "armies.xml (dates)";
constexpr const char* kFormationsLabel = "armies.xml (formations)";
constexpr const char* kFlightsLabel = "armies.xml (flights)";

// An order waits the base delay and twice the per-level one at most, times a command link
// level of up to 6, and a saved order's delay is held within a day.
constexpr double kLongestCommandDelay = kLongestDelay / 18.0;
// Tubes are bought with points: at this least price per tube no budget buys more than a
// saved battle takes.
constexpr double kFewestPointsPerTube = static_cast<double>(kBudgetMax) / FIRE_MISSION_MAX_TUBES;
// Rounds per tube, and reference points per package of at least a tube, which the stock
// counts among its rounds: a side's stock stays within what a saved battle takes.
constexpr double kMostRoundsPerTube = static_cast<double>(kMostStockRounds) / FIRE_MISSION_MAX_TUBES;

// "templateId,fromYear,fromMonth,toYear,toMonth", the last part taking the rest; the id is
// checked against its table by the caller.
ArmyForceEntry readForceEntry(const DatabaseReader& field)
{
    // Five parts with the last taking the rest: "7,1940,3,1945,5,9" leaves "5,9" as the last
    // month, which integerOf refuses. A text with fewer commas leaves later parts empty, which
    // parts() reports as missing data.
    const std::vector<std::string> parts = field.parts("", 5, LastPart::TakesTheRest);
    // The id is only required to be a whole integer here. A span whose from date lies after its to
    // date is not refused; since spanContains needs date >= from and date <= to, such an entry is
    // never available.
    return {field.idOf("", parts[0]), field.integerOf("", parts[1], kDatabaseYears),
            field.integerOf("", parts[2], kDatabaseMonths), field.integerOf("", parts[3], kDatabaseYears),
            field.integerOf("", parts[4], kDatabaseMonths)};
}

// The count is the index of the next free slot: a full list returns false and leaves both the
// count and the entries unchanged.
bool appendEntry(std::array<ArmyForceEntry, kArmyForceEntries>& entries, int& count, const ArmyForceEntry& entry)
{
    if (count >= kArmyForceEntries)
        return false;
    entries[static_cast<std::size_t>(count)] = entry;
    ++count;
    return true;
}

// Reads the entry at the address into the list; a full list, or a template id that
// names no template, is invalid data of the entry.
template <class Template, std::size_t N>
void parseForceEntry(World& world, const std::string& address, const char* label,
                     const std::array<std::unique_ptr<Template>, N>& templates,
                     std::array<ArmyForceEntry, kArmyForceEntries>& entries, int& count)
{
    // The prefix is the whole entry address ("3/formation7"), so the empty keys below read the
    // entry's own value and every error names that address.
    const DatabaseReader field(world, world.armiesResources, label, address);
    // Checked before anything is read, so the error names the entry that does not fit; fail does
    // not return, so the append below always has room.
    if (count >= kArmyForceEntries)
        field.fail("", DatabaseFault::InvalidData);
    const ArmyForceEntry entry = readForceEntry(field);
    // Refuses an id outside the table or naming a slot with no template, so the template tables
    // must already be loaded when armies.xml is read.
    field.requireRecord(templates, entry.templateId, "");
    appendEntry(entries, count, entry);
}

}  // namespace

// Both ends are included: a span 1940/3 to 1942/1 holds 1942/1 but not 1940/2 or 1942/2. An empty
// entry (all -1) holds no date a database can name, since years start at 1.
bool ArmyForceEntry::isAvailableAt(int year, int month) const
{
    return spanContains(fromYear, fromMonth, toYear, toMonth, year, month);
}

bool ArmyPeriod::contains(int year, int month) const
{
    return spanContains(fromYear, fromMonth, toYear, toMonth, year, month);
}

Army::Army(std::string name) : name(std::move(name)) {}

bool Army::addFormation(int templateId, int fromYear, int fromMonth, int toYear, int toMonth)
{
    return appendEntry(formations, formationCount, {templateId, fromYear, fromMonth, toYear, toMonth});
}

bool Army::addFlight(int templateId, int fromYear, int fromMonth, int toYear, int toMonth)
{
    return appendEntry(flights, flightCount, {templateId, fromYear, fromMonth, toYear, toMonth});
}

void Army::parsePeriod(World& world, const std::string& prefix)
{
    const DatabaseReader field(world, world.armiesResources, kDatesLabel, prefix);
    if (periodCount >= kArmyPeriods)
        field.fail("/from", DatabaseFault::InvalidData);
    // Fields are written straight into the next free slot; a failed read ends the start-up, and
    // the slot is counted only after its last field is read.
    ArmyPeriod& period = periods[static_cast<std::size_t>(periodCount)];
    // Each of "/from" and "/to" is "year,month"; a to date before the from date is accepted and
    // gives a period that holds no date.
    const DatabaseDate from = field.date("/from");
    const DatabaseDate to = field.date("/to");
    period.fromYear = from.year;
    period.fromMonth = from.month;
    period.toYear = to.year;
    period.toMonth = to.month;
    period.spriteFlag = createDatabaseSprite(world, world.customResources, field.text("/spriteFlag"));
    period.morale = field.real("/morale", {0, 100});
    period.training = field.real("/training", {0, 100});
    period.combatPowerMod = field.integer("/combatPowerMod", {-100, 100});  // percent
    // Both delays are capped at kLongestDelay / 18, that is 86400 / 18 = 4800 seconds.
    period.commandDelay = field.real("/commandDelay", {0, kLongestCommandDelay});
    period.commandDelayMod = field.real("/commandDelayMod", {0, kLongestCommandDelay});
    period.artyDelayMin = field.real("/artyDelayMin", {0, kLongestDelay});
    // The max's range starts at the min just read, so a max below the min is invalid data; the min
    // must be read first.
    period.artyDelayMax = field.real("/artyDelayMax", {period.artyDelayMin, kLongestDelay});
    period.artyAIFireOutsideTRP = field.boolean("/artyAIFireOutsideTRP");
    period.artyHasMines = field.boolean("/artyHasMines");
    period.artyCostPerTube = field.integer("/artyCostPerTube", {kFewestPointsPerTube, kBudgetMax});
    period.artyTubeNum = field.integer("/artyTubeNum", {0, FIRE_MISSION_MAX_TUBES});
    period.artyTRPNum = field.integer("/artyTRPNum", {0, kMostRoundsPerTube});
    period.artyAmmoPerTube = field.integer("/artyAmmoPerTube", {0, kMostRoundsPerTube});
    period.artyHEPercent = field.integer("/artyHEPercent", {0, 100});
    period.artyDPICMPercent = field.integer("/artyDPICMPercent", {0, 100});
    period.artySmokePercent = field.integer("/artySmokePercent", {0, 100});
    period.artyIlluminationPercent = field.integer("/artyIlluminationPercent", {0, 100});
    // Kept in a local so the max's range can start at it, as with the artillery delays.
    const int nearestDismount = field.integer("/AIVisualContactDismountRangeMin", {0, kFarthestMetres});
    period.AIVisualContactDismountRangeMin = nearestDismount;
    period.AIVisualContactDismountRangeMax =
        field.integer("/AIVisualContactDismountRangeMax", {static_cast<double>(nearestDismount), kFarthestMetres});
    // 0 for none, else an id that must name a unit type.
    period.MGPillboxUnitID =
        field.integer("/MGPillboxUnitID", {0, static_cast<double>(world.unitTypes.size() - 1)});
    // Zero means no pillbox and needs no record; the range already keeps any other id inside the
    // table, and requireRecord also refuses a slot holding no unit type.
    if (period.MGPillboxUnitID != 0)
        field.requireRecord(world.unitTypes, period.MGPillboxUnitID, "/MGPillboxUnitID");
    // Counted only once complete.
    ++periodCount;
}

void Army::parseFormation(World& world, const std::string& address)
{
    // The wrappers differ only in the error label, the template table the id is checked against,
    // and the list and count appended to.
    parseForceEntry(world, address, kFormationsLabel, world.formationTemplates, formations, formationCount);
}

void Army::parseFlight(World& world, const std::string& address)
{
    parseForceEntry(world, address, kFlightsLabel, world.flightTemplates, flights, flightCount);
}

const ArmyPeriod* Army::periodAt(int year, int month) const
{
    // Scans every slot, not just periodCount of them: unused slots keep dates -1 and never hold a
    // real date. When periods overlap, the one read first answers.
    for (const ArmyPeriod& period : periods) {
        if (period.contains(year, month))
            return &period;
    }
    return nullptr;
}

const platform::Sprite* Army::flagSpriteAt(int year, int month) const
{
    const ArmyPeriod* period = periodAt(year, month);
    // The sprite stays owned by the period; the pointer lives as long as the Army.
    return period ? period->spriteFlag.get() : nullptr;
}

bool Army::isAvailableAt(int year, int month) const
{
    for (const ArmyPeriod& period : periods) {
        // Periods are filled in order, so the first slot with year -1 ends the used ones; an army
        // without periods is never available.
        if (period.fromYear == -1)
            return false;
        if (period.contains(year, month))
            return true;
    }
    return false;
}

float Army::commandDelayAt(int year, int month, int level) const
{
    const ArmyPeriod* period = periodAt(year, month);
    if (!period)
        return 0.0f;
    // The level counts at most 2: with delay 30 and mod 10, level 1 gives 40 and levels 2 and up
    // give 50. A date in no period gives 0.
    return period->commandDelay + period->commandDelayMod * static_cast<float>(std::min(level, 2));
}

void loadArmies(World& world)
{
    const platform::ResourceDocument& document = world.armiesResources;
    // Every slot is emptied first, so a reload leaves no army from an earlier load.
    for (auto& slot : world.armies)
        slot.reset();
    for (int id = 1;; ++id) {
        const std::string idText = std::to_string(id);
        if (!document.exists(idText + "/name"))
            return;
        // Checked only for ids that exist: ids up to kArmySlots - 1 (49) load, and a 50th army
        // ends the start-up naming its "/name".
        if (id >= kArmySlots)
            databaseError(world, idText + "/name", kArmiesLabel, DatabaseFault::InvalidData);
        auto army = std::make_unique<Army>(document.getString(idText + "/name", kMissingFieldText));
        // Each list runs from 1 while its key exists; the first missing number ends that list, so
        // entries after a gap are never read.
        for (int k = 1; document.exists(idText + "/date" + std::to_string(k) + "/from"); ++k)
            army->parsePeriod(world, idText + "/date" + std::to_string(k));
        for (int k = 1; document.exists(idText + "/formation" + std::to_string(k)); ++k)
            army->parseFormation(world, idText + "/formation" + std::to_string(k));
        for (int k = 1; document.exists(idText + "/flight" + std::to_string(k)); ++k)
            army->parseFlight(world, idText + "/flight" + std::to_string(k));
        // Stored only after every list is read; any failing field has already ended the start-up.
        world.armies[static_cast<std::size_t>(id)] = std::move(army);
    }
}

// Null for a number outside 0..49 or an empty slot, including 0, since loading never fills slot 0.
const Army* armyNumbered(const World& world, int number) { return recordAt(world.armies, number); }

const Army* armyOfSide(const World& world, int side)
{
    // Any side other than SIDE_A gets World::armyB.
    return armyNumbered(world, side == SIDE_A ? world.armyA : world.armyB);
}
