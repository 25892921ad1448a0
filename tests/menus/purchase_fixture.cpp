// The purchase screen's test fixture: its armies, templates and force entries made for the test, and the screen opened.
#include "menus/purchase_fixture.h"

#include "database/flight_template.h"
#include "database/formation_template.h"
#include "menus/force_mix.h"
#include "shell/scenario_codes.h"

#include <algorithm>

namespace {

// Returns the highest id whose slot is empty, searching down from the end and stopping before id
// 0. A result of 0 means no slot above 0 was free.
template <class Table>
int freeSlot(const Table& table)
{
    for (std::size_t id = table.size() - 1; id > 0; --id) {
        if (!table[id])
            return static_cast<int>(id);
    }
    return 0;
}

// Gives the first non-null record, used as a sample to copy; the table must hold at least one
// record.
template <class Table>
const auto& firstRecord(const Table& table)
{
    const auto found = std::find_if(table.begin(), table.end(), [](const auto& record) { return record != nullptr; });
    return **found;
}

World& preparedWorld(HeadlessWorld& headless)
{
    World& world = *headless.world;
    world.prepareMainLoop();
    world.battleGenerator->applySettings();
    // Armies 1 and 2 fill slots 1 and 2 of the table; armyA and armyB below refer to them by those
    // numbers.
    for (int number = 1; number <= 2; ++number) {
        auto army = std::make_unique<Army>(number == 1 ? "Blue Army" : "Red Army");
        ArmyPeriod& period = army->periods[0];
        period.fromYear = 1980;
        period.fromMonth = 1;
        period.toYear = 1999;
        period.toMonth = 12;
        period.morale = 75.0f;
        period.training = 75.0f;
        // One period spanning 1980/1 to 1999/12, which covers the January 1987 scenario date set
        // below.
        army->periodCount = 1;
        world.armies[static_cast<std::size_t>(number)] = std::move(army);
    }
    world.armyA = 1;
    world.armyB = 2;
    world.setScenarioDate(-1, 1987, 1);
    world.mission = MISSION_MEETING;
    world.defence = DEFENCE_NONE;
    world.battleGenerator->airSuperiority = AIRSUP_BALANCED;
    // Every category share is 1.0, so each category budget starts as the side's whole budget.
    world.menuDifficulty->sharesA.fill(1.0f);
    world.menuDifficulty->sharesB.fill(1.0f);
    return world;
}

}  // namespace

// headless is declared before world in the class, so it is built first and world can bind to the
// world it owns. purchase then binds to that world's purchase menu.
PurchaseFixture::PurchaseFixture() : world(preparedWorld(headless)), purchase(*world.menuPurchase) {}

int PurchaseFixture::makeFormationTemplate(int groupType, int cost, int units)
{
    // Copying a real template keeps every field not overwritten below. The sample's first unit
    // type is saved before unitTypes is cleared, since the fill would erase it.
    auto made = std::make_unique<FormationTemplate>(firstRecord(world.formationTemplates));
    const int memberType = made->unitTypes[0];
    made->type = groupType;
    made->cost = cost;
    made->moraleMod = 0.0f;
    made->trainingMod = 0.0f;
    made->isCompany = false;
    made->isInfantryHQ = false;
    made->isVehicleHQ = false;
    made->unitTypes.fill(0);
    made->hasRadio.fill(false);
    // Only the first `units` slots get the type and a radio; `units` must not exceed the arrays'
    // size.
    for (int slot = 0; slot < units; ++slot) {
        made->unitTypes[static_cast<std::size_t>(slot)] = memberType;
        made->hasRadio[static_cast<std::size_t>(slot)] = true;
    }
    made->unitCount = units;
    // The id is taken just before storing, so two calls in a row get different slots: the second
    // call sees the first slot filled.
    const int id = freeSlot(world.formationTemplates);
    made->name = "Test formation " + std::to_string(id);
    world.formationTemplates[static_cast<std::size_t>(id)] = std::move(made);
    return id;
}

int PurchaseFixture::makeFlightTemplate(int cost, int aircraft)
{
    // Same copy-and-override as for formations: the sample aircraft type is read before
    // aircraftTypes is cleared.
    auto made = std::make_unique<FlightTemplate>(firstRecord(world.flightTemplates));
    const int memberType = made->aircraftTypes[0];
    made->cost = cost;
    made->moraleMod = 0.0f;
    made->trainingMod = 0.0f;
    made->aircraftTypes.fill(0);
    for (int slot = 0; slot < aircraft; ++slot)
        made->aircraftTypes[static_cast<std::size_t>(slot)] = memberType;
    made->aircraftCount = aircraft;
    const int id = freeSlot(world.flightTemplates);
    made->name = "Test flight " + std::to_string(id);
    world.flightTemplates[static_cast<std::size_t>(id)] = std::move(made);
    return id;
}

void PurchaseFixture::fieldFormation(int army, int templateId, int fromYear, int fromMonth, int toYear, int toMonth)
{
    // A failing ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(world.armies[static_cast<std::size_t>(army)]->addFormation(templateId, fromYear, fromMonth, toYear,
                                                                            toMonth));
}

void PurchaseFixture::fieldFlight(int army, int templateId)
{
    // Flights are always fielded for the same span as the army's period.
    ASSERT_TRUE(world.armies[static_cast<std::size_t>(army)]->addFlight(templateId, 1980, 1, 1999, 12));
}

ArmyPeriod& PurchaseFixture::period(int army) { return world.armies[static_cast<std::size_t>(army)]->periods[0]; }

void PurchaseFixture::open(int budgetA, int budgetB, int selectionB)
{
    // Side A is always bought by hand; only side B's selection mode varies.
    purchase.open(SELECTION_MANUAL, selectionB, budgetA, budgetB);
}
