// The eight database documents opened, and every database loaded after the ones its costs read.
#include "database/databases.h"

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/era.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "shell/world.h"

// The table is built once, on the first call, and every call returns a reference to that same
// table.
const std::array<DatabaseDocument, kDatabaseDocumentCount>& databaseDocuments()
{
    // Each entry pairs a file name with a pointer to the World member that receives its document.
    // The files stand in alphabetical order, not in the order they are loaded.
    static const std::array<DatabaseDocument, kDatabaseDocumentCount> documents{{
        {"aircraft.xml", &World::aircraftResources},
        {"ammunition.xml", &World::ammunitionResources},
        {"armies.xml", &World::armiesResources},
        {"eras.xml", &World::erasResources},
        {"flights.xml", &World::flightsResources},
        {"formations.xml", &World::formationsResources},
        {"units.xml", &World::unitsResources},
        {"weapons.xml", &World::weaponsResources},
    }};
    return documents;
}

void openDatabaseDocuments(World& world)
{
    // The assignment goes through the member pointer, so each call replaces what the World's eight
    // documents held.
    for (const DatabaseDocument& database : databaseDocuments())
        world.*database.document = platform::ResourceDocument(std::string(kDatabaseFolder) + "/" + database.file);
}

void loadDatabases(World& world)
{
    loadEras(world);
    const DatabaseDate defaultDate = readDefaultDate(world);
    // A bad default date stops the start-up here, before the ammunition or any later database is
    // read.
    world.setScenarioDate(-1, defaultDate.year, defaultDate.month);

    loadAmmunitionTypes(world);
    loadWeaponTypes(world);
    loadUnitTypes(world);
    loadAircraftTypes(world);
    loadFormationTemplates(world);
    loadFlightTemplates(world);
    loadArmies(world);
}
