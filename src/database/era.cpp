// Eras of eras.xml: spans of dates with their rules of warfare, and the front end's defaults.
#include "database/era.h"

#include "database/army.h"
#include "database/database_reader.h"
#include "shell/scenario_fields.h"
#include "shell/world.h"

namespace {

constexpr const char* kLabel = "eras.xml";

void readEra(World& world, const std::string& idText, Era& era)
{
    const DatabaseReader field(world, world.erasResources, kLabel, idText);
    const DatabaseDate from = field.date("/from");
    const DatabaseDate to = field.date("/to");
    era.fromYear = from.year;
    era.fromMonth = from.month;
    era.toYear = to.year;
    era.toMonth = to.month;
    // The constants go into the World as they stand and into every saved battle, so each
    // takes the range a saved scenario holds it to.
    era.artilleryTRPRadius = field.real("/artilleryTRPRadius", {0, kFarthestMetres});
    era.artilleryAdjustRadius = field.real("/artilleryAdjustRadius", {0, kFarthestMetres});
    era.HQRadiusInfantry = field.real("/HQRadiusInfantry", {0, kFarthestMetres});
    era.HQRadiusVehicle = field.real("/HQRadiusVehicle", {0, kFarthestMetres});
    era.infantryVulnerability = field.real("/infantryVulnerability", {0, 100});
    era.thermalImagingMinRange = field.real("/thermalImagingMinRange", {0, kFarthestMetres});
    era.unknownArmorKE = field.real("/unknownArmorKE", {0, kThickestArmour});
    era.unknownArmorCE = field.real("/unknownArmorCE", {0, kThickestArmour});
    era.planeDelay = field.real("/planeDelay", {0, kLongestDelay});
    // Both draw rand() modulo themselves: at least a second.
    era.planeDelayRandom = field.integer("/planeDelayRandom", {1, kLongestDelay});
    era.heloDelay = field.real("/heloDelay", {1, kLongestDelay});
    era.planeCASRadius = field.real("/planeCASRadius", {0, kFarthestMetres});
    era.planeSEADRadius = field.real("/planeSEADRadius", {0, kFarthestMetres});
}

}  // namespace

bool Era::contains(int year, int month) const
{
    return spanContains(fromYear, fromMonth, toYear, toMonth, year, month);
}

void loadEras(World& world)
{
    // Only the dates mark a record as empty; the constants are left as they are.
    for (Era& era : world.eras) {
        era.fromYear = era.fromMonth = era.toYear = era.toMonth = -1;
    }
    for (int id = 1;; ++id) {
        const std::string idText = std::to_string(id);
        if (!world.erasResources.exists(idText + "/from")) {
            // Every battle takes its rules from an era: without one, none could be saved.
            if (id == 1)
                databaseError(world, idText + "/from", kLabel, DatabaseFault::MissingData);
            return;
        }
        if (id > kEraSlots)
            databaseError(world, idText + "/from", kLabel, DatabaseFault::InvalidData);
        readEra(world, idText, world.eras[static_cast<std::size_t>(id - 1)]);
    }
}

int eraContaining(const World& world, int year, int month)
{
    for (int i = 0; i < kEraSlots; ++i) {
        const Era& era = world.eras[static_cast<std::size_t>(i)];
        if (era.inUse() && era.contains(year, month))
            return i;
    }
    return -1;
}

// A date in a gap between eras, or beyond the last one, keeps the rules of the era that
// ended last before it: the era that ends latest among those ending before the date. A
// date before every era takes the earliest era (the one that starts first). Ties go to
// the lower record, as overlaps do. So a date always has defined constants once any era
// is loaded, and stepping through a gap never picks up rules of a later period early.
int eraForDate(const World& world, int year, int month)
{
    const int containing = eraContaining(world, year, month);
    if (containing != -1)
        return containing;
    int nearestEarlier = -1;
    int earliest = -1;
    for (int i = 0; i < kEraSlots; ++i) {
        const Era& era = world.eras[static_cast<std::size_t>(i)];
        if (!era.inUse())
            continue;
        if (dateBefore(era.toYear, era.toMonth, year, month)) {
            const Era* best = nearestEarlier == -1 ? nullptr : &world.eras[static_cast<std::size_t>(nearestEarlier)];
            if (!best || dateBefore(best->toYear, best->toMonth, era.toYear, era.toMonth))
                nearestEarlier = i;
        }
        const Era* first = earliest == -1 ? nullptr : &world.eras[static_cast<std::size_t>(earliest)];
        if (!first || dateBefore(era.fromYear, era.fromMonth, first->fromYear, first->fromMonth))
            earliest = i;
    }
    return nearestEarlier != -1 ? nearestEarlier : earliest;
}

void copyEraConstants(World& world, const Era& era)
{
    world.artilleryTRPRadius = era.artilleryTRPRadius;
    world.artilleryAdjustRadius = era.artilleryAdjustRadius;
    world.HQRadiusInfantry = era.HQRadiusInfantry;
    world.HQRadiusVehicle = era.HQRadiusVehicle;
    world.infantryVulnerability = era.infantryVulnerability;
    world.thermalImagingMinRange = era.thermalImagingMinRange;
    world.unknownArmorKE = era.unknownArmorKE;
    world.unknownArmorCE = era.unknownArmorCE;
    world.planeDelay = era.planeDelay;
    world.planeDelayRandom = era.planeDelayRandom;
    world.heloDelay = era.heloDelay;
    world.planeCASRadius = era.planeCASRadius;
    world.planeSEADRadius = era.planeSEADRadius;
}

// The front end starts on this date and a battle is saved with it, so it takes the dates
// of the databases.
DatabaseDate readDefaultDate(World& world)
{
    return DatabaseReader(world, world.erasResources, kLabel, "").date("defaultDate");
}

EraDefaults readEraDefaults(World& world)
{
    const DatabaseReader field(world, world.erasResources, kLabel, "");
    const std::optional<std::string> armyA = field.optionalText("defaultArmyA");
    const std::optional<std::string> armyB = field.optionalText("defaultArmyB");
    if (!armyA || !armyB)
        field.fail("defaultArmy", DatabaseFault::MissingData);
    const DatabaseDate date = readDefaultDate(world);

    const EraDefaults defaults{field.idOf("defaultArmy", *armyA), field.idOf("defaultArmy", *armyB), date.year,
                               date.month};
    if (!recordAt(world.armies, defaults.armyA) || !recordAt(world.armies, defaults.armyB))
        field.fail("defaultArmy", DatabaseFault::InvalidData);
    return defaults;
}
