// The scenario date stepped through the eras with their constants taken, and each side's army stepped to one in the field.
#include "database/army.h"
#include "database/era.h"
#include "shell/world.h"

#include <optional>

namespace {

// A date as a count of months, so that dates compare and step as numbers.
int monthIndex(int year, int month) { return year * 12 + (month - 1); }
int yearOf(int index) { return index >= 0 ? index / 12 : -((-index + 11) / 12); }
int monthOf(int index) { return index - yearOf(index) * 12 + 1; }

// Where one pass of a date step lands when the new date lies in no era.
struct EraScan {
    int containing = -1;           // the slot that holds the new date
    std::optional<int> candidate;  // the nearest era in the direction of travel, as a month index
    std::optional<int> earliestStart;  // month indexes over every era scanned
    std::optional<int> latestEnd;
};

EraScan scanEras(const World& world, int target, int direction)
{
    EraScan scan;
    int bestDistance = 0;
    for (int slot = 0; slot < kEraSlots; ++slot) {
        const Era& era = world.eras[static_cast<std::size_t>(slot)];
        if (!era.inUse())
            break;
        if (era.contains(yearOf(target), monthOf(target))) {
            scan.containing = slot;
            return scan;
        }
        const int start = monthIndex(era.fromYear, era.fromMonth);
        const int end = monthIndex(era.toYear, era.toMonth);
        if (!scan.earliestStart || start < *scan.earliestStart)
            scan.earliestStart = start;
        if (!scan.latestEnd || end > *scan.latestEnd)
            scan.latestEnd = end;
        // Of equal distances the lower slot wins.
        const int distance = direction > 0 ? start - target : target - end;
        if (direction != 0 && distance > 0 && (!scan.candidate || distance < bestDistance)) {
            scan.candidate = direction > 0 ? start : end;
            bestDistance = distance;
        }
    }
    return scan;
}

// Steps the army number by one (1..49, wrapping) until it names an army in the field at
// the scenario date. With none in the field at all the number stays as it was.
void stepArmy(World& world, int& army, int direction)
{
    int candidate = army;
    for (int tries = 0; tries < kArmySlots - 1; ++tries) {
        candidate += direction;
        if (candidate < 1)
            candidate = kArmySlots - 1;
        else if (candidate > kArmySlots - 1)
            candidate = 1;
        const Army* record = armyNumbered(world, candidate);
        if (record != nullptr && record->isAvailableAt(world.year, world.month)) {
            army = candidate;
            return;
        }
    }
}

}  // namespace

// A date outside every era takes the constants of the era eraForDate chooses for it
// (the nearest earlier one), so they are never left from another date. An era index
// outside the table is taken as a request to search.
void World::setScenarioDate(int era, int year, int month)
{
    this->year = year;
    this->month = month;
    const int chosen = era >= 0 && era < kEraSlots ? era : eraForDate(*this, year, month);
    if (chosen >= 0)
        copyEraConstants(*this, eras[static_cast<std::size_t>(chosen)]);
}

// A step into a gap between eras jumps to the nearest era in the direction of travel; a
// step off either end wraps round to the other end, and a year step keeps its month
// there where it can.
void World::addMonths(int months)
{
    for (;;) {
        const int startMonth = month;
        const int target = monthIndex(year, month) + months;
        const int direction = months > 0 ? 1 : (months < 0 ? -1 : 0);
        const EraScan scan = scanEras(*this, target, direction);
        if (scan.containing != -1) {
            setScenarioDate(scan.containing, yearOf(target), monthOf(target));
            return;
        }
        if (scan.candidate) {
            setScenarioDate(-1, yearOf(*scan.candidate), monthOf(*scan.candidate));
            return;
        }
        if (direction > 0 && scan.earliestStart) {
            setScenarioDate(-1, yearOf(*scan.earliestStart), monthOf(*scan.earliestStart));
            const int eraMonth = monthOf(*scan.earliestStart);
            months = months >= 12 && startMonth > eraMonth ? startMonth - eraMonth : 0;
            continue;
        }
        if (direction < 0 && scan.latestEnd) {
            setScenarioDate(-1, yearOf(*scan.latestEnd), monthOf(*scan.latestEnd));
            const int eraMonth = monthOf(*scan.latestEnd);
            months = months <= -12 && startMonth < eraMonth ? startMonth - eraMonth : 0;
            continue;
        }
        setScenarioDate(-1, yearOf(target), monthOf(target));
        return;
    }
}

bool World::isArmyAvailable(bool sideA) const
{
    const Army* army = armyNumbered(*this, sideA ? armyA : armyB);
    return army != nullptr && army->isAvailableAt(year, month);
}

void World::prevArmyA() { stepArmy(*this, armyA, -1); }

void World::nextArmyA() { stepArmy(*this, armyA, 1); }

void World::prevArmyB() { stepArmy(*this, armyB, -1); }

void World::nextArmyB() { stepArmy(*this, armyB, 1); }
