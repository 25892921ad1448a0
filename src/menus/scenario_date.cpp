#include "database/era.h"
#include "shell/world.h"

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
